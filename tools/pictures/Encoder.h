#pragma once

#include "IconFont.h"
#include "Manifest.h"

#include <string>
#include <vector>

namespace picture_tool
{

// Draws every picture and packs it in the editor's stored form (PixelForm.h), on up to `threads` threads; the
// bytes do not depend on the thread count. Empty when any encoding failed.
std::vector<std::string> encodeAll(const std::vector<PictureEntry>& entries, const IconFont& icons,
                                   unsigned threads);

// Names the first picture whose glyph the icon font lacks, or is empty when all are there.
std::string checkGlyphs(const std::vector<PictureEntry>& entries, const IconFont& icons);

} // namespace picture_tool
