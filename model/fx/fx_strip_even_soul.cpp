/*
 * Implements two channel strips, each a gate, an equalizer and a dynamics section in one effect.
 * The pardef functions define the slots in the order of the slot enums, and later code finds a
 * setting by that number alone, so enum and pardef must change together. The init functions run
 * the default command lists, and the alginit functions clear the coefficient block, set the
 * starting words and load it. After that the parchg functions use the change bits to recompute
 * just the section concerned: 0x10 for the gate, 1 for the equalizer and 0x20 for the dynamics. A
 * section writes its words into cf and then sends the ranges it touched.
 */
#include "model/dynamics_eq/dspmath_response.h"
#include "model/fx/fx_strip_shared.h"
#include "model/fx/fx_strips.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace ae
{

namespace
{
using ncl::U_DB;
using ncl::U_MS;
using ncl::U_PCT;

// The first and third command lists around the EQ's, with the EQ switched off and its mix at 100.
void runPreset(ncl::Cpar** s, ncl::Cnode* unit, const char* first, int eqOn, int mix, const char* eq,
               const char* second)
{
    unit->exec(first, -1, 0, nullptr, false);
    // eqOn and mix are slot numbers here, not values.
    s[eqOn]->setPos(0, false, 0);
    s[mix]->set(100.0f, false, 0);
    unit->exec(eq, -1, 0, nullptr, false);
    unit->exec(second, -1, 0, nullptr, false);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// EVEN CHANNEL: gate, E88 EQ, limiter and compressor.

namespace
{
// The numbers are indexes into the slot array. The equalizer fills slots 8 to 21, so E_MIX is set
// by hand to 22; if its pardef defined more or fewer than 14 slots, the names from E_MIX on would
// point at the wrong settings.
enum EvenSlot
{
    EG_THR,
    EG_HYST,
    EG_RANGE,
    EG_REL,
    EG_FAST,
    EG_M40,
    EG_ON,
    E_EQON,
    E_EQ,
    E_MIX = 22,
    ED_LON,
    ED_LTHR,
    ED_LREC,
    ED_LFAST,
    ED_CON,
    ED_CTHR,
    ED_RATIO,
    ED_CREC,
    ED_CFAST,
    ED_GAIN,
    EVEN_SLOTS
};

// A position in these lists is also the index into the release tables of evenDynamics, and A1 and
// A2 must stay at autoRelease1 and autoRelease2.
const char* const evenLimRec[] = {"50", "100", "200", "800", "A1", "A2"};
const char* const evenCmpRec[] = {"100", "400", "800", "1500", "A1", "A2"};
const float evenRatios[] = {1.5f, 2.0f, 3.0f, 4.0f, 6.0f};
const char* const evenRatioLabels[] = {"1.5:1", "2:1", "3:1", "4:1", "6:1"};
constexpr int autoRelease1 = 4, autoRelease2 = 5;
constexpr int32_t evenRatioWord = 0xBB47E, evenReleaseWord = 0xBB4CE;

void evenGate(int unit, ncl::Cpar** s, float* cf)
{
    // Scales the per-sample rates to the sample rate: k is 8 at 48 kHz and f is then about 166.7.
    const float k = 384000.0f * dspmath::invfs();
    const float f = 20.833334f * k;
    cf[40] = fxw::on(s, EG_M40) ? 0.28388026f : 0.0029910635f;
    // A lower threshold gives a larger word: -35 dB becomes 4.9245 + 2.0109 = 6.935.
    cf[48] = 4.92450414f - (15.0f + fxw::val(s, EG_THR)) * 0.1005449f;
    const float r = fxw::val(s, EG_RANGE);
    // A fifth-degree polynomial without a constant term, so range 0 gives exactly 0 here and in cf
    // 51, while 60 dB gives about -5.99.
    const float e =
        r * (-0.12957311f +
             r * (0.00253471662f + r * (-0.000198312922f + r * (5.68143486e-6f - r * 4.90376257e-8f))));
    cf[64] = e;
    cf[51] = k * 0.0006716097f * e;
    const float h = fxw::val(s, EG_HYST);
    // Zero hysteresis is a case of its own and not the limit of the curve, which would start at
    // 0.08. A setting of 6 dB gives about 0.694.
    if (h > 0.0f)
    {
        cf[53] = 0.0f;
        cf[54] = 0.0914078323f * h + 0.08f + 0.00222683079f * h * h - 6.75906464e-5f * h * h * h;
    }
    else
    {
        cf[53] = -1.0f;
        cf[54] = -0.10229851f;
    }
    // The release slot starts at 100 ms, so the divisor cannot be zero. At 48 kHz, 350 ms gives
    // about -0.00119.
    cf[63] = -0.0025f / fxw::val(s, EG_REL) * f;
    cf[57] = fxw::on(s, EG_FAST) ? -f : -0.00018f * f;
    cf[65] = fxw::on(s, EG_ON) ? 1.7439425f : 0.0f;

    fxw::sendConsts(unit, cf, 40, 40);
    // The ranges have to cover each word written above; a new word outside them would change in cf
    // without being sent.
    fxw::sendConsts(unit, cf, 48, 57);
    fxw::sendConsts(unit, cf, 63, 65);
}

void evenDynamics(int unit, ncl::Cpar** s, float* cf)
{
    // Clamped because both positions index tables of six entries.
    const int c = std::clamp(s[ED_CREC]->getPos(), 0, 5);
    const int l = std::clamp(s[ED_LREC]->getPos(), 0, 5);
    const bool cmpOn = fxw::on(s, ED_CON);
    // The threshold enters negated, so a lower one gives a larger argument: -15 dB becomes lin(4).
    // Switching the section off writes 0.
    cf[95] = cmpOn ? fxw::lin(-11.0f - fxw::val(s, ED_CTHR)) : 0.0f;
    cf[96] = fxw::on(s, ED_LON) ? fxw::lin(-21.0f - fxw::val(s, ED_LTHR)) : 0.0f;
    cf[110] = fxw::on(s, ED_LFAST) ? 0.000625f : 0.0003125f;
    cf[109] = fxw::on(s, ED_CFAST) ? 0.0017857143f : 0.00089285715f;
    // The last two entries belong to A1 and A2, where the release comes from cf 113 and 114 and
    // the flags in cf 107 and 108 are 1.
    static const float cmpRelease[6] = {4.1666666e-5f, 1.010101e-5f, 5.6179774e-6f,
                                        3.0395138e-6f, 0.0f,         0.0f};
    static const float limRelease[6] = {1.4705882e-4f, 6.6666667e-5f, 3.3333334e-5f,
                                        7.6923079e-6f, 0.0f,          0.0f};
    cf[111] = cmpRelease[c];
    cf[112] = limRelease[l];
    cf[113] = c == autoRelease1 ? 1.6666667e-5f : 8.333333e-6f;
    cf[114] = l == autoRelease1 ? 1.6666667e-5f : 8.333333e-6f;
    cf[107] = c >= autoRelease1 ? 1.0f : 0.0f;
    cf[108] = l >= autoRelease1 ? 1.0f : 0.0f;
    // Each ratio step moves the word by 16, from 0xBB47E to 0xBB4BE.
    fxw::putInt(cf, 77, evenRatioWord + 16 * std::clamp(s[ED_RATIO]->getPos(), 0, 4));
    // The two offsets add up without overlap, so the four combinations of A2 on or off give four
    // different words.
    fxw::putInt(cf, 78, evenReleaseWord + (c == autoRelease2 ? 0x24 : 0) + (l == autoRelease2 ? 0x48 : 0));
    // The gain follows the compressor switch, so with the compressor off the GAIN slot has no
    // effect and the level stays at 1.
    cf[31] = cmpOn ? fxw::lin(fxw::val(s, ED_GAIN)) : 1.0f;

    fxw::sendConsts(unit, cf, 77, 78);
    fxw::sendConsts(unit, cf, 95, 114);
    fxw::sendConsts(unit, cf, 31, 31);
}

} // namespace

void fx_pardef_evenchannel(ncl::Cpar** s, int& n)
{
    fxw::linSlot(s[n++], "g_thr", "THR", U_DB | 0x10, -40.0f, 0.0f, 0.5f, "%.1f");
    fxw::linSlot(s[n++], "g_hyst", "HYST", U_DB | 0x10, 0.0f, 25.0f, 0.5f, "%.1f");
    fxw::linSlot(s[n++], "g_range", "RANGE", U_DB | 0x10, 0.0f, 60.0f, 1.0f, "%.0f");
    s[n++]->defineLogFloat("g_rel", "RELEASE", U_MS | 0x10, 100.0f, 3000.0f, 130, "%.0f");
    s[n++]->defineInt("g_fast", "FAST", 0x10, 0, 1);
    s[n++]->defineInt("g_m40", "THR -40", 0x10, 0, 1);
    s[n++]->defineInt("g_on", "G-ON", 0x10, 0, 1);
    strip::eqSwitch(s[n++]);
    // Moves n on by the number of equalizer slots; the mix slot that follows must land on E_MIX.
    strip::eqSlots(eq_pardef_neve88rs, s, n);
    strip::eqMix(s[n++]);
    s[n++]->defineInt("d_lon", "LIM ON", 0x20, 0, 1);
    fxw::linSlot(s[n++], "d_lthr", "LIM THR", U_DB | 0x20, -12.0f, 0.0f, 0.5f, "%.1f");
    s[n++]->defineEnum("d_lrec", "LIM REC", 0x20, 6, evenLimRec, false);
    s[n++]->defineInt("d_lfast", "LIM FAST", 0x20, 0, 1);
    s[n++]->defineInt("d_con", "CMP ON", 0x20, 0, 1);
    fxw::linSlot(s[n++], "d_cthr", "CMP THR", U_DB | 0x20, -35.0f, -5.0f, 0.5f, "%.1f");
    s[n++]->defineFenum("d_ratio", "RATIO", 0x20, 5, evenRatios, "%3.1f", evenRatioLabels);
    s[n++]->defineEnum("d_crec", "CMP REC", 0x20, 6, evenCmpRec, false);
    s[n++]->defineInt("d_cfast", "CMP FAST", 0x20, 0, 1);
    fxw::linSlot(s[n++], "d_gain", "GAIN", U_DB | 0x20, -6.0f, 12.0f, 3.0f, "%.f");
}

void fx_init_evenchannel(ncl::Cpar** s, ncl::Cnode* unit)
{
    runPreset(
        s, unit, "g_thr=-35,g_m40=0,g_hyst=6,g_range=60,g_fast=0,g_rel=350,g_on=0", E_EQON, E_MIX,
        "lf=2,lg=0,lq=low,lt=shelv,lmf=3,lmg=0,lmq=5,hmf=5,hmg=0,hmq=5,hf=7,hg=0,hq=low,ht=shelv",
        "d_lon=0,d_lfast=0,d_lthr=-5,d_lrec=a1,d_con=0,d_cfast=0,d_cthr=-15,d_ratio=3,d_crec=a1,d_gain=0");
}

void fx_alginit_evenchannel(int unit, float* cf, float*, unsigned*)
{
    // Clears words 0 to 114, the last one evenDynamics writes, and so has to run before the
    // constants below.
    strip::clearBlock(cf, 115, 1);
    cf[0] = 1.0f;
    cf[31] = 1.0f;
    cf[107] = cf[108] = 1.0f;
    cf[113] = cf[114] = 1.6666667e-5f;
    fxw::putInt(cf, 77, evenRatioWord);
    fxw::putInt(cf, 78, 0xBB4F2);
    strip::initialLoad(unit, cf, 115);
}

void fx_parchg_evenchannel(int unit, ncl::Cpar** s, unsigned bits, float* cf, float*, unsigned*)
{
    if (bits & 0x10) evenGate(unit, s, cf);
    if (bits & 1)
        strip::eqStep(unit, eq_parchg_neve88rs, s + E_EQ, strip::eqAmount(s, E_EQON, E_MIX), bits, cf, 1);
    if (bits & 0x20) evenDynamics(unit, s, cf);
}

// ---------------------------------------------------------------------------------------------
// SOUL CHANNEL: gate or expander, SOUL EQ, compressor.

namespace
{
// Laid out like EvenSlot, but this equalizer has 12 slots, 8 to 19, so the mix is at 20.
enum SoulSlot
{
    SG_THR,
    SG_RANGE,
    SG_HLD,
    SG_REL,
    SG_FAST,
    SG_MODE,
    SG_ON,
    S_EQON,
    S_EQ,
    S_MIX = 20,
    SD_ON,
    SD_THR,
    SD_RATIO,
    SD_FAST,
    SD_REL,
    SD_PEAK,
    SOUL_SLOTS
};

const char* const soulGateModes[] = {"GATE", "EXP"};
// The ratio labels are the panel's; the values are what the compressor law takes.
const float soulRatios[] = {1.3f, 1.43f, 1.57f, 1.8f, 2.0f,  2.5f,  2.8f,  3.3f,  4.0f,
                            5.0f, 6.0f,  7.0f,  9.0f, 12.0f, 20.0f, 50.0f, 100.0f};
const char* const soulRatioLabels[] = {"1.1:1", "1.2:1", "1.3:1", "1.5:1", "1.7:1", "2:1",
                                       "2.5:1", "3:1",   "3.5:1", "4:1",   "5:1",   "6:1",
                                       "8:1",   "10:1",  "20:1",  "50:1",  "100:1"};
constexpr int32_t soulPeakWord = 26, soulRmsWord = 12;

void soulGate(int unit, ncl::Cpar** s, float* cf)
{
    const double T = dspmath::invfs();
    const bool expander = s[SG_MODE]->getPos() == 1;
    // 0.11512924 is ln(10) / 20, which turns dB into a natural logarithm. The expander's threshold
    // sits 2 dB higher; -35 dB as a gate gives about -4.72.
    cf[51] = (10.0f + fxw::val(s, SG_THR) + (expander ? 2.0f : 0.0f)) * 0.11512924f - 1.84206792f;
    // Switching the gate off just zeroes the range word; the other words keep following their
    // settings.
    cf[53] = fxw::on(s, SG_ON) ? fxw::val(s, SG_RANGE) * -0.19856825f : 0.0f;
    const double c = fxw::on(s, SG_FAST) ? 0.02425 : 0.41;
    // One-pole smoothing factor, where a smaller c reacts faster: at 48 kHz about 0.85 with FAST
    // on and 0.11 with it off.
    cf[60] = static_cast<float>(1.0 - std::exp(-2200.0 * T / c));
    cf[50] = expander ? 0.0f : 0.39143947f;
    // The gate's slope is about a hundred times steeper than the expander's, so it acts nearly as
    // a switch.
    cf[52] = expander ? -1.2407176f : -129.84254f;
    const double d = fxw::val(s, SG_REL) * 0.442 * 0.125;
    cf[61] = static_cast<float>(1.0 - std::exp(-2200.0 * T / d));
    // The hold time in samples at an eighth of the rate.
    fxw::putInt(cf, 54,
                static_cast<int32_t>(fxw::val(s, SG_HLD) * static_cast<double>(dspmath::fs()) / 8000.0));

    fxw::sendConsts(unit, cf, 50, 54);
    fxw::sendConsts(unit, cf, 60, 61);
}

// Two resistances in parallel: two of 10000 give 5000. The result is below the smaller input, and
// neither input may be 0.
double par(double x, double y)
{
    return 1.0 / (1.0 / x + 1.0 / y);
}

void soulCompressor(int unit, ncl::Cpar** s, float* cf)
{
    // The time constants below count samples at an eighth of the rate, 6000 a second at 48 kHz.
    const double t = dspmath::fs() / 8.0;
    const double thr = fxw::val(s, SD_THR);
    const double R = fxw::val(s, SD_RATIO);
    const bool peak = fxw::on(s, SD_PEAK), fast = fxw::on(s, SD_FAST);
    // The release works on the knob's position, not on its time.
    const float p = s[SD_REL]->position.load(std::memory_order_relaxed);

    cf[81] = static_cast<float>(thr * 7.0 / 60.0 - 12.5);
    // Share of the overshoot that is removed: ratio 4 gives 0.75 and ratio 100 gives 0.99.
    const double b = 1.0 - 1.0 / R;
    cf[91] = fxw::on(s, SD_ON) ? static_cast<float>(b) : 0.0f;
    // Runs from 0 at a threshold of 0 dB or more to 1 at -30 dB, the lowest setting.
    const double F = thr > 0.0 ? 0.0 : -thr / 30.0;
    const double P = 10000.0 * (1.0 - F);
    const double g = (1.0 - b) * 10000.0 + b * 10000.0;
    // At F = 0 the second argument of par would be 0, so that case is written out below.
    if (F > 0.0)
    {
        const double H = par(g, 1000.0 * F);
        cf[92] = static_cast<float>((-5.0 * H / (H + P)) * 10000.0 * b / g * -0.011292016806722689);
    }
    else
        cf[92] = 0.0f;

    // The peak values are the other two in parallel with 10000: 300 becomes 291.26 and 10000
    // becomes 5000.
    const double L = peak ? (fast ? 291.26212 : 5000.0) : (fast ? 300.0 : 10000.0);
    const double U = 250000.0 * linmap5(p, 0.0f, 1.0f, 0.0001f, 0.07f, 0.18f, 0.41f, 1.0f);
    const double V = L + 10000.0;
    const double A = par(U, 10000.0) + V;
    const double W = par(V, 10000.0) + U;
    if (peak)
        cf[86] = cf[88] = 1.0f;
    else
    {
        cf[86] = static_cast<float>((10000.0 * U / (U + 10000.0)) / A + 10000.0 / A);
        cf[88] = static_cast<float>(U / W + 10000.0 * 10000.0 / ((V + 10000.0) * W));
    }
    // The resistance times 3.3e-6 is a time in seconds: L = 10000 gives 0.033 s, or 198 samples at
    // 6000 a second, and a word of about -0.00504. The minus 1 leaves the coefficient negative.
    cf[89] = static_cast<float>(std::exp(-1.0 / (3.3e-6 * L * t)) - 1.0);
    cf[90] = static_cast<float>(std::exp(-1.0 / (2.2e-5 * L * t)) - 1.0);

    const double theta = std::tan(252.45838567544 / t);
    // First-order filter pole; at 48 kHz theta is about 0.042 and the word about 0.919. The peak
    // branch adds the matching input gain in cf 82.
    cf[83] = static_cast<float>(-(theta - 1.0) / (theta + 1.0));
    if (peak)
    {
        cf[84] = static_cast<float>(std::exp(-1.0 / (0.1089 * t)) - 1.0);
        cf[85] = 0.0f;
        cf[87] = static_cast<float>(linmap5(p, 0.0f, 1.0f, -4.6631f, -2.7991f, -2.4f, -1.32f, -0.78f) / t);
        cf[82] = static_cast<float>(1.0 / (theta + 1.0));
    }
    else
    {
        cf[84] = static_cast<float>(std::exp(-1.0 / (3.3e-6 * A * t)) - 1.0);
        cf[85] = static_cast<float>(std::exp(-1.0 / (2.2e-5 * W * t)) - 1.0);
        // Both branches write the same words, so a change of the peak switch leaves nothing behind
        // from the other mode.
        cf[82] = cf[87] = 0.0f;
    }
    // The detector's code word changes with the peak switch but is not part of this step's range:
    // the engine keeps the word of the initial load.
    fxw::putInt(cf, 73, peak ? soulPeakWord : soulRmsWord);

    fxw::sendConsts(unit, cf, 81, 92);
}

} // namespace

void fx_pardef_soulchannel(ncl::Cpar** s, int& n)
{
    fxw::linSlot(s[n++], "g_thr", "G-THR", U_DB | 0x10, -40.0f, 0.0f, 0.5f, "%.1f");
    fxw::linSlot(s[n++], "g_range", "G-RANGE", U_DB | 0x10, 0.0f, 40.0f, 1.0f, "%.0f");
    s[n++]->defineLogFloat("g_hld", "G-HOLD", U_MS | 0x10, 10.0f, 4000.0f, 130, "%.0f");
    s[n++]->defineLogFloat("g_rel", "G-REL", U_MS | 0x10, 100.0f, 4000.0f, 130, "%.0f");
    s[n++]->defineInt("g_fast", "G-FAST", 0x10, 0, 1);
    s[n++]->defineEnum("g_mode", "G-MODE", 0x10, 2, soulGateModes, false);
    s[n++]->defineInt("g_on", "G-ON", 0x10, 0, 1);
    strip::eqSwitch(s[n++]);
    // Must define 12 slots to put the mix on S_MIX.
    strip::eqSlots(eq_pardef_ssl_g, s, n);
    strip::eqMix(s[n++]);
    s[n++]->defineInt("d_on", "D-ON", 0x20, 0, 1);
    fxw::linSlot(s[n++], "d_thr", "D-THR", U_DB | 0x20, -30.0f, 18.0f, 0.5f, "%.1f");
    s[n++]->defineFenum("d_ratio", "D-RATIO", 0x20, 17, soulRatios, "%3.1f", soulRatioLabels);
    s[n++]->defineInt("d_fast", "D-FAST", 0x20, 0, 1);
    s[n++]->defineLogFloat("d_rel", "D-REL", U_MS | 0x20, 100.0f, 4000.0f, 130, "%.0f");
    s[n++]->defineInt("d_peak", "D-PEAK", 0x20, 0, 1);
}

void fx_init_soulchannel(ncl::Cpar** s, ncl::Cnode* unit)
{
    runPreset(s, unit, "g_thr=-35,g_range=40,g_fast=0,g_hld=50,g_rel=800,g_mode=gate,g_on=0", S_EQON, S_MIX,
              "lf=2,lg=0,lmf=6,lmf3=1,lmq=5,lmg=0,hmf=3,hmf3=0,hmq=5,hmg=0,hf=8,hg=0",
              "d_on=0,d_thr=-10,d_ratio=3,d_rel=400,d_fast=0,d_peak=0");
}

void fx_alginit_soulchannel(int unit, float* cf, float*, unsigned*)
{
    strip::clearBlock(cf, 128, 1);
    cf[0] = 1.0f;
    // Matches the preset, which starts with D-PEAK off.
    fxw::putInt(cf, 73, soulRmsWord);
    strip::initialLoad(unit, cf, 128);
}

void fx_parchg_soulchannel(int unit, ncl::Cpar** s, unsigned bits, float* cf, float*, unsigned*)
{
    // The bits are tested one by one, so a call with several set updates the gate first, then the
    // equalizer and then the compressor.
    if (bits & 0x10) soulGate(unit, s, cf);
    if (bits & 1)
        strip::eqStep(unit, eq_parchg_ssl_g, s + S_EQ, strip::eqAmount(s, S_EQON, S_MIX), bits, cf, 1);
    if (bits & 0x20) soulCompressor(unit, s, cf);
}

} // namespace ae
