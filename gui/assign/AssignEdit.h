#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The custom-controls editor page; an empty view until its own page is built.
class AssignEdit : public juce::Component
{
public:
    AssignEdit() { setName("AssignEdit"); }
};
