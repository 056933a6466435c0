#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A page of the set-up window; an empty view until its own page is built.
class SetupGeneral : public juce::Component
{
public:
    SetupGeneral() { setName("SetupGeneral"); }
};
