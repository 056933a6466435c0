#pragma once

#include <juce_graphics/juce_graphics.h>

#include <string>

namespace picture_tool
{

// What an icon's glyph column names: a glyph of the icon font, or one of the tool's own drawn
// shapes ("@" and its name: filter curves and channel modes, which the font lacks), followed by
// "+N" to set 1 to 4 small marks under it (ports A, B, C told apart without letters).
struct GlyphSpec
{
    std::string name;
    bool drawn = false;
    int marks = 0;
};

// Splits a glyph column; marks outside 1..4 or a bad suffix give an empty name.
GlyphSpec parseGlyph(const std::string& column);

// Whether the tool draws a shape of that name (without the "@").
bool isShape(const std::string& name);

// The shape filled as the picture shows it, in the unit square at the origin; empty when unknown.
juce::Path shapeOutline(const std::string& name);

} // namespace picture_tool
