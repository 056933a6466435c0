#pragma once

#include <string>
#include <vector>

namespace picture_tool
{

// One line of the picture manifest.
struct PictureEntry
{
    std::string name;
    int width = 0;
    int height = 0;
    int frames = 1;
    bool vertical = false;
    std::string kind;
    std::string source;
    // Icons, masks and sheets: the icon font's glyph that they show, empty for a caption alone.
    std::string glyph;
    // The rest of the line: a title or caption; for glyph strips one character per frame, for
    // previews one title per row, for sheets the number of the first icon.
    std::string text;

    int frameWidth() const { return vertical ? width : width / frames; }
    int frameHeight() const { return vertical ? height / frames : height; }
};

// Reads the manifest; on a malformed line fills `error` (with the line number) and returns false.
// The result is sorted by name in byte order, which the lookup table relies on.
bool readManifest(const std::string& path, std::vector<PictureEntry>& out, std::string& error);

} // namespace picture_tool
