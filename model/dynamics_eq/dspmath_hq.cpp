/*
 * Designs sections that keep following the analogue prototype close to Nyquist, in two ways. The
 * peak and the low-passes solve closed forms in double precision and round only when storing. The
 * high-passes and shelves blend a corrected corner, gain and Q from tables and pass them to the
 * plain design of the same kind. A lookup picks two rows from the frequency and, for shelves, two
 * columns from the gain. Any trim has to come after the design, which overwrites all five
 * coefficients.
 */
#include "model/dynamics_eq/dspmath_biquad.h"

#include "model/dynamics_eq/dspmath_gain.h"
#include "model/dynamics_eq/dspmath_hqtables.h"
#include "model/dynamics_eq/dspmath_rate.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
constexpr float butterworthQ = 0.70710677f;

// 2 pi f / fs, the normalised angular frequency.
double angular(float f)
{
    return 2.0 * static_cast<double>(f) * static_cast<double>(dspmath::pifs());
}

bool tables44()
{
    return dspmath::fs() < 46000.0f;
}

// Two neighbouring rows of a table and the weight of the second.
struct Crows
{
    int r0;
    int r1;
    float u;
};

// Rows of 2500 Hz steps, row i standing for 2500 (i + 1) Hz. The weight is not limited, so a corner
// beyond the last row extrapolates.
Crows linearRows(float f, int last)
{
    // last is the highest row index used. 6000 Hz gives r = 2, so rows 1 and 2 (5000 and 7500 Hz)
    // with weight 0.4. Callers pass corners above 2500 Hz, so the lower clamp does not extrapolate
    // downwards.
    const int r = std::clamp(static_cast<int>(f / 2500.0f), 1, last);
    return {r - 1, r, (f - 2500.0f * static_cast<float>(r)) / 2500.0f};
}

// The high-pass grid: 2500 Hz steps up to 20 kHz, then 5000 Hz steps up to 50 kHz, then the last row.
Crows highpassRows(float f)
{
    if (f <= 20000.0f) return linearRows(f, 7);
    if (f > 50000.0f) return {hqtables::hpRows - 1, hqtables::hpRows - 1, 0.0f};
    // Row 7 is 20 kHz and closes the first grid, so the wider steps continue from it. 27000 Hz
    // gives r = 5, rows 8 and 9 (25 and 30 kHz) and weight 0.4.
    const int r = std::clamp(static_cast<int>(f / 5000.0f), 4, 9);
    return {r + 3, r + 4, (f - 5000.0f * static_cast<float>(r)) / 5000.0f};
}

// Two neighbouring gain columns and the weight of the second; not limited above the last column.
struct Ccols
{
    int c;
    float v;
};

Ccols shelfCols(float mag)
{
    // Columns are 3.75 dB apart and mag must not be negative. 6 dB gives column 1 with weight 0.6.
    // The cap leaves room for column c + 1.
    const int c = std::min(static_cast<int>(4.0f * mag / 15.0f), hqtables::shelfCols - 2);
    return {c, (mag - 3.75f * static_cast<float>(c)) * 4.0f / 15.0f};
}

template <int C> float alongRows(const float (*t)[C], Crows r, int c)
{
    return t[r.r0][c] * (1.0f - r.u) + t[r.r1][c] * r.u;
}

template <int C> float bilinear(const float (*t)[C], Crows r, Ccols k)
{
    return alongRows(t, r, k.c) * (1.0f - k.v) + alongRows(t, r, k.c + 1) * k.v;
}

float withSign(float magnitude, float dB)
{
    return dB < 0.0f ? -magnitude : magnitude;
}

// The tables of one shelf design at the current rate; q is null for first-order shelves.
template <int C> struct Cshelf
{
    const float (*f)[C];
    const float (*g)[C];
    const float (*q)[C];
};

// The arguments for a plain shelf design. Q stays 0 for first-order shelves, which take none.
struct Ccorrected
{
    float f;
    float dB;
    float Q;
};

template <int C> Ccorrected lookup(const Cshelf<C>& t, Crows r, Ccols k, float dB)
{
    // The gain table holds magnitudes, so a boost and a cut share one entry and the sign of the
    // request is put back here.
    Ccorrected out{bilinear(t.f, r, k), withSign(bilinear(t.g, r, k), dB), 0.0f};
    // The table stores 1 / Q and is interpolated in that form.
    if (t.q != nullptr) out.Q = 1.0f / bilinear(t.q, r, k);
    return out;
}
} // namespace

