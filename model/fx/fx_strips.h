#pragma once

#include "model/fx/ae_fxmodels.h"

// The channel-strip models: EVEN, SOUL, VINTAGE and BUS CHANNEL. Each chains a first section
// (update code 0x10), an EQ emulation (code 1) and a second section (code 0x20) in one unit, all in
// its constant words.
namespace ae
{

void fx_pardef_evenchannel(ncl::Cpar** slots, int& n);
void fx_init_evenchannel(ncl::Cpar** slots, ncl::Cnode* unit);
void fx_alginit_evenchannel(int unit, float* cf, float* cd, unsigned* tbl);
void fx_parchg_evenchannel(int unit, ncl::Cpar** slots, unsigned bits, float* cf, float* cd, unsigned* tbl);

void fx_pardef_soulchannel(ncl::Cpar** slots, int& n);
void fx_init_soulchannel(ncl::Cpar** slots, ncl::Cnode* unit);
void fx_alginit_soulchannel(int unit, float* cf, float* cd, unsigned* tbl);
void fx_parchg_soulchannel(int unit, ncl::Cpar** slots, unsigned bits, float* cf, float* cd, unsigned* tbl);

void fx_pardef_vintagechannel(ncl::Cpar** slots, int& n);
void fx_init_vintagechannel(ncl::Cpar** slots, ncl::Cnode* unit);
void fx_alginit_vintagechannel(int unit, float* cf, float* cd, unsigned* tbl);
void fx_parchg_vintagechannel(int unit, ncl::Cpar** slots, unsigned bits, float* cf, float* cd,
                              unsigned* tbl);

void fx_pardef_buschannel(ncl::Cpar** slots, int& n);
void fx_init_buschannel(ncl::Cpar** slots, ncl::Cnode* unit);
void fx_alginit_buschannel(int unit, float* cf, float* cd, unsigned* tbl);
void fx_parchg_buschannel(int unit, ncl::Cpar** slots, unsigned bits, float* cf, float* cd, unsigned* tbl);

} // namespace ae
