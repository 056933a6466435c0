#pragma once

#include "model/fx/ae_fxmodels.h"

namespace ae
{

// Modulation: "CHORUS" and "FLANGER" on one DSP program, and "DIMCRS".
void fx_pardef_chorus(ncl::Cpar** slots, int& n);
void fx_init_chorus(ncl::Cpar** slots, ncl::Cnode* unit);
// The initial load of the chorus program, which the flanger and the delay/reverb share.
void fx_alginit_chorus(int unit, float* cf, float* cd, unsigned* tbl);
void fx_parchg_chorus(int unit, ncl::Cpar** slots, unsigned bits, float* cf, float* cd, unsigned* tbl);

void fx_pardef_flanger(ncl::Cpar** slots, int& n);
void fx_init_flanger(ncl::Cpar** slots, ncl::Cnode* unit);
void fx_alginit_flanger(int unit, float* cf, float* cd, unsigned* tbl);
void fx_parchg_flanger(int unit, ncl::Cpar** slots, unsigned bits, float* cf, float* cd, unsigned* tbl);

void fx_pardef_dimension_crs(ncl::Cpar** slots, int& n);
void fx_init_dimension_crs(ncl::Cpar** slots, ncl::Cnode* unit);
void fx_alginit_dimension_crs(int unit, float* cf, float* cd, unsigned* tbl);
void fx_parchg_dimension_crs(int unit, ncl::Cpar** slots, unsigned bits, float* cf, float* cd, unsigned* tbl);

extern const char* const fx_defaults_chorus;
extern const char* const fx_defaults_flanger;
extern const char* const fx_defaults_dimension_crs;

} // namespace ae
