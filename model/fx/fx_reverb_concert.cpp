/*
 * Computes the words of the concert reverb and posts them to the unit's processor. The load
 * routine fills the arrays from fixed tables and posts them with the initial flag, and has to run
 * before the change routine, which reposts some words it does not recompute. On a change, bit 0x10
 * rebuilds the pointers for pre-delay, reflections, size and spread; the gains, filters, depth,
 * shape and modulation words are recomputed on every call.
 */
#include "core/ncl_par.h"
#include "model/audio/dsp_fx.h"
#include "model/fx/fx_reverb_alg36.h"
#include "model/fx/fx_reverb_common.h"
#include "model/fx/fx_reverbs.h"

#include <algorithm>
#include <cmath>

// The concert reverb: the hall's design on DSP program 41, with reflections, a depth table and a
// chorus.
namespace ae
{

namespace fx_reverb_concert
{
// Slot indexes in the order of the definitions in fx_pardef_lex_concert; the two must change
// together.
enum ConcertSlot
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
    DEPTH,
    RFL,
    RFR,
    RFLL,
    RFLR,
    SPIN,
    CRS
};

// A column is one depth position and its four rows go to cd 0-3. The fourth row is the second
// negated, and moving right shifts the weight from the first row to the third.
constexpr float LexDepthTab[4][16] = {
    {0.9375f, 0.9375f, 0.9375f, 0.875f, 0.875f, 0.875f, 0.8125f, 0.75f, 0.6875f, 0.625f, 0.5625f, 0.4375f,
     0.3125f, 0.1875f, 0.0625f, 0.0f},
    {0.3125f, 0.3125f, 0.375f, 0.375f, 0.4375f, 0.4375f, 0.5f, 0.5f, 0.5625f, 0.5625f, 0.625f, 0.5f, 0.375f,
     0.25f, 0.125f, 0.0f},
    {0.0f, 0.0f, 0.0625f, 0.0625f, 0.125f, 0.125f, 0.1875f, 0.25f, 0.3125f, 0.375f, 0.4375f, 0.5625f, 0.625f,
     0.75f, 0.8125f, 0.9375f},
    {-0.3125f, -0.3125f, -0.375f, -0.375f, -0.4375f, -0.4375f, -0.5f, -0.5f, -0.5625f, -0.5625f, -0.625f,
     -0.5f, -0.375f, -0.25f, -0.125f, -0.0f},
};

constexpr unsigned writeTable[36] = {130000, 180000, 1000,  2000,  3000,  4000,  8000,  12500,
                                     36000,  40000,  18000, 24000, 28000, 32000, 70000, 74000,
                                     61500,  66000,  44500, 49500, 53500, 57500};

// Words 2-27 start at 0 and are not written on a parameter change, although the post of words 0-61
// includes them.
constexpr unsigned readTable[62] = {
    126912, 176192, 0,      0,      0,      0,     0,     0,     0,     0,     0,     0,     0,
    0,      0,      0,      0,      0,      0,     0,     0,     0,     0,     0,     0,     0,
    0,      0,      8000,   12368,  36000,  39630, 69951, 74000, 39923, 35639, 73987, 68314, 128640,
    179285, 125888, 177521, 130000, 180000, 881,   1902,  2783,  3823,  6414,  10603, 27063, 31374,
    15692,  21600,  35630,  39621,  59786,  64195, 52353, 56481, 42749, 47493};

// Words 6, 7, 11, 13 and 14 keep these values; fx_parchg_lex_concert recomputes the rest. Words
// 0-3 are column 11 of the depth table.
constexpr float initialCd[20] = {0.4375f, 0.5f,       0.5625f,     -0.5f,   0.9894423f, 0.6242284f, 0.999f,
                                 0.95f,   0.5862138f, 0.75f,       0.6563f, 0.0f,       10737.418f, 1.0f,
                                 1.0f,    0.4546066f, -0.0192092f, 0.625f,  0.5f,       0.0f};

using rvb::Tap;

// Scaled by the size factor; a short one reads its line's write position.
constexpr Tap sizeTaps[] = {
    {28, 8000, 21},    {29, 12500, 376},  {30, 36000, 21},   {31, 40000, 918},  {32, 70000, 187},
    {33, 74000, 21},   {34, 40000, 250},  {35, 36000, 898},  {36, 74000, 105},  {37, 70000, 3924},
    {44, 1000, 346},   {45, 2000, 297},   {46, 3000, 569},   {47, 4000, 478},   {48, 8000, 3695},
    {49, 12500, 4405}, {50, 28000, 2213}, {51, 32000, 1503}, {52, 18000, 5344}, {53, 24000, 5553},
    {54, 36000, 918},  {55, 40000, 939},  {56, 61500, 3987}, {57, 66000, 4196}, {58, 53500, 2693},
    {59, 57500, 2401}, {60, 44500, 4071}, {61, 49500, 4655},
};

unsigned clampedTap(unsigned line, float length, float S)
{
    const float d = length * S;
    return d < 16.0f ? line : static_cast<unsigned>(std::trunc(static_cast<float>(line) + 16.0f - d));
}

// The terms of a shape polynomial summed in three stages, each of the first two rounded.
double staged(const double* terms, int n)
{
    // The order of the terms affects the rounding, so the callers' arrays must not be sorted by
    // power. The first five terms are read whatever n is, so n must be at least 5.
    const auto first = static_cast<float>(terms[0] + terms[1] + terms[2]);
    const auto second = static_cast<float>(static_cast<double>(first) + terms[3] + terms[4]);
    double sum = second;
    for (int i = 5; i < n; ++i) sum += terms[i];
    return sum;
}

float f16(double v)
{
    // Cuts down to a sixteenth rather than rounding to the nearest: 0.62 gives 0.5625. The small
    // offset lifts only values just under a step, so 0.6245 gives 0.625.
    return std::floor(16.0f * static_cast<float>(v) + 0.03125f) / 16.0f;
}

void shapeWords(double f, float* cd)
{
    const double f2 = f * f, f3 = f2 * f, f4 = f3 * f, f5 = f4 * f, f6 = f5 * f, f7 = f6 * f;
    const double p17[7] = {0.000317810034 * f2, -0.0019263392 * f,    -3.71974276e-6 * f3,
                           1.54392588e-8 * f4,  -1.09337256e-11 * f5, -8.98490128e-14 * f6,
                           1.830949e-16 * f7};
    cd[17] = f16(staged(p17, 7));
    const double p18[7] = {0.00290488372 * f,    -2.13489145e-5 * f2, -4.89073659e-7 * f3, 2.29693472e-8 * f4,
                           -2.33821908e-10 * f5, 9.28435052e-13 * f6, -1.29465602e-15 * f7};
    // The cap is needed because the polynomial is not bounded by itself; at f = 0 it gives 0.
    cd[18] = static_cast<float>(std::min(0.75, staged(p18, 7)));
    // f is five times the SHAPE slot, so whole settings 0-6 take the constant, 7-19 the
    // polynomial, 20-24 the value 0.0625, and 25 upward 0.
    if (f < 31)
        cd[19] = 0.6875f;
    else if (f < 96)
    {
        // At f = 35 the terms sum to about 0.640, which f16 cuts to 0.625, one step below the
        // constant used for smaller f.
        const double p19[6] = {3.24555193,           -0.212321147 * f,   0.00684274518 * f2,
                               -0.000109298745 * f3, 8.41138817e-7 * f4, -2.52883384e-9 * f5};
        cd[19] = f16(staged(p19, 6));
    }
    else
        cd[19] = f < 125 ? 0.0625f : 0.0f;
}
} // namespace fx_reverb_concert

