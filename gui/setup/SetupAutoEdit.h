#pragma once

#include "core/ncl_listener.h"
#include "core/ncl_par.h"
#include "gui/widgets/TextLabel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <cstdint>
#include <memory>

// One large dot of the input-select editor, bound to a channel's alternative-input switch (a
// MAIN/ALT dot) or to its automatic input selection (an AUTO dot). It takes no mouse: the editor
// handles presses and drags over its grids.
class SetupAutoEditDot : public juce::Component, public ncl::ClistenCallbackHandler
{
public:
    SetupAutoEditDot(const char* name, int index, ncl::Cpar* par, bool isAuto);

    bool is_on() const;
    void set_state(bool on);

    void paint(juce::Graphics& g) override;
    void listener_callback(int id, ncl::Cnode* node) override;

    ncl::Clistener listener;
    const bool isAuto;
    uint32_t fill;
    gui_modules::TextLabel nameLabel;
    gui_modules::TextLabel numberLabel;
};

// The input-select editor, opened from the audio set-up page: for each input channel and aux, one
// dot for the main or alternative input and one for automatic selection. A press toggles a dot;
// dragging on gives every dot passed over the same new value.
class SetupAutoEdit : public juce::Component
{
public:
    static constexpr int numChannels = 40;
    static constexpr int numAux = 8;
    static constexpr int numDots = 2 * (numChannels + numAux);

    SetupAutoEdit();
    ~SetupAutoEdit() override;

    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void paint(juce::Graphics& g) override;

    // The dots in pairs per channel, the MAIN/ALT dot first: channels 1 to 40, then aux 1 to 8.
    std::array<std::unique_ptr<SetupAutoEditDot>, numDots> dots;
    std::unique_ptr<gui_modules::TextLabel> title;

private:
    SetupAutoEditDot* dotAt(juce::Point<int> p) const;

    bool paintValue = false;
    bool painting = false;
};
