/*
 * Declares four entry points for each of four bass and body effects. For an effect, pardef lays
 * out the control slots and advances n, init sets their defaults through the node, and alginit
 * loads the initial cf and cd arrays into the unit. After that parchg turns slot values into new
 * coefficients, writes them to cd and sends them, so cd has to persist between calls.
 */
#pragma once

#include "model/fx/ae_fxmodels.h"

// The bass and body models: P-BASS, SUB, SUB-M and BODY.
namespace ae
{

void fx_pardef_ren_bass(ncl::Cpar** slots, int& n);
void fx_init_ren_bass(ncl::Cpar** slots, ncl::Cnode* unit);
void fx_alginit_ren_bass(int unit, float* cf, float* cd, unsigned* tbl);
void fx_parchg_ren_bass(int unit, ncl::Cpar** slots, unsigned bits, float* cf, float* cd, unsigned* tbl);

void fx_pardef_suboct(ncl::Cpar** slots, int& n);
void fx_init_suboct(ncl::Cpar** slots, ncl::Cnode* unit);
void fx_alginit_suboct(int unit, float* cf, float* cd, unsigned* tbl);
void fx_parchg_suboct(int unit, ncl::Cpar** slots, unsigned bits, float* cf, float* cd, unsigned* tbl);

void fx_pardef_submonster(ncl::Cpar** slots, int& n);
void fx_init_submonster(ncl::Cpar** slots, ncl::Cnode* unit);
void fx_alginit_submonster(int unit, float* cf, float* cd, unsigned* tbl);
void fx_parchg_submonster(int unit, ncl::Cpar** slots, unsigned bits, float* cf, float* cd, unsigned* tbl);

void fx_pardef_bodyrez(ncl::Cpar** slots, int& n);
void fx_init_bodyrez(ncl::Cpar** slots, ncl::Cnode* unit);
void fx_alginit_bodyrez(int unit, float* cf, float* cd, unsigned* tbl);
void fx_parchg_bodyrez(int unit, ncl::Cpar** slots, unsigned bits, float* cf, float* cd, unsigned* tbl);

} // namespace ae