void fx_pardef_lex_concert(ncl::Cpar** s, int& n)
{
    using namespace ncl;
    s[n++]->defineInt("pdel", "PRE DLY", U_MS | 0x10, 0, 200);
    s[n++]->defineLinFloat("size", "SIZE", U_M | 0x10, 20.0f, 76.0f, 0.5f, "%.1f");
    s[n++]->defineLogFloat("dcy", "DECAY", U_S | 0x1, 0.3f, 29.0f, 51, "%.2f");
    s[n++]->defineLogFloat("mult", "BASS MULT", 0x1, 0.25f, 4.0f, 101, "%.2f");
    s[n++]->defineLogFloat("damp", "DAMPING", U_HZ | 0x1, 1000.0f, 20000.0f, 51, "%kf");
    s[n++]->defineLogFloat("lc", "LO CUT", U_HZ | 0x1, 20.0f, 400.0f, 51, "%.0f");
    s[n++]->defineLogFloat("hc", "HI CUT", U_HZ | 0x1, 200.0f, 20000.0f, 51, "%kf");
    s[n++]->defineLinFloat("shp", "SHAPE", 0x1, 0.0f, 50.0f, 1.0f, "%.0f");
    s[n++]->defineInt("sprd", "SPREAD", 0x10, 0, 50);
    s[n++]->defineInt("diff", "DIFFUSION", 0x1, 0, 100);
    s[n++]->defineInt("depth", "DEPTH", 0x1, 1, 16);
    // The reflection delays here and the reflection levels below share the labels REFL L and REFL
    // R; the slot names and the 0x10 bit tell them apart.
    s[n++]->defineLinFloat("rfl", "REFL L", U_MS | 0x10, 0.0f, 1200.0f, 1.0f, "%.0f");
    s[n++]->defineLinFloat("rfr", "REFL R", U_MS | 0x10, 0.0f, 1200.0f, 1.0f, "%.0f");
    s[n++]->defineLevel("rfll", "REFL L", 0x1);
    s[n++]->defineLevel("rflr", "REFL R", 0x1);
    s[n++]->defineInt("spin", "SPIN", 0x1, 0, 100);
    s[n++]->defineInt("crs", "CHORUS", 0x1, 0, 100);
}

