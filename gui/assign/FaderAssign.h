#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The fader-layer editor page; an empty view until its own page is built.
class FaderAssign : public juce::Component
{
public:
    FaderAssign() { setName("FaderAssign"); }

    // Reloads the selected layer into the editor.
    void init(bool) { initCount++; }

    int initCount = 0;
};
