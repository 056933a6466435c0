#pragma once

#include "model/fx/ae_fxmodels.h"

namespace ae
{

// "EXT": the unit as an insert point for outboard equipment.
void fx_pardef_external(ncl::Cpar** slots, int& n);
void fx_init_external(ncl::Cpar** slots, ncl::Cnode* unit);
void fx_alginit_external(int unit, float* cf, float* cd, unsigned* tbl);
void fx_parchg_external(int unit, ncl::Cpar** slots, unsigned bits, float* cf, float* cd, unsigned* tbl);

} // namespace ae
