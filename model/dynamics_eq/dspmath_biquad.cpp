/*
 * Computes the plain filter sections and the small operations that rework a stored one. A design
 * turns its corner into K, builds the coefficients over a common normalising factor D, and hands
 * them to set, which places them by the layout word. The trims and the 1 - H and 1 + H operations
 * read or scale what is already stored, so they must follow a design and use a matching layout.
 * The sample rate is read at each design call, so a rate change means designing again.
 */
#include "model/dynamics_eq/dspmath_biquad.h"

#include "model/dynamics_eq/dspmath_gain.h"
#include "model/dynamics_eq/dspmath_rate.h"

#include <algorithm>
#include <cmath>

using dspmath::dbToLin;
using dspmath::dbToLinFloor;

namespace
{
// A corner at a quarter of the sample rate gives K = tan(pi / 4) = 1. The corner must lie above 0
// and below Nyquist: several designs divide by K, and the tangent changes sign past Nyquist.
float prewarp(float f)
{
    return std::tan(f * dspmath::pifs());
}
} // namespace

// Needs a layout with five distinct positions. In BQ_LAYOUT_NUM the a2 field is 0, the same slot
// as b2, so a2, written last, would replace b2; that word suits only the trims, which touch the
// numerator alone.
void Cbiquad::set(float b0, float b1, float b2, float a1, float a2, unsigned layout)
{
    at(B0, layout) = b0;
    at(B1, layout) = b1;
    at(B2, layout) = b2;
    at(A1, layout) = a1;
    at(A2, layout) = a2;
}

void Cbiquad::zero()
{
    std::fill(c, c + 5, 0.0f);
}

void Cbiquad::byp(unsigned layout)
{
    set(1.0f, 0.0f, 0.0f, 0.0f, 0.0f, layout);
}

void Cbiquad::gain(float dB, unsigned layout)
{
    set(dbToLinFloor(dB), 0.0f, 0.0f, 0.0f, 0.0f, layout);
}

void Cbiquad::trim(float dB, unsigned layout)
{
    trim_f(dbToLinFloor(dB), layout);
}

// Scaling the numerator alone scales H and leaves the poles where they are.
void Cbiquad::trim_f(float factor, unsigned layout)
{
    at(B0, layout) *= factor;
    at(B1, layout) *= factor;
    at(B2, layout) *= factor;
}

// Forms (D - N) / D over the same denominator D, whose stored a1 and a2 are already negated. An
// lp6 with K = 1 holds b0 = b1 = 0.5 and a1 = 0; it becomes 0.5, -0.5, which is hp6 at the same
// corner.
void Cbiquad::xnsubbq(unsigned layout)
{
    at(B0, layout) = 1.0f - get(B0, layout);
    at(B1, layout) = -get(B1, layout) - get(A1, layout);
    at(B2, layout) = -get(B2, layout) - get(A2, layout);
}

void Cbiquad::xnaddbq(unsigned layout)
{
    at(B0, layout) = 1.0f + get(B0, layout);
    at(B1, layout) = get(B1, layout) - get(A1, layout);
    at(B2, layout) = get(B2, layout) - get(A2, layout);
}

void Cbiquad::lp6(float f, unsigned layout)
{
    const float K = prewarp(f);
    const float D = 1.0f / (1.0f / K + 1.0f);
    set(D, D, 0.0f, (1.0f - 1.0f / K) * -D, 0.0f, layout);
}

void Cbiquad::hp6(float f, unsigned layout)
{
    const float K = prewarp(f);
    const float D = 1.0f / (K + 1.0f);
    set(D, -D, 0.0f, -(K - 1.0f) * D, 0.0f, layout);
}

// The gain at f equals Q. The poles are those of hp12 for the same f and Q.
void Cbiquad::lp12(float f, float Q, unsigned layout)
{
    const float K = prewarp(f);
    const float b0 = 1.0f / (1.0f / (K * Q) + 1.0f + 1.0f / (K * K));
    const float D = 1.0f / (K / Q + 1.0f + K * K);
    set(b0, 2.0f * b0, b0, -2.0f * (K * K - 1.0f) * D, -(1.0f - K / Q + K * K) * D, layout);
}

void Cbiquad::hp12(float f, float Q, unsigned layout)
{
    const float K = prewarp(f);
    const float D = 1.0f / (K / Q + 1.0f + K * K);
    set(D, -2.0f * D, D, -2.0f * (K * K - 1.0f) * D, -(1.0f - K / Q + K * K) * D, layout);
}

