#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The effect-slot picker overlay; an empty view until its own page is built.
class FxSlotSelect : public juce::Component
{
public:
    FxSlotSelect() { setName("FxSlotSelect"); }
};
