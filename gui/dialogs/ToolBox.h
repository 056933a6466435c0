#pragma once

#include "core/ncl_par.h"

#include <memory>

// The channel copy and initialise tool. Only the copy source is here so far: the channel grid
// picks it and outlines its tile.
class ToolBox
{
public:
    // The copy source, strip index + 1 (1..76); its step index is the strip index.
    static const std::unique_ptr<ncl::CparInt> srcch;
};
