/*
 * Declares the callbacks through which the reverb models are driven, four for each model with the
 * same four signatures. Slots carry the settings, the unit node takes text commands, and cf, cd
 * and tbl are the word arrays that a model's coefficients go to. The ZRV3 tail has a step of its
 * own, which takes plain values in a Zrv3Tail instead of slots, so it can be computed without
 * knowing the slot layout.
 */
#pragma once

#include "model/fx/ae_fxmodels.h"

#include <span>

// The callbacks of the reverb models, as the model table names them.
namespace ae
{

// The default settings of a reverb model by model code: text command lists run in order on the
// unit node; empty for other models.
std::span<const char* const> reverbDefaults(int modelCode);
// Runs them.
void applyReverbDefaults(int modelCode, ncl::Cnode* unit);

// The value a column of the ZRV3 preset library gives its slot (step-index columns give the index).
double zrv3ColumnValue(int column, int v);

// n is a reference so that a pardef can move it past the slots it defines, as the strip models do
// with s[n++].
void fx_pardef_zrv3_reverb(ncl::Cpar** slots, int& n);
void fx_init_zrv3_reverb(ncl::Cpar** slots, ncl::Cnode* unit);
// There are no slots here, so the first words cannot depend on the user's settings.
void fx_alginit_zrv3_reverb(int unit, float* cf, float* cd, unsigned* tbl);
// bits says which groups of settings changed. More than one can be set in a call, so a handler has
// to test them one by one and not as alternatives.
void fx_parchg_zrv3_reverb(int unit, ncl::Cpar** slots, unsigned bits, float* cf, float* cd, unsigned* tbl);

void fx_pardef_vintage_room(ncl::Cpar** slots, int& n);
void fx_init_vintage_room(ncl::Cpar** slots, ncl::Cnode* unit);
void fx_alginit_vintage_room(int unit, float* cf, float* cd, unsigned* tbl);
void fx_parchg_vintage_room(int unit, ncl::Cpar** slots, unsigned bits, float* cf, float* cd, unsigned* tbl);

void fx_pardef_vintage_reverb(ncl::Cpar** slots, int& n);
void fx_init_vintage_reverb(ncl::Cpar** slots, ncl::Cnode* unit);
void fx_alginit_vintage_reverb(int unit, float* cf, float* cd, unsigned* tbl);
void fx_parchg_vintage_reverb(int unit, ncl::Cpar** slots, unsigned bits, float* cf, float* cd,
                              unsigned* tbl);

void fx_pardef_vintage_plate(ncl::Cpar** slots, int& n);
void fx_init_vintage_plate(ncl::Cpar** slots, ncl::Cnode* unit);
void fx_alginit_vintage_plate(int unit, float* cf, float* cd, unsigned* tbl);
void fx_parchg_vintage_plate(int unit, ncl::Cpar** slots, unsigned bits, float* cf, float* cd, unsigned* tbl);

void fx_pardef_spring_reverb(ncl::Cpar** slots, int& n);
void fx_init_spring_reverb(ncl::Cpar** slots, ncl::Cnode* unit);
void fx_alginit_spring_reverb(int unit, float* cf, float* cd, unsigned* tbl);
void fx_parchg_spring_reverb(int unit, ncl::Cpar** slots, unsigned bits, float* cf, float* cd, unsigned* tbl);

void fx_pardef_plate_reverb(ncl::Cpar** slots, int& n);
void fx_init_plate_reverb(ncl::Cpar** slots, ncl::Cnode* unit);
void fx_alginit_plate_reverb(int unit, float* cf, float* cd, unsigned* tbl);
void fx_parchg_plate_reverb(int unit, ncl::Cpar** slots, unsigned bits, float* cf, float* cd, unsigned* tbl);

void fx_pardef_shim_reverb(ncl::Cpar** slots, int& n);
void fx_init_shim_reverb(ncl::Cpar** slots, ncl::Cnode* unit);
void fx_alginit_shim_reverb(int unit, float* cf, float* cd, unsigned* tbl);
void fx_parchg_shim_reverb(int unit, ncl::Cpar** slots, unsigned bits, float* cf, float* cd, unsigned* tbl);

void fx_pardef_hall_reverb(ncl::Cpar** slots, int& n);
void fx_init_hall_reverb(ncl::Cpar** slots, ncl::Cnode* unit);
void fx_alginit_hall_reverb(int unit, float* cf, float* cd, unsigned* tbl);
void fx_parchg_hall_reverb(int unit, ncl::Cpar** slots, unsigned bits, float* cf, float* cd, unsigned* tbl);

void fx_pardef_lex_room(ncl::Cpar** slots, int& n);
void fx_init_lex_room(ncl::Cpar** slots, ncl::Cnode* unit);
void fx_alginit_lex_room(int unit, float* cf, float* cd, unsigned* tbl);
void fx_parchg_lex_room(int unit, ncl::Cpar** slots, unsigned bits, float* cf, float* cd, unsigned* tbl);

void fx_pardef_lex_chamber(ncl::Cpar** slots, int& n);
void fx_init_lex_chamber(ncl::Cpar** slots, ncl::Cnode* unit);
void fx_alginit_lex_chamber(int unit, float* cf, float* cd, unsigned* tbl);
void fx_parchg_lex_chamber(int unit, ncl::Cpar** slots, unsigned bits, float* cf, float* cd, unsigned* tbl);

void fx_pardef_lex_plate(ncl::Cpar** slots, int& n);
void fx_init_lex_plate(ncl::Cpar** slots, ncl::Cnode* unit);
void fx_alginit_lex_plate(int unit, float* cf, float* cd, unsigned* tbl);
void fx_parchg_lex_plate(int unit, ncl::Cpar** slots, unsigned bits, float* cf, float* cd, unsigned* tbl);

void fx_pardef_ambience(ncl::Cpar** slots, int& n);
void fx_init_ambience(ncl::Cpar** slots, ncl::Cnode* unit);
void fx_alginit_ambience(int unit, float* cf, float* cd, unsigned* tbl);
void fx_parchg_ambience(int unit, ncl::Cpar** slots, unsigned bits, float* cf, float* cd, unsigned* tbl);

void fx_pardef_gated_reverb(ncl::Cpar** slots, int& n);
void fx_init_gated_reverb(ncl::Cpar** slots, ncl::Cnode* unit);
void fx_alginit_gated_reverb(int unit, float* cf, float* cd, unsigned* tbl);
void fx_parchg_gated_reverb(int unit, ncl::Cpar** slots, unsigned bits, float* cf, float* cd, unsigned* tbl);

void fx_pardef_reverse_reverb(ncl::Cpar** slots, int& n);
void fx_init_reverse_reverb(ncl::Cpar** slots, ncl::Cnode* unit);
void fx_alginit_reverse_reverb(int unit, float* cf, float* cd, unsigned* tbl);
void fx_parchg_reverse_reverb(int unit, ncl::Cpar** slots, unsigned bits, float* cf, float* cd,
                              unsigned* tbl);

void fx_pardef_lex_concert(ncl::Cpar** slots, int& n);
void fx_init_lex_concert(ncl::Cpar** slots, ncl::Cnode* unit);
void fx_alginit_lex_concert(int unit, float* cf, float* cd, unsigned* tbl);
void fx_parchg_lex_concert(int unit, ncl::Cpar** slots, unsigned bits, float* cf, float* cd, unsigned* tbl);

// The tail of ZRV3: its words cd 28-39 and 50-67, cf 56-111 and 130-235, tbl 56-89.
struct Zrv3Tail
{
    // Clamped to 0..5 by the tail step; with rvwid it selects the allpass and tail rows.
    int rvtype;
    // rvpdly is in milliseconds, dcy in seconds and rvlvl in dB, where -98 or less mutes the tail.
    // rvbal runs from -1 to 1. ldcy, lmdcy and hmdcy multiply dcy for their bands: ldcy 2 makes
    // the lows last twice as long. They and dcy are divisors and must be above 0.
    float rvpdly, dcy, diff, rvbal, rvlvl, ldcy, lmdcy, hmdcy;
    // Clamped to 0..3.
    int rvwid;
    // hdcy is the multiplier of the top band, also a divisor. hsoft bends the decay above it: -50
    // doubles the time and 50 cuts it to a fifth. lxo, mxo, hxo, lshv and hcut are frequencies in
    // Hz, and hcut must stay below half the sample rate. lsdmp is the low shelf gain in dB, with
    // -98 or less taken as zero gain.
    float hdcy, hsoft, lxo, mxo, hxo, lshv, lsdmp, hcut;
    // Clamped to 0..5 and used as the row of the modulation table.
    int mtype;
    // mrate 10 raises the rate factor to 1.3, while -10 lowers it just to 0.925. mwid 50 applies
    // the table depths in full.
    float mrate, mwid;
};
// The arrays must reach at least cf 235, cd 67 and tbl 89.
void zrv3_reverb_revcalc(const Zrv3Tail& p, float* cf, float* cd, unsigned* tbl);

} // namespace ae