void fx_init_lex_concert(ncl::Cpar**, ncl::Cnode* unit)
{
    applyReverbDefaults(6, unit);
}

void fx_alginit_lex_concert(int unit, float* cf, float* cd, unsigned* tbl)
{
    dsp::Cdsp_fxproc* proc = fxproc(unit);
    if (proc == nullptr || tbl == nullptr) return;
    cf[0] = 0.22f;
    cf[3] = 0.28f;
    cf[56] = cf[57] = 0.5f;
    cf[58] = cf[59] = 0.25f;
    cf[60] = cf[61] = 0.5f;
    std::fill(cf + 62, cf + 66, 0.25f);
    const int ints[][2] = {{66, -16},       {67, -16},    {70, -31},     {71, -31},   {72, 15728640},
                           {73, 15728640},  {74, 1},      {75, 1},       {76, 1039},  {77, 1039},
                           {80, 432},       {81, 432},    {88, 1664525}, {89, 32767}, {90, 29},
                           {91, 536870912}, {93, 1491730}};
    // Each pair is a cf word and its integer value, stored as bits, because a float assignment
    // would leave a different pattern for the DSP.
    for (const auto& w : ints) rvb::putInt(cf, w[0], w[1]);
    cf[78] = 1.0f;
    cf[79] = -1.0f;
    cf[84] = cf[85] = 0.95f;
    cf[86] = cf[87] = 0.05f;
    cf[92] = 0.0003697f;
    std::copy(fx_reverb_concert::initialCd, fx_reverb_concert::initialCd + 20, cd);
    std::copy(fx_reverb_concert::readTable, fx_reverb_concert::readTable + 62, tbl);
    proc->set_const(0, 94, cf, true);
    proc->set_dezap(0, 20, cd, true);
    proc->set_write_table(fx_reverb_concert::writeTable);
    proc->set_read_table(0, 90, tbl, true);
}

