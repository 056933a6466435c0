// Coefficients of the emulated compressors and limiters.
#include "model/dynamics_eq/ae_dynalgo.h"
#include "model/dynamics_eq/ae_dyncoeffs.h"
#include "model/dynamics_eq/dspmath_biquad.h"
#include "model/dynamics_eq/dspmath_response.h"

#include <algorithm>
#include <cmath>

namespace ae
{
using namespace dync;

namespace
{
// exp(-1 / (B8 t)) for a time constant t in seconds, and its complement.
float retain(float t)
{
    // After B8 * t steps a value multiplied by this factor has fallen to 1/e. Longer times bring
    // the result closer to 1; t must be positive.
    return std::exp(-1.0f / (b8() * t));
}
float follow(float t)
{
    // The share of the distance to a new value covered in one step, so retain(t) + follow(t) is 1.
    return 1.0f - retain(t);
}

// Table value at x by straight lines between entries, the entry index limited to last.
float interpolate(const float* table, float x, int last)
{
    // Entry i + 1 is read too, so last may be at most the table size minus 2: an 11-entry table
    // takes 9. At x = 10 the index stays 9 and the fraction becomes 1, which gives entry 10
    // exactly. Beyond either end the outermost segment is extended in a straight line rather than
    // held.
    const int i = std::clamp(static_cast<int>(x), 0, last);
    return table[i] + (table[i + 1] - table[i]) * (x - static_cast<float>(i));
}

// Keeps a switch position inside a lookup table whatever the slot reports; last is the highest
// valid index, not the size.
int limited(ncl::Cpar** s, int i, int last)
{
    return std::clamp(step(s, i), 0, last);
}

// Words of the roles the processor alone gives meaning to: fixed placeholders, so that the
// settings they depend on still change what is posted.
constexpr float role(int setting, float a, float b)
{
    return setting != 0 ? a : b;
}

} // namespace

// Both settings go through fitted curves. The post call names the first word and the number of
// words, so 25, 2 covers words 25 and 26.
void comp_parchg_dbx160(int usage, int index, bool on, ncl::Cpar** s, unsigned, float* block)
{
    // The exponent is fractional, so the setting in slot 0 must not be negative or the result is
    // NaN.
    const float p = std::pow(val(s, 0), 0.30335506f);
    block[25] = (0.52926946f * p - 0.4052701f) / (p + 0.6044731f) + 0.465f;
    const float R = val(s, 1);
    float v;
    // The rational fit serves ratios below 20 and a straight line those from 20 up. The two meet
    // at about 4.525 for R = 20, so changing one set of constants alone would put a jump there.
    if (R < 20.0f)
    {
        const float q = std::pow(R, 1.5404686f);
        v = (4.6202583f * q - 4.630848f) / (q + 1.1096061f);
    }
    else
        v = 0.0137665f * R + 4.24934f;
    // At a ratio of 1 the fit gives about -0.005; the test for v >= 0 turns that into 0, the same
    // value as when switched off.
    block[26] = on && v >= 0.0f ? 3.321928f * v : 0.0f;
    post(usage, index, block, 25, 2, false);
}

void comp_parchg_dbx560(int usage, int index, bool on, ncl::Cpar** s, unsigned, float* block)
{
    // 1 - 1/ratio is the part of the level above the threshold that is taken away: 0 at ratio 1,
    // 0.75 at 4. Off uses 0, so no reduction is asked for whatever the threshold says.
    block[27] = on ? (1.0f - 1.0f / val(s, 1)) * 23.083035f : 0.0f;
    block[21] = (val(s, 0) - 20.0f) * 0.007195605f;
    block[22] = sw(s, 2) ? 0.03610134f : 0.0f;
    // The range 21 to 27 includes words 23 to 26, which are not written here and go out as the
    // block holds them. Several functions below post such ranges.
    post(usage, index, block, 21, 7, false);
}

void comp_parchg_d241c(int usage, int index, bool on, ncl::Cpar** s, unsigned, float* block)
{
    const float B8 = b8(), fs = dspmath::fs();
    // The off value equals the formula at a setting of 80, which puts the threshold far up instead
    // of needing a separate bypass word.
    block[13] = on ? 0.31462792f - (val(s, 0) * 0.00617f + 0.4074f) : -0.5863721f;
    // When on, the added 20 cancels in word 37, leaving linFloor(-val(s, 4)); when off, the
    // argument becomes -80.
    const float lt = on ? val(s, 4) + 20.0f : 100.0f;
    const float c = 1.0f - 1.0f / val(s, 1);
    block[17] = c;
    block[15] = 40.09382f * c;
    // With this switch on, fixed times replace slots 2 and 3 and word 21 gets a coefficient; with
    // it off, the two slots set the times and word 21 is 0. Both branches write the same three
    // words, so nothing stays behind from the other mode.
    if (sw(s, 6))
    {
        block[23] = 1.0f - std::exp(-1100.0f / (1.6919f * B8));
        block[24] = -0.6666187f / (1.87522f * fs);
        block[21] = follow(0.22753f);
    }
    else
    {
        block[23] = 1.0f - std::exp(-1100.0f / (val(s, 2) * B8));
        block[24] = -0.6666187f / (val(s, 3) / 1000.0f * fs);
        block[21] = 0.0f;
    }
    block[37] = linFloor(20.0f - lt);
    // Slot 5 is divided by 1000 because follow takes seconds.
    block[40] = follow(val(s, 5) / 1000.0f);
    post(usage, index, block, 13, 12, false);
    post(usage, index, block, 37, 4, false);
}

// The limiter uses slots 0 to 3 and the compressor slots 4 to 9, each with its own switch,
// threshold and recovery; the words of the two sections are interleaved.
void comp_parchg_n33609(int usage, int index, bool on, ncl::Cpar** s, unsigned, float* block)
{
    static constexpr float comprectab[6] = {4.166667e-5f, 1.010101e-5f, 5.617977e-6f, 3.039514e-6f, 0, 0};
    static constexpr float limrectab[6] = {0.0001470588f, 6.666667e-5f, 3.333333e-5f, 7.692308e-6f, 0, 0};
    const bool lon = sw(s, 0), con = sw(s, 4);
    if (on)
    {
        // With both threshold slots at 0 the arguments are -11 dB for the compressor and -21 dB
        // for the limiter. A section whose switch is off gets 0.
        block[23] = con ? lin(4.0f - (val(s, 5) + 15.0f)) : 0.0f;
        block[24] = lon ? lin(-(val(s, 1) + 15.0f) - 6.0f) : 0.0f;
    }
    else
    {
        // exp(-11.0524) is -96 dB as a linear factor, so an enabled compressor section keeps a
        // tiny nonzero value while the whole model is off.
        block[23] = con ? std::exp(-11.05240848f) : 0.0f;
        block[24] = 0.0f;
    }
    block[38] = sw(s, 3) ? 0.000625f : 0.0003125f;
    block[37] = sw(s, 8) ? 0.0017857143f : 0.00089285715f;
    // Positions 0 to 3 take a fixed rate from the tables. Positions 4 and 5 have 0 there and raise
    // the flag in words 35 or 36 instead; words 41 and 42 then tell the two apart, position 4
    // having twice the rate of position 5.
    const int crec = limited(s, 7, 5), lrec = limited(s, 2, 5);
    block[39] = comprectab[crec];
    block[40] = limrectab[lrec];
    block[41] = crec == 4 ? 1.6666667e-5f : 8.3333334e-6f;
    block[42] = lrec == 4 ? 1.6666667e-5f : 8.3333334e-6f;
    block[35] = crec >= 4 ? 1.0f : 0.0f;
    block[36] = lrec >= 4 ? 1.0f : 0.0f;
    // Ratio and make-up gain.
    block[25] = 1.0f - 1.0f / val(s, 6);
    // Ratio and gain do not depend on on; switching off acts through words 23 and 24 alone.
    block[26] = lin(val(s, 9));
    putInt(block, 5, usage <= 1 ? 0xb38fa : 0xb4e02);
    putInt(block, 6, usage <= 1 ? 0xb396e : 0xb4e76);
    // Words 5 and 6 lie apart from the coefficients in 23 to 42, hence the two posts.
    post(usage, index, block, 5, 2, false);
    post(usage, index, block, 23, 20, false);
}

// The time constants come from resistor values times two capacitances, 3.3e-6 and 2.2e-5, each
// combined with both the attack and the release resistor. The fast and peak switches together
// choose among four attack resistors.
void comp_parchg_ssl9000(int usage, int index, bool on, ncl::Cpar** s, unsigned, float* block)
{
    const bool fast = sw(s, 2), peak = sw(s, 4);
    const float thr = val(s, 0), c = 1.0f - 1.0f / val(s, 1), B8 = b8();
    block[17] = thr / 60.0f * 7.0f - 12.5f;
    // Words 27 and 28 are the slope and the slope times the scaled threshold of word 17, so they
    // must be computed from the same threshold and be zeroed together when off.
    block[27] = on ? c : 0.0f;
    block[28] = on ? c * (thr / 60.0f * 7.0f - 12.5f) : 0.0f;
    // The lowest curve point is 0.0001 and not 0, which keeps Rr at 25 ohms and the divisions
    // below away from zero.
    const float Rr = 250000.0f * linmap5(pos(s, 3), 0.0f, 1.0f, 0.0001f, 0.07f, 0.18f, 0.41f, 1.0f);
    const float Ra = fast ? (peak ? 291.26212f : 300.0f) : (peak ? 5000.0f : 10000.0f);
    // These words hold the retained share minus 1, a negative number. For Ra = 10000 the time is
    // 10000 * 3.3e-6 = 0.033 s here and 0.22 s with the larger capacitance in word 20.
    block[25] = std::exp(-1.0f / (Ra * 3.3e-6f * B8)) - 1.0f;
    block[26] = std::exp(-1.0f / (Rr * 2.2e-5f * B8)) - 1.0f;
    putInt(block, 9, peak ? 26 : 12);
    // (1 - w) / (1 + w) and 1 / (1 + w) have the form of the pole and gain of a first-order
    // high-pass made by the bilinear transform. Outside peak mode both are 0.
    const float w = std::tan(252.45838567544f / B8);
    block[19] = peak ? (1.0f - w) / (1.0f + w) : 0.0f;
    block[18] = peak ? 1.0f / (1.0f + w) : 0.0f;
    // The remaining side-chain time constants.
    block[20] = std::exp(-1.0f / (Ra * 2.2e-5f * B8)) - 1.0f;
    block[21] = std::exp(-1.0f / (Rr * 3.3e-6f * B8)) - 1.0f;
    post(usage, index, block, 17, 12, false);
}

// Ratio, attack and release are switch positions looked up in tables; attack and release entries
// are resistances multiplied by capacitances to get seconds.
void comp_parchg_sslgbus(int usage, int index, bool on, ncl::Cpar** s, unsigned, float* block)
{
    static constexpr float attTab[6] = {820, 2700, 8200, 27000, 82000, 270000};
    static constexpr float relTab[6] = {180000, 220000, 360000, 820000, 1500000, 91000};
    static constexpr float ratioTab[6][2] = {{0, 0.03855551f},        {0, 0.05956621f},
                                             {8.085825f, 0.192722f},  {12.1605f, 0.3349654f},
                                             {13.33117f, 0.4572758f}, {15.91755f, 0.7713379f}};
    // The off value is what the formula gives at a setting of 76: (4.6 - 100 * 0.46) * 0.27778 =
    // -11.500092.
    block[22] = on ? (4.6f - (val(s, 0) + 24.0f) * 0.46f) * 0.27778f : -11.500092f;
    const int r = limited(s, 1, 5), a = limited(s, 2, 5), rel = limited(s, 3, 5);
    block[12] = ratioTab[r][0];
    block[13] = ratioTab[r][1];
    // Position 0 gives 820 * 4.7e-7, about 0.39 ms; position 5 gives about 127 ms.
    block[19] = follow(attTab[a] * 4.7e-7f);
    // Positions 0 to 4 use a single release time and clear the second stage in words 18 and 20.
    // The last position keeps a short release of 91000 * 4.7e-7, about 43 ms, and adds a slow
    // stage that decays over 5.1 s and charges through the same attack resistor with 6.8e-6.
    if (rel < 5)
    {
        block[20] = 0.0f;
        block[17] = retain(relTab[rel] * 4.7e-7f);
        block[18] = 0.0f;
    }
    else
    {
        block[20] = follow(attTab[a] * 6.8e-6f);
        block[17] = retain(relTab[5] * 4.7e-7f);
        block[18] = retain(5.1f);
    }
    post(usage, index, block, 12, 11, false);
}

void comp_parchg_d3(int usage, int index, bool on, ncl::Cpar** s, unsigned, float* block)
{
    block[5] = on ? linFloor(-48.4f - (val(s, 0) - 12.0f)) : 0.0f;
    const float r = val(s, 1);
    const float v = (6.9425254f * r - 7.463485f) / (2.701785f * r + 1.0f - 5.921579e-6f * r * r);
    const float att = val(s, 2);
    // Attack settings below 0.08 give 0, no smoothing at all, instead of passing a time near zero
    // to e8.
    block[19] = att / 8.0f >= 0.01f ? e8(att) : 0.0f;
    // Scaling the input by 1 minus the feedback keeps the steady gain of the smoother at v
    // whatever the attack, so word 19 must be set first.
    block[20] = v * (1.0f - block[19]);
    const float Ts = dspmath::invfs();
    // With the switch on, two fixed decays run side by side, with time constants of 12.7078125 /
    // 2200 s (about 5.8 ms) and 41.25 / 2200 s (18.75 ms), weighted by words 17 and 18, which add
    // up to almost 1. Otherwise the release slot sets one decay and the second has no weight.
    if (sw(s, 4))
    {
        block[13] = std::exp(-2200.0f * Ts / 12.7078125f);
        block[14] = std::exp(-2200.0f * Ts / 41.25f);
        block[17] = 0.87878275f;
        block[18] = 0.12121701f;
    }
    else
    {
        block[13] = e8(val(s, 3) / 8.0f);
        block[14] = 0.0f;
        block[17] = 0.99998987f;
        block[18] = 0.0f;
    }
    post(usage, index, block, 5, 1, false);
    post(usage, index, block, 13, 8, false);
}

void comp_parchg_u1176(int usage, int index, bool on, ncl::Cpar** s, unsigned, float* block)
{
    // The last two rows are equal; position 4 differs from 3 through the all flag, not through
    // this table.
    static constexpr float ratioTab[5][2] = {
        {6.8f, 0.2108f}, {13.2f, 0.6336f}, {22.0f, 1.254f}, {37.6f, 2.632f}, {37.6f, 2.632f}};
    const int ratio = limited(s, 4, 4);
    const bool all = ratio == 4;
    // Position 4 also doubles the input factor.
    block[6] = on ? 16.373f * lin(val(s, 0)) * (all ? 2.0f : 1.0f) : 0.0f;
    // Built from word 6, so the order matters and switching off zeroes both words at once.
    block[22] = block[6] * 63.0f * lin(val(s, 1));
    const float att = val(s, 2), rel = val(s, 3);
    float A, Rr;
    if (all)
    {
        // Attack and release run backwards: a higher setting gives a smaller value, here from 700
        // at 1 down to 50 at 7, and so a shorter time. Position 4 has its own curves and its own
        // words 17 and 21.
        A = linmap5(att, 1.0f, 7.0f, 700.0f, 488.1f, 293.2f, 224.1f, 50.0f);
        Rr = linmap3(rel, 1.0f, 7.0f, 507.6f, 301.91f, 106.5f);
        block[21] = 0.0014f;
        block[17] = -0.0022f;
    }
    else
    {
        A = linmap5(att, 1.0f, 7.0f, 616.5f, 491.5f, 346.4f, 200.9f, 74.48f);
        Rr = linmap5(rel, 1.0f, 7.0f, 1109.39f, 877.84f, 597.39f, 310.88f, 61.16f);
        block[21] = 0.001f;
        block[17] = 0.0f;
    }
    block[15] = t8(3.0f * A);
    block[16] = e8(3.0f * Rr);
    block[7] = ratioTab[ratio][0];
    block[8] = ratioTab[ratio][1];
    post(usage, index, block, 6, 3, false);
    post(usage, index, block, 15, 8, false);
}

void comp_parchg_la2a(int usage, int index, bool on, ncl::Cpar** s, unsigned, float* block)
{
    block[28] = laGainWord(val(s, 0));
    // The helper writes words 8 and 9 through the two pointers and takes on itself; the gain in
    // word 28 is set whether the model is on or not.
    laPeakWords(on, val(s, 1), step(s, 2) != 0, block + 8, block + 9);
    post(usage, index, block, 8, 2, false);
    post(usage, index, block, 28, 1, false);
}

void comp_parchg_f670(int usage, int index, bool on, ncl::Cpar** s, unsigned, float* block)
{
    static constexpr float times[6][6] = {{411.445f, 2.194f, 0.1f, 0.1f, 9999999, 9999999},
                                          {1120.519f, 2.194f, 0.1f, 0.1f, 9999999, 9999999},
                                          {2905.428f, 4.394f, 0.1f, 0.1f, 9999999, 9999999},
                                          {6977.125f, 8.794f, 0.1f, 0.1f, 9999999, 9999999},
                                          {3294.996f, 4.394f, 3343.975f, 0.1f, 1671.975f, 9999999},
                                          {1743.653f, 2.194f, 3167.975f, 7919.975f, 791.975f, 791.975f}};
    const float x = val(s, 0);
    // A fifth-degree polynomial in nested form; a setting of 0 gives 0.5 * 9.872982, about 4.94.
    block[17] =
        0.5f *
        (9.872982f +
         x * (1.7105342f + x * (0.18731736f + x * (0.013393957f + x * (0.00052145944f + x * 8.161436e-6f)))));
    const float y = val(s, 1);
    // At y = 0 the fit gives -0.0082. The test below turns negative results into 0, so the lowest
    // setting means no drive. Word 17 is a factor of word 8 and has to be computed before it.
    const float q = -0.008204086f +
                    y * (0.30866688f + y * (0.019396504f +
                                            y * (-0.0047594965f + y * (0.0004439539f + y * -1.4098116e-5f))));
    block[8] = on && q >= 0.0f ? block[17] * 0.35f * q : 0.0f;
    // The time switch reads 1..6; its last two positions share a row.
    const float* row = times[std::clamp(static_cast<int>(val(s, 2)), 0, 5)];
    block[12] = e8(row[0]);
    block[11] = t8(row[1]);
    block[15] = t8(row[2]);
    block[16] = t8(row[3]);
    // Words 13 and 14 hold e8 minus 1, unlike word 12, which takes e8 as it is.
    block[14] = e8(row[4]) - 1.0f;
    block[13] = e8(row[5]) - 1.0f;
    block[9] = 2.6536f * val(s, 3) - 2.6543f;
    post(usage, index, block, 8, 10, false);
}

// The attack setting feeds five words (27, 30, 31, 32 and, through F, the rate-dependent pair), so
// a change of slot 2 moves all of them. F is 8 at a sample rate of 48 kHz and 4 at 96 kHz.
void comp_parchg_mpress(int usage, int index, bool on, ncl::Cpar** s, unsigned, float* block)
{
    const float att = val(s, 2), F = dspmath::invfs() * 384000.0f, ratio = val(s, 1);
    // The off value equals the formula at a setting of 84, a threshold far out of reach.
    block[17] = on ? (val(s, 0) + 16.0f) * 0.11520471f - 2.419721f : 9.10075f;
    block[27] = 666.678f * att - 7.8212914f;
    block[30] = F / (15.359025f * att + 0.03930191f);
    block[31] = F / (17.149708f * att + 0.6120373f);
    block[32] = sw(s, 4) ? 2.9899068f * att - 0.04222396f : 0.0f;
    // The logarithm needs a positive value in slot 3.
    block[21] = (-7.888297f - 0.99959826f * std::log(val(s, 3))) * 1.442695f;
    // A ratio of 0 stands for a full slope of 1 and must be caught before the division; a ratio of
    // 4 gives 0.75 * 1.442695, about 1.08.
    block[18] = (ratio == 0.0f ? 1.0f : 1.0f - 1.0f / ratio) * 1.442695f;
    block[40] = sw(s, 6) ? lin(val(s, 7)) : 0.0f;
    block[20] = sw(s, 5) ? 2.2217503f : 0.0f;
    post(usage, index, block, 17, 16, false);
    post(usage, index, block, 40, 1, false);
}

// The on argument has no name and is not used, so the words are the same in either state.
void comp_parchg_distress(int usage, int index, bool, ncl::Cpar** s, unsigned, float* block)
{
    static constexpr float rows[8][5] = {
        {2.84807f, 0.13444f, 2.6483f, 1.5f, 0},          {2.84807f, 0.335545f, 2.976273f, 3.5f, -0.1f},
        {2.84807f, 0.436097f, 3.304298f, 5.8f, -0.31f},  {2.84807f, 0.53665f, 3.304298f, 8.9f, -0.45f},
        {2.47142f, 0.838307f, 3.632321f, 11.8f, -0.64f}, {2.47142f, 1.542174f, 4.944415f, 41.4f, -1.74f},
        {5.18916f, 2.346593f, 6.25651f, 42.7f, -7.24f},  {6.6591f, 3.632321f, 7.24058f, 60.9f, -8.52f}};
    constexpr int tenToOne = 5;
    const int ratio = limited(s, 4, 7);
    const float* row = rows[ratio];
    const float B8 = b8();
    // The ratio's row also scales the input, so a change of ratio moves words 6 and 21 as well as
    // its own.
    block[6] = linmap5(val(s, 0), 0.0f, 10.0f, 0.0f, 0.47101f, 1.0f, 3.94202f, 11.613f) * row[0];
    // Multiplied by word 6, so an input setting of 0 silences this word too.
    block[21] = linmap5(val(s, 1), 0.0f, 10.0f, 0.0f, 0.2955f, 1.6433f, 2.455f, 7.266f) * block[6];
    const float A = linmap5(val(s, 2), 0.0f, 10.0f, 0.0f, 0.2955f, 10.8488f, 32.7346f, 110.0f);
    // Three times A milliseconds, up to 0.33 s at setting 10. At setting 0 A is 0, the
    // floating-point quotient is minus infinity, and the word becomes 1, an immediate follow.
    block[19] = 1.0f - std::exp(-1.0f / (A * 0.001f * B8 * 3.0f));
    const float rel = val(s, 3);
    // Position 5 has its own, shorter release curve: at setting 10 it gives 3 * 111.595 ms, about
    // 0.33 s, against about 1.19 s for the other ratios.
    const float Rr = ratio == tenToOne
                         ? linmap5(rel, 0.0f, 10.0f, 9.871f, 24.8853f, 44.6937f, 99.0692f, 111.595f)
                         : linmap5(rel, 0.0f, 10.0f, 10.5405f, 29.6383f, 62.8165f, 273.92f, 397.185f);
    block[17] = std::exp(-1.0f / (Rr * 0.001f * B8 * 3.0f));
    block[9] = row[3] * -17.260723f;
    block[14] = row[3] * 676620.3f;
    block[18] = row[4] * -76.75678f;
    post(usage, index, block, 6, 16, false);
}

void comp_parchg_api225l(int usage, int index, bool on, ncl::Cpar** s, unsigned, float* block)
{
    static constexpr float attack[3] = {344.2f, 2202.0f, 10052.0f};
    const bool r48 = rate48();
    putInt(block, 5, usage <= 1 ? (r48 ? 0xb3a40 : 0xb39da) : (r48 ? 0xb4f48 : 0xb4ee2));
    const int type = limited(s, 5, 1), knee = limited(s, 4, 1);
    block[9] = type == 0 ? 4579684352.0f : 0.0f;
    block[11] = type == 0 ? 2631579.0f : 47368420.0f;
    // Knee and type form a two-bit number, giving 0, 128, 256 or 384.
    putInt(block, 23, (knee + 2 * type) * 128);

    const float t = pos(s, 0), r = pos(s, 1);
    block[27] = ((-4.9932863e-5f - 1.0692266e-5f * t) * t + 0.000256f) * -2198.8171f;
    // A fitted exponent over both threshold position t and ratio position r. Word 41 gets its
    // negative and word 48 two to its power.
    const float e =
        ((-0.0036059057f - 1.8080596f * t) * r + (-3.7128045e-6f - 0.0018616603f * t)) * 0.7027412f;
    if (on)
    {
        block[26] =
            51.0f * ((((6.1142287f - 2.0194771f * r) * r - 6.560105f) * r + 3.4465578f) * r + 0.0043835742f);
        block[41] = -e;
        block[48] = std::exp2(e);
    }
    else
    {
        // The same as an exponent of 0: word 48 stays 2 to the power of minus word 41 in both
        // branches.
        block[26] = block[41] = 0.0f;
        block[48] = 1.0f;
    }

    // The side chain's resistor-capacitor network: attack and release resistors against fixed 10 kOhm
    // resistors and the two capacitors.
    const float Ra = attack[limited(s, 2, 2)];
    const float Rr = 250000.0f * linmap5(pos(s, 3), 0.0f, 1.0f, 5e-6f, 0.07f, 0.18f, 0.41f, 1.0f);
    constexpr float Rf = 10000.0f;
    // Voltage divider shares: the smallest attack resistor gives 10000 / 10344.2, about 0.967, the
    // largest about 0.499.
    block[19] = Rf / (Rf + Ra);
    block[20] = Rf / (Rf + Rr);
    // The order fixes the words: entry i goes to 29 + i with the 3.3e-6 capacitor and to 34 + i
    // with the 2.2e-5 one. The factor 1000 turns seconds into milliseconds; Rf alone gives 33 ms
    // and 220 ms.
    const float resistors[5] = {Ra, Rr, Rf, Ra + Rf, Rr + Rf};
    for (int i = 0; i < 5; ++i)
    {
        block[29 + i] = e8(resistors[i] * 3.3e-6f * 1000.0f);
        block[34 + i] = 1.0f - e8(resistors[i] * 2.2e-5f * 1000.0f);
    }
    post(usage, index, block, 9, 3, false);
    post(usage, index, block, 19, 23, false);
    post(usage, index, block, 48, 1, false);
}

void comp_parchg_tla100a(int usage, int index, bool on, ncl::Cpar** s, unsigned, float* block)
{
    static constexpr float grTab[11] = {0,           1.626165e-5f, 0.0008004915f, 0.03002631f,
                                        0.06084996f, 0.1116282f,   0.2812152f,    0.5067903f,
                                        0.7714824f,  1.039695f,    1.043851f};
    static constexpr float gainTab[21] = {-80,    -37.7f, -18.1f, -10,    -3.6f, 0,      3.25f,
                                          4.55f,  5.55f,  6.45f,  7.35f,  9.25f, 11.15f, 12.4f,
                                          13.25f, 14.1f,  14.7f,  15.25f, 15.8f, 16.2f,  16.7f};
    static constexpr float cx[12] = {0.0001762486f, 0.01072793f, 0.05399695f, 0.4325832f,
                                     0.4505453f,    0.5266236f,  0.542656f,   0.5743411f,
                                     0.7042686f,    0.1807163f,  0.1912682f,  0.2345373f};
    static constexpr float attTab[9] = {0.0001751654f, 0.0001759021f, 0.0001761676f,
                                        0.007856184f,  0.009609172f,  0.01044352f,
                                        0.01901424f,   0.03404992f,   0.04748835f};
    static constexpr float relTab[9] = {0.02525237f, 0.06102063f, 0.1239463f,  0.02545108f, 0.06219388f,
                                        0.1288846f,  0.02608864f, 0.06614336f, 0.1470839f};
    block[49] = 0.08f * interpolate(grTab, val(s, 1), 9);
    // The gain table has an entry for every half unit, hence the factor 2: a setting of 5 reads
    // entry 10, 7.35 dB. Off sends -1 in place of a gain.
    block[46] = on ? lin(interpolate(gainTab, 2.0f * val(s, 0), 19)) : -1.0f;
    const int a = limited(s, 2, 2), r = limited(s, 3, 2);
    // cx holds four groups of three, one entry per attack position in each, which is why a is
    // offset by 3, 6 and 9. The tables are in seconds and are scaled to milliseconds.
    block[38] = t8(1000.0f * cx[a]);
    block[39] = e8(1000.0f * attTab[3 * a + r]);
    // Attack and release positions choose both times together: a = 1 and r = 2 read entry 5,
    // 0.01044 s here and 0.1289 s for word 45. Changing either switch therefore moves both words.
    block[40] = e8(1000.0f * cx[a + 3]);
    block[42] = t8(1000.0f * cx[a + 6]);
    block[43] = t8(1000.0f * cx[a + 9]);
    block[45] = e8(1000.0f * relTab[3 * a + r]);
    post(usage, index, block, 38, 12, false);
}

void comp_parchg_neve88rs(int usage, int index, bool on, ncl::Cpar** s, unsigned, float* block)
{
    static constexpr float ratioTab[11] = {0,        -0.0975f, -0.2087f, -0.2621f, -0.3108f, -0.3488f,
                                           -0.3806f, -0.4119f, -0.4434f, -0.4785f, -0.525f};
    static constexpr float a1[4] = {2.162226e-12f, 2.061911e-13f, 6.080332e-12f, 5.921749e-13f};
    static constexpr float a2[4] = {8.676156f, 10.7552f, 7.767933f, 9.839018f};
    // The position 0..1 is spread over the 11 entries; at 1 the last segment ends on entry 10. Off
    // clears only this word, while the threshold and time words keep following their settings.
    block[49] = on ? 3.2554896f * interpolate(ratioTab, 10.0f * pos(s, 3), 9) : 0.0f;
    const int knee = limited(s, 0, 1);
    block[44] = knee == 0 ? -0.3f : -100.0f;
    block[46] = knee == 0 ? 0.2857143f : 1.020408f;
    block[48] = knee == 0 ? -1.9f : -100.0f;
    // Slot 2 selects within a pair and the knee selects the pair, so knee 1 with slot 2 at 0 reads
    // entry 2 of a1 and a2.
    const int i = limited(s, 2, 1) + 2 * knee;
    const float thr = val(s, 1);
    block[7] = a1[i] * std::exp(0.11715913f * thr);
    block[16] = a2[i] - 0.10319808f * thr;
    const bool fast = sw(s, 4);
    block[42] = role(fast, 0.5f, 0.05f);
    block[43] = role(fast, 0.5f, 0.95f);
    // The automatic mode is the top position of the release slot, found from the slot's own step
    // count, so it moves along if that count changes. Its value is not used as a time then.
    const bool autoRelease = step(s, 5) >= s[5]->steps() - 1;
    if (autoRelease)
    {
        block[27] = 2.8807374e-6f;
        block[22] = -0.05610377f;
        block[38] = 83.333336f;
    }
    else
    {
        block[27] = 0.0032934311f / val(s, 5) + 1.6704425e-7f;
        block[22] = -0.97271413f;
        block[38] = 55.555557f;
    }
    for (const int w : {20, 21, 33, 34, 36, 37}) block[w] = role(autoRelease, 1.0f, 0.0f);
    post(usage, index, block, 7, 1, false);
    post(usage, index, block, 16, 34, false);
}

void comp_parchg_lmcplus(int usage, int index, bool on, ncl::Cpar** s, unsigned, float* block)
{
    const float speed = val(s, 0), trans = val(s, 1);
    const bool ton = sw(s, 3), con = sw(s, 6);
    block[6] = linmap5(speed, 0.0f, 1.0f, 0.0758386f, 0.0108496f, 0.00438221f, 0.00225629f, 0.00113379f);
    // Negative settings of slot 1 act at half strength; the sign itself stays in word 9.
    const float scale =
        linmap5(speed, 0.0f, 1.0f, 0.4f, 0.27f, 0.2f, 0.2f, 0.2f) * (trans < 0.0f ? 0.5f : 1.0f);
    block[9] = ton ? scale * trans : 0.0f;
    // A setting of 100 gives -42; words 24 and 25 lie 4.5 on either side of it.
    const float c = -42.0f * val(s, 4) / 100.0f;
    block[26] = c;
    block[24] = c - 4.5f;
    block[25] = c + 4.5f;
    block[23] = con ? -1.9f : 0.0f;
    // Each section adds its gain only while its switch is on. The compressor also makes up 0.16 of
    // c, so c = -42 adds 6.72. With both sections off the sum is 0.
    const float sum = (ton ? val(s, 2) : 0.0f) + (con ? val(s, 5) - 0.16f * c : 0.0f);
    block[28] = on ? linFloor(sum) : 1.0f;
    post(usage, index, block, 6, 4, false);
    post(usage, index, block, 23, 6, false);
}

// One setting from 0 to 10 drives threshold, ratio and knee together through separate curves. The
// factor 0.11512925 is ln(10) / 20, which turns decibels into natural-log units. Off is told by
// the sign in word 35; the other words are computed all the same.
void comp_parchg_oneknob(int usage, int index, bool on, ncl::Cpar** s, unsigned, float* block)
{
    const float gr = val(s, 0);
    block[35] = on ? 1.0f : -1.0f;
    block[14] = linmap3(gr, 0.0f, 10.0f, 0.0f, 20.0f, 30.0f) * 0.11512925f - 1.212918f;
    block[16] = -0.11512925f * linmap5(gr, 0.0f, 10.0f, 0.0f, 2.0f, 3.5f, 5.0f, 8.0f);
    // The ratio climbs from 1 to 10 over the first half of the range and then stays, so this word
    // goes from 0 to 0.9.
    block[19] = 1.0f - 1.0f / linmap3(gr, 0.0f, 10.0f, 1.0f, 10.0f, 10.0f);
    const float K = linmap3(gr, 0.0f, 10.0f, 18.0f, 14.0f, 12.0f);
    // Half the knee width, and below it the reciprocal of twice the width, both in natural-log
    // units. For K = 14 they are about 0.806 and 0.310. K stays between 12 and 18, so the division
    // is not at risk of a zero.
    block[17] = 0.5f * 0.11512925f * K;
    block[18] = 0.5f / (0.11512925f * K);
    block[27] = sw(s, 1) ? 1.381551f : 0.0f;
    post(usage, index, block, 14, 6, false);
    post(usage, index, block, 27, 1, false);
    post(usage, index, block, 35, 1, false);
}

void comp_parchg_triband(int usage, int index, bool on, ncl::Cpar** s, unsigned, float* block)
{
    Cbiquad crossover[2];
    crossover[0].hqlp6(val(s, 1), BQ_LAYOUT);
    crossover[1].hqlp6(val(s, 2), BQ_LAYOUT);
    postFilter(usage, index, crossover, 0, 10);
    const float knee = val(s, 0);
    for (int n = 0; n < 3; ++n)
    {
        // Three common slots come first, then five for each band in the order gain, threshold,
        // ratio, attack, release. The words of a band start 17 after those of the one before, so
        // the last band ends at word 52, the end of the range posted below.
        ncl::Cpar** band = s + 3 + 5 * n;
        const int o = 17 * n;
        const float g = val(band, 0), thr = val(band, 1);
        block[18 + o] = on ? 0.875f : 1.0f;
        // With a gain of 0 dB the two words are 0.875 and 0.125, which add up to 1, as do the 1
        // and 0 used when off. A gain at or below silenceDb gives exactly 0.
        block[17 + o] = on && g > dspmath::silenceDb ? lin(g) * 0.125f : 0.0f;
        // The slope is stored negative here: a ratio of 2 gives -0.5.
        block[11 + o] = -(1.0f - 1.0f / val(band, 2));
        // The knee's lower and upper edges lie at equal distances from the threshold in word 14,
        // on the same scale.
        block[12 + o] = (thr - knee) / 6.0f + 2.6797f;
        block[13 + o] = (thr + knee) / 6.0f + 2.6797f;
        block[14 + o] = thr / 6.0f + 2.6797f;
        // For a knee of 6 this is 0.25. Widths up to 1 use a fixed 1, which also keeps a width of
        // 0 out of the division.
        block[10 + o] = knee > 1.0f ? 1.0f / (4.0f * knee / 6.0f) : 1.0f;
        block[15 + o] = e8(val(band, 3));
        block[16 + o] = e8(val(band, 4));
    }
    post(usage, index, block, 10, 43, false);
}

} // namespace ae
