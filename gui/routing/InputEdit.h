#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The input routing page; an empty view until its own page is built.
class InputEdit : public juce::Component
{
public:
    InputEdit() { setName("InputEdit"); }
};
