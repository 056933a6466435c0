/*
 * Declares the effect entry points of six EQ models, four functions per model with matching
 * signatures, so that they can be used interchangeably. The slot layout made by a pardef function
 * must be the one its init and parchg partners index: mix at 0, the model's own slots from 1. Of
 * the tables handed to parchg, these models write the coefficients in cd and leave cf and tbl
 * alone.
 */
#pragma once

#include "model/fx/ae_fxmodels.h"

namespace ae
{

// The EQ emulations of the strips as effects: "mix" in front of the model's slots, the model's
// sections as coefficients (ten, six for MACH EQ4).
void fx_pardef_ssl_g(ncl::Cpar** slots, int& n);
void fx_init_ssl_g(ncl::Cpar** slots, ncl::Cnode* unit);
void fx_alginit_ssl_g(int unit, float* cf, float* cd, unsigned* tbl);
void fx_parchg_ssl_g(int unit, ncl::Cpar** slots, unsigned bits, float* cf, float* cd, unsigned* tbl);

void fx_pardef_neve88rs(ncl::Cpar** slots, int& n);
void fx_init_neve88rs(ncl::Cpar** slots, ncl::Cnode* unit);
void fx_alginit_neve88rs(int unit, float* cf, float* cd, unsigned* tbl);
void fx_parchg_neve88rs(int unit, ncl::Cpar** slots, unsigned bits, float* cf, float* cd, unsigned* tbl);

void fx_pardef_neve84(ncl::Cpar** slots, int& n);
void fx_init_neve84(ncl::Cpar** slots, ncl::Cnode* unit);
void fx_alginit_neve84(int unit, float* cf, float* cd, unsigned* tbl);
void fx_parchg_neve84(int unit, ncl::Cpar** slots, unsigned bits, float* cf, float* cd, unsigned* tbl);

void fx_pardef_zav110(ncl::Cpar** slots, int& n);
void fx_init_zav110(ncl::Cpar** slots, ncl::Cnode* unit);
void fx_alginit_zav110(int unit, float* cf, float* cd, unsigned* tbl);
void fx_parchg_zav110(int unit, ncl::Cpar** slots, unsigned bits, float* cf, float* cd, unsigned* tbl);

// For this model and the next one mix is fixed at 100 %; the four models above let it run from 0
// to 125 %.
void fx_pardef_pultec_duo(ncl::Cpar** slots, int& n);
void fx_init_pultec_duo(ncl::Cpar** slots, ncl::Cnode* unit);
void fx_alginit_pultec_duo(int unit, float* cf, float* cd, unsigned* tbl);
void fx_parchg_pultec_duo(int unit, ncl::Cpar** slots, unsigned bits, float* cf, float* cd, unsigned* tbl);

void fx_pardef_maag4(ncl::Cpar** slots, int& n);
void fx_init_maag4(ncl::Cpar** slots, ncl::Cnode* unit);
void fx_alginit_maag4(int unit, float* cf, float* cd, unsigned* tbl);
void fx_parchg_maag4(int unit, ncl::Cpar** slots, unsigned bits, float* cf, float* cd, unsigned* tbl);

} // namespace ae