// Orfanidis' peaking design with the prototype's gain prescribed at Nyquist; the band edges lie at
// half the gain in dB. Worked in double precision: the gain differences nearly cancel at small gains.
void Cbiquad::hqpeq(float f, float dBin, float Qin, unsigned layout)
{
    if (dBin <= dspmath::silenceDb)
    {
        zero();
        return;
    }
    const double w0 = angular(f);
    const double T = std::tan(static_cast<double>(f) * static_cast<double>(dspmath::pifs()));
    const double A = std::exp(static_cast<double>(dBin) * 0.115129255);
    double Q = Qin;
    // The Q correction starts at 0.29 fs, where its factor is 1, so there is no jump; it grows
    // towards Nyquist.
    if (w0 > 1.82212374) Q *= std::exp(w0 * 0.336472237 - 0.61309405);
    // Both branches divide by the root of the gain's size, so +12 dB and -12 dB use the same Q,
    // about half of the one given.
    Q = dBin >= 0.0f ? Q / std::sqrt(A) : Q / std::sqrt(1.0 / A);

    const double m = (2.0 * Q * Q + 1.0) / (Q * Q);
    // Converts Q to a bandwidth in octaves. A Q of 1 at this point gives m = 3 and about 1.39
    // octaves.
    double BW = std::log10(std::sqrt(m * m / 4.0 - 1.0) + m / 2.0) * 3.32225914;

    // A 0 dB peak has no band edges: design a -0.001 dB one.
    double dB = dBin;
    double G = A;
    if (std::fabs(dB) < 0.001)
    {
        dB = -0.001;
        G = std::pow(10.0, -0.001 / 20.0);
    }
    const double G2 = G * G;
    // Half the gain in dB, squared into a power, which comes back to G itself: a +12 dB peak has a
    // peak power of about 15.8 and a band-edge power of about 3.98.
    double Gb = dB / 2.0 <= dspmath::silenceDb ? 0.0 : std::pow(std::exp(dB / 2.0 * 0.115129255), 2.0);

    // An upper band edge beyond pi/2 is pulled below Nyquist, and the band-edge power becomes the
    // prototype's there.
    const double wu = w0 * std::exp(0.34657359 * BW);
    if (wu >= 1.570796327)
    {
        // e runs from 0 at pi / 2 to 1 at 0.7 pi and fades the edge from wu to the midpoint
        // between w0 and pi. The result stays below pi as long as w0 does.
        const double e = (wu - 1.570796327) / 0.6283185308;
        const double wn = wu < 2.1991148578 ? (w0 + std::numbers::pi) * e / 2.0 + wu * (1.0 - e)
                                            : (w0 + std::numbers::pi) / 2.0;
        const double X =
            (std::exp(0.34657359 * BW) - std::exp(-0.34657359 * BW)) * w0 * std::sqrt((G - 1.0) / (G2 - G));
        const double d2 = (wn * wn - w0 * w0) * (wn * wn - w0 * w0);
        const double x2 = X * X * wn * wn;
        // The prototype's power at wn. Where wn meets w0, d2 is zero and this would be the full
        // peak power G2.
        Gb = (G2 * x2 + d2) / (x2 + d2);
        // The bandwidth that puts the upper edge at wn, with both edges at equal distance from w0
        // in octaves. Everything below reads G as the band-edge power, so it must change together
        // with Gb.
        BW = std::log(wn * wn / (w0 * w0)) * 1.442695040888;
        G = Gb;
    }

    // The bandwidth in radians, w0 / Q for the adjusted Q unless the edge was moved above.
    const double dw = w0 * (std::exp(0.693147181 * BW) - 1.0) / std::exp(0.34657359 * BW);
    // The floor keeps the divisions by F finite for very small gains.
    const double F = std::max(std::fabs(G2 - G), 1e-5);
    const double F00 = std::fabs(G - 1.0);
    const double P = w0 * w0 - 9.869604;
    const double t = F00 * 9.869604 * dw * dw / F;
    // The prototype's gain at Nyquist; 9.869604 is pi squared. A peak far below Nyquist makes P
    // large and G1 close to 1, and a peak near Nyquist brings G1 close to the peak gain.
    const double G1 = std::sqrt((G2 * t + P * P) / (t + P * P));

    const double G11 = std::fabs(G2 - G1 * G1);
    const double G00 = std::fabs(G2 - 1.0);
    const double F11 = std::fabs(G - G1 * G1);
    const double W2 = std::sqrt(G11 / G00) * T * T;
    const double DW = (std::sqrt(F00 / F11) * W2 + 1.0) * std::tan(dw / 2.0);
    const double C = F11 * DW * DW - 2.0 * W2 * (std::fabs(G - G1) - std::sqrt(F11 * F00));
    const double D = 2.0 * W2 * (std::fabs(G2 - G1) - std::sqrt(G11 * G00));
    const double Aa = std::sqrt((C + D) / F);
    const double Bb = std::sqrt((Gb * D + C * G2) / F);

    // N normalises the leading denominator term to 1. The numerator and denominator sums at DC are
    // both 4 W2 N, so the gain there is 1; at Nyquist they are 4 G1 N and 4 N, which gives G1.
    const double N = 1.0 / (1.0 + W2 + Aa);
    set(static_cast<float>((W2 + G1 + Bb) * N), static_cast<float>(-2.0 * (G1 - W2) * N),
        static_cast<float>((G1 - Bb + W2) * N), static_cast<float>(2.0 * (1.0 - W2) * N),
        static_cast<float>(-(1.0 + W2 - Aa) * N), layout);
}

