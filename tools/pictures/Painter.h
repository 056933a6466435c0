#pragma once

#include "Manifest.h"

#include <juce_graphics/juce_graphics.h>

namespace picture_tool
{

// Draws the placeholder of one picture at its exact size and frame layout. The result depends
// only on the entry (and the installed font), so repeated builds give the same pixels.
juce::Image paintPicture(const PictureEntry& entry);

} // namespace picture_tool
