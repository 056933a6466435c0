#pragma once

#include "core/ncl_listener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

// The transport row of an SD card: stop, play or pause, previous and next marker, and record or
// add a marker, each a zone of the row that acts by the card's state.
class BandControl : public juce::Component, public ncl::ClistenCallbackHandler
{
public:
    BandControl(int width, int height, int slot, int xOffset);
    ~BandControl() override;

    void setSdSlot(int slot);
    void listener_callback(int id, ncl::Cnode* node) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void paint(juce::Graphics& g) override;

    // What a press at x (from the row's offset) does.
    void pressAt(int x);

private:
    std::array<std::unique_ptr<ncl::Clistener>, 4> listeners;
    int slot;
    int xOffset;
};