void Cbiquad::hqbp(float f, float Q, unsigned layout)
{
    // A peak of 40 dB has gain 100 at f and 1 at DC; the factor 0.01 turns these into 1 and 0.01.
    // hqpeq divides Q by 10 at this gain.
    hqpeq(f, 40.0f, Q, layout);
    trim_f(0.01f, layout);
}

// DC gain exactly 1 and the first-order prototype's gain at Nyquist.
void Cbiquad::hqlp6(float f, unsigned layout)
{
    const double w0 = angular(f);
    // The prototype's gain at Nyquist, about 0.447 for a corner at a quarter of the sample rate. f
    // must be above 0.
    const double G1 = 2.0 / std::sqrt((2.0 * std::numbers::pi / w0) * (2.0 * std::numbers::pi / w0) + 4.0);
    // A third point is matched where the prototype's power falls to g, at w0 sqrt(h / g). That is
    // the corner itself for one half. With G1 above 0.5, g = G1 keeps the point below Nyquist,
    // where the power is G1 squared.
    double s = 1.4142135, g = 0.49999997, h = 0.5;
    if (G1 > 0.5)
    {
        s = 2.0 * std::sqrt(G1);
        g = G1;
        h = 1.0 - G1;
    }
    // Solves (m^2 + G1^2 t^2) / (m^2 + t^2) = g for m, with t the tangent of half the matched
    // frequency.
    const double m = std::tan(w0 * std::sqrt(h) / s) * std::sqrt((g - G1 * G1) * h) / h;
    set(static_cast<float>((G1 + m) / (1.0 + m)), static_cast<float>((m - G1) / (1.0 + m)), 0.0f,
        static_cast<float>((1.0 - m) / (1.0 + m)), 0.0f, layout);
}

