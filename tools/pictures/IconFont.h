#pragma once

#include <juce_graphics/juce_graphics.h>

#include <map>
#include <string>

namespace picture_tool
{

// The icon font that the icon pictures are drawn from, with its glyphs looked up by name.
class IconFont
{
public:
    // Reads the font file and the list of its glyph names (lines such as `"home": e88a,`).
    bool load(const std::string& fontPath, const std::string& namesPath, std::string& error);

    bool has(const std::string& glyph) const { return codes.count(glyph) != 0; }
    size_t size() const { return codes.size(); }
    // The glyph's outline with its em square scaled to the unit square at the origin; empty for an
    // unknown name.
    juce::Path outline(const std::string& glyph) const;

private:
    juce::Typeface::Ptr typeface;
    std::map<std::string, juce::juce_wchar> codes;
};

} // namespace picture_tool
