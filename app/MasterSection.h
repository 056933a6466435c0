#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class MainComponent;

// The master section; an empty view until its own page is built.
class MasterSection : public juce::Component
{
public:
    explicit MasterSection(MainComponent*) { setName("MasterSection"); }
};
