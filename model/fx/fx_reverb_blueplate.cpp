/*
 * Runs the plate reverb on the program 36 pointer tables, taking the slots by number. The load
 * routine sets the fixed cf and cd words and posts them with the shared tables. The change routine
 * rebuilds read words 6-65 when bit 0x10 is set and recomputes decay, filter, diffusion and
 * modulation words on every call. Both work on the same cf, cd and tbl arrays, which must keep
 * their contents between calls.
 */
#include "core/ncl_par.h"
#include "model/audio/dsp_fx.h"
#include "model/dynamics_eq/dspmath_response.h"
#include "model/fx/fx_reverb_alg36.h"
#include "model/fx/fx_reverb_common.h"
#include "model/fx/fx_reverbs.h"

#include <algorithm>
#include <cmath>

namespace ae
{

namespace
{
using rvb::Tap;

// Lengths scaled by the size factor.
constexpr Tap sizeTaps[] = {
    {7, 248816, 355},   {8, 248816, 2574},  {9, 248816, 4243},  {10, 248816, 6375}, {11, 280816, 37},
    {12, 280816, 1166}, {13, 312816, 896},  {14, 312816, 2738}, {15, 312816, 4745}, {16, 344816, 548},
    {17, 344816, 2082}, {18, 344816, 3867}, {19, 376816, 1725}, {20, 376816, 3626}, {21, 396816, 5102},
    {22, 268816, 1658}, {23, 268816, 2526}, {24, 268816, 3809}, {25, 268816, 5362}, {26, 268816, 6896},
    {27, 292816, 1774}, {28, 332816, 1224}, {29, 332816, 2873}, {30, 332816, 5488}, {31, 356816, 1822},
    {32, 356816, 2651}, {33, 396816, 2159}, {34, 396816, 3375}, {35, 396816, 4224}, {40, 1016, 463},
    {41, 2016, 400},    {42, 4016, 760},    {43, 6016, 627},    {44, 8016, 71},     {45, 10016, 101},
    {46, 11016, 157},   {47, 12016, 133},   {48, 13016, 251},   {49, 14016, 310},   {50, 396816, 6105},
    {51, 376816, 6172}, {56, 224416, 1127}, {57, 228816, 1243}, {58, 248816, 8247}, {59, 268816, 6954},
    {60, 280816, 2179}, {61, 292816, 2198}, {62, 312816, 6018}, {63, 332816, 5999}, {64, 344816, 4127},
    {65, 356816, 2748},
};
} // namespace

void fx_pardef_plate_reverb(ncl::Cpar** s, int& n)
{
    using namespace ncl;
    // fx_parchg_plate_reverb reads these slots as s[0] to s[10], so adding or moving a definition
    // means renumbering there.
    s[n++]->defineInt("pdel", "PRE DLY", U_MS | 0x10, 0, 200);
    s[n++]->defineInt("size", "SIZE", 0x10, 2, 100);
    s[n++]->defineLogFloat("dcy", "DECAY", U_S | 0x1, 0.2f, 5.0f, 101, "%.2f");
    s[n++]->defineLogFloat("mult", "BASS MULT", 0x1, 0.5f, 2.0f, 51, "%.2f");
    s[n++]->defineLogFloat("damp", "DAMPING", U_HZ | 0x1, 1000.0f, 20000.0f, 51, "%kf");
    s[n++]->defineLogFloat("lc", "LO CUT", U_HZ | 0x1, 20.0f, 400.0f, 51, "%.0f");
    s[n++]->defineLogFloat("hc", "HI CUT", U_HZ | 0x1, 200.0f, 20000.0f, 51, "%kf");
    s[n++]->defineLogFloat("xover", "XOVER", U_HZ | 0x1, 20.0f, 500.0f, 51, "%.0f");
    s[n++]->defineLinFloat("mdep", "MOD DEPTH", 0x1, 1.0f, 50.0f, 1.0f, "%.0f");
    s[n++]->defineInt("mspd", "MOD SPD", 0x1, 0, 100);
    s[n++]->defineInt("diff", "DIFFUSION", 0x1, 1, 30);
}

void fx_init_plate_reverb(ncl::Cpar**, ncl::Cnode* unit)
{
    applyReverbDefaults(27, unit);
}

// The mixing matrix cf 0-31 and the filter words cd 32-41 of the DSP program are not known and
// stay cleared.
void fx_alginit_plate_reverb(int unit, float* cf, float* cd, unsigned* tbl)
{
    dsp::Cdsp_fxproc* proc = fxproc(unit);
    if (proc == nullptr || tbl == nullptr) return;
    std::copy(alg36ReadTable, alg36ReadTable + 66, tbl);
    rvb::putInt(cf, 32, 432);
    rvb::putInt(cf, 33, 432);
    cf[36] = cf[37] = 0.95f;
    cf[38] = cf[39] = 0.05f;
    rvb::putInt(cf, 40, 1664525);
    rvb::putInt(cf, 41, 32767);
    rvb::putInt(cf, 42, 13);
    rvb::putInt(cf, 43, 536870912);
    cf[44] = 0.0001f;
    rvb::putInt(cf, 45, 447392);
    cd[12] = cd[13] = 0.7f;
    cd[44] = 1.0f;
    cd[45] = 0.5f;
    cd[46] = cd[48] = 0.85f;
    proc->set_const(0, 46, cf, true);
    proc->set_dezap(0, 49, cd, true);
    proc->set_write_table(alg36WriteTable);
    proc->set_read_table(0, 90, tbl, true);
}

void fx_parchg_plate_reverb(int unit, ncl::Cpar** s, unsigned bits, float* cf, float* cd, unsigned* tbl)
{
    dsp::Cdsp_fxproc* proc = fxproc(unit);
    if (proc == nullptr || tbl == nullptr) return;
    const double fs = rvb::fs();
    // Size 50 at 48 kHz gives 0.75. The cap at 1 holds the taps to their tabulated lengths at
    // higher rates.
    const double o = std::min(1.0, (s[1]->value * 0.005 + 0.5) * fs / 48000);
    if (bits & 0x10)
    {
        cf[34] = 0.0f;
        proc->set_const(34, 1, cf + 34, false);
        const double n = s[0]->value / 1000.0 * fs;
        unsigned v = 69984, w = 119984;
        // Both branches give the position of rvb::readPos less 16. At 48 kHz, 10 ms is 480 samples
        // and v becomes 69536 - 16 = 69520; delays under 15.5 samples keep 69984 and 119984.
        if (0.5 + n >= 16)
        {
            v = static_cast<unsigned>(std::floor(70000 - n + 0.5 + 16)) - 16;
            w = static_cast<unsigned>(std::floor(120000 - n + 0.5 + 16)) - 16;
        }
        tbl[6] = 224400;
        // The cast drops the fraction: word 7 at a factor of 0.75 is 355 * 0.75 = 266.25, cut to
        // 266, which gives 248550.
        for (const Tap& t : sizeTaps) tbl[t.word] = t.base - static_cast<unsigned>(t.length * o);
        tbl[36] = tbl[38] = tbl[52] = tbl[54] = v;
        tbl[37] = tbl[39] = tbl[53] = tbl[55] = w;
        // Word 6, the size taps and the eight pre-delay words together fill 6-65 without a gap, so
        // no stale pointer is posted.
        proc->set_read_table(6, 60, tbl + 6, false);
    }
    const double dcy = s[2]->value;
    const double t = std::pow(10.0, -0.4114063 * o / dcy);
    const double u = std::pow(10.0, -2.4684375 * o / dcy / s[3]->value * 0.5);
    cd[46] = cd[48] = static_cast<float>(t);
    // At a bass multiplier of 1, u equals t cubed up to rounding, so this word is about 0. A
    // larger multiplier makes it positive: with o = 1, a decay of 2 s and a multiplier of 2, t is
    // about 0.623 and the word about 0.64.
    cd[47] = static_cast<float>(u / (t * t) - t);
    cd[40] = rvb::onePole(s[4]->value);
    std::fill(cd + 35, cd + 39, linmap(s[10]->value, 1.0f, 30.0f, 0.25f, 0.74f));
    cd[32] = rvb::onePole(s[5]->value);
    cd[33] = rvb::onePole(s[6]->value);
    cd[41] = rvb::onePole(s[7]->value);
    cf[44] = static_cast<float>(std::pow(20.3, s[8]->value / 50.0) * 0.0001);
    // Unlike modPair, a speed of 0 still gives a moving step, 10 / fs, which is 447392 at 48 kHz.
    // The depth above is not scaled by the sample rate either.
    rvb::putInt(cf, 45, std::floor(std::pow(16.0, s[9]->value / 100.0) * 10 * rvb::period() * 2147483648.0));
    // Posts cd 32-48, including words such as 44 and 45 that only the load routine sets.
    proc->set_dezap(32, 17, cd + 32, false);
    proc->set_const(44, 2, cf + 44, false);
}

} // namespace ae
