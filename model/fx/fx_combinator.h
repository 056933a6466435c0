/*
 * Gives four effects the same four entry points: pardef defines the parameter slots, init puts
 * defaults into them, alginit loads the DSP buffers and parchg turns slot values into DSP words.
 * The slots must be defined before the other steps use them, and alginit has to run before parchg,
 * because parchg may change and send only part of cf and cd.
 */
#pragma once

#include "model/fx/ae_fxmodels.h"

// The combinator, the triple dynamic EQ, the speaker manager and the imager: C5-CMB, DEQ3, SPKMAN
// and V-IMG.
namespace ae
{

void fx_pardef_combinator(ncl::Cpar** slots, int& n);
void fx_init_combinator(ncl::Cpar** slots, ncl::Cnode* unit);
void fx_alginit_combinator(int unit, float* cf, float* cd, unsigned* tbl);
void fx_parchg_combinator(int unit, ncl::Cpar** slots, unsigned bits, float* cf, float* cd, unsigned* tbl);

void fx_pardef_trideq(ncl::Cpar** slots, int& n);
void fx_init_trideq(ncl::Cpar** slots, ncl::Cnode* unit);
void fx_alginit_trideq(int unit, float* cf, float* cd, unsigned* tbl);
void fx_parchg_trideq(int unit, ncl::Cpar** slots, unsigned bits, float* cf, float* cd, unsigned* tbl);

void fx_pardef_spkpro(ncl::Cpar** slots, int& n);
void fx_init_spkpro(ncl::Cpar** slots, ncl::Cnode* unit);
void fx_alginit_spkpro(int unit, float* cf, float* cd, unsigned* tbl);
void fx_parchg_spkpro(int unit, ncl::Cpar** slots, unsigned bits, float* cf, float* cd, unsigned* tbl);

void fx_pardef_velvetimg(ncl::Cpar** slots, int& n);
void fx_init_velvetimg(ncl::Cpar** slots, ncl::Cnode* unit);
void fx_alginit_velvetimg(int unit, float* cf, float* cd, unsigned* tbl);
void fx_parchg_velvetimg(int unit, ncl::Cpar** slots, unsigned bits, float* cf, float* cd, unsigned* tbl);

} // namespace ae
