#pragma once

#include "core/ncl_listener.h"
#include "core/ncl_par.h"
#include "gui/widgets/AssignButton.h"
#include "gui/widgets/IconButton.h"
#include "gui/widgets/MultiButton.h"
#include "gui/widgets/TextLabel.h"
#include "gui/widgets/TxtButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

class MainComponent;

// The encoder-assignment window of the two Tavix surfaces (master and extender): six keys that
// act as the surface's own encoder-assign keys and light by its assignment, and the user layer
// its user section shows.
class TvkControl : public juce::Component, public juce::Button::Listener, public ncl::ClistenCallbackHandler
{
public:
    static constexpr int keys = 6;
    // Per key, left to right: caption, the Mackie Control note it sends and the encoder
    // assignment that lights it.
    static constexpr const char* keyTexts[keys] = {"GAIN", "PAN", "EQ", "TRIM", "< CC", "CC >"};
    static constexpr int keyNotes[keys] = {40, 42, 44, 41, 43, 45};
    static constexpr int keyModes[keys] = {0, 2, 4, 1, 3, 3};
    // The window offers user layers 1..16, steps 6..21 of a surface's layer preference.
    static constexpr int firstLayerStep = 6;

    TvkControl(MainComponent* main, juce::DocumentWindow* window);
    ~TvkControl() override;

    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void buttonClicked(juce::Button* b) override;
    void listener_callback(int id, ncl::Cnode* node) override;

    static juce::Rectangle<int> keyBounds(int k) { return {112 + 56 * k, 56, 48, 48}; }

    int surfaceIndex() const { return surface; }
    bool keyLit(int k) const;
    // The user layer offered, "LAYER 1".."LAYER 16"; made before the button that shows it.
    std::unique_ptr<ncl::CparEnum> layerChoice;
    gui_modules::TextLabel title;
    gui_modules::TxtButton master;
    gui_modules::TxtButton extender;
    gui_modules::MultiButton customLayer;
    std::array<std::unique_ptr<gui_modules::AssignButton>, keys> keyButtons;
    gui_modules::IconButton pin;

private:
    void selectSurface(int s);
    void lightKeys();
    void showTitle();
    ncl::Cpar* layerPreference() const;

    juce::DocumentWindow* const window;
    int surface = 0;
    // The choice last taken from the preference, whose notification must not be written back.
    int echo = -1;
    ncl::Clistener encoderListener;
    ncl::Clistener sendsListener;
    ncl::Clistener layerListener;
    ncl::Clistener choiceListener;
    ncl::Clistener extenderListener;
    ncl::Clistener pinListener;
    ncl::Clistener midiListener;
};
