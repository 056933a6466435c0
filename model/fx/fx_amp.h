/*
 * Declares the same four entry points for five amplifier models, so that a host can drive them
 * alike. In the UKROCK and ANGEL heads, pardef fills the slots from index n on and advances n,
 * init sets their defaults through the node, and alginit loads the model's constant array cf and
 * coefficient array cd into the unit. Their parchg then reads slots by position, rewrites words of
 * both arrays and sends them, so it depends on the slot order that pardef laid down.
 */
#pragma once

#include "model/fx/ae_fxmodels.h"

// The guitar amplifier models: DELUXE, JAZZC, UKROCK, ANGEL and RACKAMP.
namespace ae
{

void fx_pardef_amp_deluxe(ncl::Cpar** slots, int& n);
void fx_init_amp_deluxe(ncl::Cpar** slots, ncl::Cnode* unit);
void fx_alginit_amp_deluxe(int unit, float* cf, float* cd, unsigned* tbl);
void fx_parchg_amp_deluxe(int unit, ncl::Cpar** slots, unsigned bits, float* cf, float* cd, unsigned* tbl);

void fx_pardef_amp_jc120(ncl::Cpar** slots, int& n);
void fx_init_amp_jc120(ncl::Cpar** slots, ncl::Cnode* unit);
void fx_alginit_amp_jc120(int unit, float* cf, float* cd, unsigned* tbl);
void fx_parchg_amp_jc120(int unit, ncl::Cpar** slots, unsigned bits, float* cf, float* cd, unsigned* tbl);

void fx_pardef_amp_jcm800(ncl::Cpar** slots, int& n);
void fx_init_amp_jcm800(ncl::Cpar** slots, ncl::Cnode* unit);
void fx_alginit_amp_jcm800(int unit, float* cf, float* cd, unsigned* tbl);
void fx_parchg_amp_jcm800(int unit, ncl::Cpar** slots, unsigned bits, float* cf, float* cd, unsigned* tbl);

void fx_pardef_amp_engl(ncl::Cpar** slots, int& n);
void fx_init_amp_engl(ncl::Cpar** slots, ncl::Cnode* unit);
void fx_alginit_amp_engl(int unit, float* cf, float* cd, unsigned* tbl);
void fx_parchg_amp_engl(int unit, ncl::Cpar** slots, unsigned bits, float* cf, float* cd, unsigned* tbl);

void fx_pardef_rack_amp(ncl::Cpar** slots, int& n);
void fx_init_rack_amp(ncl::Cpar** slots, ncl::Cnode* unit);
void fx_alginit_rack_amp(int unit, float* cf, float* cd, unsigned* tbl);
void fx_parchg_rack_amp(int unit, ncl::Cpar** slots, unsigned bits, float* cf, float* cd, unsigned* tbl);

} // namespace ae
