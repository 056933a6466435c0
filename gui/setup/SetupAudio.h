#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A page of the set-up window; an empty view until its own page is built.
class SetupAudio : public juce::Component
{
public:
    SetupAudio() { setName("SetupAudio"); }
};
