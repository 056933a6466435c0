#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The monitor EQ page; an empty view until its own page is built.
class MonEqView : public juce::Component
{
public:
    MonEqView() { setName("MonEqView"); }
};
