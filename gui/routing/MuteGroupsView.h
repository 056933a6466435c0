#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The mute-group page; an empty view until its own page is built.
class MuteGroupsView : public juce::Component
{
public:
    MuteGroupsView() { setName("MuteGroupsView"); }
};
