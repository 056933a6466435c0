/*
 * Declares four effect models through one common set of entry points, so a caller can handle them
 * alike. A pardef function receives the slot array with a running count by reference, an init
 * function the same slots with their node. The alginit and parchg functions work on one unit's
 * constant, coefficient and integer tables, with parchg also taking the bits that say which slot
 * groups changed.
 */
#pragma once

#include "model/fx/ae_fxmodels.h"

// The dynamics and enhancer models: LIMITER, DE-S2, ENHANCE and EXCITER.
namespace ae
{

void fx_pardef_prec_limiter(ncl::Cpar** slots, int& n);
void fx_init_prec_limiter(ncl::Cpar** slots, ncl::Cnode* unit);
void fx_alginit_prec_limiter(int unit, float* cf, float* cd, unsigned* tbl);
void fx_parchg_prec_limiter(int unit, ncl::Cpar** slots, unsigned bits, float* cf, float* cd, unsigned* tbl);

void fx_pardef_deesser(ncl::Cpar** slots, int& n);
void fx_init_deesser(ncl::Cpar** slots, ncl::Cnode* unit);
void fx_alginit_deesser(int unit, float* cf, float* cd, unsigned* tbl);
void fx_parchg_deesser(int unit, ncl::Cpar** slots, unsigned bits, float* cf, float* cd, unsigned* tbl);

void fx_pardef_uenhancer(ncl::Cpar** slots, int& n);
void fx_init_uenhancer(ncl::Cpar** slots, ncl::Cnode* unit);
void fx_alginit_uenhancer(int unit, float* cf, float* cd, unsigned* tbl);
void fx_parchg_uenhancer(int unit, ncl::Cpar** slots, unsigned bits, float* cf, float* cd, unsigned* tbl);

void fx_pardef_exciter(ncl::Cpar** slots, int& n);
void fx_init_exciter(ncl::Cpar** slots, ncl::Cnode* unit);
void fx_alginit_exciter(int unit, float* cf, float* cd, unsigned* tbl);
void fx_parchg_exciter(int unit, ncl::Cpar** slots, unsigned bits, float* cf, float* cd, unsigned* tbl);

} // namespace ae
