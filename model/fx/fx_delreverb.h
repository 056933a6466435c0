#pragma once

#include "model/fx/ae_fxmodels.h"

namespace ae
{

// "DEL/REV": a delay with feedback feeding a reverb, on the chorus program.
void fx_pardef_delreverb(ncl::Cpar** slots, int& n);
void fx_init_delreverb(ncl::Cpar** slots, ncl::Cnode* unit);
void fx_alginit_delreverb(int unit, float* cf, float* cd, unsigned* tbl);
void fx_parchg_delreverb(int unit, ncl::Cpar** slots, unsigned bits, float* cf, float* cd, unsigned* tbl);

extern const char* const fx_defaults_delreverb;

} // namespace ae