void Cbiquad::bp(float f, float Q, unsigned layout)
{
    const float K = prewarp(f);
    const float D = 1.0f / (K / Q + 1.0f + K * K);
    const float b = K / Q * D;
    set(b, 0.0f, -b, -2.0f * (K * K - 1.0f) * D, -(1.0f - K / Q + K * K) * D, layout);
}

// At -98 dB or less the cut would need an unbounded bandwidth; the section is silent instead.
void Cbiquad::peq(float f, float dB, float Q, unsigned layout)
{
    const float A = dbToLinFloor(dB);
    if (A == 0.0f)
    {
        zero();
        return;
    }
    const float K = prewarp(f);
    // A cut widens the poles instead of narrowing the zeros, so it undoes the boost of the same
    // size. With A = 0.5 the numerator's bandwidth term is K / Q and the denominator's 2 K / Q.
    const float V = A >= 1.0f ? K / Q : K / (A * Q);
    const float D = 1.0f / (V + 1.0f + K * K);
    const float a1 = -2.0f * (K * K - 1.0f) * D;
    const float a2 = -(1.0f - V + K * K) * D;
    set(1.0f + V * (A - 1.0f) * D, -a1, -V * (A - 1.0f) * D - a2, a1, a2, layout);
}

void Cbiquad::ls6(float f, float dB, unsigned layout)
{
    const float A = dbToLinFloor(dB);
    const float K = prewarp(f);
    // For a cut the pole moves up by 1 / A, which makes the cut the inverse of the boost. Either
    // way the gain is A at DC and 1 at Nyquist.
    const float c = A >= 1.0f ? (K - 1.0f) / (K + 1.0f) : (K - A) / (K + A);
    const float h = (1.0f + c) * (A - 1.0f) * 0.5f;
    set(1.0f + h, c + h, 0.0f, -c, 0.0f, layout);
}

void Cbiquad::hs6(float f, float dB, unsigned layout)
{
    const float A = dbToLinFloor(dB);
    // The mirror of ls6: a cut lowers the pole by the factor A. The gain is 1 at DC and A at
    // Nyquist.
    const float K = A >= 1.0f ? prewarp(f) : prewarp(f) * A;
    const float c = (K - 1.0f) / (K + 1.0f);
    set(1.0f + (1.0f - c) * (A - 1.0f) * 0.5f, c + (c - 1.0f) * (A - 1.0f) * 0.5f, 0.0f, -c, 0.0f, layout);
}

void Cbiquad::ls12(float f, float dB, float Q, unsigned layout)
{
    ls12q2(f, dB, Q, Q, layout);
}

void Cbiquad::hs12(float f, float dB, float Q, unsigned layout)
{
    hs12q2(f, dB, Q, Q, layout);
}

// Boost and cut mirror each other: the cut is the exact inverse of the boost by the same amount.
void Cbiquad::ls12q2(float f, float dB, float q1, float q2, unsigned layout)
{
    const float K = prewarp(f);
    const float K2 = K * K;
    if (dB >= 0.0f)
    {
        const float A = dbToLin(dB);
        const float sA = std::sqrt(A);
        const float D = 1.0f / (K / q1 + 1.0f + K2);
        set((sA * K / q2 + 1.0f + A * K2) * D, (2.0f * A * K2 - 2.0f) * D, (1.0f - sA * K / q2 + A * K2) * D,
            -(2.0f * K2 - 2.0f) * D, -(1.0f - K / q1 + K2) * D, layout);
        return;
    }
    // The cut works with the inverse gain, so B is above 1. q1 stays with the poles and q2 with
    // the zeros in both branches; with q1 = q2 the two branches swap numerator and denominator.
    const float B = dbToLin(-dB);
    const float sB = std::sqrt(B);
    const float D = 1.0f / (sB * K / q1 + 1.0f + B * K2);
    set((K / q2 + 1.0f + K2) * D, (2.0f * K2 - 2.0f) * D, (1.0f - K / q2 + K2) * D,
        -(2.0f * B * K2 - 2.0f) * D, -(1.0f - sB * K / q1 + B * K2) * D, layout);
}

