#pragma once

#include "model/fx/ae_fxmodels.h"

// The mastering model: tape, six-band equaliser, enhancer and limiter in one unit, each stage with its
// own switch and update code (0x10, 0x20, 0x40, 0x80).
namespace ae
{

void fx_pardef_mastering(ncl::Cpar** slots, int& n);
void fx_init_mastering(ncl::Cpar** slots, ncl::Cnode* unit);
void fx_alginit_mastering(int unit, float* cf, float* cd, unsigned* tbl);
void fx_parchg_mastering(int unit, ncl::Cpar** slots, unsigned bits, float* cf, float* cd, unsigned* tbl);

} // namespace ae
