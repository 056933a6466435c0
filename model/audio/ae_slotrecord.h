#pragma once

#include "core/ncl_par.h"

#include <vector>

namespace ae
{

// A model's slot definitions, made once: the definition calls of the model's definition function on
// scratch slots, in the order it made them, then the "n/a" tail up to the owner's slot count. A model
// switch replays them by Cpar::adopt instead of building and looking up each definition again.
// Definition functions must therefore define from constants only (and the usage): no reading of
// other slots or state, no value writes, no hole below the count they report.
struct Cslotset
{
    const void* fn;
    int usage;
    int slotCount;
    // Whether the calls can be replayed; a set that cannot is kept too, so it is not made again.
    bool replayable;
    // The model's own calls come first, the tail's from here.
    int tailStart;
    std::vector<ncl::Cslotrec> calls;

    // Replays calls [from, to) on the owner's slots.
    void adopt(ncl::Cpar* const* slots, int from, int to) const;
};

using SlotPardef = void (*)(ncl::Cpar** slots, int& count);
using SlotPardefUsage = void (*)(ncl::Cpar* const* slots, int& count, int usage);

// The slot set of a definition function (null: the tail only) for an owner with slotCount slots;
// null when its calls cannot be replayed, and the owner then defines its slots directly. Made on
// the first call and kept for the life of the process.
const Cslotset* slotsetFor(SlotPardef pardef, int slotCount);
const Cslotset* slotsetFor(SlotPardefUsage pardef, int usage, int slotCount);

} // namespace ae