void fx_parchg_lex_concert(int unit, ncl::Cpar** s, unsigned bits, float* cf, float* cd, unsigned* tbl)
{
    dsp::Cdsp_fxproc* proc = fxproc(unit);
    if (proc == nullptr || tbl == nullptr) return;
    const double fs = rvb::fs();
    const double w = 0.006244079 * s[fx_reverb_concert::SIZE]->value + 0.025923684;
    // At 48 kHz the size range 20 to 76 gives about 0.15 to 0.50. The cap takes effect only at
    // higher rates: at 96 kHz size 76 comes to just over 1.
    const float S = std::min(1.0f, static_cast<float>(w * fs / 48000));
    if (bits & 0x10)
    {
        cf[82] = 0.0f;
        proc->set_const(82, 1, cf + 82, false);
        const unsigned H = rvb::preDelay(s[fx_reverb_concert::PDEL]->value, 130000);
        const unsigned I = rvb::preDelay(s[fx_reverb_concert::PDEL]->value, 180000);
        // Reflections are measured from the same two bases as the pre-delay but do not include it,
        // and they are not scaled by size. At 48 kHz, 1200 ms is 57600 samples and gives 72416.
        tbl[0] = rvb::preDelay(s[fx_reverb_concert::RFL]->value, 130000);
        tbl[1] = rvb::preDelay(s[fx_reverb_concert::RFR]->value, 180000);
        for (const fx_reverb_concert::Tap& t : fx_reverb_concert::sizeTaps)
            tbl[t.word] = fx_reverb_concert::clampedTap(t.base, t.length, S);
        const float c = s[fx_reverb_concert::SPRD]->value / 100.0f;
        // Scales and truncates an offset before it is taken from the pre-delayed position. With
        // spread 50 and S = 0.5, word 38 uses (1532.5 + 1426) * 0.5 = 1479.25, cut to 1479; spread
        // 0 leaves the constant part.
        const auto back = [S](float v) { return static_cast<unsigned>(std::trunc(v * S)); };
        tbl[38] = H - back(3065 * c + 1426);
        tbl[39] = I - back(1629 * c + 758);
        tbl[40] = H - back(9192 * c + 4278);
        tbl[41] = I - back(5557 * c + 2586);
        tbl[42] = H;
        tbl[43] = I;
        proc->set_read_table(0, 62, tbl, false);
    }
    const double e = -4.533249855041504 * w / s[fx_reverb_concert::DCY]->value;
    const auto A = static_cast<float>(std::pow(10.0, e / 2));
    cd[15] = A;
    // Holds the bass gain as a difference from A, so it is 0 at a multiplier of 1 and negative
    // below it. Size 76, a decay of 2 s and a multiplier of 2 give A of about 0.27 and a
    // difference of about 0.25.
    cd[16] = static_cast<float>(std::pow(10.0, e / s[fx_reverb_concert::MULT]->value / 2) - A);
    cd[4] = rvb::onePole(s[fx_reverb_concert::LC]->value);
    cd[5] = rvb::onePole(s[fx_reverb_concert::HC]->value);
    cd[8] = rvb::onePole(s[fx_reverb_concert::DAMP]->value);
    cd[9] = 0.75f * s[fx_reverb_concert::DIFF]->value / 100.0f;
    cd[10] = 0.6563f * s[fx_reverb_concert::DIFF]->value / 100.0f;
    cf[0] = rvb::dbGain(s[fx_reverb_concert::RFLL]->value);
    cf[3] = rvb::dbGain(s[fx_reverb_concert::RFLR]->value);
    // The clamp keeps the column inside the table's 16 entries whatever position the slot reports.
    const int d = std::clamp(s[fx_reverb_concert::DEPTH]->getPos(), 0, 15);
    for (int r = 0; r < 4; ++r) cd[r] = fx_reverb_concert::LexDepthTab[r][d];
    fx_reverb_concert::shapeWords(5.0 * s[fx_reverb_concert::SHP]->value, cd);
    // Writes cf 92 and 93, which the last post below sends; at a spin of 0 the second word is 0.
    rvb::modPair(cf, 92, s[fx_reverb_concert::SPIN]->value);
    cd[12] = static_cast<float>(s[fx_reverb_concert::CRS]->value * 57266230.586666666 * rvb::period());
    proc->set_dezap(0, 20, cd, false);
    // The post spans cf 0-3 to reach both reflection gains, so words 1 and 2 go out with whatever
    // the array already holds.
    proc->set_const(0, 4, cf, false);
    proc->set_const(92, 2, cf + 92, false);
}

} // namespace ae
