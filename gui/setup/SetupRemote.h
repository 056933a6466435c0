#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class MainComponent;

// The control-surface page of the set-up window; an empty view until its own page is built.
class SetupRemote : public juce::Component
{
public:
    explicit SetupRemote(MainComponent*) { setName("SetupRemote"); }
};
