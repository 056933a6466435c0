/*
 * Computes the read pointers, decay gains, filter, shape and modulation words of the hall reverb
 * from its parameters. The parameter function defines the slots, the init function applies the
 * defaults, the alginit function loads starting words, and the parchg function recalculates them
 * from the current values. Pointers are rebuilt when beginPointers asks for it, while the
 * coefficients are recomputed on each call. The caller's cf, cd and tbl arrays hold the words,
 * which are sent in ranges once they are filled.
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

namespace fx_reverb_hall
{
// The order must match that of fx_pardef_hall_reverb, because parchg indexes the parameters with
// these values.
enum HallSlot
{
    PDEL,
    SIZE,
    DCY,
    MULT,
    DAMP,
    LC,
    HC,
    SHP,
    SPRD,
    DIFF,
    MSPD
};

using rvb::Tap;

// Taps behind the long lines and the short ones, scaled by the size factor.
constexpr Tap sizeTaps[] = {
    {6, 224416, 330},   {7, 248816, 760},   {8, 248816, 1940},  {9, 248816, 5080},  {10, 248816, 6270},
    {11, 280816, 1650}, {12, 312816, 760},  {13, 312816, 2680}, {14, 312816, 5070}, {15, 312816, 6210},
    {16, 344816, 610},  {17, 376816, 980},  {18, 376816, 2450}, {19, 376816, 3350}, {20, 376816, 4200},
    {21, 228816, 590},  {22, 268816, 210},  {23, 268816, 2050}, {24, 268816, 3950}, {25, 268816, 5790},
    {26, 268816, 7930}, {27, 292816, 1480}, {28, 332816, 230},  {29, 332816, 2880}, {30, 332816, 4540},
    {31, 356816, 1100}, {32, 356816, 2060}, {33, 396816, 470},  {34, 396816, 580},  {35, 396816, 3260},
    {40, 1016, 380},    {41, 2016, 450},    {42, 4016, 890},    {43, 6016, 740},    {50, 396816, 4220},
    {51, 376816, 4430}, {56, 224416, 1290}, {57, 228816, 2690}, {58, 248816, 7210}, {59, 268816, 8550},
    {60, 280816, 2270}, {61, 292816, 2260}, {62, 312816, 6220}, {63, 332816, 6240}, {64, 344816, 2850},
    {65, 356816, 4280},
};

// Taps behind the pre-delay lines (W at 70000, B at 120000), scaled by the spread factor.
struct SpreadTap
{
    int word;
    bool onB;
    double length;
};

// Word 53 is missing here since it depends on the pre-delay alone and is set separately.
constexpr SpreadTap spreadTaps[] = {{36, false, 2380}, {37, true, 4479},  {38, false, 16379},
                                    {39, true, 20655}, {52, false, 1082}, {54, true, 8122},
                                    {55, false, 13435}};

float single(double v)
{
    return static_cast<float>(v);
}
} // namespace fx_reverb_hall

void fx_pardef_hall_reverb(ncl::Cpar** s, int& n)
{
    using namespace ncl;
    s[n++]->defineInt("pdel", "PRE DLY", U_MS | 0x10, 0, 200);
    // SIZE carries 0x10 without 0x1, although it also feeds the decay gains; those are computed
    // outside the pointer block for that reason.
    s[n++]->defineInt("size", "SIZE", 0x10, 2, 100);
    s[n++]->defineLogFloat("dcy", "DECAY", U_S | 0x1, 0.2f, 5.0f, 101, "%.2f");
    s[n++]->defineLogFloat("mult", "BASS MULT", 0x1, 0.5f, 2.0f, 51, "%.2f");
    s[n++]->defineLogFloat("damp", "DAMPING", U_HZ | 0x1, 1000.0f, 20000.0f, 51, "%kf");
    s[n++]->defineLogFloat("lc", "LO CUT", U_HZ | 0x1, 20.0f, 400.0f, 51, "%.0f");
    s[n++]->defineLogFloat("hc", "HI CUT", U_HZ | 0x1, 200.0f, 20000.0f, 51, "%kf");
    s[n++]->defineLinFloat("shp", "SHAPE", 0x1, 0.0f, 250.0f, 5.0f, "%.0f");
    s[n++]->defineInt("sprd", "SPREAD", 0x10, 0, 50);
    s[n++]->defineInt("diff", "DIFFUSION", 0x1, 1, 30);
    s[n++]->defineInt("mspd", "MOD SPD", 0x1, 0, 100);
}

void fx_init_hall_reverb(ncl::Cpar**, ncl::Cnode* unit)
{
    applyReverbDefaults(2, unit);
}

void fx_alginit_hall_reverb(int unit, float* cf, float* cd, unsigned* tbl)
{
    // Starting values; parchg later replaces most of these cd words, but 44 and 45 keep their 1.0
    // and are sent again from the array.
    rvb::alg36HallPost(unit, cf, cd, tbl, 0.5625f,
                       {{12, 13, 0.625f},
                        {14, 15, 0.1875f},
                        {28, 29, 0.125f},
                        {30, 31, 0.3125f},
                        {35, 36, 0.5938f},
                        {40, 40, 0.1563f},
                        {44, 45, 1.0f},
                        {46, 46, 0.5547f},
                        {48, 48, 0.5547f}});
}

void fx_parchg_hall_reverb(int unit, ncl::Cpar** s, unsigned bits, float* cf, float* cd, unsigned* tbl)
{
    dsp::Cdsp_fxproc* proc = fxproc(unit);
    if (proc == nullptr || tbl == nullptr) return;
    const double fs = rvb::fs();
    const double k = fs / 48000;
    // At 48 kHz SIZE 50 gives S = 0.6 and 100 gives 1. At higher rates the cap takes hold earlier:
    // SIZE 50 at 96 kHz would be 1.2 and becomes 1.
    const float S =
        std::min(1.0f, fx_reverb_hall::single((0.008 * s[fx_reverb_hall::SIZE]->value + 0.2) * k));
    if (rvb::beginPointers(proc, bits, cf))
    {
        const unsigned W = rvb::preDelay(s[fx_reverb_hall::PDEL]->value, 70000);
        const unsigned B = rvb::preDelay(s[fx_reverb_hall::PDEL]->value, 120000);
        // The spread depends on the size too. With SPREAD 25, S = 0.6 and 48 kHz, D is about
        // 0.327, so the tap of length 2380 lies 777 words back. SPREAD 0 leaves D = 0.08.
        const float D =
            fx_reverb_hall::single(s[fx_reverb_hall::SPRD]->value * (S - 0.130375) * 1.05 / 50 * k + 0.08);
        // With S = 0.6, word 7 becomes 248816 - 456 = 248360.
        for (const fx_reverb_hall::Tap& t : fx_reverb_hall::sizeTaps)
            tbl[t.word] = t.base - static_cast<unsigned>(std::trunc(double(t.length) * S));
        for (const fx_reverb_hall::SpreadTap& t : fx_reverb_hall::spreadTaps)
            tbl[t.word] = (t.onB ? B : W) - static_cast<unsigned>(std::trunc(t.length * D));
        const unsigned fixed[6] = {8000, 10000, 11000, 12000, 13000, 14000};
        std::copy(fixed, fixed + 6, tbl + 44);
        tbl[53] = B - 16;
        // The loops, the fixed words 44 to 49 and word 53 together fill all 60 entries, so the
        // send has to come last.
        proc->set_read_table(6, 60, tbl + 6, false);
    }

    const double dcy = s[fx_reverb_hall::DCY]->value;
    // A longer decay brings g closer to 1, a larger size moves it away. S = 0.6 and a decay of
    // 1.57 s give about 0.713.
    const float g = fx_reverb_hall::single(std::pow(10.0, -0.3840625 * S / dcy));
    const float t = fx_reverb_hall::single(
        std::pow(10.0, 0.5 * (-2.304374631 * S / dcy / s[fx_reverb_hall::MULT]->value)));
    cd[46] = cd[48] = g;
    // At BASS MULT 1, t is practically g cubed and this word vanishes. A larger multiplier makes
    // it positive and a smaller one negative: 0.95 with the values above gives about -0.037.
    cd[47] = t / (g * g) - g;
    cd[40] = rvb::onePole(s[fx_reverb_hall::DAMP]->value);
    cd[35] = cd[36] = linmap(s[fx_reverb_hall::DIFF]->value, 1.0f, 30.0f, 0.25f, 0.74f);
    cd[32] = rvb::onePole(s[fx_reverb_hall::LC]->value);
    cd[33] = rvb::onePole(s[fx_reverb_hall::HC]->value);

    const double f = s[fx_reverb_hall::SHP]->value;
    // The pieces meet: at SHAPE 75 both formulas give about 0.4375, and at 150 the second one
    // reaches 0, where v then stays. The division by f squared is reached from 75 up, so f is not
    // zero there.
    double v = 0;
    if (f < 75)
        v = 0.01041667 * f + 0.6875 - 0.00018333 * f * f;
    else if (f < 150)
        v = 0.0030555556 * f - 0.68055556 + static_cast<double>(fx_reverb_hall::single(5000 / (f * f)));
    cd[28] = cd[29] = fx_reverb_hall::single(v);
    // Both branches give about 0.506 at SHAPE 150.
    cd[30] = cd[31] = fx_reverb_hall::single(f < 150 ? 6.25e-6 * f * f + 0.0024375 * f
                                                     : 0.7505 - 0.001817 * f + 1.26e-6 * f * f);
    cd[12] = cd[13] = fx_reverb_hall::single(f < 100 ? 0.00125 * f + 2.0816682e-17 + 5e-5 * f * f
                                                     : 0.0036875 * f + 0.440625 - 1.875e-5 * f * f);
    cd[14] = cd[15] = fx_reverb_hall::single(0.0039500661 * f - 7.0659722e-5 * f * f +
                                             5.162037e-7 * f * f * f - 1.0416667e-9 * f * f * f * f);

    const double x = s[fx_reverb_hall::MSPD]->value;
    // Grows exponentially from 0.0001 at MOD SPD 0 to 0.00203 at 100.
    cf[44] = fx_reverb_hall::single(std::pow(20.3, x / 100) * 0.0001);
    // The factor before the period runs from 10 to 160, with 40 at MOD SPD 50. The next line
    // scales the step by 2 to the power 31 and stores it as an integer.
    const float step = fx_reverb_hall::single(std::pow(16.0, x / 100) * 10 * rvb::period());
    rvb::putInt(cf, 45, std::trunc(static_cast<double>(step) * 2147483648.0));

    // These calls send cd 12 to 15, cd 28 to 48 and cf 44 to 45; a word computed below them would
    // not go out until the next change.
    proc->set_dezap(12, 4, cd + 12, false);
    proc->set_dezap(28, 21, cd + 28, false);
    proc->set_const(44, 2, cf + 44, false);
}

} // namespace ae
