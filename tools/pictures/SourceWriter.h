#pragma once

#include "Manifest.h"

#include <string>
#include <vector>

namespace picture_tool
{

// The declarations of every picture in the form of the framework's resource table.
std::string headerText(const std::vector<PictureEntry>& entries);

// Data files: picture i goes to chunk i % chunkCount, so that the chunks compile in parallel.
std::string chunkText(const std::vector<PictureEntry>& entries, const std::vector<std::string>& packed,
                      int chunk, int chunkCount);

// The table of names, sizes and geometry that points into the chunks.
std::string tableText(const std::vector<PictureEntry>& entries, const std::vector<std::string>& packed);

} // namespace picture_tool
