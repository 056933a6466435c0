#pragma once

#include "model/fx/ae_fxmodels.h"

namespace ae
{

// "GEQ": 31 third-octave bands with a choice of two band laws and a trim on the last section.
void fx_pardef_geq(ncl::Cpar** slots, int& n);
void fx_init_geq(ncl::Cpar** slots, ncl::Cnode* unit);
void fx_alginit_geq(int unit, float* cf, float* cd, unsigned* tbl);
void fx_parchg_geq(int unit, ncl::Cpar** slots, unsigned bits, float* cf, float* cd, unsigned* tbl);

// "PIA": the PIA 560 EQ model of the bus strips behind a mix control.
void fx_pardef_api560(ncl::Cpar** slots, int& n);
void fx_init_api560(ncl::Cpar** slots, ncl::Cnode* unit);
void fx_alginit_api560(int unit, float* cf, float* cd, unsigned* tbl);
void fx_parchg_api560(int unit, ncl::Cpar** slots, unsigned bits, float* cf, float* cd, unsigned* tbl);

constexpr int geqBands = 31;
// Centre frequencies of the GEQ bands, in slot order.
extern const float geqFrequencies[geqBands];

} // namespace ae