void Cbiquad::hs12q2(float f, float dB, float q1, float q2, unsigned layout)
{
    const float K = prewarp(f);
    const float K2 = K * K;
    if (dB >= 0.0f)
    {
        const float A = dbToLin(dB);
        const float sA = std::sqrt(A);
        const float D = 1.0f / (K / q1 + 1.0f + K2);
        set((sA * K / q2 + A + K2) * D, (2.0f * K2 - 2.0f * A) * D, (A - sA * K / q2 + K2) * D,
            -(2.0f * K2 - 2.0f) * D, -(1.0f - K / q1 + K2) * D, layout);
        return;
    }
    const float B = dbToLin(-dB);
    const float sB = std::sqrt(B);
    const float D = 1.0f / (sB * K / q1 + B + K2);
    // E equals B times D. The feedback terms are written over the denominator divided by B, so
    // both halves still share one normalisation.
    const float E = 1.0f / (K / (q1 * sB) + 1.0f + K2 / B);
    set((K / q2 + 1.0f + K2) * D, (2.0f * K2 - 2.0f) * D, (1.0f - K / q2 + K2) * D,
        -(2.0f * K2 / B - 2.0f) * E, -(1.0f - K / (q1 * sB) + K2 / B) * E, layout);
}

// Has a zero at DC but none at Nyquist, unlike bp, and maps the corner by a sine instead of the
// tangent.
void Cbiquad::sv12(float f, float Q, unsigned layout)
{
    const float w = 2.0f * std::sin(f * dspmath::pifs());
    const float v = w / Q;
    set(v, -v, 0.0f, 2.0f - v - w * w, -(1.0f - v), layout);
}

// The gain is 1 at every frequency; the phase runs from 0 at DC through -90 degrees at f to -180
// at Nyquist.
void Cbiquad::ap1o(float f, unsigned layout)
{
    const float K = prewarp(f);
    const float c = (1.0f - K) / (1.0f + K);
    set(-c, 1.0f, 0.0f, c, 0.0f, layout);
}

void Cbiquad::ap1ophi(float f, float phi, unsigned layout)
{
    if (phi == 0.0f)
    {
        byp(layout);
        return;
    }
    // r is the ratio of the all-pass corner to f, tan((180 - phi) / 2). A phi of 90 gives 1; a phi
    // of 60 at 1000 Hz gives 1.732, a corner near 1732 Hz. The fixed values stand in near 0 and
    // 180 degrees, and the final clamp means extreme requests get less or more shift than asked.
    float r;
    if (phi > 179.9f)
        r = 0.0008727181f;
    else if (phi < 0.1f)
        r = 1145.8456f;
    else
        r = std::tan((180.0f - phi) * 3.14159265f / 360.0f);
    ap1o(std::clamp(f * r, 10.0f, 20000.0f), layout);
}

// A centre too close to Nyquist for its Q is moved down to 0.49 Q fs.
void Cbiquad::ap2o(float f, float Q, unsigned layout)
{
    const float fs = dspmath::fs();
    // Keeps the tangent's argument below pi / 2. At 48 kHz and Q 0.5 the limit is 11760 Hz.
    if (f * dspmath::invfs() / Q >= 0.49f) f = 0.49f * Q * fs;
    const float t = std::tan(f * dspmath::pifs() / Q);
    // c sets the bandwidth and k the centre. The numerator is the denominator reversed, which
    // keeps the gain at 1.
    const float c = (1.0f - t) / (1.0f + t);
    const float k = std::cos(2.0f * f * dspmath::pifs());
    set(c, -(1.0f + c) * k, 1.0f, (1.0f + c) * k, -c, layout);
}

void Cbiquad::sonic(float low, float high, unsigned layout)
{
    const double pifs = 3.141592653589793 / static_cast<double>(dspmath::fs());
    const float s1 = static_cast<float>(2.0 * std::sin(252.4 * pifs));
    const float s2 = static_cast<float>(2.0 * std::sin(1688.7 * pifs));
    // low and high enter the numerator only, so the poles depend on the sample rate alone. The
    // numerator is H (1 - z^-1)^2 + L (1 - z^-1) plus the low term; the first two vanish at DC,
    // leaving a DC gain of 1 + 0.025 low, or 3.5 at 100 percent.
    const float H = high * 2.015f / 100.0f + 1.0f;
    const float L = (-1.6466326362588508f - s1) * s2;
    const float m = s2 / 0.6073f;
    set((low * 2.5f / 100.0f + 1.0f) * s1 * s2 + H + L, -2.0f * H - L, H, -(s1 * s2 - 2.0f + m), -(1.0f - m),
        layout);
}
