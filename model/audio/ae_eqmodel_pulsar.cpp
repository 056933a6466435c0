/*
 * Turns the knob and switch values of both units into six biquads: sections 0 to 2 are the low-mid
 * boost, mid dip and high-mid boost of the second unit, sections 3 to 5 the low shelf, high
 * attenuation and high boost of the first. The peaking bands build an analogue transfer function
 * and reduce it to frequency, gain and Q, while the shelves come from a direct transform and from
 * fitted tables. The mix multiplies the boost and cut knobs instead of blending in dry signal, so
 * the code handles knob values past 10. High attenuation must be designed before high boost, which
 * needs the resistance it returns.
 */
#include "core/ncl_par.h"
#include "model/audio/ae_eqmodel_common.h"
#include "model/dynamics_eq/dspmath_rate.h"
#include "model/dynamics_eq/dspmath_response.h"

#include <algorithm>
#include <cmath>

// PULSAR: two passive program equalisers in series, each band computed from the component values
// of its network: knobs set pot resistances, switches pick capacitors and inductors.
namespace ae
{

namespace eq_pulsar
{
// The parameter definitions and the value array filled by readSlots share this order, so a new
// control has to be placed here and defined in the matching slot. The first unit ends at HATTF1;
// EQ5 opens the second.
enum Eslot
{
    EQ1,
    LB1,
    LATT1,
    LF1,
    HW1,
    HB1,
    HF1,
    HATT1,
    HATTF1,
    EQ5,
    LB5,
    LF5,
    MD5,
    MF5,
    HB5,
    HF5,
    SLOTS
};

// The labels must stay in step with the component tables: the position of a label in its list is
// the row that the design functions read.
const char* const eqpulteclfstr[4] = {"20", "30", "60", "100"};
const char* const eqpultechfstr[7] = {"3k", "4k", "5k", "8k", "10k", "12k", "16k"};
const char* const eqpultechattstr[3] = {"5k", "10k", "20k"};
const char* const eqpulteclbfstr[5] = {"200", "300", "500", "700", "1k"};
const char* const eqpultecmfstr[11] = {"200", "300", "500", "700", "1k", "1k5", "2k", "3k", "4k", "5k", "7k"};
const char* const eqpultechbfstr[5] = {"1k5", "2k", "3k", "4k", "5k"};

// Capacitor and inductor (or resistor) values by switch step.
constexpr float LowBoostTab[5][2] = {
    {1.18e-06, 0.507}, {7.34e-07, 0.381}, {3.8e-07, 0.26}, {1.947e-07, 0.26}, {1.947e-07, 0.13}};
constexpr float MidCutTab[11][2] = {{1.403e-06, 0.413}, {9.943e-07, 0.271}, {7.812e-07, 0.123},
                                    {3.886e-07, 0.123}, {2.614e-07, 0.092}, {2.022e-07, 0.052},
                                    {2.045e-07, 0.03},  {8.68e-08, 0.031},  {5.05e-08, 0.032},
                                    {2.9e-08, 0.034},   {1.4e-08, 0.037}};
constexpr float HiBoostTab[5][2] = {
    {2.01e-08, 0.573}, {1.02e-08, 0.614}, {6e-09, 0.481}, {3.1e-09, 0.51}, {1.8e-09, 0.565}};
// Both columns are capacitors here. lowShelf pairs the first with the attenuation resistance Rb
// and the second with the boost resistance Ra.
constexpr float LoShvTab[4][2] = {{1e-07, 2.2e-06}, {4.7e-08, 1e-06}, {2.2e-08, 4.7e-07}, {1.5e-08, 3.3e-07}};
constexpr float ParaTab[7][2] = {{1.8e-08, 0.15},  {1.8e-08, 0.082}, {1.5e-08, 0.068}, {8.2e-09, 0.047},
                                 {8.2e-09, 0.033}, {5.6e-09, 0.033}, {3.3e-09, 0.027}};
// First-order high shelves (frequency, gain dB) by HF ATT F step at HF ATT positions 0-15.
constexpr float HiShvTab48[3][16][2] = {
    {{5867, 0},
     {4633.1, -0.407},
     {3399.3, -1.185},
     {2813.1, -2.145},
     {2554.9, -3.283},
     {2463.2, -4.595},
     {2517.3, -6.027},
     {2830.3, -8.165},
     {3422.9, -10.797},
     {4833.6, -14.724},
     {8694.1, -21.28},
     {13798.3, -28.074},
     {16819.6, -32.744},
     {18768.5, -36.26},
     {20414.5, -40.57},
     {21567.5, -44.784}},
    {{6981, 0},
     {6967.3, -1.122},
     {6953, -1.122},
     {5764.9, -2.08},
     {5257.4, -3.129},
     {5182.4, -4.518},
     {5120.6, -5.909},
     {5760.5, -8.012},
     {6759.7, -10.539},
     {8735.4, -14.083},
     {12569.8, -19.201},
     {16051.1, -24.252},
     {18976.6, -29.724},
     {20617.5, -34.273},
     {21795.4, -39.102},
     {22645.9, -44.266}},
    {{13664, 0},
     {12289.6, -0.254},
     {10915, -0.955},
     {9537.5, -1.752},
     {9099.8, -2.837},
     {8781.9, -3.991},
     {9067.3, -5.474},
     {9467.6, -7.221},
     {10608.5, -9.457},
     {12245, -12.031},
     {14336.2, -15.22},
     {16074.8, -18.303},
     {17550.8, -21.437},
     {19052.8, -24.953},
     {20199.4, -28.483},
     {21142.3, -32.218}},
};
// Same layout as the table above, chosen at rates up to 46 kHz. The two differ most at high
// positions, where the shelf frequencies come close to half the sample rate.
constexpr float HiShvTab44[3][16][2] = {
    {{5769, 0},
     {4633.1, -0.407},
     {3497, -1.185},
     {2813.1, -2.145},
     {2540.4, -3.269},
     {2463.2, -4.577},
     {2538.6, -6.027},
     {2827.7, -8.165},
     {3443.4, -10.801},
     {4805.5, -14.683},
     {8532.7, -21.162},
     {13255.1, -27.855},
     {15266, -31.651},
     {15874.4, -33.115},
     {16570.1, -35.138},
     {16899, -36.463}},
    {{9583, 0},
     {8318.4, -0.386},
     {7053.7, -1.122},
     {5754.2, -2.067},
     {5284.3, -3.114},
     {5039.3, -4.463},
     {5120.6, -5.909},
     {5608, -7.952},
     {6652.2, -10.494},
     {8621.2, -14.019},
     {11941.4, -18.924},
     {15154.6, -23.781},
     {17080.9, -28.029},
     {18137.8, -31.199},
     {18237.5, -32.512},
     {18287.5, -33.63}},
    {{13896, 0},
     {12448.2, -0.254},
     {11002.9, -0.942},
     {9552.4, -1.741},
     {8924, -2.78},
     {8891.9, -3.979},
     {8861.1, -5.369},
     {9319.2, -7.166},
     {10317.3, -9.343},
     {11788.3, -11.822},
     {13559.7, -14.797},
     {15127.5, -17.805},
     {16141.2, -20.47},
     {17178.9, -23.316},
     {17950.2, -26.013},
     {18489.4, -28.479}},
};

bool on(float v)
{
    return v > 0.5f;
}

// The three values in the order in which hqpeq takes them: frequency, gain in dB and Q.
struct Cband
{
    float f, g, q;
};

// The peaking band equivalent to an analogue section, evaluated at four times the rate.
Cband equivalent(const double* num, const double* den)
{
    const float n[3] = {static_cast<float>(num[0]), static_cast<float>(num[1]), static_cast<float>(num[2])};
    const float d[3] = {static_cast<float>(den[0]), static_cast<float>(den[1]), static_cast<float>(den[2])};
    Cband b{};
    // The factor 16.963 nearly undoes the flat loss of the networks, 2.036305e11 / 1.2e10 =
    // 16.969, so a band with its knob at zero comes out close to 0 dB.
    bilin_z_trans_2_par(16.963f, 4.0f * dspmath::fs(), n, d, &b.f, &b.g, &b.q);
    return b;
}

// Past 10 the network stays at its end position and the excess B multiplies both gain and Q
// instead: u = 15 gives 1.5 times the dB and 1.5 times the Q of u = 10.
void lowMidBoost(const float* v, double u, Cbiquad& bq)
{
    const float* const entry = LowBoostTab[switchPosition(v[LF5], 5)];
    const double C = entry[0], K = entry[1];
    // These start values are the formulas below evaluated at u = 10, which keeps the band
    // continuous there: w = (0.98 + 0.002) * 2500 = 2455. Change one and the other must follow.
    double w = 2455.0, vv = 4.8663536e10, B = std::max(1.0, u / 10.0);
    if (u <= 10.0)
    {
        // The pot never reaches zero: u = 0 leaves w = 5, so the middle terms of the transfer
        // function do not vanish and the band still has a defined width.
        w = (0.098 * u + 0.002) * 2500.0;
        vv = (1510.0 * (2500.0 - w) + 510000.0) * 17300.0 + (3500.0 - w) * 2500.0 * 14800.0;
        B = 1.0;
    }
    // Coefficients are in rising powers of s, and C * K sets the resonance: the first step,
    // 1.18e-06 * 0.507, lands near 206 Hz for the label 200. There the outer terms cancel and only
    // the middle ones count, so u = 10 peaks at 16.963 * 1.2e10 / 4.8663536e10 = 4.18, about 12.4
    // dB.
    const double num[3] = {1.2e10, 1.2e10 * w * C, 1.2e10 * C * K};
    const double den[3] = {2.036305e11, w * C * vv, 2.036305e11 * C * K};
    const Cband b = equivalent(num, den);
    const float Bf = static_cast<float>(B);
    // Switching the unit off only zeroes the gain; frequency and Q are still computed, so the
    // section stays a valid bell.
    bq.hqpeq(b.f, on(v[EQ5]) ? b.g * Bf : 0.0f, b.q * Bf, BQ_LAYOUT);
}

void midDip(const float* v, float x, double u, Cbiquad& bq)
{
    const float* const entry = MidCutTab[switchPosition(v[MF5], 11)];
    const double D = entry[0], R = entry[1];
    // The dip control stops at 10, because the fitted curve below covers only that travel.
    const double mc = std::min(static_cast<double>(x * v[MD5]), 10.0);
    // Scaled by the low-mid boost, not by the dip's own control.
    const double B2 = mc > 0.01 ? std::max(1.0, u / mc) : 1.0;
    const double H = 0.94 * mc;
    // Pot taper fitted in two pieces that meet near 0.897 at H = 5. At full travel H = 9.4 gives
    // about 0.988, so b stays under 2500 and 2500 - b stays positive.
    const double G = H <= 5.0 ? 0.12089273 * H + 0.11630797 * H * H - 0.036580024 * H * H * H +
                                    0.0031323052 * H * H * H * H
                              : 0.73523677 * H - 0.74315079 - 0.11822917 * H * H + 0.0084953703 * H * H * H -
                                    0.00022916667 * H * H * H * H;
    const double b = 2500.0 * G;
    const double E = b * (2500.0 - b) + 675000.0;
    const double F = ((2500.0 - b) * 3500.0 + 4285000.0) * (b + 270.0) * 14800.0 + 4285000.0 * E +
                     b * 270.0 * 3500.0 * 14800.0;
    // With the dip at zero, b is 0 and F / (4.8e6 * E) is 16.969, the same ratio as the outer
    // terms, so the band is flat. At full travel the ratio grows to about 60, a dip of some 11 dB.
    const double num[3] = {1.2e10, 1000.0 * D * 4800.0 * E, 1.2e10 * R * D};
    const double den[3] = {2.036305e11, F * D, 2.036305e11 * R * D};
    const Cband band = equivalent(num, den);
    const float Bf = static_cast<float>(B2);
    bq.hqpeq(band.f, on(v[EQ5]) ? band.g * Bf : 0.0f, band.q * Bf, BQ_LAYOUT);
}

void highMidBoost(const float* v, float x, Cbiquad& bq)
{
    const float* const entry = HiBoostTab[switchPosition(v[HF5], 5)];
    const double I = entry[0], R = entry[1];
    const double o = x * v[HB5];
    // K, J and B3 equal the branch below at o = 10, so there is no jump when the mix pushes the
    // knob past its end.
    double K = 10000.0, J = 7.32805e10, B3 = o / 10.0;
    if (o <= 10.0)
    {
        K = (0.099 * o + 0.01) * 10000.0;
        J = (10000.0 - K + 2500.0 + 4800.0) * 4285000.0 + (10000.0 - K + 4800.0) * 8750000.0;
        B3 = 1.0;
    }
    const double num[3] = {1.2e10, 1.2e10 * K * I, 1.2e10 * I * R};
    const double den[3] = {2.036305e11, K * I * J, 2.036305e11 * I * R};
    const Cband b = equivalent(num, den);
    const float Bf = static_cast<float>(B3);
    bq.hqpeq(b.f, on(v[EQ5]) ? b.g * Bf : 0.0f, b.q * Bf, BQ_LAYOUT);
}

// How far a knob value past 10 overdrives its band.
double overdrive(double k)
{
    return k > 10.0 ? k / 10.0 : 1.0;
}

// With the unit off both knobs are read as zero, which leaves the network's own resting response,
// since this section has no gain argument to clear.
void lowShelf(const float* v, float x, Cbiquad& bq)
{
    const float* const entry = LoShvTab[switchPosition(v[LF1], 4)];
    const double C1 = entry[0], C2 = entry[1];
    const double d = on(v[EQ1]) ? x * v[LB1] : 0.0, e = on(v[EQ1]) ? x * v[LATT1] : 0.0;
    // An S-shaped taper in which the subtracted 0.001215 almost cancels the start of the curve: d
    // = 0 leaves a few thousandths of an ohm, so Ra stays above zero. Past 10 the resistance grows
    // exponentially: d = 15 multiplies it by 3, d = 20 by 9.
    const double Ra =
        (1.01128482 / (1.0 + 831.077988 * std::exp(-0.98649393 * std::min(d, 10.0))) - 0.001215) * 10000.0 *
        std::pow(3.0, 2.0 * (overdrive(d) - 1.0));
    // The same form for the attenuation pot: about 2 ohms at zero, and a factor of 5 at e = 15.
    const double Rb = (1.01704249 / (1.0 + 412.52141 * std::exp(-0.89963546 * std::min(e, 10.0))) - 0.00244) *
                      100000.0 * std::pow(5.0, 2.0 * (overdrive(e) - 1.0));
    const float num[3] = {static_cast<float>(Ra * (Rb + 12000.0) + 1e7),
                          static_cast<float>(C1 * Rb * (12000.0 * Ra + 1e7) + 1e7 * C2 * Ra),
                          static_cast<float>(1e7 * C1 * C2 * Ra * Rb)};
    const float den[3] = {static_cast<float>((Rb + 12000.0) * (Ra + 10000.0) + 1000.0 * Rb + 1e6 + 1e7),
                          static_cast<float>(C1 * Rb * ((Ra + 11000.0) * 11000.0 + (Ra + 10000.0) * 1000.0) +
                                             C2 * Ra * ((Rb + 11000.0) * 11000.0 + 1e7)),
                          static_cast<float>(1.31e8 * C1 * C2 * Ra * Rb)};
    // The factor 13.11 makes up the resting loss, about 1.31e8 / 1e7. The transform runs at the
    // plain sample rate, unlike the peaking bands.
    bilin_z_trans_2(true, 13.11f, dspmath::fs(), num, den, bq.c);
}

// The high attenuation; returns the pot's resistance, which loads the high boost.
double highAttenuation(const float* v, float x, Cbiquad& bq)
{
    double V = 100.0 * v[HATT1];
    // A mix above 1 is left out of the resistance, so a knob at 10 gives V = 1000 at most and 1000
    // - V does not turn negative. The shelf lookup below does use the full mix.
    if (x <= 1.0f) V *= x;
    // The lower part of the pot lies in parallel with about 75 ohms. W falls from 1000 at zero to
    // about 70 at V = 1000, and the constant is the parallel value at V = 0.0001, which avoids
    // dividing by zero.
    const double W = 1000.0 - V + (V < 0.0001 ? 9.999986666684121e-05 : 1.0 / (0.013333333656 + 1.0 / V));
    const float h = x * v[HATT1];
    // Each row has 16 entries and the blend reads s + 1, hence 15 steps instead of 16.
    const int s = switchPosition(h, 15);
    const float t = h - static_cast<float>(s);
    const float(*row)[2] = (dspmath::fs() > 46000.0f ? HiShvTab48 : HiShvTab44)[switchPosition(v[HATTF1], 3)];
    // Frequency and gain are blended linearly between neighbouring positions. With h = 4.25 and s
    // = 4, the first 48 kHz row gives about 2532 Hz and -3.61 dB.
    const float f = row[s][0] * (1.0f - t) + row[s + 1][0] * t;
    const float g = row[s][1] * (1.0f - t) + row[s + 1][1] * t;
    bq.hs6(f, on(v[EQ1]) ? g : 0.0f, BQ_LAYOUT);
    return W;
}

// W has to be above zero, since it divides the make-up gain G0. More high attenuation lowers W, so
// both controls shape this band.
void highBoost(const float* v, float x, double W, Cbiquad& bq)
{
    const float* const entry = ParaTab[switchPosition(v[HF1], 7)];
    const double C = entry[0], R = entry[1];
    const double g1 = x * v[HB1], wv = v[HW1];
    const double G0 = (101000.0 * W / (W + 111000.0) + 10000.0) * (W + 111000.0) / (10000.0 * W);
    double K = 10000.0, a = 0.0, Bh = g1 / 10.0;
    if (g1 <= 10.0)
    {
        K = 1000.0 * g1;
        // The term is zero at both ends of the pot and largest at g1 = 5, so it joins the fixed a
        // = 0 used past 10 without a step.
        a = (10000.0 - K) * K;
        Bh = 1.0;
    }
    // The width resistance has a floor of 4.4, which is 220 * 0.02, and the line below holds the
    // same floor times 10000.
    const double Rw = wv < 0.02 ? 4.4 : 220.0 * wv;
    const double Rw10 = wv < 0.02 ? 44000.0 : 10000.0 * Rw;
    const double aI = K + Rw, t1 = 10000.0 * W;
    const float num[3] = {static_cast<float>(t1), static_cast<float>(aI * C * t1),
                          static_cast<float>(t1 * C * R)};
    const float den[3] = {static_cast<float>(10000.0 * (W + 111000.0) + 111000.0 * W),
                          static_cast<float>(((a + Rw10) * (W + 111000.0) + aI * W * 111000.0) * C),
                          static_cast<float>(((10000.0 + W) * 111000.0 + t1) * C * R)};
    float f = 0.0f, g = 0.0f, q = 0.0f;
    bilin_z_trans_2_par(static_cast<float>(G0), 4.0f * dspmath::fs(), num, den, &f, &g, &q);
    const float Bf = static_cast<float>(Bh);
    // Overdrive raises the gain only by its square root: g1 = 15 gives 1.22 times the dB but 1.5
    // times the Q, with Q capped at 50.
    bq.hqpeq(f, on(v[EQ1]) ? g * std::sqrt(Bf) : 0.0f, std::min(q * Bf, 50.0f), BQ_LAYOUT);
}
} // namespace eq_pulsar

void pultec_duo_design(const float* v, float mix, int usage, Cbiquad* bq)
{
    const double u = mix * v[eq_pulsar::LB5];
    eq_pulsar::lowMidBoost(v, u, bq[0]);
    eq_pulsar::midDip(v, mix, u, bq[1]);
    eq_pulsar::highMidBoost(v, mix, bq[2]);
    eq_pulsar::lowShelf(v, mix, bq[3]);
    // Must run before highBoost, and W is valid even with the first unit switched off, because
    // only the shelf gain is cleared then.
    const double W = eq_pulsar::highAttenuation(v, mix, bq[4]);
    eq_pulsar::highBoost(v, mix, W, bq[5]);
    passThrough(bq, 6, usage);
}

void eq_pardef_pultec_duo(ncl::Cpar* const* slots, int& count, int)
{
    constexpr unsigned hz = ncl::U_HZ | 0x1;
    defineSwitch(slots[eq_pulsar::EQ1], "eq1", "EQ1 ON");
    defineKnob(slots[eq_pulsar::LB1], "1lb", "LF BOOST");
    defineKnob(slots[eq_pulsar::LATT1], "1latt", "LF ATT");
    slots[eq_pulsar::LF1]->defineEnum("1lf", "LF FREQ", hz, 4, eq_pulsar::eqpulteclfstr, false);
    defineKnob(slots[eq_pulsar::HW1], "1hw", "HF WID");
    defineKnob(slots[eq_pulsar::HB1], "1hb", "HF BOOST");
    slots[eq_pulsar::HF1]->defineEnum("1hf", "HF FREQ", hz, 7, eq_pulsar::eqpultechfstr, false);
    defineKnob(slots[eq_pulsar::HATT1], "1hatt", "HF ATT");
    slots[eq_pulsar::HATTF1]->defineEnum("1hattf", "HF ATT F", hz, 3, eq_pulsar::eqpultechattstr, false);
    defineSwitch(slots[eq_pulsar::EQ5], "eq5", "EQ5 ON");
    defineKnob(slots[eq_pulsar::LB5], "5lb", "LM BOOST");
    slots[eq_pulsar::LF5]->defineEnum("5lf", "LF FREQ", hz, 5, eq_pulsar::eqpulteclbfstr, false);
    defineKnob(slots[eq_pulsar::MD5], "5md", "MID DIP");
    slots[eq_pulsar::MF5]->defineEnum("5mf", "MID FREQ", hz, 11, eq_pulsar::eqpultecmfstr, false);
    defineKnob(slots[eq_pulsar::HB5], "5hb", "HM BOOST");
    slots[eq_pulsar::HF5]->defineEnum("5hf", "HF FREQ", hz, 5, eq_pulsar::eqpultechbfstr, false);
    count = eq_pulsar::SLOTS;
}

void eq_parchg_pultec_duo(int, Ceqslots slots, float mix, unsigned, int usage, Cbiquad* sections)
{
    float v[eq_pulsar::SLOTS];
    readSlots(slots, eq_pulsar::SLOTS, v);
    pultec_duo_design(v, mix, usage, sections);
}

void eq_init_pultec_duo(Ceqslots, ncl::Cnode* eq, int, int)
{
    // The keys are the short names from the parameter definitions and the switch values are their
    // labels, so renaming either means changing this string too. Boosts, attenuations and dip
    // start at zero.
    loadDefaults(
        eq, "eq1=1,1lb=0,1latt=0,1lf=30,1hw=5,1hb=0,1hf=10k,1hatt=0,1hattf=20k,eq5=1,5lb=0,5lf=300,5md=0,"
            "5mf=1k,5hb=0,5hf=3k");
}

} // namespace ae
