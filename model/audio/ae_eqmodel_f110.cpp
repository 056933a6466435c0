/*
 * Builds five filter sections: a low shelf pair that also carries the output gain, a high shelf
 * and two mid bells. The shelves come from tables read by frequency switch and gain position,
 * while the mids come from a resistor calculation giving gain and Q together. SHV and PEQ flatten
 * their bands by moving them to a neutral setting, so the sections are still designed. The
 * callback copies the slots into an array in enumeration order, and the whole design runs from
 * that array.
 */
#include "core/ncl_par.h"
#include "model/audio/ae_eqmodel_common.h"
#include "model/dynamics_eq/dspmath_response.h"

#include <algorithm>
#include <cmath>

// FORTISSIMO 110: switched shelves from measured tables and two mid bands computed from the
// network of their gain and Q potentiometers.
namespace ae
{

namespace eq_f110
{
// The order fixes both the slots and the value array that every function below indexes.
enum Eslot
{
    PEQ,
    LMF,
    LMG,
    LMQ,
    LMF3,
    HMF,
    HMG,
    HMQ,
    HMF3,
    SHV,
    LF,
    LG,
    HF,
    HG,
    G,
    SLOTS
};

// The step index selects the LFtab block, so strings and blocks must keep the same order.
const char* const i110lfstrings[6] = {"33", "56", "95", "160", "270", "460"};
// The labels are not the design frequencies: the 3k3 step reads an HFftab row that starts at
// 346.75.
const char* const i110hfstrings[6] = {"3k3", "4k7", "6k8", "10k", "15k", "18k"};

// By "lf" step and gain step: low shelf (f, g, qa, qb), then high shelf (f, g, qc, qd).
constexpr float LFtab[6][7][8] = {
    {{53, 0, 2.4964, 2.4964, 439.6, 0, 1.9994, 1.9994},
     {38.5, -2.673, 3.2355, 2.7797, 812.2, 0, 2.8165, 2.8725},
     {37.6, -5.569, 3.2064, 2.3959, 802.2, 0, 3.0458, 3.1568},
     {29.5, -8.579, 3.7938, 2.3146, 772.9, 0, 3.3046, 3.4767},
     {25.4, -12.356, 3.9452, 1.9559, 851.9, 0, 3.3475, 3.5535},
     {20.3, -17.701, 3.9806, 1.5516, 972.7, 0, 3.1689, 3.3722},
     {18.6, -24, 3.7584, 1.2284, 710.8, 0.058, 1.7196, 1.8541}},
    {{102.1, 0, 2.4964, 2.4964, 867.4, 0, 2.001, 2.001},
     {78.5, -2.673, 3.2355, 2.7733, 1024.4, 0, 2.2584, 2.3465},
     {75.8, -5.569, 3.2064, 2.3832, 1119.5, 0, 2.2847, 2.4528},
     {60.1, -8.579, 3.7938, 2.3068, 1138.9, 0, 2.6564, 2.9204},
     {51.5, -12.356, 3.9452, 1.9484, 1223, 0, 2.5232, 2.8219},
     {41.1, -17.701, 3.9806, 1.5298, 1299.9, 0, 2.5794, 2.8918},
     {35.9, -24, 3.7584, 1.2284, 1190.1, 0.058, 1.7196, 1.9616}},
    {{191.3, 0, 2.4946, 2.4946, 1499, 0, 2.0035, 2.0035},
     {146.4, -2.673, 3.2355, 2.7733, 1481.1, 0, 1.9053, 2.0285},
     {142, -5.518, 3.1961, 2.3565, 1516.9, 0, 1.8819, 2.1167},
     {113.7, -8.579, 3.7938, 2.2955, 1546.1, 0, 1.9648, 2.3301},
     {97.6, -12.356, 3.9452, 1.9484, 1693.1, 0, 2.0421, 2.4808},
     {78.4, -17.559, 3.9686, 1.5192, 1815.8, 0.058, 2.0402, 2.4593},
     {68, -24, 3.7584, 1.2284, 2052.9, 0.058, 1.7196, 2.1172}},
    {{270.6, 0, 2.4946, 2.4946, 1673.9, 0, 2.0051, 2.0051},
     {210.2, -2.673, 3.2221, 2.7583, 1773.1, 0, 1.5498, 1.6821},
     {195.7, -5.475, 3.1607, 2.3203, 1849.4, 0, 1.5887, 1.8454},
     {161.1, -8.579, 3.7938, 2.2955, 1845.3, 0, 1.6592, 2.0735},
     {136.1, -12.336, 3.9261, 1.9484, 2022.7, 0.016, 1.7196, 2.203},
     {113.3, -17.484, 3.7995, 1.4824, 2353.1, 0.058, 1.7196, 2.1758},
     {95.8, -24, 3.7584, 1.2284, 2349.7, 0.058, 1.7196, 2.1758}},
    {{708.1, 0, 2.4924, 2.4924, 2241.9, 0, 2.013, 2.013},
     {574.7, -2.675, 3.036, 2.5883, 2511.4, 0.005, 1.5399, 1.8},
     {471.5, -5.475, 3.0934, 2.2544, 2744.6, 0.014, 1.4243, 1.8447},
     {420.4, -8.598, 3.1318, 1.966, 3017.8, 0.014, 1.3817, 1.9359},
     {356.8, -12.339, 3.1778, 1.6982, 3498.8, 0.038, 1.3924, 2.004},
     {287.5, -17.484, 3.2705, 1.4693, 3915.6, 0.198, 1.5627, 2.1825},
     {217.9, -24, 3.8435, 1.445, 5029, 0.293, 1.5627, 2.1825}},
    {{1152.9, 0, 2.4908, 2.4908, 2579, 0, 2.0228, 2.0228},
     {1026.1, -2.667, 2.5139, 2.132, 2939.7, 0.007, 1.7282, 2.0739},
     {844.7, -5.47, 2.5781, 1.9182, 3298.7, 0.03, 1.5549, 2.0739},
     {712.8, -8.585, 2.6503, 1.7503, 3850.7, 0.047, 1.4566, 2.0739},
     {606.2, -12.337, 2.7145, 1.6085, 4654.7, 0.146, 1.4498, 2.1052},
     {497.7, -17.444, 2.7372, 1.5154, 5713.2, 0.449, 1.6138, 2.1825},
     {497.7, -23.998, 2.3119, 1.403, 7252, 0.449, 1.6731, 2.1825}},
};
// By "hf" step and column position.
constexpr float HFftab[6][9] = {
    {346.75, 371.86, 411.86, 471.25, 558.59, 687.86, 872.06, 1071.7, 1278.5},
    {511.03, 547.85, 606.9, 694.25, 822.97, 1013.5, 1284.7, 1578.8, 1901.9},
    {739.7, 792.85, 878.17, 1004.6, 1190.8, 1466.7, 1859.1, 2284.7, 2587.7},
    {1089.7, 1167.9, 1293.8, 1479.9, 1754.3, 2160.4, 2738.6, 3243.4, 3597.1},
    {1574.8, 1688.1, 1834.8, 2138.8, 2500.2, 3055.9, 3717, 4358.3, 4932.1},
    {2215.9, 2388.4, 2555.7, 2966.3, 3393.7, 4154.5, 4925.9, 5606.1, 6217.6},
};
// Unlike LFtab, this holds boosts. Column 7 is full gain at mix 1, and column 8 is reached at one
// and a half times that.
constexpr float HFgtab[6][9] = {
    {0, 1.885, 3.823, 6.037, 8.716, 12.01, 15.817, 19.149, 22.71},
    {0, 1.885, 3.823, 6.009, 8.716, 11.973, 15.75, 19.048, 22.717},
    {0, 1.885, 3.823, 6.006, 8.68, 11.929, 15.662, 18.885, 22.341},
    {0, 1.885, 3.811, 6.021, 8.62, 11.872, 15.453, 18.46, 21.538},
    {0, 1.854, 3.771, 5.938, 8.572, 11.68, 15.079, 17.774, 20.173},
    {0, 1.859, 3.711, 5.87, 8.426, 11.331, 14.457, 16.574, 18.423},
};
constexpr float HFqatab[6][9] = {
    {1.9302, 1.9852, 2.0286, 2.0855, 2.2056, 2.4052, 2.7527, 3.1679, 3.9651},
    {1.9422, 1.9972, 2.0383, 2.093, 2.1992, 2.3973, 2.7331, 3.1219, 3.7771},
    {1.9537, 2.0085, 2.0484, 2.1005, 2.2006, 2.3972, 2.7063, 3.0674, 3.9294},
    {1.9404, 1.9959, 2.0373, 2.1028, 2.1838, 2.3974, 2.6254, 3.0445, 3.8502},
    {1.93, 1.9859, 2.029, 2.0784, 2.2032, 2.4028, 2.743, 3.1001, 3.5149},
    {1.8897, 1.948, 1.999, 2.0648, 2.2356, 2.4091, 2.7727, 3.0182, 3.2201},
};
// Column 0 equals that of HFqatab in each row, so with zero gain either direction gives the same
// shelf.
constexpr float HFqbtab[6][9] = {
    {1.9302, 1.8493, 1.7534, 1.6487, 1.5459, 1.4548, 1.3848, 1.3447, 1.328},
    {1.9422, 1.8613, 1.7635, 1.6572, 1.5521, 1.4589, 1.3874, 1.3463, 1.2942},
    {1.9537, 1.8726, 1.7737, 1.6654, 1.5584, 1.463, 1.3901, 1.338, 1.33},
    {1.9404, 1.86, 1.7624, 1.6565, 1.5515, 1.4584, 1.3659, 1.3386, 1.3428},
    {1.93, 1.8499, 1.7559, 1.6495, 1.5545, 1.4717, 1.4126, 1.3783, 1.3211},
    {1.8897, 1.8235, 1.7245, 1.6295, 1.566, 1.4662, 1.4254, 1.3873, 1.3213},
};

bool on(float v)
{
    // Switches arrive as floats of 0 or 1, so the threshold sits midway.
    return v > 0.5f;
}

void lowShelf(const float* v, float mix, Cbiquad* bq)
{
    const float lg = v[LG];
    float step = 0.0f;
    // With SHV off the step stays 0, where each block has zero gains and equal Q pairs, so both
    // shelves are flat.
    if (on(v[SHV]))
    {
        step = std::fabs(lg) * mix;
        // Joins at 5 and then advances a fifth as fast, so the last row is reached at a product of
        // 10.
        if (step > 5.0f) step = 0.2f * step + 4.0f;
    }
    // The cap keeps s + 1 within the seven rows; larger steps extrapolate from the last two.
    const int s = std::min(static_cast<int>(step), 5);
    const float t = step - static_cast<float>(s);
    // Clamped because the slot may still hold another model's value just after a switch.
    const float(*row)[8] = LFtab[switchPosition(v[LF], 6)];
    float e[8];
    for (int k = 0; k < 8; ++k) e[k] = row[s][k] * (1.0f - t) + row[s + 1][k] * t;
    // The table holds the cut; a boost is its inverse.
    shelfq2(bq[0], false, e[0], e[1], e[2], e[3], lg < 0.0f);
    // Both shelves take the same direction, since the measured shape is inverted only if the pair
    // is inverted together.
    shelfq2(bq[1], true, e[4], e[5], e[6], e[7], lg < 0.0f);
    // Follows the design of this section, which would otherwise replace the trimmed coefficients.
    // The output gain applies even with SHV off and scales with the mix: -18 at 0.5 gives -9.
    bq[0].trim(v[G] * mix, BQ_LAYOUT);
}

// The column position of the high shelf: the pot's law up to full boost, then two columns per
// unit of overdrive.
double highPosition(double J)
{
    // The root below turns negative just above J = 1, so overdrive needs its own line. Both meet
    // at position 7, and J = 1.5 gives 8.
    if (J > 1.0) return 7.0 + 2.0 * (J - 1.0);
    // J = 0 gives position 0 and J = 1 gives 7, but the path is curved: J = 0.5 gives only about
    // 2.2.
    return 7.0 * (1.09265101 - std::sqrt(2.37918823 - 2.37060402 * (0.5 + 0.5 * J)));
}

void highShelf(const float* v, float mix, Cbiquad& bq)
{
    const float hg = v[HG];
    // J is 1 at full boost or cut with a mix of 1; SHV off forces 0, the flat column.
    const double J = on(v[SHV]) ? std::fabs(hg) * mix / 5.0 : 0.0;
    const float position = static_cast<float>(highPosition(J));
    // Keeps s + 1 within the nine columns; a position past 8 extrapolates from the last two.
    const int s = std::clamp(static_cast<int>(position), 0, 7);
    const float t = position - static_cast<float>(s);
    const int r = switchPosition(v[HF], 6);
    const auto at = [&](const float(*tab)[9]) { return tab[r][s] * (1.0f - t) + tab[r][s + 1] * t; };
    const float f = at(HFftab), g = at(HFgtab), qa = at(HFqatab), qb = at(HFqbtab);
    // The sign only picks the direction, because the position came from the magnitude.
    shelfq2(bq, true, f, g, qa, qb, hg > 0.0f);
}
} // namespace eq_f110

Cmidband zav110_midband(float gain, float qKnob, float mix, bool peqOn)
{
    // Runs from -1 to 1 at a mix of 1 and goes beyond that when the mix exceeds 1.
    const double gn = gain / 5.0 * mix;
    double m = std::max(1.0, std::fabs(gn));
    // The potentiometer's travel: 0 is full cut, 0.5 flat and 1 full boost. Past the ends it stays
    // put and m alone carries the excess.
    double p = std::clamp(0.5 + 0.5 * gn, 0.0, 1.0);
    if (!peqOn)
    {
        // At the centre Ra equals Rb, which makes N1 equal to -N2, the ratio 1 and the gain 0 dB
        // whatever the Q knob says.
        p = 0.5;
        m = 1.0;
    }
    // The two parts of the potentiometer on either side of the wiper, which sum to 22000.
    const double Ra = 22000.0 * (1.0 - p), Rb = 22000.0 * p;
    // The Q knob lowers R from 6200 at 0 to 1200 at 10, which also alters the depth: full boost
    // gives about 16.6 dB at 0 and 18.3 dB at 10.
    const double R = 1200.0 + 5000.0 * (1.0 - qKnob / 10.0);
    // Negative for knob values in range, so N1 comes out positive, N2 negative and the ratio below
    // positive.
    const double den =
        -529891084.8 * (Ra + Rb) - 64620.864 * (Ra + Rb) * R - 48171.9168 * Ra * Rb - 5.874624 * Ra * Rb * R;
    const double N1 =
        (-199110589.44 * Rb - 602629.4848 * Rb * R - 93952.32 * Ra * R - 8.54112 * Ra * Rb * R) / den;
    // Mirrors N1 with Ra and Rb exchanged and the sign turned, so equal boost and cut give
    // opposite gains and the same Q.
    const double N2 =
        (602629.4848 * Ra * R + 199110589.44 * Ra + 93952.32 * Rb * R + 8.54112 * Ra * Rb * R) / den;
    const float r = static_cast<float>(-N1 / N2);
    // The floor keeps the logarithm away from zero and negative ratios.
    const float dB = r > 5e-7f ? 20.0f * std::log10(r) : -127.0f;
    // Divides m by the smaller of N1 and -N2, the one on the side the wiper has moved away from.
    const double Q = N1 > -N2 ? -m / N2 : m / N1;
    // Overdrive raises the gain by the root of m but Q by m itself: gain 5 at mix 2 multiplies
    // them by about 1.41 and 2.
    return {dB * static_cast<float>(std::sqrt(m)), static_cast<float>(Q)};
}

void zav110_design(const float* v, float mix, int usage, Cbiquad* bq)
{
    // Fills sections 0 and 1, so the high shelf starts at 2.
    eq_f110::lowShelf(v, mix, bq);
    eq_f110::highShelf(v, mix, bq[2]);
    const bool peqOn = eq_f110::on(v[eq_f110::PEQ]);
    // The x3 switch selects a second measured set of frequencies rather than multiplying: at knob
    // 10 it gives 1308.0 instead of 410.2.
    const float lmf = eq_f110::on(v[eq_f110::LMF3])
                          ? linmap5(v[eq_f110::LMF], 0.0f, 10.0f, 117.8f, 278.1f, 381.9f, 559.5f, 1308.0f)
                          : linmap5(v[eq_f110::LMF], 0.0f, 10.0f, 37.0f, 86.4f, 119.5f, 174.5f, 410.2f);
    const Cmidband lm = zav110_midband(v[eq_f110::LMG], v[eq_f110::LMQ], mix, peqOn);
    // Designed even with PEQ off, when the gain is 0 dB.
    bq[3].hqpeq(lmf, lm.dB, lm.Q, BQ_LAYOUT);
    const float hmf =
        eq_f110::on(v[eq_f110::HMF3])
            ? linmap5(v[eq_f110::HMF], 0.0f, 10.0f, 1704.5f, 4018.6f, 5525.1f, 8056.8f, 19006.7f)
            : linmap5(v[eq_f110::HMF], 0.0f, 10.0f, 547.6f, 1284.4f, 1770.5f, 2582.2f, 6071.9f);
    const Cmidband hm = zav110_midband(v[eq_f110::HMG], v[eq_f110::HMQ], mix, peqOn);
    bq[4].hqpeq(hmf, hm.dB, hm.Q, BQ_LAYOUT);
    // Leaves one section to clear on a six-section strip and five on a bus.
    passThrough(bq, 5, usage);
}

void eq_pardef_zav110(ncl::Cpar* const* slots, int& count, int)
{
    defineSwitch(slots[eq_f110::PEQ], "peq", "PEQ ON");
    defineBand(slots, eqLowMidBand, eq_f110::LMF, eq_f110::LMG, eq_f110::LMQ);
    defineSwitch(slots[eq_f110::LMF3], "lmf3", "LM x3");
    defineBand(slots, eqHighMidBand, eq_f110::HMF, eq_f110::HMG, eq_f110::HMQ);
    defineSwitch(slots[eq_f110::HMF3], "hmf3", "HM x3");
    defineSwitch(slots[eq_f110::SHV], "shv", "SHV ON");
    slots[eq_f110::LF]->defineEnum("lf", "LF FREQ", ncl::U_HZ | 0x1, 6, eq_f110::i110lfstrings, false);
    defineBandGain(slots[eq_f110::LG], "lg", "LF GAIN");
    slots[eq_f110::HF]->defineEnum("hf", "HF FREQ", ncl::U_HZ | 0x1, 6, eq_f110::i110hfstrings, false);
    defineBandGain(slots[eq_f110::HG], "hg", "HF GAIN");
    slots[eq_f110::G]->defineLinFloat("g", "GAIN", 0x1, -18.0f, 18.0f, 0.5f, "%.1f", 0.0f);
    count = eq_f110::SLOTS;
}

// Ignores which parameter changed and redesigns everything, since PEQ, SHV and the mix each affect
// several sections.
void eq_parchg_zav110(int, Ceqslots slots, float mix, unsigned, int usage, Cbiquad* sections)
{
    float v[eq_f110::SLOTS];
    readSlots(slots, eq_f110::SLOTS, v);
    zav110_design(v, mix, usage, sections);
}

void eq_init_zav110(Ceqslots, ncl::Cnode* eq, int, int)
{
    // The keys are the short names from eq_pardef_zav110, and lf and hf use the enumeration's
    // label texts, so both must change together.
    loadDefaults(eq,
                 "peq=1,lmf=7,lmg=0,lmq=5,lmf3=0,hmf=3,hmg=0,hmq=5,hmf3=0,shv=1,lf=56,lg=0,hf=10k,hg=0,g=0");
}

} // namespace ae
