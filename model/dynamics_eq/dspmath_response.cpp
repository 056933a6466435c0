/*
 * Works out the dB magnitude of runs of biquad sections, and turns analogue polynomials into
 * sections or into the centre, gain and Q of a peaking section. Both response functions compute
 * the angles of the frequency once and evaluate each section there with sectionAt; in series the
 * powers are multiplied, in parallel the complex values are added. The transforms that produce
 * sections write them through put, with the feedback coefficients negated, which is the sign
 * sectionAt and pareqOf expect. The responses and bilin_z_trans_3 take the sample rate from
 * dspmath, the other transforms from their caller.
 */
#include "model/dynamics_eq/dspmath_response.h"

#include "model/dynamics_eq/dspmath_complex.h"
#include "model/dynamics_eq/dspmath_rate.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

namespace
{
constexpr float floorDb = -48.0f;
constexpr float ceilingDb = 48.0f;

// Limits to the curves' range; a NaN passes through.
float limitDb(float dB)
{
    return dB < floorDb ? floorDb : (dB > ceilingDb ? ceilingDb : dB);
}

// The angle terms shared by every section at one frequency.
struct Cangles
{
    double c1, s1, c2, s2;
};

Cangles anglesAt(float f)
{
    // The angle per sample: 12000 Hz at 48 kHz gives pi/2, hence c1 = 0, s1 = 1, c2 = -1 and s2 =
    // 0. The doubled angle follows from the identities, without a second sine and cosine.
    const float w = 2.0f * f * dspmath::pifs();
    const float s = std::sin(w);
    const float c = std::cos(w);
    const double sd = s, cd = c;
    return {cd, sd, 1.0 - 2.0 * sd * sd, 2.0 * sd * cd};
}

// Numerator and denominator of one section at the angles, with the stored feedback sign.
void sectionAt(const Cbiquad& bq, unsigned layout, const Cangles& a, std::complex<double>& N,
               std::complex<double>& D)
{
    const double b0 = bq.get(Cbiquad::B0, layout), b1 = bq.get(Cbiquad::B1, layout),
                 b2 = bq.get(Cbiquad::B2, layout), a1 = bq.get(Cbiquad::A1, layout),
                 a2 = bq.get(Cbiquad::A2, layout);
    N = {b0 + b1 * a.c1 + b2 * a.c2, -(b1 * a.s1 + b2 * a.s2)};
    // The stored feedback terms are added to the output, so the true denominator is 1 - a1/z -
    // a2/z^2 and D is its negative. The squared magnitude is the same, and in a parallel sum the
    // sign flips for all sections alike.
    D = {a1 * a.c1 + a2 * a.c2 - 1.0, -(a1 * a.s1 + a2 * a.s2)};
}

// One section in BQ_LAYOUT at s, a run of plain floats.
void put(float* s, float b0, float b1, float b2, float a1, float a2)
{
    s[Cbiquad::index(BQ_LAYOUT, Cbiquad::B0)] = b0;
    s[Cbiquad::index(BQ_LAYOUT, Cbiquad::B1)] = b1;
    s[Cbiquad::index(BQ_LAYOUT, Cbiquad::B2)] = b2;
    s[Cbiquad::index(BQ_LAYOUT, Cbiquad::A1)] = a1;
    s[Cbiquad::index(BQ_LAYOUT, Cbiquad::A2)] = a2;
}

float coefAt(const float* s, Cbiquad::Ecoef k)
{
    return s[Cbiquad::index(BQ_LAYOUT, k)];
}

// Smith's division.
std::complex<double> divide(std::complex<double> n, std::complex<double> d)
{
    // Dividing by the larger part of d keeps r within -1..1 and avoids squaring d, which could
    // overflow. For 1 / 2i the second branch runs with r = 0 and den = 2, giving -0.5i.
    if (std::fabs(d.real()) >= std::fabs(d.imag()))
    {
        const double r = d.imag() / d.real();
        const double den = d.real() + r * d.imag();
        return {(n.real() + r * n.imag()) / den, (n.imag() - r * n.real()) / den};
    }
    const double r = d.real() / d.imag();
    const double den = d.imag() + r * d.real();
    return {(n.real() * r + n.imag()) / den, (n.imag() * r - n.real()) / den};
}
} // namespace

float linmap(float x, float x0, float x1, float y0, float y1)
{
    // Works for a falling range too, as t still runs from 0 at x0 to 1 at x1; the two ends must
    // differ.
    const float t = (x - x0) / (x1 - x0);
    if (t < 0.0f) return y0;
    if (t > 1.0f) return y1;
    return y0 * (1.0f - t) + y1 * t;
}

