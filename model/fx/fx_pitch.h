#pragma once

#include "model/fx/ae_fxmodels.h"

namespace ae
{

// Pitch: "PITCH" and "D-PITCH" on one DSP program, "DOUBLE" and "PCORR" on another.
void fx_pardef_stereo_pitch(ncl::Cpar** slots, int& n);
void fx_init_stereo_pitch(ncl::Cpar** slots, ncl::Cnode* unit);
void fx_alginit_stereo_pitch(int unit, float* cf, float* cd, unsigned* tbl);
void fx_parchg_stereo_pitch(int unit, ncl::Cpar** slots, unsigned bits, float* cf, float* cd, unsigned* tbl);

void fx_pardef_dual_pitch(ncl::Cpar** slots, int& n);
void fx_init_dual_pitch(ncl::Cpar** slots, ncl::Cnode* unit);
void fx_alginit_dual_pitch(int unit, float* cf, float* cd, unsigned* tbl);
void fx_parchg_dual_pitch(int unit, ncl::Cpar** slots, unsigned bits, float* cf, float* cd, unsigned* tbl);

void fx_pardef_doubler(ncl::Cpar** slots, int& n);
void fx_init_doubler(ncl::Cpar** slots, ncl::Cnode* unit);
void fx_alginit_doubler(int unit, float* cf, float* cd, unsigned* tbl);
void fx_parchg_doubler(int unit, ncl::Cpar** slots, unsigned bits, float* cf, float* cd, unsigned* tbl);

void fx_pardef_pitchcorr(ncl::Cpar** slots, int& n);
void fx_init_pitchcorr(ncl::Cpar** slots, ncl::Cnode* unit);
void fx_alginit_pitchcorr(int unit, float* cf, float* cd, unsigned* tbl);
void fx_parchg_pitchcorr(int unit, ncl::Cpar** slots, unsigned bits, float* cf, float* cd, unsigned* tbl);

extern const char* const fx_defaults_stereo_pitch;
extern const char* const fx_defaults_dual_pitch;
extern const char* const fx_defaults_doubler;
// The pitch fix's command list; its twelve note switches are then turned off one by one.
extern const char* const fx_defaults_pitchcorr;

} // namespace ae
