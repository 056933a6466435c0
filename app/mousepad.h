#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The pad that reorders the faders of a layer; an empty view until fader reordering is built.
class MousePad : public juce::Component
{
public:
    explicit MousePad(int) { setName("MousePad"); }
};
