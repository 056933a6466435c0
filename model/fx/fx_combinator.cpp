/*
 * Turns the parameters of four effects into the constant words cf and the coefficient words cd of
 * a DSP unit. For each effect pardef lays out the slots in a fixed order, init sets defaults
 * through unit->exec, alginit loads both buffers whole, and parchg reads the slots by index,
 * recomputes words and sends ranges of them. DEQ3 and SPKMAN share deqDefine, DeqSlots and deqBand
 * for their dynamic bands, and use the code bits of their slots as the mask that picks the blocks
 * to redo. The buffers must persist between calls, since parchg may send again words that only
 * alginit has set.
 */
#include "model/fx/fx_combinator.h"

#include "model/dynamics_eq/dspmath_response.h"
#include "model/dynamics_eq/dspmath_xover.h"
#include "model/fx/fx_words.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace ae
{

namespace fx_combinator
{
using ncl::U_DB;
using ncl::U_HZ;
using ncl::U_M;
using ncl::U_MS;
using ncl::U_PCT;

// Values and labels run in parallel, so a new ratio needs an entry in both arrays and a new count
// in defineFenum. Ratios above 6 also need a look at ratioWord, which gives them fixed words.
const float cmbRatios[14] = {1.1f, 1.2f, 1.3f, 1.5f, 1.7f, 2, 2.5f, 3, 3.5f, 4, 5, 7, 10, 100};
const char* const cmbRatioLabels[14] = {"1.1:1", "1.2:1", "1.3:1", "1.5:1", "1.7:1", "2:1",  "2.5:1",
                                        "3:1",   "3.5:1", "4:1",   "5:1",   "7:1",   "10:1", "100:1"};
const float deqRatios[7] = {1.2f, 1.3f, 1.5f, 2, 3, 5, 10};
const char* const deqRatioLabels[7] = {"1.2:1", "1.3:1", "1.5:1", "2:1", "3:1", "5:1", "10:1"};
// Twelve labels serve six positions: the short forms come first and the long forms repeat the same
// order six places later. deqBand switches on the position, so the order is fixed.
const char* const bandFilters[12] = {"OFF",  "BP", "LP6",    "LP12",    "HP6",    "HP12",
                                     "FLAT", "BP", "6dB LP", "12dB LP", "6dB HP", "12dB HP"};
const char* const bandModes[4] = {"low", "high", "BELOW", "ABOVE"};
// Eleven types, short labels first and long ones eleven places later. The position goes straight
// into Cxover48 as its type number.
const char* const xoverTypes[22] = {"FLAT",
                                    "BW6",
                                    "BW12",
                                    "BS12",
                                    "LR12",
                                    "BW18",
                                    "BW24",
                                    "BS24",
                                    "LR24",
                                    "BW48",
                                    "LR48",
                                    "FLAT",
                                    "BUTTERWORTH 6 dB/Oct",
                                    "BUTTERWORTH 12 dB/Oct",
                                    "BESSEL 12 dB/Oct",
                                    "LINKWITZ-RILEY 12 dB/Oct",
                                    "BUTTERWORTH 18 dB/Oct",
                                    "BUTTERWORTH 24 dB/Oct",
                                    "BESSEL 24 dB/Oct",
                                    "LINKWITZ-RILEY 24 dB/Oct",
                                    "BUTTERWORTH 48 dB/Oct",
                                    "LINKWITZ-RILEY 48 dB/Oct"};

// Threshold word per dB below zero: a limiter threshold of -24 dB becomes 24 * 0.005190504 =
// 0.1246.
constexpr float kneeScale = 0.005190504f;

// One-pole smoothing coefficient for a time in milliseconds. The factor 2200 is 2.2 time
// constants, the 10 to 90 % rise of a one-pole, times 1000 ms: 50 ms at 48 kHz gives
// exp(-0.000917) = 0.99908.
float timeCoef(float ms)
{
    // ATTACK may be 0, which would divide by zero; times under 0.01 ms return 0, meaning no
    // smoothing.
    return ms < 0.01f ? 0.0f : static_cast<float>(std::exp(-2200.0 * dspmath::invfs() / ms));
}

// Odd words take the even word before them, bit for bit (some are integers).
void stereoCopies(float* a, int pairs)
{
    for (int i = 0; i < pairs; ++i) std::memcpy(a + 2 * i + 1, a + 2 * i, sizeof(float));
}

// The slots of one dynamic-EQ band from slots[first] on, in the order THR, RATIO, ATTACK, RELEASE,
// FILTER, GAIN, FREQ, Q, MODE.
struct DeqSlots
{
    // Points at the band's own first slot, so the offsets below are relative. SPKMAN passes s + 11
    // and DEQ3 passes s + 9 * k.
    ncl::Cpar* const* s;
    float thr() const { return fxw::val(s, 0); }
    float ratio() const { return fxw::val(s, 1); }
    float att() const { return fxw::val(s, 2); }
    float rel() const { return fxw::val(s, 3); }
    int filter() const { return s[4]->getPos(); }
    float gain() const { return fxw::val(s, 5); }
    float freq() const { return fxw::val(s, 6); }
    float q() const { return fxw::val(s, 7); }
    bool above() const { return s[8]->getPos() == 1; }
};

// A dynamic-EQ band block: constants C[base..base + 41], smoothed words D[smooth..smooth + 9].
void deqBand(int unit, float* cf, float* cd, int base, int smooth, const DeqSlots& b, bool gainOn)
{
    float* X = cf + base;
    const bool high = b.above();
    const float thr = b.thr(), ratio = b.ratio();
    // a and bb are the ends of a 10 dB wide knee centred on the threshold, in units of 6 dB, with
    // the sign turned for ABOVE. A threshold of -20 dB in ABOVE gives a = 25 / 6 = 4.167 for -25
    // dB and bb = 15 / 6 = 2.5 for -15 dB. In BELOW the knee starts at thr + 5 and ends at thr -
    // 5.
    const float a = high ? (5.0f - thr) / 6.0f : (thr + 5.0f) / 6.0f;
    const float bb = high ? (-thr - 5.0f) / 6.0f : (thr - 5.0f) / 6.0f;
    // Slope beyond the knee: ratio 2 gives 0.5 - 1.5 = -1 for ABOVE and 0.5 - 0.25 = 0.25 for
    // BELOW.
    const float w = high ? 1.0f / ratio - 1.5f : 0.5f - 0.5f / ratio;
    // k, e and p form the parabola k * x * x + e * x + p over x = -level / 6. It leaves zero at
    // the start of the knee with slope 0 and has slope w at the end, so the curve has no corner.
    // For -20 dB, ratio 2 and ABOVE, k = 0.3, e = -2.5 and p = 5.208.
    const float k = high ? w / (2.0f * (bb - a)) : w / (2.0f * (a - bb));
    const float e = high ? -2.0f * k * a : 2.0f * k * a;
    const float p = high ? -a * (a * k + e) : (e - k * a) * a;
    fxw::pair(X, 0, high ? 1.0f : -1.0f);
    fxw::pair(X, 10, a);
    fxw::pair(X, 14, bb);
    fxw::pair(X, 12, w);
    fxw::pair(X, 4, k);
    fxw::pair(X, 8, e);
    fxw::pair(X, 6, p);
    // Offset c of the straight line w * x + c that continues the curve past the knee, chosen so
    // that line and parabola meet at its end. With the numbers above c = 3.333, and at x = 2.5
    // both give 0.833.
    fxw::pair(X, 16, high ? (k * bb + e - w) * bb + p : p - (e - k * bb - w) * bb);
    fxw::pair(X, 18, timeCoef(b.att()) / 8.0f);
    fxw::pair(X, 20, timeCoef(b.rel()) / 8.0f);
    // The gain is held as its excess over 1. With gainOn false this word is 0, while the rest of
    // the band is still computed and sent.
    fxw::pair(X, 40, gainOn ? fxw::lin(b.gain()) - 1.0f : 0.0f);

    Cbiquad f;
    // Position 0 (OFF) falls to the default, so the smoothed words hold a bypass then instead of
    // the last filter.
    switch (b.filter())
    {
    case 1:
        // A cut runs with half the Q and so with a wider band: Q 2 at -6 dB becomes Q 1.
        f.hqbp(b.freq(), b.gain() < 0.0f ? b.q() / 2.0f : b.q(), BQ_LAYOUT);
        break;
    case 2:
        f.hqlp6(b.freq(), BQ_LAYOUT);
        break;
    case 3:
        f.hqlp12(b.freq(), 0.70710677f, BQ_LAYOUT);
        break;
    case 4:
        f.hqhp6(b.freq(), BQ_LAYOUT);
        break;
    case 5:
        f.hqhp12(b.freq(), BQ_LAYOUT);
        break;
    default:
        f.byp(BQ_LAYOUT);
        break;
    }
    fxw::sectionPairs(cd, smooth, f);

    // The ends are inclusive. Words base + 22 to base + 39 are not written here and are left out
    // of the transfer.
    fxw::sendConsts(unit, cf, static_cast<unsigned>(base), static_cast<unsigned>(base + 21));
    fxw::sendConsts(unit, cf, static_cast<unsigned>(base + 40), static_cast<unsigned>(base + 41));
    fxw::sendCoefs(unit, cd, static_cast<unsigned>(smooth), static_cast<unsigned>(smooth + 9));
}

// The nine slots of a dynamic-EQ band, in the order of DeqSlots.
void deqDefine(ncl::Cpar** s, int& n, const char* const* keys, const char* const* labels, unsigned code)
{
    // The order is a contract with DeqSlots, which finds each value by its offset. n moves on by
    // nine for the caller, and code marks each slot with the update bit of this band.
    fxw::linSlot(s[n++], keys[0], labels[0], U_DB | code, -60.0f, 0.0f, 0.5f, "%.1f");
    s[n++]->defineFenum(keys[1], labels[1], code, 7, deqRatios, "%.1f", deqRatioLabels);
    fxw::linSlot(s[n++], keys[2], labels[2], U_MS | code, 0.0f, 200.0f, 1.0f, "%.0f");
    // A log scale cannot reach zero, so RELEASE starts at 20 ms, while the linear ATTACK may be 0
    // and relies on timeCoef for that.
    s[n++]->defineLogFloat(keys[3], labels[3], U_MS | code, 20.0f, 4000.0f, 130, "%.0f");
    s[n++]->defineEnum(keys[4], labels[4], code, 6, bandFilters, true);
    fxw::linSlot(s[n++], keys[5], labels[5], U_DB | code, -15.0f, 15.0f, -0.1f, "%+.1f", 0.0f);
    s[n++]->defineLogFloat(keys[6], labels[6], U_HZ | code, 20.0f, 20000.0f, 961, "%k.1f", 1000.0f);
    s[n++]->defineLogFloat(keys[7], labels[7], code, 0.442f, 10.0f, 181, "%.2f", 2.0f);
    s[n++]->defineEnum(keys[8], labels[8], code, 2, bandModes, true);
}
} // namespace fx_combinator

// ---------------------------------------------------------------------------------------------
// C5-CMB

namespace fx_combinator
{
const char* const cmbSlopes[4] = {"24", "48", "24 dB/Oct", "48 dB/Oct"};
const char* const cmbBandKeys[4][5] = {{"thr_1", "thr_2", "thr_3", "thr_4", "thr_5"},
                                       {"gain_1", "gain_2", "gain_3", "gain_4", "gain_5"},
                                       {"byp_1", "byp_2", "byp_3", "byp_4", "byp_5"},
                                       {"width_1", "width_2", "width_3", "width_4", "width_5"}};
const char* const cmbBandLabels[4][5] = {{"1-THR", "2-THR", "3-THR", "4-THR", "5-THR"},
                                         {"1-GAIN", "2-GAIN", "3-GAIN", "4-GAIN", "5-GAIN"},
                                         {"1-BYP", "2-BYP", "3-BYP", "4-BYP", "5-BYP"},
                                         {"1-WIDTH", "2-WIDTH", "3-WIDTH", "4-WIDTH", "5-WIDTH"}};
// Slot indices of C5-CMB, which must follow the order of definition in fx_pardef_combinator. The
// BAND_ entries are the first of five neighbouring slots, so band j is read at BAND_THR + j and so
// on.
enum Cmb
{
    THR,
    GAIN,
    RATIO,
    SLOPE,
    BANDSEL,
    ATT,
    REL,
    AREL,
    SBC,
    SBCON,
    BAND_THR = 10,
    BAND_GAIN = 15,
    BAND_BYP = 20,
    BAND_WIDTH = 25,
    MIX = 30,
    SOLO = 31
};

// Fitted curve from ratio to DSP word. Ratios up to 5 use the fifth-degree polynomial, which gives
// about -0.671 for 2:1 and -1.444 for 5:1; 7, 10 and 100 take fixed words that carry the curve on.
// The sum is done in double because its large terms nearly cancel: at 5:1 terms of up to 32 leave
// -0.44.
float ratioWord(float r)
{
    if (r > 50.0f) return -1.70906365f;
    if (r > 9.0f) return -1.55759597f;
    if (r > 6.0f) return -1.50219679f;
    const double x = r;
    return static_cast<float>((0.62194189 * x - 0.14688553 - 0.69199723 * x * x + 0.25567306 * x * x * x -
                               0.041189005 * x * x * x * x + 0.0024568174 * x * x * x * x * x) *
                              3.25548954);
}
} // namespace fx_combinator

// Defines 32 slots in the order of the Cmb enum; the four loops fill slots 10 to 29 in runs of
// five.
void fx_pardef_combinator(ncl::Cpar** s, int& n)
{
    fxw::linSlot(s[n++], "thr", "THR", fx_combinator::U_DB | 1, -40.0f, 0.0f, 0.1f, "%.1f");
    fxw::linSlot(s[n++], "gain", "GAIN", fx_combinator::U_DB | 1, -10.0f, 10.0f, 0.1f, "%.1f", 0.0f);
    s[n++]->defineFenum("ratio", "RATIO", 1, 14, fx_combinator::cmbRatios, "%3.1f",
                        fx_combinator::cmbRatioLabels);
    // SLOPE alone has update bit 16 here, by which fx_parchg_combinator tells a slope change from
    // the rest.
    s[n++]->defineEnum("slope", "SLOPE", 16, 2, fx_combinator::cmbSlopes, true);
    s[n++]->defineInt("bandsel", "BAND SELECT", 1, 1, 5);
    fxw::linSlot(s[n++], "att", "ATTACK", 1, 0.0f, 20.0f, 1.0f, "%.0f");
    s[n++]->defineLogFloat("rel", "RELEASE", fx_combinator::U_MS | 1, 20.0f, 3000.0f, 201, "%.0f");
    s[n++]->defineInt("arel", "AUTO REL", 1, 0, 1);
    fxw::linSlot(s[n++], "sbc", "SBC SPEED", 1, 1.0f, 10.0f, 1.0f, "%.0f");
    s[n++]->defineInt("sbcon", "SBC ON", 1, 0, 1);
    for (int j = 0; j < 5; ++j)
        fxw::linSlot(s[n++], fx_combinator::cmbBandKeys[0][j], fx_combinator::cmbBandLabels[0][j],
                     fx_combinator::U_DB | 1, -10.0f, 10.0f, 0.1f, "%.1f");
    for (int j = 0; j < 5; ++j)
        fxw::linSlot(s[n++], fx_combinator::cmbBandKeys[1][j], fx_combinator::cmbBandLabels[1][j],
                     fx_combinator::U_DB | 1, -10.0f, 10.0f, 0.1f, "%.1f", 0.0f);
    for (int j = 0; j < 5; ++j)
        s[n++]->defineInt(fx_combinator::cmbBandKeys[2][j], fx_combinator::cmbBandLabels[2][j], 1, 0, 1);
    for (int j = 0; j < 5; ++j)
        fxw::linSlot(s[n++], fx_combinator::cmbBandKeys[3][j], fx_combinator::cmbBandLabels[3][j], 1, -50.0f,
                     50.0f, 1.0f, "%.0f");
    fxw::linSlot(s[n++], "mix", "MIX", fx_combinator::U_PCT | 1, 0.0f, 100.0f, 1.0f, "%.0f");
    s[n++]->defineInt("$bdsolo", "BAND SOLO", 1, 0, 1);
}

void fx_init_combinator(ncl::Cpar**, ncl::Cnode* unit)
{
    // The five strings together set all 32 slots, by key, so their order need not match the slots.
    for (const char* preset :
         {"thr=0,gain=0,ratio=2.5,slope=48,att=5,rel=500,arel=1,sbc=5,sbcon=1,bandsel=3,mix=100,"
          "$bdsolo=0",
          "thr_1=0,thr_2=0,thr_3=0,thr_4=0,thr_5=0", "gain_1=0,gain_2=0,gain_3=0,gain_4=0,gain_5=0",
          "byp_1=0,byp_2=0,byp_3=0,byp_4=0,byp_5=0", "width_1=0,width_2=0,width_3=0,width_4=0,width_5=0"})
        unit->exec(preset, -1, 0, nullptr, false);
}

void fx_alginit_combinator(int unit, float* cf, float* cd, unsigned*)
{
    // 132 constants and 204 coefficients are the 66 and 102 word pairs that fx_parchg_combinator
    // fills and sends.
    fxw::initialLoad(unit, cf, 132, cd, 204);
}

// Recomputes the whole program on each call; bits matters only for the slope bit. The code writes
// even words, and the two stereoCopies calls near the end fill the odd ones, so a new word must be
// set before them.
void fx_parchg_combinator(int unit, ncl::Cpar** s, unsigned bits, float* cf, float* cd, unsigned*)
{
    const double T = dspmath::invfs();
    // Scales the time-dependent words to the sample rate: 384000 / 48000 = 8 at 48 kHz and about
    // 8.71 at 44.1 kHz.
    const float K = static_cast<float>(384000.0 * T);
    const bool slope48 = s[fx_combinator::SLOPE]->getPos() == 1;

    cd[202] = 1.0f;
    for (int j = 0; j < 5; ++j) cd[166 + 8 * j] = fxw::val(s, fx_combinator::MIX) / 100.0f;

    const float att = fxw::val(s, fx_combinator::ATT);
    // Both attack words grow with ATTACK over three points. At 20 and 48 kHz the first is
    // 0.0018375 * 8 = 0.0147.
    cf[90] = linmap3(att, 0.0f, 20.0f, 0.00156401482f, 0.00164554839f, 0.0018375f) * K;
    cf[92] = linmap3(att, 0.0f, 20.0f, 0.0208238959f, 0.061179813f, 0.147f) * K;

    // Both branches write the same nine words, so none keeps a value from the other mode. With
    // AUTO REL on, the RELEASE slot is not read.
    if (fxw::on(s, fx_combinator::AREL))
    {
        cf[46] = 1.0f;
        cf[48] = 0.71228832f;
        cf[50] = -0.0561037697f;
        cf[72] = 0.0f;
        cf[74] = -4.99999987e-06f;
        cf[78] = -5.848e-05f;
        cf[80] = 20.83334f * K;
        cf[82] = 10.416667f * K;
        cf[60] = 2.88073738e-06f;
    }
    else
    {
        cf[46] = 0.0f;
        cf[48] = 0.0f;
        cf[50] = -0.972714126f;
        cf[72] = 1.0f;
        cf[74] = -0.000914099975f;
        cf[78] = 0.0f;
        cf[80] = 0.0f;
        cf[82] = 6.9444447f * K;
        const float y = fxw::val(s, fx_combinator::REL) / 1000.0f;
        // y is the release in seconds. The two fits meet closely at 0.39, at about 6.74e-05 and
        // 6.75e-05. The shortest release of 20 ms keeps the log divisor positive, at about 5414;
        // below roughly 4 ms it would pass through zero.
        cf[60] = y < 0.39f ? 1.0f / (std::log(y) * 3173.3161f + 17828.272f)
                           : 8.5613671e-07f / (y * y) + 6.7212116e-05f - 1.3738854e-05f * y;
    }

    const float sbc = linmap3(fxw::val(s, fx_combinator::SBC), 1.0f, 10.0f, 1833.0f, 564.0f, 333.0f);
    // The complement of the timeCoef formula. SBC SPEED runs from 1833 ms at 1 down to 333 ms at
    // 10, so a higher speed gives a larger coefficient.
    cf[104] = sbc < 0.01f ? 1.0f : static_cast<float>(1.0 - std::exp(-2200.0 * T / sbc));
    cf[106] = fxw::on(s, fx_combinator::SBCON) ? -1.66f : 0.0f;

    // Each band's width scales its share of the three decades from 20 Hz.
    float share[5], total = 0.0f;
    for (int j = 0; j < 5; ++j)
    {
        const float w = fxw::val(s, fx_combinator::BAND_WIDTH + j);
        // Positive and negative widths are reciprocal: 25 gives a share of 2 and -25 gives 1/2,
        // with 3 and 1/3 at the ends. A share is thus above zero, and so is total.
        share[j] = w >= 0.0f ? 1.0f + w / 25.0f : 1.0f / (1.0f - w / 25.0f);
        total += share[j];
    }
    float sum = 0.0f;
    for (int n = 0; n < 4; ++n)
    {
        // Four crossovers split five bands, so the last share counts only through total. With all
        // widths at 0 the cuts lie at 20 * 10^0.6 = 79.6 Hz, then 317, 1262 and 5024 Hz.
        sum += share[n];
        const float F = 20.0f * static_cast<float>(std::pow(10.0, 3.0 * sum / total));
        Cbiquad b[4];
        if (slope48)
        {
            // Sections 0 and 1 are the high-pass and 2 and 3 the low-pass. The two Q values are
            // those of a fourth-order Butterworth filter split into two second-order sections.
            b[0].hp12(F, 0.541196108f, BQ_LAYOUT_ALT);
            b[1].hp12(F, 1.30656302f, BQ_LAYOUT_ALT);
            b[2].lp12(F, 0.541196108f, BQ_LAYOUT_ALT);
            b[3].lp12(F, 1.30656302f, BQ_LAYOUT_ALT);
        }
        else
        {
            // The shallower setting needs one first-order section per side; the spare one becomes
            // a bypass, so that no coefficients of the steeper setting stay behind.
            b[0].byp(BQ_LAYOUT_ALT);
            b[1].hp6(F, BQ_LAYOUT_ALT);
            b[2].byp(BQ_LAYOUT_ALT);
            b[3].lp6(F, BQ_LAYOUT_ALT);
        }
        // Each crossover takes 40 words, 20 values at even places, so the four fill words 0 to 159
        // ahead of the band words that start at 162.
        for (int i = 0; i < 20; ++i) cd[40 * n + 2 * i] = b[i / 5].c[i % 5];
    }

    const float rw = fx_combinator::ratioWord(fxw::val(s, fx_combinator::RATIO));
    for (int j = 0; j < 5; ++j) cd[162 + 8 * j] = rw;

    // Cleared only on a slope change; on other calls the word goes out as the buffer holds it.
    if (bits & 16) cf[124] = 0.0f;

    const bool solo = fxw::on(s, fx_combinator::SOLO);
    // BAND SELECT shows 1 to 5, but positions count from 0, which lets selected be compared with
    // j.
    const int selected = s[fx_combinator::BANDSEL]->getPos();
    for (int j = 0; j < 5; ++j)
    {
        // These are the values for a level of 0 dB: g = 0 + 22 and q = 0.11760182 * 22. A bypassed
        // band keeps them, as does one whose summed threshold is above 0 dB. BYP leaves the band's
        // gain in force.
        float g = 22.0f, q = 2.58724004f;
        if (!fxw::on(s, fx_combinator::BAND_BYP + j))
        {
            // Band powers are limited to the levels -40 .. 0 dB.
            const float L = fxw::val(s, fx_combinator::THR) + fxw::val(s, fx_combinator::BAND_THR + j);
            if (L < -40.0f)
            {
                g = -18.0f;
                q = -2.11683276f;
            }
            else if (L <= 0.0f)
            {
                g = L + 22.0f;
                q = 0.11760182f * g;
            }
        }
        // Two words from one level: at L = -20 dB, g = 2 and q = 0.2352, which gives 2.74e-12 here
        // and 8.676 - 0.206 = 8.470 in the next.
        cf[4 * j] = static_cast<float>(std::exp(q) * 2.16222564e-12);
        cf[4 * j + 2] = 8.6761558f - 0.1029353f * g;
        // 0.16609641 is log2(10) / 20, so the summed dB become a base-2 logarithm of the gain:
        // 6.02 dB gives 1.
        cd[164 + 8 * j] =
            (fxw::val(s, fx_combinator::GAIN) + fxw::val(s, fx_combinator::BAND_GAIN + j)) * 0.16609641f;
        // Solo mutes every band but the selected one with 0. With the shallower slope the lower
        // four bands are inverted and the top band keeps its sign.
        cd[168 + 8 * j] = solo && j != selected ? 0.0f : (j < 4 && !slope48 ? -1.0f : 1.0f);
    }
    // An integer stored in a float buffer. It has to be in place before stereoCopies, which copies
    // its bits unchanged to word 123.
    fxw::putInt(cf, 122, -4);

    fx_combinator::stereoCopies(cd, 102);
    fx_combinator::stereoCopies(cf, 66);
    fxw::sendCoefs(unit, cd, 0, 203);
    fxw::sendConsts(unit, cf, 0, 131);
}

// ---------------------------------------------------------------------------------------------
// DEQ3

namespace fx_combinator
{
const char* const deq3Keys[3][9] = {
    {"1-thr", "1-ratio", "1-att", "1-rel", "1-filt", "1-g", "1-f", "1-q", "1-mode"},
    {"2-thr", "2-ratio", "2-att", "2-rel", "2-filt", "2-g", "2-f", "2-q", "2-mode"},
    {"3-thr", "3-ratio", "3-att", "3-rel", "3-filt", "3-g", "3-f", "3-q", "3-mode"}};
const char* const deq3Labels[3][9] = {
    {"1-THR", "1-RATIO", "1-ATT", "1-REL", "1-FILTER", "1-GAIN", "1-FREQ", "1-Q", "1-MODE"},
    {"2-THR", "2-RATIO", "2-ATT", "2-REL", "2-FILTER", "2-GAIN", "2-FREQ", "2-Q", "2-MODE"},
    {"3-THR", "3-RATIO", "3-ATT", "3-REL", "3-FILTER", "3-GAIN", "3-FREQ", "3-Q", "3-MODE"}};
} // namespace fx_combinator

void fx_pardef_trideq(ncl::Cpar** s, int& n)
{
    // Band k gets slots 9 * k to 9 * k + 8 and update bit 16, 32 or 64, the layout that
    // fx_parchg_trideq counts on.
    for (int k = 0; k < 3; ++k)
        fx_combinator::deqDefine(s, n, fx_combinator::deq3Keys[k], fx_combinator::deq3Labels[k], 16u << k);
}

void fx_init_trideq(ncl::Cpar**, ncl::Cnode* unit)
{
    for (const char* preset :
         {"1-thr=-20,1-ratio=2,1-att=50,1-rel=300,1-mode=high,1-filt=bp,1-g=0,1-f=150,1-q=1",
          "2-thr=-20,2-ratio=2,2-att=50,2-rel=300,2-mode=high,2-filt=bp,2-g=0,2-f=800,2-q=1",
          "3-thr=-20,3-ratio=2,3-att=50,3-rel=300,3-mode=high,3-filt=bp,3-g=0,3-f=4000,3-q=1"})
        unit->exec(preset, -1, 0, nullptr, false);
}

void fx_alginit_trideq(int unit, float* cf, float* cd, unsigned*)
{
    fxw::initialLoad(unit, cf, 168, cd, 30);
}

void fx_parchg_trideq(int unit, ncl::Cpar** s, unsigned bits, float* cf, float* cd, unsigned*)
{
    // Only bands whose bit is set are rebuilt. Their blocks do not overlap: constants start at 14,
    // 70 and 126 with 42 words each, which ends at 167, and smoothed words start at 0, 10 and 20.
    for (int k = 0; k < 3; ++k)
        if (bits & (16u << k))
            fx_combinator::deqBand(unit, cf, cd, 14 + 56 * k, 10 * k, fx_combinator::DeqSlots{s + 9 * k},
                                   true);
}

// ---------------------------------------------------------------------------------------------
// SPKMAN

namespace fx_combinator
{
const char* const spkDeqKeys[9] = {"deqthr", "deqratio", "deqatt", "deqrel", "deqfilt",
                                   "deqg",   "deqf",     "deqq",   "deqmode"};
const char* const spkDeqLabels[9] = {"THR",  "RATIO", "ATTACK", "RELEASE", "FILTER",
                                     "GAIN", "FREQ",  "Q",      "MODE"};
// The limiter threshold word for -80 dB.
constexpr float limiterOff = 80.0f * kneeScale;
} // namespace fx_combinator

void fx_pardef_spkpro(ncl::Cpar** s, int& n)
{
    s[n++]->defineLogFloat("hpf", "HP FREQ", fx_combinator::U_HZ | 16, 20.0f, 20000.0f, 961, "%k.1f",
                           1000.0f);
    // 144 is 16 + 128: a type change redoes the filter block like any frequency change and also
    // raises the bit that drops the limiter threshold first.
    s[n++]->defineEnum("hptype", "HP TYPE", 144, 11, fx_combinator::xoverTypes, true);
    s[n++]->defineLogFloat("lpf", "LP FREQ", fx_combinator::U_HZ | 16, 20.0f, 20000.0f, 961, "%k.1f",
                           1000.0f);
    s[n++]->defineEnum("lptype", "LP TYPE", 144, 11, fx_combinator::xoverTypes, true);
    s[n++]->defineLogFloat("tiltf", "TILT F", fx_combinator::U_HZ | 16, 100.0f, 10000.0f, 121, "%kf");
    fxw::linSlot(s[n++], "tiltg", "TILT", fx_combinator::U_DB | 16, -6.0f, 6.0f, -0.1f, "%.1f");
    fxw::linSlot(s[n++], "phase", "PHASE", 16, 0.0f, 180.0f, 5.0f, "%.0f");
    s[n++]->defineInt("invert", "INVERT", 16, 0, 1);
    fxw::linSlot(s[n++], "dist", "DIST", fx_combinator::U_M | 16, 0.0f, 5.0f, 0.01f, "%.2f");
    fxw::linSlot(s[n++], "pos", "POS", fx_combinator::U_M | 16, -5.0f, 5.0f, 0.01f, "%.2f");
    s[n++]->defineInt("dyneq", "DYN EQ", 32, 0, 1);
    fx_combinator::deqDefine(s, n, fx_combinator::spkDeqKeys, fx_combinator::spkDeqLabels, 32);
    s[n++]->defineInt("lim", "LIMITER", 64, 0, 1);
    fxw::linSlot(s[n++], "limthr", "LIM THR", fx_combinator::U_DB | 64, -24.0f, 0.0f, 0.1f, "%.1f");
    s[n++]->defineInt("limrms", "LIMRMS", 64, 0, 1);
    s[n++]->defineLogFloat("limrel", "RELEASE", fx_combinator::U_MS | 64, 50.0f, 2000.0f, 121, "%.0f");
}

void fx_init_spkpro(ncl::Cpar**, ncl::Cnode* unit)
{
    for (const char* preset :
         {"hpf=100,hptype=flat,lpf=2000,lptype=flat,tiltf=1000,tiltg=0,phase=0,invert=0,dist=0,pos=0",
          "dyneq=0,deqthr=-20,deqratio=2,deqatt=50,deqrel=300,deqmode=high,deqfilt=bp,deqg=0,deqf=1000,deqq="
          "1",
          "lim=0,limthr=0,limrms=1,limrel=150"})
        unit->exec(preset, -1, 0, nullptr, false);
}

void fx_alginit_spkpro(int unit, float* cf, float* cd, unsigned*)
{
    // These two pairs lie outside the ranges that fx_parchg_spkpro sends, so they must be set
    // before the initial load.
    fxw::pair(cd, 0, 1.0f);
    fxw::pair(cd, 114, 1.0f);
    fxw::initialLoad(unit, cf, 118, cd, 116);
}

void fx_parchg_spkpro(int unit, ncl::Cpar** s, unsigned bits, float* cf, float* cd, unsigned*)
{
    if (bits & 16)
    {
        const float lpf = fxw::val(s, 2);
        const Cxover48 hp(s[1]->getPos(), false, fxw::val(s, 0), BQ_LAYOUT);
        const Cxover48 lp(s[3]->getPos(), true, lpf, BQ_LAYOUT);
        for (int i = 0; i < 20; ++i)
        {
            // Four sections of five coefficients per side: the high-pass fills words 2 to 41 and
            // the low-pass 42 to 81.
            fxw::pair(cd, 2 + 2 * i, hp.bq[i / 5].c[i % 5]);
            fxw::pair(cd, 42 + 2 * i, lp.bq[i / 5].c[i % 5]);
        }
        const float tilt = fxw::val(s, 5);
        Cbiquad b;
        // Tilt is a high shelf of -2 * tilt dB followed by a trim of +tilt dB: 3 dB lifts the lows
        // by 3 and lowers the highs by 3. The corner moves up with the amount of tilt, to 1.4233
        // times TILT F at 6 dB either way.
        b.hqhs12q25(linmap3(std::fabs(tilt), 0.0f, 6.0f, 1.0f, 1.2002f, 1.4233f) * fxw::val(s, 4),
                    -2.0f * tilt, BQ_LAYOUT);
        b.trim(tilt, BQ_LAYOUT);
        fxw::sectionPairs(cd, 82, b);
        // b can be reused because sectionPairs has already copied the tilt section. The phase
        // section is tuned at the low-pass frequency, and INVERT is a factor of -1 on it.
        b.ap1ophi(lpf, fxw::val(s, 6), BQ_LAYOUT);
        b.trim_f(fxw::on(s, 7) ? -1.0f : 1.0f, BQ_LAYOUT);
        fxw::sectionPairs(cd, 92, b);
        // A new filter type first silences the limiter's threshold.
        if (bits & 128)
        {
            // The limiter block further down runs in this same call, because a type change also
            // carries bit 16, and puts the set threshold back after the new filters are sent.
            fxw::pair(cf, 88, fx_combinator::limiterOff);
            fxw::sendConsts(unit, cf, 88, 89);
        }
        fxproc(unit)->set_dezap(2, 100, cd + 2, true);

        const float dist = fxw::val(s, 8), pos = fxw::val(s, 9);
        // POS adds its distance to one channel only, the first when positive and the second when
        // negative, so neither delay falls below DIST.
        const float d[2] = {pos > 0.0f ? dist + pos : dist, pos < 0.0f ? dist - pos : dist};
        for (int i = 0; i < 2; ++i)
        {
            // Distance over the speed of sound, 343 m/s, cut to whole samples: 1 m at 48 kHz is
            // 139.9, so 139, and the stored word is 278.
            const int samples = std::clamp(static_cast<int>(d[i] / 343.0f * dspmath::fs()), 0, 4000);
            fxw::putInt(cf, 2 + i, 2 * samples);
        }
        fxw::sendConsts(unit, cf, 2, 3);
    }
    // DYN EQ off passes gainOn as false, which zeroes the band's gain word. The band uses
    // constants 22 to 63 and smoothed words 102 to 111.
    if (bits & 32)
        fx_combinator::deqBand(unit, cf, cd, 22, 102, fx_combinator::DeqSlots{s + 11}, fxw::on(s, 10));
    // Bit 16 is included so that the threshold lowered for a new filter type is restored.
    if (bits & (16 | 64))
    {
        // One over the release in samples: 150 ms at 48 kHz is 7200 samples, so 0.000139.
        fxw::pair(cf, 96, static_cast<float>(1000.0 * dspmath::invfs() / fxw::val(s, 23)));
        const bool rms = fxw::on(s, 22);
        // Exactly one pair is non-zero, which selects peak or RMS. The factor 1.4142 brings the
        // RMS of a sine up to its peak, so one threshold suits both.
        const float w[4] = {rms ? 0.0f : 1.0f, rms ? 0.0f : 1.0f, rms ? 1.4142135f : 0.0f,
                            rms ? 1.4142135f : 0.0f};
        std::copy(w, w + 4, cf + 70);
        // An enabled limiter gives 0 to 0.1246, so -1 lies outside the range and marks it as off.
        fxw::pair(cf, 88, fxw::on(s, 20) ? -fxw::val(s, 21) * fx_combinator::kneeScale : -1.0f);
        fxw::sendConsts(unit, cf, 70, 73);
        fxw::sendConsts(unit, cf, 88, 89);
        fxw::sendConsts(unit, cf, 96, 97);
    }
}

// ---------------------------------------------------------------------------------------------
// V-IMG

namespace fx_combinator
{
const char* const imagerModes[2] = {"K-STEREO", "VELVET"};
}

void fx_pardef_velvetimg(ncl::Cpar** s, int& n)
{
    fxw::linSlot(s[n++], "wid", "WIDTH", 1, -1.0f, 1.0f, 0.01f, "%.2f");
    fxw::linSlot(s[n++], "st", "STEREO", fx_combinator::U_PCT | 1, 0.0f, 100.0f, 1.0f, "%.0f");
    fxw::linSlot(s[n++], "g", "GAIN", fx_combinator::U_DB | 1, -6.0f, 6.0f, 0.25f, "%.2f");
    s[n++]->defineEnum("mode", "MODE", 1, 2, fx_combinator::imagerModes, false);
    s[n++]->defineInt("deep", "DEEP", 1, 0, 1);
}

void fx_init_velvetimg(ncl::Cpar**, ncl::Cnode* unit)
{
    unit->exec("wid=0,st=75,g=0,mode=K-STEREO,deep=0", -1, 0, nullptr, false);
}

void fx_alginit_velvetimg(int unit, float* cf, float* cd, unsigned*)
{
    // Words 0, 2, 3 and 5 get their values only here; fx_parchg_velvetimg leaves them alone.
    const float d[11] = {0.5f, 0.5f, 1, 0, 0, 0, 0.5f, 0.5f, 0, 0, 0};
    std::copy(d, d + 11, cd);
    fxw::initialLoad(unit, cf, 192, cd, 11);
}

void fx_parchg_velvetimg(int unit, ncl::Cpar** s, unsigned, float*, float* cd, unsigned*)
{
    const float width = fxw::val(s, 0);
    const float stereo = fxw::val(s, 1);
    const bool deep = fxw::on(s, 4);
    // Overall gain, lowered by up to 0.125 as WIDTH goes above 0.
    const float f = fxw::lin(fxw::val(s, 2)) - (width > 0.0f ? 0.125f * width : 0.0f);
    const float a = 0.5f * width + 0.5f;
    cd[1] = a;
    cd[4] = deep ? 0.5f : 0.0f;
    float g;
    // Each mode sends the STEREO share down its own path and zeroes the others, so a mode change
    // leaves nothing on the old path; g is what remains for the direct words. K-STEREO takes at
    // most 0.203 away, VELVET all of it at 100 %.
    if (s[3]->getPos() == 0)
    {
        const float h = linmap5(stereo, 0.0f, 100.0f, 0.0f, 0.0227664f, 0.072f, 0.120872f, 0.202928f);
        cd[8] = cd[9] = 0.0f;
        cd[10] = f * h;
        g = 1.0f - h;
    }
    else
    {
        g = 1.0f - stereo / 100.0f;
        // DEEP chooses which of the two words carries the VELVET share. With WIDTH 0, a gain of 1,
        // STEREO 75 and DEEP off, word 8 is 0.75, g is 0.25, and words 6 and 7 are both 0.125.
        cd[8] = deep ? 0.0f : f * stereo / 100.0f;
        cd[9] = deep ? f * stereo / 100.0f : 0.0f;
        cd[10] = 0.0f;
    }
    cd[6] = 0.5f * f * g;
    cd[7] = a * f * g;
    fxw::sendCoefs(unit, cd, 1, 10);
}

} // namespace ae
