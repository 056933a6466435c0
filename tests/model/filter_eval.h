#pragma once

// Evaluates filter sections straight from their coefficients, apart from the model's own response
// functions, and maps analogue prototypes onto the digital frequency axis.

#include "model/dynamics_eq/dspmath_biquad.h"
#include "model/recording_driver.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <complex>
#include <vector>

namespace filtertest
{

using cd = std::complex<double>;
constexpr double pi = 3.141592653589793;

// H(z) of one section at f: (b0 + b1 z^-1 + b2 z^-2) / (1 - a1 z^-1 - a2 z^-2), stored a1 and a2.
inline cd digital(const Cbiquad& s, unsigned layout, double f, double fs)
{
    const cd z1 = std::polar(1.0, -2.0 * pi * f / fs);
    const cd num = double(s.get(Cbiquad::B0, layout)) + double(s.get(Cbiquad::B1, layout)) * z1 +
                   double(s.get(Cbiquad::B2, layout)) * z1 * z1;
    const cd den =
        1.0 - double(s.get(Cbiquad::A1, layout)) * z1 - double(s.get(Cbiquad::A2, layout)) * z1 * z1;
    return num / den;
}

inline cd cascade(const Cbiquad* s, int n, unsigned layout, double f, double fs)
{
    cd h = 1.0;
    for (int k = 0; k < n; ++k) h *= digital(s[k], layout, f, fs);
    return h;
}

// The normalised analogue frequency p = s / corner that the prewarped bilinear transform maps the
// digital frequency f onto.
inline cd prewarped(double f, double corner, double fs)
{
    return {0.0, std::tan(pi * f / fs) / std::tan(pi * corner / fs)};
}

// The same without prewarping, for a prototype given in rad/s: s = 2 fs tan(pi f / fs).
inline cd bilinearS(double f, double fs)
{
    return {0.0, 2.0 * fs * std::tan(pi * f / fs)};
}

inline double db(cd h)
{
    return 20.0 * std::log10(std::abs(h));
}

inline std::array<float, 5> raw(const Cbiquad& s)
{
    return {s.c[0], s.c[1], s.c[2], s.c[3], s.c[4]};
}

// A recording driver at a chosen sample rate, so that designs read the rate of the case.
class AtRate : public testing::Test
{
protected:
    void rate(float fs) { drv->set_system_clock(fs, AESYNC_INT); }
    double fs() const { return AEDRV->fs.load(); }
    double dbAt(const Cbiquad& s, double f) const { return db(digital(s, BQ_LAYOUT, f, fs())); }
    vexotest::ScopedRecordingDriver drv;
};

// Frequencies from 20 Hz to just below Nyquist, spaced evenly on a log scale.
inline std::vector<double> sweep(double fs, int n = 60)
{
    std::vector<double> f;
    const double top = 0.999 * fs / 2.0;
    for (int i = 0; i < n; ++i) f.push_back(20.0 * std::pow(top / 20.0, i / double(n - 1)));
    return f;
}

} // namespace filtertest