// DC gain 1, the prototype's gain at Nyquist, and its magnitude at two further frequencies.
void Cbiquad::hqlp12(float f, float Qin, unsigned layout)
{
    const double w0 = angular(f);
    const double Q = Qin;
    const double r = 4.442882937566374 / w0;
    double G1 = 2.0 / std::sqrt((2.0 - r * r) * (2.0 - r * r) +
                                (2.0 * std::numbers::pi / (w0 * Q)) * (2.0 * std::numbers::pi / (w0 * Q)));
    // G1 = 1 would make the divisor g1 below zero.
    if (std::fabs(1.0 - G1) < 1e-6) G1 -= 1e-6;

    double x;
    if (Q > 0.707106781)
    {
        // With a resonance the first matching frequency derives from the peak: for Q = 1 the peak
        // gain is 1.155 at 0.707 w0. The lower bound keeps P^2 - 1 above zero as the peak flattens
        // out.
        const double P = std::max(2.0 * Q * Q / std::sqrt(4.0 * Q * Q - 1.0), 1.000001);
        const double t =
            std::clamp(std::fabs(std::tan(std::sqrt(1.0 - 1.0 / (2.0 * Q * Q)) * w0 / 2.0)), 1e-6, 1e6);
        x = t * std::pow((P * P - G1 * G1) / (P * P - 1.0), 0.25);
    }
    else
    {
        const double Q2 = Q * Q;
        // Without a resonance, a is the multiple of w0 at which the prototype's power equals G1,
        // between 1 at DC and G1 squared at Nyquist.
        const double a =
            std::sqrt((2.0 - 1.0 / Q2 + std::sqrt((1.0 - 4.0 * Q2) / (Q2 * Q2) + 4.0 / G1)) / 2.0);
        x = std::min(std::tan(w0 / 2.0 * a), std::pow(1.0 - G1 * G1, 0.25) * w0 / 2.0);
    }

    // The inverse of the prototype's power at w: 1 at DC and 1 / Q^2 at w0.
    const auto M = [&](double w)
    {
        const double a = 1.0 - (w / w0) * (w / w0);
        const double b = w / (w0 * Q);
        return a * a + b * b;
    };
    // x and x / sqrt(G1) are tangents of half the two matching frequencies; V and W are the
    // prototype's powers there, from which C and D set the pole and zero widths.
    const double V = 1.0 / M(2.0 * std::atan(x));
    const double W = 1.0 / M(2.0 * std::atan(x / std::sqrt(G1)));
    const double g1 = (G1 - 1.0) * (G1 - 1.0);
    const double C = std::sqrt((V - W) * G1 / ((W + G1) * g1));
    const double D = std::sqrt(G1 * G1 * (V - W) / ((V + G1) * W * g1));

    const double E = x * x;
    // At DC numerator and denominator both sum to 4 E / N, at Nyquist to 4 G1 / N and 4 / N. That
    // fixes the two end gains whatever C and D are.
    const double N = E + x / C + 1.0;
    const double sG = std::sqrt(G1);
    set(static_cast<float>((sG * x / D + E + G1) / N), static_cast<float>(2.0 * (E - G1) / N),
        static_cast<float>((E - sG * x / D + G1) / N), static_cast<float>(-2.0 * (E - 1.0) / N),
        static_cast<float>(-(E - x / C + 1.0) / N), layout);
}

void Cbiquad::hqhp6(float f, unsigned layout)
{
    // The first table row stands for 2500 Hz, so the lookup takes over exactly where its grid
    // begins.
    if (f <= 2500.0f)
    {
        hp6(f, layout);
        return;
    }
    const auto* t = tables44() ? hqtables::hptab44 : hqtables::hptab48;
    const Crows r = highpassRows(f);
    // Column 1 holds the corrected corner and column 0 a level correction in dB.
    hp6(alongRows(t, r, 1), layout);
    trim(alongRows(t, r, 0), layout);
}

void Cbiquad::hqhp12(float f, unsigned layout)
{
    if (f <= 2500.0f)
    {
        hp12(f, butterworthQ, layout);
        return;
    }
    const auto* t = tables44() ? hqtables::hp2tab44 : hqtables::hp2tab48;
    const Crows r = highpassRows(f);
    // Columns as in hqhp6, with 1 / Q added in column 2.
    hp12(alongRows(t, r, 1), 1.0f / alongRows(t, r, 2), layout);
    trim(alongRows(t, r, 0), layout);
}