float linmap3(float x, float x0, float x1, float y0, float y1, float y2)
{
    // t counts half ranges, so y1 sits at the midpoint: over 0..10, x = 7.5 gives t = 1.5, halfway
    // between y1 and y2.
    const float t = 2.0f * (x - x0) / (x1 - x0);
    if (t < 0.0f) return y0;
    if (t > 2.0f) return y2;
    if (t < 1.0f) return y0 * (1.0f - t) + y1 * t;
    return y1 * (2.0f - t) + y2 * (t - 1.0f);
}

float linmap5(float x, float x0, float x1, float y0, float y1, float y2, float y3, float y4)
{
    const float t = 4.0f * (x - x0) / (x1 - x0);
    if (t < 0.0f) return y0;
    if (t > 4.0f) return y4;
    const float y[5] = {y0, y1, y2, y3, y4};
    // At x = x1, t is exactly 4; holding k at 3 gives u = 1 and so y4, where k = 4 would read past
    // the array.
    const int k = std::min(static_cast<int>(t), 3);
    const float u = t - static_cast<float>(k);
    return y[k] * (1.0f - u) + y[k + 1] * u;
}

float bq_ser_response(float f, const Cbiquad* sections, int n, unsigned layout)
{
    if (n < 1) return 0.0f;
    const Cangles a = anglesAt(f);
    double product = 1.0;
    for (int k = 0; k < n; ++k)
    {
        std::complex<double> N, D;
        sectionAt(sections[k], layout, a, N, D);
        product *= std::norm(N) / std::norm(D);
    }
    if (product == 0.0) return floorDb;
    // The product is a power ratio, and 4.342944819 is 10 / ln 10, so 0.25 comes out as about
    // -6.02 dB.
    return limitDb(static_cast<float>(std::log(product) * 4.342944819));
}

float bq_par_response(float f, const Cbiquad* sections, int n, unsigned layout)
{
    if (n <= 0) return floorDb;
    const Cangles a = anglesAt(f);
    std::complex<double> sum{0.0, 0.0};
    for (int k = 0; k < n; ++k)
    {
        std::complex<double> N, D;
        sectionAt(sections[k], layout, a, N, D);
        // Parallel branches must be added with their phase, since two equal and opposite outputs
        // cancel; adding powers would miss that.
        sum += divide(N, D);
    }
    const float power = static_cast<float>(std::norm(sum));
    if (power == 0.0f) return floorDb;
    return limitDb(10.0f * std::log10(power));
}

void bilin_z_trans_2(bool order2, float gain, float fs, const float* num, const float* den, float* out)
{
    const float c = 2.0f * fs;
    const float c2 = c * c;
    // Scales the denominator's leading term to 1. den[2] enters here even when order2 is false, so
    // a first-order caller has to supply it as zero.
    const float N = 1.0f / (den[0] + den[1] * c + den[2] * c2);
    if (order2)
        put(out, (num[0] + num[1] * c + num[2] * c2) * gain * N,
            (2.0f * num[0] - 2.0f * num[2] * c2) * gain * N, (num[0] - num[1] * c + num[2] * c2) * gain * N,
            -(2.0f * den[0] - 2.0f * den[2] * c2) * N, -(den[0] - den[1] * c + den[2] * c2) * N);
    else
        put(out, (num[0] + num[1] * c) * gain * N, (num[0] - num[1] * c) * gain * N, 0.0f,
            -(den[0] - den[1] * c) * N, 0.0f);
}

namespace
{
// In double: at four times the rate a low band's poles sit so close to z = 1 that the terms below
// cancel to nothing in single precision and the centre comes out as the root of a negative number.
void pareqOf(double fs, double b0, double b1, double b2, double a1, double a2, float* f_out, float* g_out,
             float* q_out)
{
    // With K the tangent of half the centre's angle per sample, l is K / Q and m is K squared. For
    // a centre of 12000 Hz at 48 kHz and Q 1, a1 = 0 and a2 = -1/3 give l = 1, m = 1 and f =
    // 12000.
    const double l = (2.0 * a2 + 2.0) / (a1 - a2 + 1.0);
    const double m = ((1.0 - a2) * l - 1.0 - a2) / (a2 + 1.0);
    const double f = std::atan(std::sqrt(m)) * fs / std::numbers::pi;
    const double phi = f * std::numbers::pi / fs;
    const double s = std::sin(phi) * std::sin(phi);
    // Squared magnitudes of numerator and denominator at the centre, written in s, the squared
    // sine of half the angle.
    const double num = (b0 + b1 + b2) * (b0 + b1 + b2) - 4.0 * (4.0 * b0 * b2 + b1 * b0 + b1 * b2) * s +
                       16.0 * b0 * b2 * s * s;
    const double den =
        (1.0 - a1 - a2) * (1.0 - a1 - a2) + 4.0 * (4.0 * a2 + a1 - a1 * a2) * s - 16.0 * a2 * s * s;
    // Q below uses phi rather than its tangent, so it reads lower towards Nyquist. A cut, told by
    // b0 not above 1, is also divided by G, so that it reports the same Q as the boost it mirrors.
    const double G = std::sqrt(num / den);
    *f_out = static_cast<float>(f);
    *g_out = G > 5e-7 ? static_cast<float>(20.0 * std::log10(G)) : -127.0f;
    *q_out = static_cast<float>(b0 > 1.0 ? phi / l : phi / l / G);
}
} // namespace

