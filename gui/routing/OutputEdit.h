#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The output page; an empty view until its own page is built.
class OutputEdit : public juce::Component
{
public:
    OutputEdit() { setName("OutputEdit"); }
};
