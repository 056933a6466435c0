#pragma once

#include "IconFont.h"
#include "Manifest.h"
#include "TextFit.h"

#include <juce_graphics/juce_graphics.h>

#include <vector>

namespace picture_tool
{

// Draws the placeholder of one picture at its exact size and frame layout. The result depends
// only on the entry and the installed fonts, so repeated builds give the same pixels.
juce::Image paintPicture(const PictureEntry& entry, const IconFont& icons);

// The texts that paintPicture draws, each fitted into its frame.
std::vector<PlacedText> placeTexts(const PictureEntry& entry);

} // namespace picture_tool
