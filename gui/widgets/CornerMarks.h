#pragma once

#include <juce_graphics/juce_graphics.h>

namespace gui_modules
{

// The eight marks in the corners of a highlighted effect control, in the current colour: 24 x 3
// bars along the top and bottom edges and 3 x `sideLength` bars down the sides, corner 2.
void paintCornerMarks(juce::Graphics& g, int w, int h, int sideLength);

} // namespace gui_modules
