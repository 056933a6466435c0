#pragma once

#include "core/ncl_listener.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The tape machine's reels, which turn every 200 ms while the card plays or records.
class VirtuellMTR : public juce::Component, public ncl::ClistenCallbackHandler
{
public:
    VirtuellMTR(int width, int height, int slot);

    void setSdSlot(int s) { slot = s; }
    void listener_callback(int id, ncl::Cnode* node) override;
    void parentHierarchyChanged() override;
    void paint(juce::Graphics& g) override;

    int frame() const { return counter; }

private:
    ncl::Clistener tick;
    int slot;
    int counter = 0;
};
