/*
 * Turns the control values of two channel strips into the constant words their DSP units run on.
 * For each strip, one function defines the slots, one sets their start values, one fills and loads
 * the whole constant block, and one recomputes the sections whose update bit is set. The sections
 * of a strip meet only in the array cf, where each has its own words and sends them after a
 * change. Slot order, slot indices and word numbers must therefore stay in step.
 */
#include "model/dynamics_eq/dspmath_response.h"
#include "model/fx/fx_strip_shared.h"
#include "model/fx/fx_strips.h"

#include <algorithm>
#include <cmath>

namespace ae
{

namespace
{
using ncl::U_DB;
using ncl::U_MS;
using ncl::U_PCT;

} // namespace

// ---------------------------------------------------------------------------------------------
// VINTAGE CHANNEL: compressor, PULSAR EQ, leveling amplifier.

namespace
{
// Indices in the order fx_pardef_vintagechannel defines the slots. The EQ fills the 16 slots 6 to
// 21, hence 22 for VL_GAIN; a change in its slot count moves everything behind it.
enum VintageSlot
{
    VD_IN,
    VD_OUT,
    VD_ATT,
    VD_REL,
    VD_RATIO,
    VD_ON,
    V_EQ,
    VL_GAIN = 22,
    VL_PEAK,
    VL_MODE,
    VL_ON,
    VINTAGE_SLOTS
};

const char* const vintageRatios[] = {"4", "8", "12", "20", "ALL"};
const char* const vintageModes[] = {"COMP", "LIM"};
constexpr int ratioAll = 4;

void vintageCompressor(int unit, ncl::Cpar** s, float* cf)
{
    const int r = std::clamp(s[VD_RATIO]->getPos(), 0, ratioAll);
    const bool all = r == ratioAll;
    const double T = dspmath::invfs();
    cf[40] = 16.373f * fxw::lin(fxw::val(s, VD_IN)) * (all ? 2.0f : 1.0f);
    // Builds on cf[40], so it has to follow it. The product of gains is never negative, which
    // keeps -1 distinct as the off value. At 0 dB in and out and ratio 4 it is 63 * 16.373, about
    // 1031.5.
    cf[56] = fxw::on(s, VD_ON) ? 63.0f * fxw::lin(fxw::val(s, VD_OUT)) * cf[40] : -1.0f;
    const float at = fxw::val(s, VD_ATT), rel = fxw::val(s, VD_REL);
    const double a = all ? linmap5(at, 1.0f, 7.0f, 700.0f, 488.1f, 293.2f, 224.1f, 50.0f)
                         : linmap5(at, 1.0f, 7.0f, 616.5f, 491.5f, 346.4f, 200.9f, 74.48f);
    const double rc = all ? linmap3(rel, 1.0f, 7.0f, 507.6f, 301.91f, 106.5f)
                          : linmap5(rel, 1.0f, 7.0f, 1109.39f, 877.84f, 597.39f, 310.88f, 61.16f);
    // Both words use a time constant of 0.375 / 2200 times the mapped value, in seconds: about
    // 0.105 s at ATTACK 1 and 0.013 s at 7, so a higher knob is faster. The attack word is the
    // share of a step taken per sample, the release word the share kept.
    cf[49] = static_cast<float>(1.0 - std::exp(-2200.0 * T / (0.375 * a)));
    cf[50] = static_cast<float>(std::exp(-2200.0 * T / (0.375 * rc)));
    static const float knee[5][2] = {
        {6.8f, 0.2108f}, {13.2f, 0.6336f}, {22.0f, 1.254f}, {37.6f, 2.632f}, {37.6f, 2.632f}};
    // Ratio 20 and ALL have equal rows; ALL differs by its doubled input gain, its timing curves
    // and words 51 and 55.
    cf[41] = knee[r][0];
    cf[42] = knee[r][1];
    cf[55] = all ? 0.0014f : 0.001f;
    cf[51] = all ? -0.0022f : 0.0f;

    fxw::sendConsts(unit, cf, 40, 42);
    fxw::sendConsts(unit, cf, 49, 56);
}

void vintageLeveler(int unit, ncl::Cpar** s, float* cf)
{
    if (!fxw::on(s, VL_ON))
    {
        // Off is a fixed gain word, not zero: 5.289 lies close to the 5.03 that the curve below
        // gives at GAIN 40.
        cf[86] = 5.289f;
        cf[66] = cf[67] = 0.0f;
    }
    else
    {
        const double G = fxw::val(s, VL_GAIN), P = fxw::val(s, VL_PEAK);
        const double G2 = G * G, G3 = G2 * G, G4 = G3 * G;
        // The polynomial leaves about 0.007 at G = 0, so settings under 0.5 are forced to exact
        // zero.
        cf[86] = G < 0.5 ? 0.0f
                         : static_cast<float>(
                               1.8320074e-5 * G4 - 2.1538398e-7 * G4 * G + 1.0040551e-9 * G4 * G2 +
                               (0.039055446 * G + 0.0072318136 + 0.0095524592 * G2 - 0.00063714882 * G3));
        const double P2 = P * P, P3 = P2 * P, P4 = P3 * P;
        if (s[VL_MODE]->getPos() == 0)
        {
            cf[66] = 0.0f;
            // Without the cut under 0.5 this curve would start near 6.8 instead of 0. PEAK 20
            // gives about 23.
            cf[67] =
                P < 0.5 ? 0.0f
                        : static_cast<float>(4.6 * 10507.83 / (7074.2257 * std::exp(-0.060642845 * P) + 1.0));
        }
        else if (P < 0.5)
            cf[66] = cf[67] = 0.0f;
        else
        {
            // LIM also raises word 66, which COMP holds at zero: PEAK 20 gives about 0.12 here.
            cf[66] = static_cast<float>(4.6 * -0.0088919501 * (0.24956041 - std::exp(0.058206493 * P)));
            cf[67] = static_cast<float>(
                4.6 * (7.1518964e-5 * P4 - 7.9871776e-7 * P4 * P + 3.6629453e-9 * P4 * P2 +
                       (0.065330039 - 0.013333637 * P + 0.046269505 * P2 - 0.002709183 * P3)));
        }
    }
    fxw::sendConsts(unit, cf, 66, 67);
    fxw::sendConsts(unit, cf, 86, 86);
}

} // namespace

// The flags 0x10 and 0x20 are the update bits fx_parchg_vintagechannel tests; a slot with the
// wrong one would change without its section being recomputed.
void fx_pardef_vintagechannel(ncl::Cpar** s, int& n)
{
    fxw::linSlot(s[n++], "d_in", "INPUT", U_DB | 0x10, -48.0f, 0.0f, 0.5f, "%.1f");
    fxw::linSlot(s[n++], "d_out", "OUTPUT", U_DB | 0x10, -48.0f, 0.0f, 0.5f, "%.1f");
    fxw::linSlot(s[n++], "d_att", "ATTACK", 0x10, 1.0f, 7.0f, 0.1f, "%.1f");
    fxw::linSlot(s[n++], "d_rel", "RELEASE", 0x10, 1.0f, 7.0f, 0.1f, "%.1f");
    s[n++]->defineEnum("d_ratio", "RATIO", 0x10, 5, vintageRatios, false);
    s[n++]->defineInt("d_on", "D-ON", 0x10, 0, 1);
    strip::eqSlots(eq_pardef_pultec_duo, s, n);
    fxw::linSlot(s[n++], "l_ingain", "GAIN", 0x20, 0.0f, 100.0f, 1.0f, "%.0f");
    fxw::linSlot(s[n++], "l_peak", "PEAK", 0x20, 0.0f, 100.0f, 1.0f, "%.0f");
    s[n++]->defineEnum("l_mode", "MODE", 0x20, 2, vintageModes, false);
    s[n++]->defineInt("l_on", "LVL-ON", 0x20, 0, 1);
}

void fx_init_vintagechannel(ncl::Cpar**, ncl::Cnode* unit)
{
    unit->exec("d_in=-30,d_out=-27,d_att=2,d_rel=2,d_ratio=8,d_on=0", -1, 0, nullptr, false);
    unit->exec("eq1=0,1lb=0,1latt=0,1lf=30,1hw=5,1hb=0,1hf=10k,1hatt=0,1hattf=20k,eq5=0,5lb=0,5lf=300,5md=0,"
               "5mf=1k,5hb=0,5hf=3k",
               -1, 0, nullptr, false);
    unit->exec("l_ingain=40,l_peak=20,l_mode=comp,l_on=0", -1, 0, nullptr, false);
}

void fx_alginit_vintagechannel(int unit, float* cf, float*, unsigned*)
{
    // Has to come first, as it zeroes cf[0] too. The pass-through EQ sections take words 1 to 30.
    strip::clearBlock(cf, 88, 1);
    cf[0] = 1.0f;
    strip::initialLoad(unit, cf, 88);
}

// Each bit is tested on its own, so 0x31 refreshes all three sections in one call.
void fx_parchg_vintagechannel(int unit, ncl::Cpar** s, unsigned bits, float* cf, float*, unsigned*)
{
    if (bits & 0x10) vintageCompressor(unit, s, cf);
    // The EQ's own switches turn it off; the strip runs it at full amount.
    if (bits & 1) strip::eqStep(unit, eq_parchg_pultec_duo, s + V_EQ, 1.0f, bits, cf, 1);
    if (bits & 0x20) vintageLeveler(unit, s, cf);
}

// ---------------------------------------------------------------------------------------------
// BUS CHANNEL: saturation and tone colour, E84 EQ, bus compressor.

namespace
{
// The EQ has the eight slots 7 to 14 here, so its mix slot must be 15.
enum BusSlot
{
    BW_DRV,
    BW_HRM,
    BW_COL,
    BW_TRIM,
    BW_MIX,
    BW_ON,
    B_EQON,
    B_EQ,
    B_MIX = 15,
    BD_THR,
    BD_RATIO,
    BD_ATT,
    BD_REL,
    BD_GAIN,
    BD_ON,
    BUS_SLOTS
};

const float busRatios[] = {1.5f, 2.0f, 3.0f, 4.0f, 5.0f, 10.0f};
const char* const busRatioLabels[] = {"1.5:1", "2:1", "3:1", "4:1", "5:1", "10:1"};
const float busAttacks[] = {0.1f, 0.3f, 1.0f, 3.0f, 10.0f, 30.0f};
const char* const busAttackLabels[] = {"0.1", "0.3", "1", "3", "10", "30"};
const char* const busReleases[] = {"0.1", "0.2", "0.4", "0.8", "1.6", "AUTO"};
// Position of AUTO in busReleases, matching the last entry of the release table in busCompressor.
constexpr int releaseAuto = 5;
// First of the 30 EQ words, which end at 43, between the colour words 0 to 12 and the compressor
// words from 58 on.
constexpr int busEq = 14;

void busColour(int unit, ncl::Cpar** s, float* cf)
{
    const bool on = fxw::on(s, BW_ON);
    const float colour = fxw::val(s, BW_COL);
    Cbiquad b;
    // The sign of COLOR picks the corner and flips the gain: 0.5 asks for -3 dB at 500 Hz, -0.5
    // for +3 dB at 2000 Hz. The trim of half that size in the other direction offsets part of the
    // level change.
    b.hs6(colour < 0.0f ? 2000.0f : 500.0f, on ? -6.0f * colour : 0.0f, BQ_LAYOUT);
    b.trim(on ? 3.0f * colour : 0.0f, BQ_LAYOUT);
    cf[4] = b.c[4];
    cf[1] = -b.c[4];
    // Divided by b0 because that factor travels separately: cf[0] is multiplied by it and cf[3]
    // divided by it, so it cancels between the two.
    cf[2] = b.c[2] / b.c[1];

    // Maps HARM from -100..100 to 0..0.2, so 0 gives 0.1.
    const float h = (fxw::val(s, BW_HRM) / 200.0f + 0.5f) * 0.2f;
    const float h2 = h * h;
    cf[6] = h;
    // The negated value at h of the odd polynomial whose coefficients fx_alginit_buschannel puts
    // in words 8 to 11; h = 0.1 gives about -0.182.
    cf[7] = -(h * (1.8408197f + h2 * (-1.620589f + h2 * (1.2904326f - h2 * 0.50766166f))));

    const float drive = fxw::val(s, BW_DRV);
    // Output level in dB that offsets the drive: at DRIVE 100 the input gets 36 - 12 = 24 dB and
    // this is -3.3 + 6 - 26 = -23.3 dB before W-TRIM.
    const float u = linmap5(drive, 0.0f, 100.0f, 0.0f, -2.0f, -3.0f, -3.2f, -3.3f) + 6.0f -
                    26.0f * drive / 100.0f + fxw::val(s, BW_TRIM);
    const float mix = fxw::val(s, BW_MIX) / 100.0f;
    if (on)
    {
        cf[0] = b.c[1] * fxw::lin(drive * 36.0f / 100.0f - 12.0f);
        cf[3] = mix * fxw::lin(u) / b.c[1];
        cf[12] = 1.0f - mix;
    }
    else
    {
        // Wet gain 0 and dry gain 1 leave only the direct signal.
        cf[0] = 1.0f;
        cf[3] = 0.0f;
        cf[12] = 1.0f;
    }
    // Words 8 to 11 go out again with this range, so cf must still hold the coefficients from the
    // initial load.
    fxw::sendConsts(unit, cf, 0, 12);
}

void busCompressor(int unit, ncl::Cpar** s, float* cf)
{
    // An eighth of the sample rate: the time constants below count steps of eight samples.
    const double t = dspmath::fs() / 8.0;
    const bool on = fxw::on(s, BD_ON);
    // A higher threshold lowers this word, from about 3.32 at -40 dB to -1.79 at 0 dB. The off
    // value equals the formula at +76 dB, far beyond the slot's range.
    cf[68] = on ? (4.6f - (24.0f + fxw::val(s, BD_THR)) * 0.46f) * 0.27778f : -11.500092f;
    static const float ratioWords[6][2] = {{0.0f, 0.03855551f},       {0.0f, 0.05956621f},
                                           {8.085825f, 0.19272196f},  {12.1605f, 0.33496544f},
                                           {13.331175f, 0.45727584f}, {15.91755f, 0.77133787f}};
    const int r = std::clamp(s[BD_RATIO]->getPos(), 0, 5);
    cf[58] = ratioWords[r][0];
    cf[59] = ratioWords[r][1];
    static const double attack[6] = {820.0, 2700.0, 8200.0, 27000.0, 82000.0, 270000.0};
    static const double release[6] = {180000.0, 220000.0, 360000.0, 820000.0, 1500000.0, 91000.0};
    const double A = t * attack[std::clamp(s[BD_ATT]->getPos(), 0, 5)];
    const int rel = std::clamp(s[BD_REL]->getPos(), 0, 5);
    const bool autoRelease = rel == releaseAuto;
    // ATTACK 0.1 has a time constant of 4.7e-7 * 820 s, or 2.31 steps at 48 kHz, which gives about
    // 0.35.
    cf[65] = static_cast<float>(1.0 - std::exp(-1.0 / (4.7e-7 * A)));
    cf[63] = static_cast<float>(std::exp(-1.0 / (release[rel] * t * 4.7e-7)));
    // AUTO adds a slow 5.1 s decay beside the release above. The word that feeds it follows ATTACK
    // but is about 14.5 times slower; fixed releases set both to zero.
    cf[64] = autoRelease ? static_cast<float>(std::exp(-1.0 / (5.1 * t))) : 0.0f;
    cf[66] = autoRelease ? static_cast<float>(1.0 - std::exp(-1.0 / (6.8e-6 * A))) : 0.0f;
    cf[77] = on ? fxw::lin(fxw::val(s, BD_GAIN)) : 1.0f;

    fxw::sendConsts(unit, cf, 58, 68);
    fxw::sendConsts(unit, cf, 77, 77);
}

} // namespace

void fx_pardef_buschannel(ncl::Cpar** s, int& n)
{
    fxw::linSlot(s[n++], "w_drv", "DRIVE", U_PCT | 0x10, 10.0f, 125.0f, 1.0f, "%.0f");
    fxw::linSlot(s[n++], "w_hrm", "HARM", 0x10, -100.0f, 100.0f, 1.0f, "%.0f");
    fxw::linSlot(s[n++], "w_col", "COLOR", 0x10, -1.0f, 1.0f, 0.05f, "%+.2f");
    fxw::linSlot(s[n++], "w_trim", "W-TRIM", U_DB | 0x10, -18.0f, 6.0f, 0.5f, "%+.1f");
    fxw::linSlot(s[n++], "w_mix", "W-MIX", U_PCT | 0x10, 0.0f, 100.0f, 1.0f, "%.0f");
    s[n++]->defineInt("w_on", "W-ON", 0x10, 0, 1);
    strip::eqSwitch(s[n++]);
    strip::eqSlots(eq_pardef_neve84, s, n);
    strip::eqMix(s[n++]);
    fxw::linSlot(s[n++], "d_thr", "THR", U_DB | 0x20, -40.0f, 0.0f, 0.5f, "%.1f");
    // RATIO, ATTACK and RELEASE are read by position in busCompressor, so its tables need the same
    // order and length as these lists.
    s[n++]->defineFenum("d_ratio", "RATIO", 0x20, 6, busRatios, "%3.1f", busRatioLabels);
    s[n++]->defineFenum("d_att", "ATTACK", U_MS | 0x20, 6, busAttacks, "%.1f", busAttackLabels);
    s[n++]->defineEnum("d_rel", "RELEASE", 0x20, 6, busReleases, false);
    fxw::linSlot(s[n++], "d_gain", "GAIN", U_DB | 0x20, -6.0f, 12.0f, 0.5f, "%.1f", 0.0f);
    s[n++]->defineInt("d_on", "D-ON", 0x20, 0, 1);
}

void fx_init_buschannel(ncl::Cpar** s, ncl::Cnode* unit)
{
    unit->exec("w_drv=33,w_hrm=0,w_col=0,w_trim=0,w_on=0,w_mix=100", -1, 0, nullptr, false);
    s[B_EQON]->setPos(0, false, 0);
    unit->exec("g=0,lf=35,lg=0,mf=1k6,mg=0,mq=low,hf=16k,hg=0", -1, 0, nullptr, false);
    s[B_MIX]->set(100.0f, false, 0);
    unit->exec("d_thr=-12,d_ratio=3,d_att=10,d_rel=auto,d_gain=0,d_on=0", -1, 0, nullptr, false);
}

void fx_alginit_buschannel(int unit, float* cf, float*, unsigned*)
{
    strip::clearBlock(cf, 79, busEq);
    // Follows the clear, which would wipe these words and the harmonics. Nothing later rewrites
    // words 8 to 11.
    std::fill(cf, cf + 5, 1.0f);
    const float harmonics[4] = {1.84082f, -1.620589f, 1.290433f, -0.5076616f};
    std::copy(harmonics, harmonics + 4, cf + 8);
    strip::initialLoad(unit, cf, 79);
}

void fx_parchg_buschannel(int unit, ncl::Cpar** s, unsigned bits, float* cf, float*, unsigned*)
{
    if (bits & 0x10) busColour(unit, s, cf);
    if (bits & 1)
        strip::eqStep(unit, eq_parchg_neve84, s + B_EQ, strip::eqAmount(s, B_EQON, B_MIX), bits, cf, busEq);
    if (bits & 0x20) busCompressor(unit, s, cf);
}

} // namespace ae