// Rows are spaced geometrically (200 * 10^(i/4) Hz) and interpolated so.
void Cbiquad::hqls6(float f, float dB, unsigned layout)
{
    if (f <= 200.0f)
    {
        ls6(f, dB, layout);
        return;
    }
    using namespace hqtables::ls6;
    const bool t44 = tables44();
    const auto* tf = t44 ? lstab44f : lstab48f;
    const auto* tg = t44 ? lstab44g : lstab48g;
    // Position on the geometric grid, counted from log10(200). 1000 Hz gives p = 2.8, so rows 2
    // and 3 (about 632 and 1125 Hz) with weight 0.8.
    const float p = 4.0f * (std::log10(std::min(f, 20000.0f)) - 2.301029996f);
    const int i = std::clamp(static_cast<int>(p), 0, rows - 2);
    const float u = p - static_cast<float>(i);
    const auto geometric = [&](const float(*t)[hqtables::shelfCols], int c)
    { return t[i][c] * std::pow(t[i + 1][c] / t[i][c], u); };
    const float mag = std::fabs(dB);
    const Ccols k = shelfCols(mag);
    // Column 0 holds no gain, which the geometric step cannot pass through.
    const float g0 = k.c == 0 ? 0.0f : geometric(tg, k.c);
    const float gt = withSign(g0 * (1.0f - k.v) + geometric(tg, k.c + 1) * k.v, dB);
    const float ft = geometric(tf, k.c) * (1.0f - k.v) + geometric(tf, k.c + 1) * k.v;
    ls6(ft, gt, layout);
    // ls6 has a DC gain of gt, so the trim by the difference makes it exactly dB. The top end
    // shifts by the same amount: a request of 6 with gt at 5.5 leaves it at +0.5 dB.
    trim(dB - gt, layout);
}

void Cbiquad::hqls12(float f, float dB, unsigned layout)
{
    if (f <= 2500.0f)
    {
        ls12(f, dB, butterworthQ, layout);
        return;
    }
    using namespace hqtables::ls12;
    const bool t44 = tables44();
    const Cshelf<hqtables::shelfCols> t{t44 ? lstab44f : lstab48f, t44 ? lstab44g : lstab48g,
                                        t44 ? lstab44q : lstab48q};
    const Ccorrected c = lookup(t, linearRows(f, rows - 1), shelfCols(std::fabs(dB)), dB);
    ls12(c.f, c.dB, c.Q, layout);
    // Brings the DC gain to the requested dB, as in hqls6.
    trim(dB - c.dB, layout);
}

void Cbiquad::hqhs6(float f, float dB, unsigned layout)
{
    if (f <= 2500.0f)
    {
        hs6(f, dB, layout);
        return;
    }
    using namespace hqtables::hs6;
    const bool t44 = tables44();
    const Cshelf<hqtables::shelfCols> t{t44 ? hstab44f : hstab48f, t44 ? hstab44g : hstab48g, nullptr};
    const Ccorrected c = lookup(t, linearRows(std::min(f, 20000.0f), rows - 1), shelfCols(std::fabs(dB)), dB);
    // No trim is needed: a high shelf has gain 1 at DC whatever the corrected corner and gain.
    hs6(c.f, c.dB, layout);
}

void Cbiquad::hqhs12(float f, float dB, unsigned layout)
{
    if (f <= 2500.0f)
    {
        hs12(f, dB, butterworthQ, layout);
        return;
    }
    using namespace hqtables::hs12;
    const bool t44 = tables44();
    const Cshelf<hqtables::shelfCols> t{t44 ? hstab44f : hstab48f, t44 ? hstab44g : hstab48g,
                                        t44 ? hstab44q : hstab48q};
    const Ccorrected c = lookup(t, linearRows(f, rows - 1), shelfCols(std::fabs(dB)), dB);
    hs12(c.f, c.dB, c.Q, layout);
}

void Cbiquad::hqhs12q25(float f, float dBin, unsigned layout)
{
    // Limiting comes first, so the plain design below 2500 Hz obeys the same 12 dB range as the
    // tables.
    const float dB = std::clamp(dBin, -12.0f, 12.0f);
    if (f <= 2500.0f)
    {
        hs12(f, dB, 0.4f, layout);
        return;
    }
    using namespace hqtables::hs12q25;
    const bool t44 = tables44();
    const Cshelf<cols> t{t44 ? hstab44f : hstab48f, t44 ? hstab44g : hstab48g, t44 ? hstab44q : hstab48q};
    const float mag = std::fabs(dB);
    // These tables have their own 3 dB column step, so shelfCols does not fit. 7.5 dB gives column
    // 2 with weight 0.5.
    const int c = std::min(static_cast<int>(mag / 3.0f), cols - 2);
    const Ccorrected out = lookup(t, linearRows(std::min(f, 15000.0f), rows - 1),
                                  {c, (mag - 3.0f * static_cast<float>(c)) / 3.0f}, dB);
    hs12(out.f, out.dB, out.Q, layout);
}
