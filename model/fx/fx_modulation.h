/*
 * Gives five effect models the same four entry points, with one signature per role, so that a
 * caller can treat the models alike. The pardef functions take the slot array and a running index
 * by reference, and the init functions take the slots and the unit's node. The alginit and parchg
 * functions take a unit number and the cf, cd and tbl buffers, with a bit mask added for parchg. A
 * definition whose parameter list differs becomes a separate overload, and the function declared
 * here fails to link.
 */
#pragma once

#include "model/fx/ae_fxmodels.h"

// The modulation, filter and tape models: ROTARY, PHASER, PANNER, MOOD and TAPE.
namespace ae
{

void fx_pardef_rotary(ncl::Cpar** slots, int& n);
void fx_init_rotary(ncl::Cpar** slots, ncl::Cnode* unit);
void fx_alginit_rotary(int unit, float* cf, float* cd, unsigned* tbl);
void fx_parchg_rotary(int unit, ncl::Cpar** slots, unsigned bits, float* cf, float* cd, unsigned* tbl);

void fx_pardef_phaser(ncl::Cpar** slots, int& n);
void fx_init_phaser(ncl::Cpar** slots, ncl::Cnode* unit);
void fx_alginit_phaser(int unit, float* cf, float* cd, unsigned* tbl);
void fx_parchg_phaser(int unit, ncl::Cpar** slots, unsigned bits, float* cf, float* cd, unsigned* tbl);

void fx_pardef_tremolo_pan(ncl::Cpar** slots, int& n);
void fx_init_tremolo_pan(ncl::Cpar** slots, ncl::Cnode* unit);
void fx_alginit_tremolo_pan(int unit, float* cf, float* cd, unsigned* tbl);
void fx_parchg_tremolo_pan(int unit, ncl::Cpar** slots, unsigned bits, float* cf, float* cd, unsigned* tbl);

void fx_pardef_moodfilter(ncl::Cpar** slots, int& n);
void fx_init_moodfilter(ncl::Cpar** slots, ncl::Cnode* unit);
void fx_alginit_moodfilter(int unit, float* cf, float* cd, unsigned* tbl);
void fx_parchg_moodfilter(int unit, ncl::Cpar** slots, unsigned bits, float* cf, float* cd, unsigned* tbl);

void fx_pardef_tapemach(ncl::Cpar** slots, int& n);
void fx_init_tapemach(ncl::Cpar** slots, ncl::Cnode* unit);
void fx_alginit_tapemach(int unit, float* cf, float* cd, unsigned* tbl);
void fx_parchg_tapemach(int unit, ncl::Cpar** slots, unsigned bits, float* cf, float* cd, unsigned* tbl);

} // namespace ae
