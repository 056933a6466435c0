#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The fader section; an empty view until its strips are built.
class FaderSection : public juce::Component
{
public:
    FaderSection() { setName("FaderSection"); }

    // Shows the layer that the main window's fader area has selected.
    void initFaderSection() {}
    // Moves the selection to the next (1) or previous (-1) strip, or to the first (0) or last (96).
    void setActiveChannelStrip(int) {}
};
