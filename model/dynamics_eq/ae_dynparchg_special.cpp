// Coefficients of the emulated gates, the dynamic equalisers, the de-esser, the warmth stage and the
// transient and level tools.
#include "model/dynamics_eq/ae_dynalgo.h"
#include "model/dynamics_eq/ae_dyncoeffs.h"
#include "model/dynamics_eq/dspmath_biquad.h"
#include "model/dynamics_eq/dspmath_response.h"

#include <cmath>

namespace ae
{
using namespace dync;

namespace
{
// Ts * 384000: 8 at 48 kHz.
float rateFactor()
{
    return dspmath::invfs() * 384000.0f;
}

// 1 - exp(-2200 Ts / D): the per-sample form of a D ms time constant.
float perSample(float D)
{
    // D equals 2.2 time constants, roughly the 10 to 90 % rise time. For D = 0.41 at 48 kHz the
    // exponent is -0.1118 and the result 0.1058.
    return 1.0f - std::exp(-2200.0f * dspmath::invfs() / D);
}

// 1 - exp(-1 / (B8 tau)) for tau in seconds.
float perBlock(float tau)
{
    return 1.0f - std::exp(-1.0f / (b8() * tau));
}

// Gain word of the dynamic equalisers: the change of level the band applies.
float bandGain(bool on, float g)
{
    // Silence gives -1, which cancels the band entirely; +6 dB gives 0.995; 0 dB and off both give
    // 0, no change.
    return on ? (g <= dspmath::silenceDb ? -1.0f : lin(g) - 1.0f) : 0.0f;
}

// The four detector words and the threshold of the source extractor; the combo keeps them one word
// lower.
struct Cextractor
{
    float attack, scale, hold, recover;
};

Cextractor extractor(bool fast, bool peak)
{
    // peak outranks fast in these two choices; fast matters under peak only for the recover time
    // below. C is tau / 100 in the three cases, so the two lines must be changed together. With
    // neither flag at 48 kHz, scale is 94.58 / 36000 = 0.00263.
    const float tau = peak ? 4.8e-5f : fast ? 0.00044f : 0.00122f;
    const float C = peak ? 4.8e-7f : fast ? 4.4e-6f : 1.22e-5f;
    return {perBlock(tau), (7.5e-6f / (C * 0.0065f)) / (dspmath::fs() * 6.0f / 8.0f), perBlock(0.001f),
            perBlock(fast && peak ? 0.0646f : 0.128f)};
}

float depthWord(bool on, float depth)
{
    // The word is the part of the signal to take away: a depth of 6 dB gives 0.499. From 98 dB up
    // it is exactly 1, so nothing remains, where the formula would leave a trace.
    return on ? (depth >= 98.0f ? 1.0f : 1.0f - lin(-depth)) : 0.0f;
}

} // namespace

float dync::laGainWord(float g)
{
    // The polynomial does not pass through zero, so small settings are forced there. At g = 1 it
    // gives about 0.0552.
    if (g < 0.5f) return 0.0f;
    return 0.0072318134f +
           g * (0.039055444f +
                g * (0.009552459f +
                     g * (-0.0006371488f + g * (1.8320074e-5f + g * (-2.1538398e-7f + g * 1.0040551e-9f)))));
}

void dync::laPeakWords(bool on, float p, bool limit, float* w8, float* w9)
{
    // Both outputs are written on every path, so callers need not clear them first.
    if (!on || p < 0.5f)
    {
        *w8 = *w9 = 0.0f;
        return;
    }
    // Compression drives w9 alone by a logistic curve, about 12.5 at p = 10. Limiting uses both
    // words, with w8 about 0.063 at the same setting.
    if (!limit)
    {
        *w8 = 0.0f;
        *w9 = 4.6f * 10507.83f / (7074.2257f * std::exp(-0.060642845f * p) + 1.0f);
        return;
    }
    *w8 = (0.24956041f - std::exp(0.058206493f * p)) * -0.0088919501f * 4.6f;
    *w9 = 4.6f *
          (0.065330039f +
           p * (-0.013333637f +
                p * (0.046269505f +
                     p * (-0.002709183f + p * (7.1518964e-5f + p * (-7.9871776e-7f + p * 3.6629453e-9f))))));
}

// The on switch reaches word 31 alone; the other words follow the slots even when the gate is off.
// F scales the per-sample steps so that times hold across sample rates.
void gate_parchg_neve88rs(int usage, int index, bool on, ncl::Cpar** s, unsigned, float* block)
{
    const float F = rateFactor();
    block[6] = sw(s, 5) ? 0.28388026f : 0.0029910635f;
    block[14] = 4.9245043f - (val(s, 0) + 15.0f) * 0.1005449f;
    const float r = val(s, 2);
    const float p =
        r * (-0.1295731f +
             r * (0.0025347166f + r * (-0.00019831292f + r * (5.6814347e-6f + r * -4.9037627e-8f))));
    // The fitted range goes out twice, raw here and scaled by the rate in word 17. It has no
    // constant term, so a range of 0 makes both zero.
    block[30] = p;
    block[17] = F * 0.0006716097f * p;
    const float h = val(s, 1);
    // A hold of zero is a case of its own: word 19 flags it with -1 and word 20 takes a fixed
    // value instead of the fitted curve.
    block[19] = h > 0.0f ? 0.0f : -1.0f;
    block[20] =
        h > 0.0f ? 0.08f + h * (0.091407835f + h * (0.0022268307f + h * -6.759065e-5f)) : -0.10229851f;
    // The release is a divisor, so longer times give smaller steps: at 48 kHz a setting of 0.5
    // gives -0.8333.
    block[29] = -0.0025f * F * 20.833334f / val(s, 3);
    block[23] = F * 20.833334f * (sw(s, 4) ? -1.0f : -0.00018f);
    block[31] = on ? 1.7439425f : 0.0f;
    post(usage, index, block, 6, 1, false);
    post(usage, index, block, 14, 10, false);
    post(usage, index, block, 29, 3, false);
}

void gate_parchg_drawmer241(int usage, int index, bool on, ncl::Cpar** s, unsigned, float* block)
{
    // The sign is reversed, so a lower threshold gives a larger word: -40 dB gives 16.43. Off uses
    // 80, the word a threshold of about -103.6 dB would give.
    block[13] = on ? -3.5705442f - (val(s, 0) + 20.0f) : 80.0f;
    block[23] = perSample(sw(s, 1) ? 312.75f : 28.375f);
    post(usage, index, block, 13, 1, false);
    post(usage, index, block, 23, 1, false);
}

void gate_parchg_ssl9000j(int usage, int index, bool on, ncl::Cpar** s, unsigned, float* block)
{
    const bool expander = step(s, 5) != 0;
    // 0.11512924 is ln(10) / 20, which turns dB into natural-log units, and 1.842068 is 16 dB in
    // them. The word is thus the threshold less 6 dB, or less 4 dB as an expander: 0 dB gives
    // -0.691 or -0.461.
    block[17] = (val(s, 0) + 10.0f + (expander ? 2.0f : 0.0f)) * 0.11512924f - 1.842068f;
    block[19] = on ? -0.19856825f * val(s, 1) : 0.0f;
    block[26] = perSample(sw(s, 4) ? 0.02425f : 0.41f);
    block[16] = expander ? 0.0f : 0.39143947f;
    block[18] = expander ? -1.2407176f : -129.84254f;
    block[27] = t8(0.442f * val(s, 3));
    // The hold in blocks of 8 samples.
    putInt(block, 20, static_cast<int32_t>(val(s, 2) * 0.125f * dspmath::fs() / 1000.0f));
    // The span ends at word 20, the hold, which is stored as an integer rather than a float: 100
    // ms at 48 kHz is 600 blocks.
    post(usage, index, block, 16, 5, false);
    post(usage, index, block, 26, 2, false);
}

void dyn_parchg_dyneq(int usage, int index, bool on, ncl::Cpar** s, unsigned, float* block)
{
    const float thr = val(s, 0), ratio = val(s, 1);
    block[30] = bandGain(on, val(s, 5));
    // The mode decides on which side of the threshold the band acts. It mirrors the signs of the
    // curve below, so each formula comes in two forms that must stay in step.
    const bool below = step(s, 8) == 0;
    // A and Bk are the knee's edges in units of 6 dB, 5 dB either side of the threshold. At -18 dB
    // in the below mode they are -2.1667 and -3.8333.
    const float A = below ? thr / 6.0f + 0.8333333f : (5.0f - thr) / 6.0f;
    const float Bk = below ? thr / 6.0f - 0.8333333f : (-thr - 5.0f) / 6.0f;
    const float R = below ? 0.5f - 0.5f / ratio : 1.0f / ratio - 1.5f;
    block[12] = below ? -1.0f : 1.0f;
    block[17] = A;
    block[18] = R;
    // A quadratic knee between Bk and A.
    const float c = below ? R / (2.0f * (A - Bk)) : R / (2.0f * (Bk - A));
    // The knee is c (x - A)^2 written out, with words 16 and 15 as its linear and constant terms.
    // It is zero with zero slope at A and reaches the slope of the straight part at Bk. With the
    // edges above and a ratio of 2, R = 0.25, c = 0.075, word 16 = -0.325 and word 15 = 0.352.
    block[14] = c;
    block[16] = below ? 2.0f * c * A : -2.0f * c * A;
    block[15] = below ? (block[16] - c * A) * A : -(c * A + block[16]) * A;
    block[19] = Bk;
    // The offset of the straight part, chosen so that it meets the knee at Bk without a jump; the
    // same example gives -0.75.
    block[20] =
        below ? block[15] - ((block[16] - c * Bk) - R) * Bk : ((c * Bk + block[16]) - R) * Bk + block[15];
    block[21] = e8(val(s, 2));
    block[22] = e8(val(s, 3));

    Cbiquad detector;
    const float f = val(s, 6), q = val(s, 7);
    // The filter here shapes the detector, unlike dyneq2, where it is the band itself. Steps
    // outside 1 to 5 leave the detector flat.
    switch (step(s, 4))
    {
    case 1:
        detector.hqbp(f, q, BQ_LAYOUT);
        break;
    case 2:
        detector.hqlp6(f, BQ_LAYOUT);
        break;
    case 3:
        detector.hqlp12(f, q, BQ_LAYOUT);
        break;
    case 4:
        detector.hqhp6(f, BQ_LAYOUT);
        break;
    case 5:
        detector.hqhp12(f, BQ_LAYOUT);
        break;
    default:
        detector.byp(BQ_LAYOUT);
        break;
    }
    post(usage, index, block, 12, 11, false);
    post(usage, index, block, 30, 1, false);
    postFilter(usage, index, &detector, 0, 5);
}

void dyn_parchg_dyneq2(int usage, int index, bool on, ncl::Cpar** s, unsigned, float* block)
{
    Cbiquad bands[2];
    for (int b = 0; b < 2; ++b)
    {
        // Each band owns nine slots in the same order, so band 1 reads slots 9 to 17. In the block
        // the words are grouped by kind instead, with the two bands side by side.
        ncl::Cpar** p = s + 9 * b;
        const float thr = val(p, 0), ratio = val(p, 1), g = val(p, 5), f = val(p, 6), q = val(p, 7);
        block[44 + b] = bandGain(on, g);
        const bool below = step(p, 8) == 0;
        const float a = below ? -thr / 6.0f : thr / 6.0f;
        block[18 + b] = below ? 1.0f : -1.0f;
        block[20 + b] = below ? 0.5f - 0.5f / ratio : 1.5f - 1.0f / ratio;
        // The below mode works on the negated level, so rising and falling change places and slots
        // 2 and 3 swap with them.
        block[28 + b] = e8(val(p, below ? 3 : 2));
        block[30 + b] = e8(val(p, below ? 2 : 3));
        block[26 + b] = a;
        block[22 + b] = a - 0.8333333f;
        block[24 + b] = a + 0.8333333f;

        Cbiquad& band = bands[b];
        switch (step(p, 4))
        {
        case 1:
            band.hqpeq(f, g, q, BQ_LAYOUT);
            break;
        case 2:
            band.hqls6(f, g, BQ_LAYOUT);
            break;
        case 3:
            band.hqls12(f, g, BQ_LAYOUT);
            break;
        case 4:
            band.hqhs6(f, g, BQ_LAYOUT);
            break;
        case 5:
            band.hqhs12(f, g, BQ_LAYOUT);
            break;
        default:
            band.gain(g, BQ_LAYOUT);
            break;
        }
        // The processor applies the band as a scaled difference from the dry signal.
        band.xnsubbq(BQ_LAYOUT);
        // Words 44 and 45 carry lin(g) - 1, so the filter is divided by that amount to avoid
        // applying the gain twice: +6 dB gives -1.0048. At 0 dB the divisor would be zero, so the
        // band is muted; at silence it is -1, which gives exactly 1.
        band.trim_f(g == 0.0f ? 0.0f : g > dspmath::silenceDb ? -1.0f / (lin(g) - 1.0f) : 1.0f, BQ_LAYOUT);
    }
    post(usage, index, block, 18, 14, false);
    post(usage, index, block, 44, 2, false);
    postFilter(usage, index, bands, 0, 10);
}

void dyn_parchg_dbx902(int usage, int index, bool on, ncl::Cpar** s, unsigned, float* block)
{
    // Step 4 gives -15; off puts the threshold out of reach at 1000.
    block[15] = on ? -3.75f * pos(s, 1) : 1000.0f;
    block[6] = step(s, 2) != 0 ? 1.0f : 0.0f;
    const float x = pos(s, 0);
    const bool r48 = rate48();
    // The frequency, gain and Q of the filter are read from five-point tables over the knob's
    // travel, with separate sets for the two base rates.
    const float Fr = r48 ? linmap5(x, 0.0f, 1.0f, 24.8f, 48.1f, 95.0f, 196.1f, 418.9f)
                         : linmap5(x, 0.0f, 1.0f, 24.8f, 48.1f, 95.2f, 195.5f, 413.6f);
    const float Gs = r48 ? linmap5(x, 0.0f, 1.0f, 0.04f, 0.04f, 0.16f, 0.57f, 1.53f)
                         : linmap5(x, 0.0f, 1.0f, 0.04f, 0.04f, 0.16f, 0.49f, 1.4f);
    const float Qs = r48 ? linmap5(x, 0.0f, 1.0f, 1.44f, 1.45f, 1.47f, 1.53f, 1.79f)
                         : linmap5(x, 0.0f, 1.0f, 1.44f, 1.45f, 1.47f, 1.52f, 1.74f);
    // The tangent corrects the frequency for the bilinear transform. 1000 w2 is the square of
    // 31.622776 w, so the poles share one scaled frequency.
    const float w = std::tan(dspmath::pifs() * Fr), w2 = w * w;
    const float k = 31.622776f * Qs * w;
    const float n = 1.0f / (k + 1.0f + 1000.0f * w2);
    // Words 3 and 4 are the negated feedback terms and must be ready before words 0 and 2, which
    // subtract them. The result is one minus a filter scaled by Gs over the same denominator.
    block[4] = -(2000.0f * w2 - 2.0f) * n;
    block[3] = -((1.0f - k) + 1000.0f * w2) * n;
    block[0] = -((1.0f - 44.658f * w) + w2) * Gs * n - block[3];
    block[1] = 1.0f - (44.658f * w + 1.0f + w2) * Gs * n;
    block[2] = -((2.0f * w - 2.0f) * Gs * n) - block[4];
    post(usage, index, block, 6, 1, false);
    post(usage, index, block, 15, 1, false);
    postFilter(usage, index, block, 0, 5);
}

void dyn_parchg_warmth(int usage, int index, bool on, ncl::Cpar** s, unsigned, float* block)
{
    // The colour tilt: a first-order shelf at 1 kHz of up to +-6 dB, levelled by half its gain.
    const float col = val(s, 2);
    Cbiquad shelf;
    shelf.hs6(1000.0f, 6.0f * col, BQ_LAYOUT);
    shelf.trim(-3.0f * col, BQ_LAYOUT);
    const float b0 = shelf.get(Cbiquad::B0, BQ_LAYOUT);
    block[2] = shelf.get(Cbiquad::A1, BQ_LAYOUT);
    block[0] = -block[2];
    // The numerator is divided by b0 to make its first term one. That factor returns in the drive
    // gain and is taken out again in the wet gain.
    block[1] = shelf.get(Cbiquad::B1, BQ_LAYOUT) / b0;

    // Settings of 0 and 100 give 0.1 and 0.2. Word 4 is an odd polynomial in x, so it vanishes
    // with x.
    const float x = (val(s, 1) / 200.0f + 0.5f) * 0.2f, x2 = x * x;
    block[3] = x;
    block[4] = -x * (1.8408197f + x2 * (-1.620589f + x2 * (1.2904326f + x2 * -0.50766164f)));

    const float drv = val(s, 0);
    // The output gain falls as the drive rises, to hold the level roughly steady: with slot 3 at
    // 0, drive 0 means -12 dB in and +6 dB out, drive 100 means +24 dB in and -23.3 dB out.
    const float Lo = lin(linmap5(drv, 0.0f, 100.0f, 0.0f, -2.0f, -3.0f, -3.2f, -3.3f) + 6.0f -
                         drv * 26.0f / 100.0f + val(s, 3));
    if (on)
    {
        const float m = val(s, 4) / 100.0f;
        block[20] = block[5] = b0 * lin(drv * 36.0f / 100.0f - 12.0f);
        block[21] = block[24] = block[25] = 1.0f - m;
        block[22] = block[26] = block[27] = Lo * m / b0;
    }
    else
    {
        // Off is a full dry path with no wet signal, not silence.
        block[5] = block[20] = block[21] = block[24] = block[25] = 1.0f;
        block[22] = block[26] = block[27] = 0.0f;
    }
    // Words 24 to 27 repeat the dry and wet gains as pairs, the form handed over for usage 2;
    // other usages get the set that starts with the drive.
    postWarmth(usage, index, usage == 2 ? block + 24 : block + 20);
    postFilter(usage, index, block + 20, 0, 5);
}

void dyn_parchg_transient(int usage, int index, bool on, ncl::Cpar** s, unsigned, float* block)
{
    const float g = val(s, 2);
    // -1 marks the stage as off; 0 is a valid gain, the silent end of the slot.
    block[37] = on ? (g <= dspmath::silenceDb ? 0.0f : lin(g) * 22026.49f) : -1.0f;
    block[26] = on ? 0.6666667f * val(s, 0) : 0.0f;
    block[29] = on ? 0.41666666f * val(s, 1) : 0.0f;
    post(usage, index, block, 26, 4, false);
    post(usage, index, block, 37, 1, false);
}

void dyn_parchg_pse545(int usage, int index, bool on, ncl::Cpar** s, unsigned, float* block)
{
    // A threshold of 0 dB gives -5, in units of 6 dB below 30 dB.
    block[16] = (val(s, 0) - 30.0f) * 0.16666667f;
    block[25] = depthWord(on, val(s, 1));
    const Cextractor e = extractor(sw(s, 2), sw(s, 3));
    block[14] = e.attack;
    block[15] = e.scale;
    block[18] = e.hold;
    block[19] = e.recover;
    post(usage, index, block, 14, 12, false);
}

void dyn_parchg_combo(int usage, int index, bool on, ncl::Cpar** s, unsigned, float* block)
{
    block[15] = (val(s, 0) - 30.0f) / 6.0f;
    block[24] = depthWord(on, val(s, 1));
    const Cextractor e = extractor(sw(s, 2), sw(s, 3));
    block[13] = e.attack;
    block[14] = e.scale;
    block[17] = e.hold;
    block[18] = e.recover;
    // Off is -1, while a gain setting under 0.5 gives 0, so the two stay distinct.
    block[47] = on ? laGainWord(val(s, 4)) : -1.0f;
    laPeakWords(on, val(s, 5), step(s, 6) != 0, block + 28, block + 29);
    post(usage, index, block, 13, 12, false);
    post(usage, index, block, 28, 2, false);
    post(usage, index, block, 47, 1, false);
}

void dyn_parchg_autogain(int usage, int index, bool on, ncl::Cpar** s, unsigned, float* block)
{
    const float thr = val(s, 0), ratio = val(s, 3), B8 = b8();
    block[35] = on ? 1.0f : -1.0f;
    block[17] = -(thr - 3.0f) / 6.0f;
    block[18] = 1.0f / ratio - 1.0f;
    // The threshold-to-target distance, scaled by the ratio: -20 and -8 dB at a ratio of 4 give
    // -1.5.
    block[21] = (thr - val(s, 1)) * (1.0f - 1.0f / ratio) / 6.0f;
    const float speed = static_cast<float>(step(s, 2));
    // One speed step sets three times, each through its own curve, and higher steps are slower:
    // this one runs from 0.87 to 7.24 seconds.
    block[20] = 1.0f / (linmap3(speed, 0.0f, 49.0f, 0.87f, 3.0f, 7.24f) * B8);
    block[19] = 1.0f / (linmap3(speed, 0.0f, 49.0f, 1.0f, 1.305f, 4.17f) * B8);
    block[23] = 1.0f / (linmap3(speed, 0.0f, 49.0f, 0.456f, 1.5f, 3.02f) * B8);
    // The top of the hold range holds forever.
    const float hld = val(s, 4);
    block[22] = hld <= 9.9f ? 1.0f / (hld * B8) : 0.0f;
    // Turns dB into powers of two, as 6.02 dB is a doubling.
    block[27] = val(s, 5) * 0.1660964f;
    post(usage, index, block, 17, 19, false);
}

} // namespace ae
