#pragma once

#include "model/audio/ae_eqmodel.h"

// An EQ model of the strips run as an effect: a "mix" slot in front of the model's own slots, and
// the model's sections as the unit's coefficients.
namespace ae::fxeq
{

using Pardef = void (*)(ncl::Cpar* const* slots, int& count, int usage);
using Parchg = void (*)(int index, Ceqslots slots, float mix, unsigned bits, int usage, Cbiquad* sections);
using Init = void (*)(Ceqslots slots, ncl::Cnode* eq, int usage, int band);

// Defines "mix" (minPercent..125 %, or the single value 100 when minPercent is 100), then the
// model's slots.
void pardef(ncl::Cpar** slots, int& n, Pardef model, float minPercent);

// Mix at 100 %, then the model's own defaults.
void init(ncl::Cpar** slots, ncl::Cnode* unit, Init model);

// Designs the model's sections with the mix as its amount and posts the first `sections` of them.
void parchg(int unit, ncl::Cpar** slots, unsigned bits, float* cd, Parchg model, int usage, int sections);

} // namespace ae::fxeq
