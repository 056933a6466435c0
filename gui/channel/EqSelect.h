#pragma once

#include "core/ncl_listener.h"
#include "gui/widgets/CloseOnRelease.h"
#include "gui/widgets/TextLabel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

namespace ae
{
class Cequalizer;
}

// One model tile of the EQ model picker: the model's preview and name, framed when it is the
// strip's current model; a click chooses it and closes the picker.
class EqFrame : public juce::Component
{
public:
    static constexpr int width = 172;
    static constexpr int height = 92;

    explicit EqFrame(int slot);

    void setActiveEq(int strip);
    // The EQ whose model the tile sets, or null.
    ae::Cequalizer* stripEq() const;
    bool current() const;

    void paint(juce::Graphics& g) override;
    void resized() override;
    void mouseDown(const juce::MouseEvent& e) override;

    const int slot;
    int modelPos = 0;
    int strip = 0;
    gui_modules::TextLabel name;
};

// The EQ model picker of the selected strip: one tile per model the strip's kind offers.
class EqSelect : public juce::Component, public ncl::ClistenCallbackHandler
{
public:
    EqSelect();
    // Closes the call-out box after a choice in it, on the release when the choice was a press.
    void close() { closer.close(); }

    void setChannel(int strip);
    // Unpacks every model's preview, so that no opening waits for one.
    void readyPictures();
    void listener_callback(int id, ncl::Cnode* node) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    std::array<std::unique_ptr<EqFrame>, 8> frames;
    int strip = 0;
    ncl::Clistener modelListener{this, nullptr, 0};

private:
    // Held, so that the previews stay decoded between openings.
    const juce::Image previews;
    // A press that closes the pop-up closes it on the release.
    CloseOnRelease closer{*this};
};
