#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The meter page; an empty view until its own page is built.
class MeterView : public juce::Component
{
public:
    MeterView() { setName("MeterView"); }
};
