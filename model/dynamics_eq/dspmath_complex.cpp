/*
 * Provides complex arithmetic on plain float pairs and, on top of it, finds the roots of a small
 * polynomial. zroots takes one root at a time from laguer, divides it out of a working copy, and
 * repeats on the shorter polynomial, then optionally refines each root against the caller's
 * coefficients and sorts. Coefficients run from the constant term upwards, while roots are
 * numbered from 1.
 */
#include "model/dynamics_eq/dspmath_complex.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int maxDegree = 8;
constexpr int maxIterations = 28;
// With at most 28 iterations this shortens only the 20th.
constexpr int fractionEvery = 20;
} // namespace

Scomplex Complex(float re, float im)
{
    return {re, im};
}

Scomplex Cadd(Scomplex a, Scomplex b)
{
    return {a.r + b.r, a.i + b.i};
}

Scomplex Csub(Scomplex a, Scomplex b)
{
    return {a.r - b.r, a.i - b.i};
}

Scomplex Cmul(Scomplex a, Scomplex b)
{
    return {a.r * b.r - a.i * b.i, a.i * b.r + a.r * b.i};
}

Scomplex Cdiv(Scomplex a, Scomplex b)
{
    // Working with the ratio of the divisor's parts avoids squaring them, which could overflow or
    // vanish. b must not be zero.
    if (std::fabs(b.r) >= std::fabs(b.i))
    {
        const float r = b.i / b.r;
        const float den = b.r + r * b.i;
        return {(a.r + r * a.i) / den, (a.i - r * a.r) / den};
    }
    const float r = b.r / b.i;
    const float den = b.i + r * b.r;
    return {(a.r * r + a.i) / den, (a.i * r - a.r) / den};
}

float Cabs(Scomplex z)
{
    const float x = std::fabs(z.r);
    const float y = std::fabs(z.i);
    // The early returns also keep the ratio below from becoming 0 / 0.
    if (x == 0.0f) return y;
    if (y == 0.0f) return x;
    const double big = std::max(x, y);
    const double q = std::min(x, y) / big;
    return static_cast<float>(big * std::sqrt(1.0 + q * q));
}

Scomplex Csqrt(Scomplex z)
{
    if (z.r == 0.0f && z.i == 0.0f) return {0.0f, 0.0f};
    const double x = std::fabs(z.r);
    const double y = std::fabs(z.i);
    double w;
    if (x >= y)
    {
        const double r = y / x;
        w = std::sqrt(x) * std::sqrt((1.0 + std::sqrt(1.0 + r * r)) / 2.0);
    }
    else
    {
        const double r = x / y;
        w = std::sqrt(y) * std::sqrt((r + std::sqrt(1.0 + r * r)) / 2.0);
    }
    const float wf = static_cast<float>(w);
    // The root with a non-negative real part is returned. For -4 + 0i, w is 2 and the result is 0
    // + 2i.
    if (z.r >= 0.0f) return {wf, z.i / (2.0f * wf)};
    const float v = z.i >= 0.0f ? wf : -wf;
    return {z.i / (2.0f * v), v};
}

Scomplex RCmul(float x, Scomplex a)
{
    return {x * a.r, x * a.i};
}

void laguer(const Scomplex* a, int m, Scomplex* x, int* its)
{
    for (int k = 1; k <= maxIterations; ++k)
    {
        *its = k;
        Scomplex b = a[m];
        float err = Cabs(b);
        Scomplex d{0.0f, 0.0f};
        Scomplex f{0.0f, 0.0f};
        const float abx = Cabs(*x);
        // One Horner pass yields the value b, the first derivative d and half the second
        // derivative f, and err grows along as a rounding bound. The order f, d, b matters, since
        // each uses the previous value of the next.
        for (int j = m - 1; j >= 0; --j)
        {
            f = Cadd(Cmul(*x, f), d);
            d = Cadd(Cmul(*x, d), b);
            b = Cadd(Cmul(*x, b), a[j]);
            err = Cabs(b) + abx * err;
        }
        err *= 1e-13f;
        // This also catches b = 0, so the divisions by b below have a divisor.
        if (Cabs(b) <= err) return;
        const Scomplex g = Cdiv(d, b);
        const Scomplex g2 = Cmul(g, g);
        const Scomplex h = Csub(g2, RCmul(2.0f, Cdiv(f, b)));
        const float fm = static_cast<float>(m);
        const Scomplex sq = Csqrt(RCmul(fm - 1.0f, Csub(RCmul(fm, h), g2)));
        Scomplex gp = Cadd(g, sq);
        const Scomplex gm = Csub(g, sq);
        const float abp = Cabs(gp);
        const float abm = Cabs(gm);
        // The larger denominator gives the smaller step, towards the nearer root. If both are
        // zero, a step of length 1 + |x| at an angle of k radians moves off the spot.
        if (abp < abm) gp = gm;
        const Scomplex dx = std::max(abp, abm) > 0.0f
                                ? Cdiv(Complex(fm, 0.0f), gp)
                                : RCmul(1.0f + abx, Complex(std::cos(static_cast<float>(k)),
                                                            std::sin(static_cast<float>(k))));
        const Scomplex x1 = Csub(*x, dx);
        if (x1.r == x->r && x1.i == x->i) return;
        // Every 20th step is shortened, to break a cycle.
        *x = k % fractionEvery != 0 ? x1 : Csub(*x, RCmul(0.5f, dx));
    }
}

void zroots(Scomplex* a, int m, Scomplex* roots, bool polish)
{
    if (m < 0 || m > maxDegree) return;
    const int n = m;
    float s = 0.0f;
    // Only real parts are measured and scaled, so the coefficients are expected to be real.
    for (int j = 0; j <= n; ++j) s = std::max(s, std::fabs(a[j].r));
    if (s > 0.0f && s < 1e-4f)
        for (int j = 0; j <= n; ++j) a[j].r *= 1.0f / s;

    Scomplex work[maxDegree + 1];
    std::copy(a, a + n + 1, work);
    int its = 0;
    for (int j = n; j >= 1; --j)
    {
        // Starting at zero tends to find small roots first, which keeps the error of the repeated
        // division low.
        Scomplex x{0.0f, 0.0f};
        laguer(work, j, &x, &its);
        if (std::fabs(x.i) <= 8e-12f * std::fabs(x.r)) x.i = 0.0f;
        roots[j] = x;
        // Synthetic division by (z - x), dropping the remainder. For 2 - 3z + z^2 and the root 1,
        // work becomes -2, 1, that is z - 2.
        Scomplex b = work[j];
        for (int i = j - 1; i >= 0; --i)
        {
            const Scomplex t = work[i];
            work[i] = b;
            b = Cadd(Cmul(x, b), t);
        }
    }
    // Refining against a instead of work removes the error gathered by the divisions.
    if (polish)
        for (int j = 1; j <= n; ++j) laguer(a, n, &roots[j], &its);
    // Straight insertion: roots with equal real parts keep their order.
    for (int j = 2; j <= n; ++j)
    {
        const Scomplex x = roots[j];
        int i = j - 1;
        for (; i >= 1 && roots[i].r > x.r; --i) roots[i + 1] = roots[i];
        roots[i + 1] = x;
    }
}
