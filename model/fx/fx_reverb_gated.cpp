/*
 * Turns the controls of the gated and reverse reverbs into read pointers and coefficients for the
 * DSP. Thin public functions pass a variant flag and a slot map to shared code: pardef defines the
 * parameters, twinPost loads the initial words, and parchg recomputes words after a change. The
 * cf, cd and tbl arrays belong to the caller and mirror what is sent to the DSP, so a word must be
 * written there before the call that sends its range. The slot maps must follow the order in which
 * pardef defines the parameters.
 */
#include "core/ncl_par.h"
#include "model/audio/dsp_fx.h"
#include "model/fx/fx_reverb_alg36.h"
#include "model/fx/fx_reverb_common.h"
#include "model/fx/fx_reverbs.h"

#include <algorithm>
#include <cmath>

// The gated and reverse reverbs: one design on DSP program 36 in two variants, where the decay
// scales the delay taps and the spread is an exponent of the decay.
namespace ae
{

namespace fx_reverb_gated
{
// Slots after the shaping control, which only the gated reverb's density shifts.
struct Slots
{
    int pdel, shape, dcy, dens, diff, sprd, lc, hsf, hsg;
};
// From dens on, the gated slots lie one above those of the reverse reverb, because pardef inserts
// DENSITY at slot 3.
constexpr Slots gatedSlots{0, 1, 2, 3, 4, 5, 6, 7, 8};
// The -1 marks a parameter that does not exist here; parchg reads dens in its gated branch alone,
// so it is not used as an index.
constexpr Slots reverseSlots{0, 1, 2, -1, 3, 4, 5, 6, 7};

using rvb::Tap;

// Their lengths scale by the decay factor; a short one reads its line's write position.
constexpr Tap reverseTaps[] = {
    {7, 248800, 355},   {8, 248800, 2574},  {9, 248800, 4243},  {10, 248800, 6375}, {11, 280800, 37},
    {12, 280800, 1166}, {13, 312800, 896},  {14, 312800, 2738}, {15, 312800, 4745}, {16, 344800, 548},
    {17, 344800, 2082}, {18, 344800, 3867}, {19, 376800, 1725}, {20, 376800, 3626}, {21, 376800, 5102},
    {22, 268800, 1658}, {23, 268800, 2526}, {24, 268800, 3809}, {25, 268800, 5362}, {26, 268800, 6896},
    {27, 292800, 1774}, {28, 332800, 1224}, {29, 332800, 2873}, {30, 332800, 5488}, {31, 356800, 1822},
    {32, 356800, 2651}, {33, 396800, 2159}, {34, 396800, 3375}, {35, 396800, 4224}, {40, 1000, 463},
    {41, 2000, 400},    {42, 4000, 760},    {43, 6000, 627},    {44, 8000, 71},     {45, 10000, 101},
    {46, 11000, 157},   {47, 12000, 133},   {48, 13000, 251},   {49, 14000, 320},   {50, 396800, 6105},
    {51, 376800, 6172}, {56, 224400, 1127}, {57, 228800, 1243}, {58, 248800, 8247}, {59, 268800, 6954},
    {60, 280800, 2179}, {61, 292800, 2198}, {62, 312800, 6018}, {63, 332800, 5999}, {64, 344800, 4127},
    {65, 356800, 2748},
};

// What the gated reverb reads differently: the first two lengths swapped, and tbl 12.
constexpr Tap gatedTaps[] = {{7, 248800, 2574}, {8, 248800, 355}, {12, 224400, 1166}};

// Taps behind the pre-delay lines, scaled by the spread factor.
struct SpreadTap
{
    // Index into tbl; onB picks the line based at 120000 instead of the one at 70000.
    int word;
    bool onB;
    float length;
};

constexpr SpreadTap spreadTaps[] = {{36, false, 513}, {38, false, 2637},  {39, true, 1400}, {52, false, 7910},
                                    {53, true, 4782}, {54, false, 12163}, {55, true, 9638}};

unsigned clampedTap(unsigned line, float length, float T)
{
    const float d = length * T;
    return d < 16.0f ? line : static_cast<unsigned>(std::trunc(static_cast<float>(line) + 16.0f - d));
}

// Fills tbl 6 to 65 without a gap, which is the range parchg sends afterwards.
void readTable(const Slots& sl, bool gated, ncl::Cpar** s, unsigned* tbl)
{
    const double fs = rvb::fs();
    const double dcy = s[sl.dcy]->value;
    // SPREAD 0 makes X = 1 at any decay, and 100 uses the full base. A decay of 0.3 and a spread
    // of 60 give 2.558 to the power 0.6, about 1.757. At 48 kHz o is then 0.351, and a tap of
    // length 513 lies 180 words back.
    const double X = std::pow(3.48837 * dcy + 1.511628, s[sl.sprd]->value / 100.0);
    // The cap keeps a tap within its full length. At 48 kHz T equals the decay in seconds; at 96
    // kHz it reaches 1 from 0.5 s on.
    const float T = std::min(1.0f, static_cast<float>(fs * dcy / 48000));
    const unsigned W = rvb::preDelay(s[sl.pdel]->value, 70000);
    const unsigned B = rvb::preDelay(s[sl.pdel]->value, 120000);
    const auto o = static_cast<float>(X * 0.2 * fs / 48000);
    tbl[6] = 224400;
    for (const Tap& t : reverseTaps) tbl[t.word] = clampedTap(t.base, t.length, T);
    // Must follow the shared loop, since it overwrites words 7, 8 and 12 written there.
    if (gated)
        for (const Tap& t : gatedTaps) tbl[t.word] = clampedTap(t.base, t.length, T);
    for (const SpreadTap& t : spreadTaps)
        tbl[t.word] = (t.onB ? B : W) - static_cast<unsigned>(std::trunc(t.length * o));
    // Word 37 follows the pre-delay but not the spread, so it has no entry in spreadTaps.
    tbl[37] = B - 16;
}

void parchg(const Slots& sl, bool gated, int unit, ncl::Cpar** s, unsigned bits, float* cf, float* cd,
            unsigned* tbl)
{
    dsp::Cdsp_fxproc* proc = fxproc(unit);
    if (proc == nullptr || tbl == nullptr) return;
    // The same bit is in the flags of pdel, dcy and sprd, the three parameters readTable uses. The
    // words below this block are recomputed on every call.
    if (bits & 0x10)
    {
        cf[34] = 0.0f;
        proc->set_const(34, 1, cf + 34, false);
        readTable(sl, gated, s, tbl);
        proc->set_read_table(6, 60, tbl + 6, false);
    }
    // ATTACK from 0 to 30 on the gated reverb, RISE from 0 to 50 on the reverse one.
    const float shape = s[sl.shape]->value;
    if (gated)
        cd[48] = 0.25f * s[sl.dens]->value / 50.0f + 0.75f;
    else
    {
        // RISE 40 gives 1.8 here and 0.26 in the fill below.
        cd[48] = shape / 50.0f + 1.0f;
        // Kept in the array only: the DSP holds its initial words there.
        std::fill(cd + 12, cd + 18, 0.5f - 0.3f * shape / 50.0f);
    }
    cd[32] = rvb::onePole(s[sl.lc]->value);
    cd[33] = rvb::onePole(s[sl.hsf]->value);
    const double hsg = s[sl.hsg]->value;
    // The constant is ln(10) / 20, so the exponential turns decibels into a gain and the word is
    // one minus it: -12 dB gives about 0.749 and 0 dB gives 0.
    cd[34] = hsg <= -98 ? 1.0f : static_cast<float>(1 - std::exp(0.115129255 * hsg));
    const float diff = s[sl.diff]->value;
    // DIFFUSION acts by its square: 30 gives 0.74, and 1 stays just above 0.2.
    std::fill(cd + 35, cd + 40, static_cast<float>(0.54 * diff * diff / 900 + 0.2));
    // Sends cd 32 to 48, so cd 48 has to be set above this call.
    proc->set_dezap(32, 17, cd + 32, false);
    if (gated)
    {
        // ATTACK 0 puts both magnitudes at 0.5. ATTACK 6 gives 0.44 and 0.46, and 30 gives 0.2 and
        // 0.3. The two groups of four differ in their signs alone.
        const auto A1 = static_cast<float>(0.5 - 0.3 * shape / 30);
        const auto A2 = static_cast<float>(0.5 - 0.2 * shape / 30);
        const float first[4] = {A1, A1, -A2, -A2};
        const float second[4] = {A1, -A1, A2, A2};
        std::copy(first, first + 4, cf);
        std::copy(second, second + 4, cf + 16);
        proc->set_const(0, 4, cf, false);
        proc->set_const(16, 4, cf + 16, false);
    }
}

// cf 30-45 of both variants.
void twinWords(float* cf)
{
    cf[30] = cf[31] = 0.4f;
    rvb::putInt(cf, 32, 600);
    rvb::putInt(cf, 33, 600);
    cf[34] = cf[35] = 0.0f;
    cf[36] = cf[37] = 0.95f;
    cf[38] = cf[39] = 0.05f;
    rvb::putInt(cf, 40, 1664525);
    rvb::putInt(cf, 41, 32767);
    rvb::putInt(cf, 42, 13);
    cf[43] = 0.0f;
    cf[44] = 1.0f;
    cf[45] = 0.0f;
}

// The initial load of both variants: their cf 0-29 and 30-45, the cd words they share, then the
// variant's own runs.
void twinPost(int unit, float* cf, float* cd, unsigned* tbl, const float (&mix)[30],
              std::initializer_list<rvb::Run> runs)
{
    static constexpr rvb::Run shared[] = {{32, 32, 0.9896f}, {33, 33, 0.4713f}, {34, 34, 0.937f},
                                          {35, 39, 0.707f},  {40, 40, 0.491f},  {41, 41, 0.95f}};
    // Both steps fill cf before alg36Post receives it; mix takes words 0 to 29 and twinWords goes
    // on from 30.
    std::copy(mix, mix + 30, cf);
    twinWords(cf);
    rvb::alg36Post(unit, cf, cd, tbl, runs, shared);
}

// Each n++ fixes a slot number, so adding or moving a line here means changing gatedSlots and
// reverseSlots too. The gated reverb takes nine slots, the reverse one eight.
void pardef(ncl::Cpar** s, int& n, bool gated)
{
    using namespace ncl;
    s[n++]->defineInt("pdel", "PRE DLY", U_MS | 0x10, 0, 200);
    if (gated)
        s[n++]->defineInt("att", "ATTACK", 0x1, 0, 30);
    else
        s[n++]->defineInt("rise", "RISE", 0x1, 0, 50);
    s[n++]->defineLogFloat("dcy", "DECAY", U_S | 0x10, 0.14f, 1.0f, 101, "%.2f");
    if (gated) s[n++]->defineInt("dens", "DENSITY", 0x1, 1, 50);
    s[n++]->defineInt("diff", "DIFFUSION", 0x1, 1, 30);
    s[n++]->defineInt("sprd", "SPREAD", 0x10, 0, 100);
    s[n++]->defineLogFloat("lc", "LO CUT", U_HZ | 0x1, 20.0f, 400.0f, 51, "%.0f");
    s[n++]->defineLogFloat("hsf", "HI FREQ", U_HZ | 0x1, 200.0f, 20000.0f, 51, "%kf");
    s[n++]->defineLinFloat("hsg", "HI GAIN", U_DB | 0x1, -30.0f, 0.0f, 0.5f, "%.1f");
}
} // namespace fx_reverb_gated

void fx_pardef_gated_reverb(ncl::Cpar** s, int& n)
{
    fx_reverb_gated::pardef(s, n, true);
}

void fx_init_gated_reverb(ncl::Cpar**, ncl::Cnode* unit)
{
    applyReverbDefaults(11, unit);
}

void fx_alginit_gated_reverb(int unit, float* cf, float* cd, unsigned* tbl)
{
    constexpr float mix[30] = {0.5f,   0.5f, -0.5f, -0.5f, 0.375f, 0.375f, 0.5f, -0.5f, -0.5f, 0.375f,
                               0.375f, 0.5f, -0.5f, -0.5f, 0.375f, 0.375f, 0.5f, -0.5f, 0.5f,  0.5f,
                               0.375f, 0.5f, -0.5f, -0.5f, 0.375f, 0.375f, 0.5f, -0.5f, -0.5f, 0.375f};
    fx_reverb_gated::twinPost(unit, cf, cd, tbl, mix,
                              {{12, 19, 0.3f}, {44, 44, 1.5f}, {45, 45, 1.0f}, {48, 48, 0.8f}});
}

void fx_parchg_gated_reverb(int unit, ncl::Cpar** s, unsigned bits, float* cf, float* cd, unsigned* tbl)
{
    fx_reverb_gated::parchg(fx_reverb_gated::gatedSlots, true, unit, s, bits, cf, cd, tbl);
}

void fx_pardef_reverse_reverb(ncl::Cpar** s, int& n)
{
    fx_reverb_gated::pardef(s, n, false);
}

void fx_init_reverse_reverb(ncl::Cpar**, ncl::Cnode* unit)
{
    applyReverbDefaults(12, unit);
}

void fx_alginit_reverse_reverb(int unit, float* cf, float* cd, unsigned* tbl)
{
    constexpr float mix[30] = {0.188f, 0.188f, 0.219f, 0.219f, 0.25f,  0.25f,  0.188f, 0.188f,
                               0.25f,  0.219f, 0.188f, 0.25f,  0.219f, 0.188f, -0.25f, -0.25f,
                               -0.25f, 0.188f, 0.188f, 0.219f, 0.188f, 0.25f,  0.219f, 0.188f,
                               0.25f,  0.25f,  0.188f, 0.188f, -0.25f, -0.25f};
    fx_reverb_gated::twinPost(unit, cf, cd, tbl, mix, {{12, 19, 0.156f}, {44, 45, 1.0f}, {48, 48, 1.5f}});
}

void fx_parchg_reverse_reverb(int unit, ncl::Cpar** s, unsigned bits, float* cf, float* cd, unsigned* tbl)
{
    fx_reverb_gated::parchg(fx_reverb_gated::reverseSlots, false, unit, s, bits, cf, cd, tbl);
}

} // namespace ae
