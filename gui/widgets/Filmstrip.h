#pragma once

#include <juce_graphics/juce_graphics.h>

namespace gui_modules
{

// Draws frame k of a strip of `frames` equal frames (side by side, or stacked when `vertical`)
// unscaled and centred in a w x h area, in the picture's own colours.
void drawFrameCentred(juce::Graphics& g, const juce::Image& strip, int frames, int k, bool vertical, int w,
                      int h);

} // namespace gui_modules
