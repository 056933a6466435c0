#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>

namespace gui_modules
{

// The look of every drag handle of the response graphs: a ring, and while held a shaded disc with
// a centre dot.
void paintGraphHandle(juce::Graphics& g, int w, int h, uint32_t colour, bool pressed);

} // namespace gui_modules
