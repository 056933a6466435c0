#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The SD recorder window's content; an empty view until its own page is built.
class RecorderControl : public juce::Component
{
public:
    RecorderControl(int width, int height)
    {
        setName("RecorderControl");
        setSize(width, height);
    }
};
