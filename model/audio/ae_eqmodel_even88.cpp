/*
 * Turns fourteen slot values and the mix factor into four filter sections: low band, two mid
 * bells, high band. Each band scales its gain by the mix, converts the result to a position among
 * the gain steps, interpolates its table columns there and then interpolates between rows by knob
 * position. The design works on a plain array laid out in slot order, which the parameter callback
 * fills first. Any change redesigns every section, so no state is kept between calls.
 */
#include "core/ncl_par.h"
#include "model/audio/ae_eqmodel_common.h"
#include "model/dynamics_eq/dspmath_response.h"

#include <cmath>

// EVEN 88 FORMANT: low and high bands that are bells or shelves and two mid bells, from
// measurements of the original at a few knob positions and gain steps.
namespace ae
{

namespace eq_even88
{
// The order is both the slot layout and the index into the value array, so the definitions, the
// bands and SLOTS all move together if an entry is added.
enum Eslot
{
    LF,
    LG,
    LQ,
    LT,
    LMF,
    LMG,
    LMQ,
    HMF,
    HMG,
    HMQ,
    HF,
    HG,
    HQ,
    HT,
    SLOTS
};

// The step index picks the table row, so LOW must stay first to match the rows of LFbqtab and
// HFbqtab.
const char* const n88qstrings[2] = {"LOW", "HIGH"};
const char* const n88tstrings[2] = {"BELL", "SHELV"};
constexpr int BELL = 0;

// Columns: gain steps.
constexpr float LFftab[7] = {1029.4, 1029.4, 939.2, 893.4, 774.3, 665.6, 451.7};
// Magnitudes for a boost. Column 6 belongs to full gain and column 5 to a gain of 4.5, because
// drive() doubles the pace above 4.
constexpr float LFgtab[7] = {0, 1.359, 2.912, 5.398, 8.987, 12.578, 20.825};
constexpr float LFq1tab[7] = {1.2636, 1.2547, 1.2097, 1.2119, 1.189, 1.2255, 1.43};
// Column 0 equals that of LFq1tab, so at zero gain exchanging the two Q values changes nothing.
constexpr float LFq2tab[7] = {1.2636, 1.2726, 1.2726, 1.2897, 1.325, 1.3691, 1.4118};
constexpr float LFbgtab[7] = {0, 1.51, 2.881, 5.2305, 8.7755, 12.657, 19.8155};
constexpr float LFbqtab[2][7] = {
    {0.1592, 0.1592, 0.1754, 0.202, 0.2687, 0.3611, 0.718},
    {0.4741, 0.4741, 0.5064, 0.5861, 0.7394, 1.04, 2.0699},
};
// Rows run along the LM Q knob, from 0 in the first to 10 in the last.
constexpr float LMqtab[3][7] = {
    {0.1106, 0.1106, 0.1203, 0.1363, 0.1757, 0.2425, 0.4426},
    {0.4879, 0.4879, 0.5548, 0.6324, 0.8023, 1.0899, 2.0409},
    {2.4356, 2.4356, 2.8334, 3.0973, 4.1523, 5.509, 10.2},
};
constexpr float LMgtab[7] = {0, 1.339, 2.965, 5.068, 8.623, 12.259, 18.913};
// By HM Q position, then HM FREQ position.
constexpr float HMqtab[3][3][7] = {
    {{0.1114, 0.1114, 0.1197, 0.1373, 0.1802, 0.2408, 0.4426},
     {0.1186, 0.1186, 0.1249, 0.1462, 0.1893, 0.2562, 0.4777},
     {0.1302, 0.1302, 0.1398, 0.1544, 0.2012, 0.267, 0.4857}},
    {{0.4891, 0.4891, 0.5415, 0.6264, 0.8162, 1.0878, 2.0494},
     {0.5009, 0.5009, 0.5419, 0.6132, 0.7993, 1.0972, 2.0274},
     {0.5304, 0.5304, 0.5726, 0.6626, 0.8502, 1.1634, 2.1724}},
    {{2.5379, 2.5379, 2.7335, 3.0836, 4.0061, 5.4644, 10.2},
     {2.4566, 2.4566, 2.6866, 3.1108, 3.998, 5.4412, 10.1},
     {2.4566, 2.4566, 2.7018, 3.1231, 3.9894, 5.4725, 10.1}},
};
constexpr float HMgtab[7] = {0, 1.455, 2.866, 4.949, 8.633, 12.259, 18.919};
constexpr float HFbgtab[7] = {0, 1.399, 2.931, 4.997, 8.626, 12.363, 19.073};
// By "hq" setting, then row.
constexpr float HFbqtab[2][3][7] = {
    {{0.1738, 0.1738, 0.197, 0.222, 0.285, 0.3881, 0.737},
     {0.1846, 0.1846, 0.2015, 0.2311, 0.3037, 0.4133, 0.7707},
     {0.2039, 0.2039, 0.2288, 0.2645, 0.3395, 0.4602, 0.8527}},
    {{0.5062, 0.5062, 0.5629, 0.6248, 0.8163, 1.096, 2.0618},
     {0.5241, 0.5241, 0.587, 0.648, 0.8582, 1.1849, 2.2276},
     {0.5583, 0.5583, 0.6344, 0.7246, 0.9419, 1.2584, 2.5375}},
};
// Rows run along the HF FREQ knob. The eighth column serves overdrive: full gain sits at position
// 6, and a gain times mix of 7.5 reaches position 7.
constexpr float HFftab[5][8] = {
    {686.5, 686.5, 736.9, 777.5, 890.5, 1030.4, 1485.7, 2326.2},
    {1994.9, 1994.9, 2064.2, 2224.2, 2427.8, 2873.1, 4131.3, 6405.5},
    {3202.6, 3202.6, 3406.8, 3665.5, 4073.6, 4729.6, 6649.2, 9862.5},
    {6265, 6265, 6507.4, 6665, 7635.7, 8531.6, 10456.6, 13505.5},
    {9182.6, 9182.6, 9721.8, 10392.3, 10985.3, 12571.3, 13545.4, 14481.4},
};
// The first three rows are identical, so the shelf's gain starts to depend on HF FREQ only beyond
// the third row.
constexpr float HFgtab[5][8] = {
    {0, 1.476, 3.079, 5.283, 9.122, 12.215, 20.063, 30.095},
    {0, 1.476, 3.079, 5.283, 9.122, 12.215, 20.063, 30.095},
    {0, 1.476, 3.079, 5.283, 9.122, 12.215, 20.063, 30.095},
    {0, 1.503, 3.182, 5.423, 9.312, 12.402, 19.079, 26.2},
    {0, 1.531, 3.18, 5.666, 9.342, 12.18, 16.494, 20.184},
};
constexpr float HFq1tab[5][8] = {
    {1.2336, 1.2271, 1.2039, 1.2085, 1.2085, 1.2315, 1.4253, 1.4059},
    {1.2285, 1.2169, 1.2072, 1.2088, 1.2088, 1.2424, 1.451, 1.3891},
    {1.2621, 1.2553, 1.2331, 1.2103, 1.225, 1.2669, 1.5155, 1.4248},
    {1.3162, 1.3103, 1.3093, 1.325, 1.3367, 1.4008, 1.8521, 1.9301},
    {1.412, 1.4153, 1.4046, 1.4136, 1.5026, 1.5163, 1.7981, 1.9988},
};
constexpr float HFq2tab[5][8] = {
    {1.2336, 1.2401, 1.2487, 1.2698, 1.3095, 1.3327, 1.3806, 1.3815},
    {1.2285, 1.2403, 1.2483, 1.2766, 1.299, 1.3303, 1.3899, 1.3862},
    {1.2621, 1.2689, 1.2721, 1.2843, 1.3085, 1.3472, 1.4115, 1.4178},
    {1.3162, 1.3221, 1.3288, 1.3318, 1.3631, 1.3679, 1.4216, 1.4612},
    {1.412, 1.4087, 1.4085, 1.4258, 1.4372, 1.4939, 1.5178, 1.5164},
};

// The gain position of the bells and the low shelf, and the overdrive past the last column.
struct Cdrive
{
    float G;
    float m;
};

// Limits the position to the seven-column tables and hands the excess back as a factor. Gain 5 at
// mix 1.2 gives a product of 6, so m is 1.2 and G ends at 6; gain 4.5 at mix 1 gives G 5 and m 1.
Cdrive drive(float gain, float mix)
{
    float G = std::fabs(gain) * mix;
    float m = 1.0f;
    if (G > 5.0f)
    {
        m = G / 5.0f;
        G = 5.0f;
    }
    // Must follow the limit to 5, which makes 6 the largest result and so the last column.
    if (G > 4.0f) G = 2.0f * G - 4.0f;
    return {G, m};
}

float signedGain(float g, float gain)
{
    // Zero takes the negative branch, which is harmless because column 0 of the gain tables is
    // zero.
    return gain > 0.0f ? g : -g;
}

// Interpolates each row along the gain steps first, then maps the knob across the three results.
float rows3(const float (*tab)[7], float G, float knob)
{
    return linmap3(knob, 0.0f, 10.0f, stepped(tab[0], G, 5), stepped(tab[1], G, 5), stepped(tab[2], G, 5));
}

void lowBand(const float* v, float mix, Cbiquad& bq)
{
    const float lg = v[LG], lf = v[LF];
    const Cdrive d = drive(lg, mix);
    // A leftover value from another model that does not truncate to 0 selects the shelf, so the
    // type needs no clamping.
    if (static_cast<int>(v[LT]) == BELL)
    {
        // Comparing with 0 keeps the row index at 0 or 1 whatever the slot holds. Overdrive raises
        // Q with the square of m here, but with its power of 1.5 in the mid bells.
        const float q = stepped(LFbqtab[static_cast<int>(v[LQ]) == 0 ? 0 : 1], d.G, 5) * d.m * d.m;
        bq.hqpeq(linmap3(lf, 0.0f, 10.0f, 31.3f, 147.4f, 451.3f),
                 signedGain(stepped(LFbgtab, d.G, 5) * d.m, lg), q, BQ_LAYOUT);
        return;
    }
    // The tabled frequencies are those of knob position 10, where the factor is 1; position 0
    // scales 1029.4 down to about 71. Overdrive lowers the corner further: m = 1.2 multiplies it
    // by about 0.77.
    const float f =
        stepped(LFftab, d.G, 5) * linmap3(lf, 0.0f, 10.0f, 0.0691f, 0.3259f, 1.0f) * std::pow(d.m, -1.4f);
    const float g = stepped(LFgtab, d.G, 5) * d.m;
    const float q1 = stepped(LFq1tab, d.G, 5), q2 = stepped(LFq2tab, d.G, 5);
    // The low shelf tables hold boosts, so a cut is the inverse.
    shelfq2(bq, false, f, g, q1, q2, lg >= 0.0f);
}

void lowMidBand(const float* v, float mix, Cbiquad& bq)
{
    const Cdrive d = drive(v[LMG], mix);
    const float q = rows3(LMqtab, d.G, v[LMQ]) * d.m * std::sqrt(d.m);
    // With a gain of 3 and a mix of 0.5, G is 1.5 and the result lies midway between 1.339 and
    // 2.965, at 2.152 dB.
    bq.hqpeq(linmap3(v[LMF], 0.0f, 10.0f, 118.6f, 694.1f, 2155.2f),
             signedGain(stepped(LMgtab, d.G, 5) * d.m, v[LMG]), q, BQ_LAYOUT);
}

void highMidBand(const float* v, float mix, Cbiquad& bq)
{
    const Cdrive d = drive(v[HMG], mix);
    const float hmf = v[HMF];
    // Interpolates in three directions: along the gain steps and HM FREQ inside each table, then
    // across the three tables by HM Q.
    const float q = linmap3(v[HMQ], 0.0f, 10.0f, rows3(HMqtab[0], d.G, hmf), rows3(HMqtab[1], d.G, hmf),
                            rows3(HMqtab[2], d.G, hmf)) *
                    d.m * std::sqrt(d.m);
    bq.hqpeq(linmap3(hmf, 0.0f, 10.0f, 764.7f, 2934.73f, 8794.9f),
             signedGain(stepped(HMgtab, d.G, 5) * d.m, v[HMG]), q, BQ_LAYOUT);
}

float rows5(const float (*tab)[8], float G, float knob)
{
    float r[5];
    // These rows have eight columns, hence the cap of 6 where the other tables use 5.
    for (int k = 0; k < 5; ++k) r[k] = stepped(tab[k], G, 6);
    return linmap5(knob, 0.0f, 10.0f, r[0], r[1], r[2], r[3], r[4]);
}

// The bell and the shelf treat overdrive differently: the bell stops at its last column and scales
// by m, while the shelf moves on into its extra column.
void highBand(const float* v, float mix, Cbiquad& bq)
{
    const float hg = v[HG], hf = v[HF];
    if (static_cast<int>(v[HT]) == BELL)
    {
        const Cdrive d = drive(hg, mix);
        // The Q rows are read at the "hq" index itself, not at the HF FREQ knob, as the
        // console does: HIGH lands a fifth of the way to the second row.
        const float hq = v[HQ];
        const float(*rows)[7] = HFbqtab[static_cast<int>(hq) == 0 ? 0 : 1];
        const float q = linmap3(hq, 0.0f, 10.0f, stepped(rows[0], d.G, 5), stepped(rows[1], d.G, 5),
                                stepped(rows[2], d.G, 5)) *
                        d.m * std::sqrt(d.m);
        bq.hqpeq(linmap3(hf, 0.0f, 10.0f, 1490.35f, 7042.5f, 21562.3f),
                 signedGain(stepped(HFbgtab, d.G, 5) * d.m, hg), q, BQ_LAYOUT);
        return;
    }
    const float G = highShelfPosition(hg, mix);
    // All four values are read at the same gain position and knob setting, since they describe one
    // measured shape together.
    shelfq2(bq, true, rows5(HFftab, G, hf), rows5(HFgtab, G, hf), rows5(HFq1tab, G, hf),
            rows5(HFq2tab, G, hf), hg >= 0.0f);
}
} // namespace eq_even88

void neve88rs_design(const float* v, float mix, int usage, Cbiquad* bq)
{
    eq_even88::lowBand(v, mix, bq[0]);
    eq_even88::lowMidBand(v, mix, bq[1]);
    eq_even88::highMidBand(v, mix, bq[2]);
    eq_even88::highBand(v, mix, bq[3]);
    passThrough(bq, 4, usage);
}

// The low and high bands get no Q knob from defineBand; their Q is a two-step switch defined
// separately.
void eq_pardef_neve88rs(ncl::Cpar* const* slots, int& count, int)
{
    defineBand(slots, eqLowBand, eq_even88::LF, eq_even88::LG);
    slots[eq_even88::LQ]->defineEnum("lq", "LF Q", 0x1, 2, eq_even88::n88qstrings, false);
    slots[eq_even88::LT]->defineEnum("lt", "LF TYPE", 0x1, 2, eq_even88::n88tstrings, false);
    defineBand(slots, eqLowMidBand, eq_even88::LMF, eq_even88::LMG, eq_even88::LMQ);
    defineBand(slots, eqHighMidBand, eq_even88::HMF, eq_even88::HMG, eq_even88::HMQ);
    defineBand(slots, eqHighBand, eq_even88::HF, eq_even88::HG);
    slots[eq_even88::HQ]->defineEnum("hq", "HF Q", 0x1, 2, eq_even88::n88qstrings, false);
    slots[eq_even88::HT]->defineEnum("ht", "HF TYPE", 0x1, 2, eq_even88::n88tstrings, false);
    count = eq_even88::SLOTS;
}

void eq_parchg_neve88rs(int, Ceqslots slots, float mix, unsigned, int usage, Cbiquad* sections)
{
    float v[eq_even88::SLOTS];
    readSlots(slots, eq_even88::SLOTS, v);
    neve88rs_design(v, mix, usage, sections);
}

void eq_init_neve88rs(Ceqslots, ncl::Cnode* eq, int, int)
{
    // The keys repeat the short names given in eq_pardef_neve88rs, so renaming a parameter there
    // means changing this text too.
    loadDefaults(eq,
                 "lf=2,lg=0,lq=low,lt=shelv,lmf=3,lmg=0,lmq=5,hmf=5,hmg=0,hmq=5,hf=7,hg=0,hq=low,ht=shelv");
}

} // namespace ae
