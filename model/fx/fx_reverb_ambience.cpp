/*
 * Runs the ambience reverb on DSP program 35, from its parameter slots to the words posted to the
 * processor. The load routine fills cf, cd and tbl with fixed start values and posts them with the
 * initial flag. The change routine then turns slot values into coefficients on every call, but
 * rebuilds the read pointers only when bit 0x10 is set. It must follow the load on the same
 * arrays, because it posts ranges in which some words are set only there.
 */
#include "core/ncl_par.h"
#include "model/audio/dsp_fx.h"
#include "model/dynamics_eq/dspmath_response.h"
#include "model/fx/fx_reverb_common.h"
#include "model/fx/fx_reverbs.h"

#include <algorithm>
#include <cmath>

namespace ae
{

namespace fx_reverb_ambience
{
// Indexes into the slot array, in the order in which fx_pardef_ambience defines the slots; a
// change to one order must be made in the other.
enum AmbiSlot
{
    PDEL,
    SIZE,
    DCY,
    TAIL,
    DAMP,
    DIFF,
    MOD,
    LC,
    HC
};

// DSP program 35: its write table and initial words.
constexpr unsigned writeTable[36] = {248800, 268800, 1000, 2000, 4000, 6000, 170000, 220000, 120000, 70000};

// These are the pointers that the tap tables below give at a size factor of 1 with the T1 and T2
// bases at 170016 and 220016; word 0 is 170016 - 4950 = 165066.
constexpr unsigned readTable[70] = {
    165066, 164716, 164016, 163716, 162296, 162936, 161726, 160076, 161526, 159396, 160976, 158226,
    160106, 158076, 159586, 157626, 216516, 215726, 214416, 214596, 213666, 212836, 209856, 212496,
    209186, 212196, 208036, 211996, 207426, 211416, 207046, 210306, 69266,  67746,  65506,  63596,
    61726,  60976,  58296,  56836,  55246,  53506,  52266,  49876,  48406,  48416,  44086,  119246,
    117466, 115756, 114056, 112836, 110336, 109146, 106586, 105466, 103306, 101196, 99546,  98326,
    96286,  95216,  566,    1636,   3276,   5406,   241856, 261856, 43816,  93826};

constexpr float mixWords[62] = {
    0.3125f, 0.375f,   0.1875f,  0.25f,   0.25f,   0.1875f,  0.125f,   0.125f,  0.1875f, 0.125f,   0.125f,
    0.125f,  0.125f,   0.125f,   0.0625f, 0.0625f, 0.375f,   0.3125f,  0.25f,   0.25f,   0.1875f,  0.1875f,
    0.125f,  0.1875f,  0.125f,   0.125f,  0.125f,  0.125f,   0.125f,   0.125f,  0.0625f, 0.125f,   0.375f,
    0.375f,  -0.3125f, -0.3125f, 0.25f,   0.5f,    -0.25f,   -0.1875f, 0.1875f, 0.1875f, -0.1875f, -0.1875f,
    0.125f,  0.125f,   -0.125f,  0.375f,  0.375f,  -0.3125f, -0.3125f, 0.25f,   0.25f,   -0.25f,   -0.1875f,
    0.1875f, 0.1875f,  -0.1875f, -0.125f, 0.125f,  0.125f,   -0.125f};

// Words 2, 8 and 10 keep these values, since fx_parchg_ambience recomputes only the others.
constexpr float initialCd[11] = {0.9896f, 0.1875f, 0.9999f, 0.4453f, 0.3906f, 0.6367f,
                                 0.5625f, 8889.0f, 1.0f,    0.5f,    0.75f};

// A group of taps behind one base, filling the consecutive read words first to first + count - 1.
// Only count lengths are used, so a group of 15 leaves the last element zero.
struct Taps
{
    int first;
    int count;
    unsigned base; // 0: T1, 1: T2
    float length[16];
};

// The taps behind T1, T2 and the lines at 70000 and 120000, then the short and long ones.
constexpr Taps t1Taps{
    0,
    16,
    0,
    {4950, 5300, 6000, 6300, 7720, 7080, 8290, 9940, 8490, 10620, 9040, 11790, 9910, 11940, 10430, 12390}};
constexpr Taps t2Taps{
    16,
    16,
    1,
    {3500, 4290, 5600, 5420, 6350, 7180, 10160, 7520, 10830, 7820, 11980, 8020, 12590, 8600, 12970, 9710}};
constexpr Taps wTaps{
    32,
    15,
    70016,
    {750, 2270, 4510, 6420, 8290, 9040, 11720, 13180, 14770, 16510, 17750, 20140, 21610, 21600, 25930}};
constexpr Taps bTaps{
    47,
    15,
    120016,
    {770, 2550, 4260, 5960, 7180, 9680, 10870, 13430, 14550, 16710, 18820, 20470, 21690, 23730, 24800}};

using rvb::Tap;

// Each base is the line's write position plus 16, as in 1016 for the line at 1000.
constexpr Tap otherTaps[] = {{62, 1016, 450},    {63, 2016, 380},    {64, 4016, 740},    {65, 6016, 610},
                             {66, 248816, 6960}, {67, 268816, 6960}, {68, 70016, 26200}, {69, 120016, 26190}};

unsigned back(unsigned base, float length, float S)
{
    return base - static_cast<unsigned>(std::trunc(length * S));
}
} // namespace fx_reverb_ambience

void fx_pardef_ambience(ncl::Cpar** s, int& n)
{
    using namespace ncl;
    s[n++]->defineInt("pdel", "PRE DLY", U_MS | 0x10, 0, 200);
    s[n++]->defineLinFloat("size", "SIZE", 0x10, 2.0f, 100.0f, 1.0f, "%.0f");
    s[n++]->defineLogFloat("dcy", "DECAY", U_S | 0x1, 0.2f, 7.3f, 101, "%.2f");
    s[n++]->defineInt("tail", "TAIL GAIN", 0x1, 0, 100);
    s[n++]->defineLogFloat("damp", "DAMPING", U_HZ | 0x1, 1000.0f, 20000.0f, 51, "%kf");
    s[n++]->defineInt("diff", "DIFFUSION", 0x1, 1, 30);
    s[n++]->defineInt("mod", "MOD SPD", 0x1, 0, 100);
    s[n++]->defineLogFloat("lc", "LO CUT", U_HZ | 0x1, 20.0f, 400.0f, 51, "%.0f");
    s[n++]->defineLogFloat("hc", "HI CUT", U_HZ | 0x1, 200.0f, 20000.0f, 51, "%kf");
}

void fx_init_ambience(ncl::Cpar**, ncl::Cnode* unit)
{
    applyReverbDefaults(7, unit);
}

void fx_alginit_ambience(int unit, float* cf, float* cd, unsigned* tbl)
{
    dsp::Cdsp_fxproc* proc = fxproc(unit);
    if (proc == nullptr || tbl == nullptr) return;
    std::copy(fx_reverb_ambience::mixWords, fx_reverb_ambience::mixWords + 62, cf);
    cf[62] = cf[63] = 1.0f;
    rvb::putInt(cf, 64, -16);
    rvb::putInt(cf, 65, -16);
    cf[66] = 0.0f;
    rvb::putInt(cf, 67, 2147483647);
    rvb::putInt(cf, 68, -31);
    rvb::putInt(cf, 69, -31);
    rvb::putInt(cf, 70, 16711680);
    rvb::putInt(cf, 71, 16711680);
    rvb::putInt(cf, 72, 1);
    rvb::putInt(cf, 73, 1);
    rvb::putInt(cf, 74, 1039);
    rvb::putInt(cf, 75, 1039);
    cf[76] = 1.0f;
    cf[77] = -1.0f;
    rvb::putInt(cf, 78, 432);
    rvb::putInt(cf, 79, 432);
    cf[80] = cf[81] = 0.0f;
    cf[82] = cf[83] = 0.95f;
    cf[84] = cf[85] = 0.05f;
    std::copy(fx_reverb_ambience::initialCd, fx_reverb_ambience::initialCd + 11, cd);
    std::copy(fx_reverb_ambience::readTable, fx_reverb_ambience::readTable + 70, tbl);
    proc->set_const(0, 86, cf, true);
    proc->set_dezap(0, 11, cd, true);
    proc->set_write_table(fx_reverb_ambience::writeTable);
    proc->set_read_table(0, 90, tbl, true);
}

void fx_parchg_ambience(int unit, ncl::Cpar** s, unsigned bits, float* cf, float* cd, unsigned* tbl)
{
    dsp::Cdsp_fxproc* proc = fxproc(unit);
    if (proc == nullptr || tbl == nullptr) return;
    const double fs = rvb::fs();
    const double l = 0.009 * s[fx_reverb_ambience::SIZE]->value + 0.1;
    // At 48 kHz, size 2 gives 0.118 and size 50 gives 0.55. At 96 kHz, size 50 would give 1.1, and
    // the cap at 1 keeps the taps from reaching further back than the tabulated lengths.
    const float S = std::min(1.0f, static_cast<float>(l * fs / 48000));
    if (bits & 0x10)
    {
        // The same order as in beginPointers, with cf 80 as the word: it is cleared and posted
        // before the new read table goes out.
        cf[80] = 0.0f;
        proc->set_const(80, 1, cf + 80, false);
        // A pre-delay of 10 ms at 48 kHz is 480 samples and gives 169536 for the first base; below
        // 15.5 samples the base is returned unchanged. The T1 and T2 taps therefore move with the
        // pre-delay, while the other groups do not.
        const unsigned T[2] = {rvb::preDelay(s[fx_reverb_ambience::PDEL]->value, 170000),
                               rvb::preDelay(s[fx_reverb_ambience::PDEL]->value, 220000)};
        for (const fx_reverb_ambience::Taps* taps : {&fx_reverb_ambience::t1Taps, &fx_reverb_ambience::t2Taps,
                                                     &fx_reverb_ambience::wTaps, &fx_reverb_ambience::bTaps})
        {
            // A base of 0 or 1 selects an entry of T; larger values are delay-memory positions and
            // are used as they are.
            const unsigned base = taps->base < 2 ? T[taps->base] : taps->base;
            for (int i = 0; i < taps->count; ++i)
                tbl[taps->first + i] = fx_reverb_ambience::back(base, taps->length[i], S);
        }
        for (const fx_reverb_ambience::Tap& t : fx_reverb_ambience::otherTaps)
            tbl[t.word] = fx_reverb_ambience::back(t.base, t.length, S);
        proc->set_read_table(0, 70, tbl, false);
    }
    // Uses l rather than the capped S, so this gain does not depend on the sample rate. Size 100
    // with a decay of 2 s gives 10^-0.819, about 0.152; a larger size lowers it and a longer decay
    // raises it.
    cd[5] =
        static_cast<float>(std::pow(10.0, l * -3 * 52390 / 48000 / s[fx_reverb_ambience::DCY]->value * 0.5));
    cd[0] = rvb::onePole(s[fx_reverb_ambience::LC]->value);
    cd[1] = rvb::onePole(s[fx_reverb_ambience::HC]->value);
    cd[6] = rvb::onePole(s[fx_reverb_ambience::DAMP]->value);
    cd[3] = cd[4] = linmap(s[fx_reverb_ambience::DIFF]->value, 1.0f, 30.0f, 0.3f, 0.707f);
    const double m = s[fx_reverb_ambience::MOD]->value;
    // An integer word that grows with the sample rate: at 48 kHz it is 3355443 for m = 0 and about
    // 21.2 million for m = 100. By contrast cd 7 below is a plain float and shrinks as the rate
    // rises.
    rvb::putInt(cf, 70, std::trunc(std::pow(10.0, 0.008 * m) * fs * 69.90507));
    rvb::putInt(cf, 71, std::trunc(std::pow(10.0, 0.008 * m) * fs * 69.90507));
    cd[7] = static_cast<float>(std::pow(100.0, 0.008 * m) * rvb::period() * 0.036 * 2147483647);
    // A square law, so a setting of 50 gives 0.25 and 100 gives 1.
    cd[9] = s[fx_reverb_ambience::TAIL]->value * s[fx_reverb_ambience::TAIL]->value / 10000.0f;
    proc->set_dezap(0, 10, cd, false);
    proc->set_const(70, 2, cf + 70, false);
}

} // namespace ae
