#pragma once

#include <juce_graphics/juce_graphics.h>

#include <string>

namespace picture_tool
{

// The image as PNG bytes (RGB or RGBA as the image has alpha), or an empty string on failure.
// Rows use the cheap "sub" filter only: the placeholders are flat areas, where adaptive filter
// search costs most of the encoding time and gains almost nothing.
std::string encodePng(const juce::Image& image);

} // namespace picture_tool