void get_pareq_params(float fs, const float* coef, float* f_out, float* g_out, float* q_out)
{
    pareqOf(fs, coefAt(coef, Cbiquad::B0), coefAt(coef, Cbiquad::B1), coefAt(coef, Cbiquad::B2),
            coefAt(coef, Cbiquad::A1), coefAt(coef, Cbiquad::A2), f_out, g_out, q_out);
}

void bilin_z_trans_2_par(float gain, float fs, const float* num, const float* den, float* f_out, float* g_out,
                         float* q_out)
{
    // The same expansion as the second-order case of bilin_z_trans_2, kept in double up to
    // pareqOf; a change to one has to be made in the other.
    const double c = 2.0 * static_cast<double>(fs);
    const double c2 = c * c;
    const double n0 = num[0], n1 = num[1], n2 = num[2], d0 = den[0], d1 = den[1], d2 = den[2];
    const double N = 1.0 / (d0 + d1 * c + d2 * c2);
    const double g = gain * N;
    pareqOf(fs, (n0 + n1 * c + n2 * c2) * g, (2.0 * n0 - 2.0 * n2 * c2) * g, (n0 - n1 * c + n2 * c2) * g,
            -(2.0 * d0 - 2.0 * d2 * c2) * N, -(d0 - d1 * c + d2 * c2) * N, f_out, g_out, q_out);
}

void bilin_z_trans_3(float gain, const float* num, const float* den, float* out)
{
    const double c = 2.0 * static_cast<double>(dspmath::fs());
    const double c2 = c * c, c3 = c2 * c;
    const double n0 = num[0], n1 = num[1], n2 = num[2], n3 = num[3];
    const double d0 = den[0], d1 = den[1], d2 = den[2], d3 = den[3];
    const double Dn = d0 + d1 * c + d2 * c2 + d3 * c3;
    const double g = gain / Dn;
    // Coefficients in rising powers of z. They add up to 8 * num[0] * g, so num[0] = 0 is what
    // puts a zero at z = 1.
    Scomplex Z[4] = {Complex(static_cast<float>((n0 - n1 * c + n2 * c2 - n3 * c3) * g), 0.0f),
                     Complex(static_cast<float>((3 * n0 - n1 * c - n2 * c2 + 3 * n3 * c3) * g), 0.0f),
                     Complex(static_cast<float>((3 * n0 + n1 * c - n2 * c2 - 3 * n3 * c3) * g), 0.0f),
                     Complex(static_cast<float>((n0 + n1 * c + n2 * c2 + n3 * c3) * g), 0.0f)};
    Scomplex P[4] = {Complex(static_cast<float>((d0 - d1 * c + d2 * c2 - d3 * c3) / Dn), 0.0f),
                     Complex(static_cast<float>((3 * d0 - d1 * c - d2 * c2 + 3 * d3 * c3) / Dn), 0.0f),
                     Complex(static_cast<float>((3 * d0 + d1 * c - d2 * c2 - 3 * d3 * c3) / Dn), 0.0f),
                     Complex(1.0f, 0.0f)};
    // The roots alone lose the polynomial's scale, so its leading coefficient is kept for the
    // second section.
    const float r = Z[3].r;
    Scomplex z[4], p[4];
    zroots(Z, 3, z, true);
    zroots(P, 3, p, true);

    // Read before the first put overwrites them. Only B0, B1 and A1 of the incoming section are
    // used, so it has to be first-order. The code below counts on z[3] being the zero at DC and
    // pairs the remaining two: zeros at 0.5 +- 0.5i give B1 = -1 and B2 = 0.5.
    const float u = coefAt(out, Cbiquad::B0), v = coefAt(out, Cbiquad::B1), w = coefAt(out, Cbiquad::A1);
    // A complex pair of zeros, or the two real ones that are not the zero at DC.
    if (std::fabs(z[1].i) > 1e-7f)
        put(out, 1.0f, -2.0f * z[1].r, z[1].r * z[1].r + z[1].i * z[1].i, p[1].r + p[2].r, -p[1].r * p[2].r);
    else
        put(out, 1.0f, -(z[1].r + z[2].r), z[1].r * z[2].r, p[1].r + p[2].r, -p[1].r * p[2].r);
    // The zero at DC becomes (1 - 1/z); the gain is the numerator's leading coefficient.
    put(out + 5, r * u, r * (v - u), -r * v, p[3].r + w, -p[3].r * w);
}
