#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The monitor and talkback page; an empty view until its own page is built.
class Monitor : public juce::Component
{
public:
    Monitor() { setName("Monitor"); }
};
