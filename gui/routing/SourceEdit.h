#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The source page; an empty view until its own page is built.
class SourceEdit : public juce::Component
{
public:
    SourceEdit() { setName("SourceEdit"); }
};
