/*
 * Checks the biquad design, response and transform functions by comparing their coefficients and
 * curves with results worked out here. Most filter tests design a section, evaluate its transfer
 * function in double precision straight from the stored coefficients, and hold that against a
 * prototype, an inverse or the model's own response function. Designs read their sample rate from
 * the driver, so tests on the AtRate fixture call rate() before designing. The remaining tests
 * compare coefficients, map values, polynomial roots or complex numbers with constants worked out
 * by hand.
 */
#include "model/dynamics_eq/dspmath.h"
#include "model/filter_eval.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <complex>
#include <functional>
#include <string>
#include <vector>

namespace
{
using filtertest::cd;
using filtertest::db;
using filtertest::digital;
using filtertest::pi;

using filtertest::AtRate;
using filtertest::raw;

// ---------------------------------------------------------------------------------------------
// Layouts and the numerator-only operations

TEST(BiquadLayout, EachLayoutPlacesTheCoefficients)
{
    // bypass is in raw array order, so it shows where b0 lives: index 1 in the main layout, index
    // 3 in the alternate one.
    struct Case
    {
        unsigned layout;
        std::array<float, 5> bypass;
    };
    const Case cases[] = {
        {BQ_LAYOUT, {0, 1, 0, 0, 0}},
        {BQ_LAYOUT_ALT, {0, 0, 0, 1, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.layout);
        // Start from 9s so that a coefficient byp() failed to write would show up in the
        // comparison.
        Cbiquad s{{9, 9, 9, 9, 9}};
        s.byp(c.layout);
        EXPECT_EQ(raw(s), c.bypass);
        // The same design lands on the same coefficients in either layout.
        Cbiquad a{}, b{};
        a.lp12(1000.0f, 0.9f, BQ_LAYOUT);
        b.lp12(1000.0f, 0.9f, c.layout);
        for (auto k : {Cbiquad::B0, Cbiquad::B1, Cbiquad::B2, Cbiquad::A1, Cbiquad::A2})
            EXPECT_EQ(a.get(k, BQ_LAYOUT), b.get(k, c.layout)) << k;
    }
    // The numerator word trims a main-layout section and leaves its feedback alone.
    Cbiquad s{};
    s.lp12(1000.0f, 0.9f, BQ_LAYOUT);
    // Keep the untrimmed words as the reference. A trim of -6 dB multiplies by 10^(-6/20) =
    // 0.5011872, which must reach b2 and b0 at indices 0 and 1 but not a2 and a1 at 3 and 4, or
    // the poles would move.
    const std::array<float, 5> before = raw(s);
    s.trim(-6.0f, BQ_LAYOUT_NUM);
    EXPECT_FLOAT_EQ(s.c[1], before[1] * 0.5011872f);
    EXPECT_FLOAT_EQ(s.c[0], before[0] * 0.5011872f);
    EXPECT_EQ(s.c[3], before[3]);
    EXPECT_EQ(s.c[4], before[4]);
}

TEST(BiquadGains, GainTrimAndComplements)
{
    struct Case
    {
        const char* name;
        std::function<void(Cbiquad&)> make;
        std::array<float, 5> expect; // BQ_LAYOUT order: b2 b0 b1 a2 a1
    };
    // A plain dB conversion of -98 gives about 1.26e-5, yet the rows for -98 expect exact zeros,
    // so that value has to be treated as off and not as a very small gain.
    const Case cases[] = {
        {"gain 0 passes", [](Cbiquad& s) { s.gain(0.0f, BQ_LAYOUT); }, {0, 1, 0, 0, 0}},
        {"gain -98 is silent", [](Cbiquad& s) { s.gain(-98.0f, BQ_LAYOUT); }, {0, 0, 0, 0, 0}},
        {"gain +6", [](Cbiquad& s) { s.gain(6.0f, BQ_LAYOUT); }, {0, 1.9952623f, 0, 0, 0}},
        {"trim -98 silences the numerator",
         [](Cbiquad& s)
         {
             // The arguments run b0, b1, b2, a1, a2, while the expected array runs b2, b0, b1, a2,
             // a1. That is why 0.3 and -0.2 appear swapped at the end of the row.
             s.set(0.5f, 0.25f, 0.125f, 0.3f, -0.2f, BQ_LAYOUT);
             s.trim(-98.0f, BQ_LAYOUT);
         },
         {0, 0, 0, -0.2f, 0.3f}},
        {"trim_f scales the numerator",
         [](Cbiquad& s)
         {
             s.set(0.5f, 0.25f, 0.125f, 0.3f, -0.2f, BQ_LAYOUT);
             s.trim_f(2.0f, BQ_LAYOUT);
         },
         {0.25f, 1.0f, 0.5f, -0.2f, 0.3f}},
        {"1 - pass-through passes nothing",
         [](Cbiquad& s)
         {
             s.byp(BQ_LAYOUT);
             s.xnsubbq(BQ_LAYOUT);
         },
         {0, 0, 0, 0, 0}},
        {"1 + pass-through doubles",
         [](Cbiquad& s)
         {
             s.byp(BQ_LAYOUT);
             s.xnaddbq(BQ_LAYOUT);
         },
         {0, 2, 0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Nonzero filler in all five words makes any word the operation leaves unwritten fail the
        // comparison.
        Cbiquad s{{7, 7, 7, 7, 7}};
        c.make(s);
        for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(s.c[i], c.expect[i]) << i;
    }
}

// The complements 1 - H and 1 + H are checked as complex sums, so an error in phase fails as well
// as one in magnitude.
TEST_F(AtRate, ComplementsAddUpToOne)
{
    for (float fs : {44100.0f, 48000.0f})
    {
        rate(fs);
        Cbiquad h{}, sub{}, add{};
        h.peq(1200.0f, 9.0f, 1.4f, BQ_LAYOUT);
        // xnsubbq() and xnaddbq() rewrite the section in place, so they work on copies and h stays
        // available as the reference.
        sub = h;
        sub.xnsubbq(BQ_LAYOUT);
        add = h;
        add.xnaddbq(BQ_LAYOUT);
        for (double f : filtertest::sweep(fs, 25))
        {
            EXPECT_NEAR(std::abs(digital(h, BQ_LAYOUT, f, fs) + digital(sub, BQ_LAYOUT, f, fs) - 1.0), 0.0,
                        1e-5)
                << f;
            EXPECT_NEAR(std::abs(digital(add, BQ_LAYOUT, f, fs) - digital(h, BQ_LAYOUT, f, fs) - 1.0), 0.0,
                        1e-5)
                << f;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Plain designs against their analogue prototypes under the prewarped bilinear map

// Prototypes in p = s / corner, written out here from the textbook forms; A is the linear gain of
// the boost, and a cut is the inverse of the boost by the same amount.
cd boostOrCut(cd boost, double dB)
{
    // At 0 dB the gain A is 1 and the boost form is already unity, so it does not matter which
    // branch takes that case.
    return dB >= 0.0 ? boost : 1.0 / boost;
}

// One design paired with the curve it should follow. The prototype takes the normalised p, not a
// frequency, so the same entry serves whatever corner the test picks.
struct Plain
{
    std::string name;
    std::function<void(Cbiquad&, float f)> design;
    std::function<cd(cd p)> prototype;
};

// Builds 47 entries: two first-order filters, three types at three Qs, seven types at five gains,
// and one all-pass. The lambdas capture by value because they are called after the loop variables
// are gone.
std::vector<Plain> plainDesigns()
{
    std::vector<Plain> v;
    v.push_back(
        {"lp6", [](Cbiquad& s, float f) { s.lp6(f, BQ_LAYOUT); }, [](cd p) { return 1.0 / (p + 1.0); }});
    v.push_back(
        {"hp6", [](Cbiquad& s, float f) { s.hp6(f, BQ_LAYOUT); }, [](cd p) { return p / (p + 1.0); }});
    for (double Q : {0.5, 0.70710677, 3.0})
    {
        const std::string q = " Q " + std::to_string(Q);
        v.push_back({"lp12" + q, [Q](Cbiquad& s, float f) { s.lp12(f, float(Q), BQ_LAYOUT); },
                     [Q](cd p) { return 1.0 / (p * p + p / Q + 1.0); }});
        v.push_back({"hp12" + q, [Q](Cbiquad& s, float f) { s.hp12(f, float(Q), BQ_LAYOUT); },
                     [Q](cd p) { return p * p / (p * p + p / Q + 1.0); }});
        // At p = j the p * p and 1 terms cancel, leaving (p / Q) / (p / Q) = 1, so the band-pass
        // peaks at unity whatever its Q.
        v.push_back({"bp" + q, [Q](Cbiquad& s, float f) { s.bp(f, float(Q), BQ_LAYOUT); },
                     [Q](cd p) { return (p / Q) / (p * p + p / Q + 1.0); }});
    }
    for (double dB : {-15.0, -3.0, 0.0, 4.5, 18.0})
    {
        // A uses the absolute gain because the cut is formed by inverting the boost: -15 dB gives
        // A = 5.62 here and boostOrCut() turns it into 1 / 5.62.
        const double A = std::pow(10.0, std::fabs(dB) / 20.0);
        // The square root keeps the shelf's Q intact. p^2 + sA / Q p + A is a second-order term
        // with its corner at sA and the quality Q.
        const double sA = std::sqrt(A);
        const std::string g = " " + std::to_string(dB) + " dB";
        const double Q = 1.3;
        // At p = j only the middle terms remain, and their ratio is A, so the full gain is reached
        // exactly at the centre.
        v.push_back({"peq" + g, [dB, Q](Cbiquad& s, float f) { s.peq(f, float(dB), float(Q), BQ_LAYOUT); },
                     [dB, A, Q](cd p)
                     { return boostOrCut((p * p + A / Q * p + 1.0) / (p * p + p / Q + 1.0), dB); }});
        // At p = 0 the ratio is A and for large p it tends to 1. The high shelf below mirrors
        // this, with A on the p term.
        v.push_back({"ls6" + g, [dB](Cbiquad& s, float f) { s.ls6(f, float(dB), BQ_LAYOUT); },
                     [dB, A](cd p) { return boostOrCut((p + A) / (p + 1.0), dB); }});
        v.push_back({"hs6" + g, [dB](Cbiquad& s, float f) { s.hs6(f, float(dB), BQ_LAYOUT); },
                     [dB, A](cd p) { return boostOrCut((A * p + 1.0) / (p + 1.0), dB); }});
        v.push_back({"ls12" + g, [dB, Q](Cbiquad& s, float f) { s.ls12(f, float(dB), float(Q), BQ_LAYOUT); },
                     [dB, A, sA, Q](cd p)
                     { return boostOrCut((p * p + sA / Q * p + A) / (p * p + p / Q + 1.0), dB); }});
        v.push_back({"hs12" + g, [dB, Q](Cbiquad& s, float f) { s.hs12(f, float(dB), float(Q), BQ_LAYOUT); },
                     [dB, A, sA, Q](cd p)
                     { return boostOrCut((A * p * p + sA / Q * p + 1.0) / (p * p + p / Q + 1.0), dB); }});
        // Separate Q for the poles (q1) and the zeros (q2), on either side of the gain.
        const double q1 = 0.6, q2 = 2.2;
        // boostOrCut() cannot be used for the split-Q shelves. In a cut q1 still belongs to the
        // poles and q2 to the zeros, whereas inverting the boost would exchange them, so both
        // signs of gain are written out.
        v.push_back({"ls12q2" + g,
                     [dB, q1, q2](Cbiquad& s, float f)
                     { s.ls12q2(f, float(dB), float(q1), float(q2), BQ_LAYOUT); },
                     [dB, A, sA, q1, q2](cd p)
                     {
                         return dB >= 0.0 ? (p * p + sA / q2 * p + A) / (p * p + p / q1 + 1.0)
                                          : (p * p + p / q2 + 1.0) / (p * p + sA / q1 * p + A);
                     }});
        v.push_back({"hs12q2" + g,
                     [dB, q1, q2](Cbiquad& s, float f)
                     { s.hs12q2(f, float(dB), float(q1), float(q2), BQ_LAYOUT); },
                     [dB, A, sA, q1, q2](cd p)
                     {
                         return dB >= 0.0 ? (A * p * p + sA / q2 * p + 1.0) / (p * p + p / q1 + 1.0)
                                          : (p * p + p / q2 + 1.0) / (A * p * p + sA / q1 * p + 1.0);
                     }});
    }
    // At p = j this is (1 - j) / (1 + j) = -j: magnitude 1 and a phase of -90 degrees at the
    // corner.
    v.push_back({"ap1o", [](Cbiquad& s, float f) { s.ap1o(f, BQ_LAYOUT); },
                 [](cd p) { return (1.0 - p) / (1.0 + p); }});
    return v;
}

// Magnitude and phase, from 20 Hz to just below Nyquist, for corners across the band. Corners low in
// the band put the poles near z = 1, where single-precision coefficients cost accuracy.
TEST_F(AtRate, PlainDesignsFollowTheirPrototypes)
{
    struct Corner
    {
        float f;
        double tolerance;
    };
    const Corner corners[] = {{35.0f, 3e-2}, {1000.0f, 2e-4}, {9000.0f, 2e-4}, {19000.0f, 2e-4}};
    for (float fs : {44100.0f, 48000.0f})
    {
        // The rate must be set before any design runs, because the coefficients depend on it and
        // the evaluation below uses the same fs.
        rate(fs);
        for (const Plain& d : plainDesigns())
            for (const Corner& corner : corners)
            {
                SCOPED_TRACE(d.name + " at " + std::to_string(corner.f) + " fs " + std::to_string(fs));
                Cbiquad s{};
                d.design(s, corner.f);
                for (double f : filtertest::sweep(fs))
                {
                    // Prewarping makes p exactly j when f equals the corner, so the prototype and
                    // the digital section meet there at either sample rate.
                    const cd want = d.prototype(filtertest::prewarped(f, corner.f, fs));
                    // The comparison is complex, so phase counts too. The allowance grows with the
                    // prototype only above unity: at a gain of 7.94 (18 dB) a tolerance of 2e-4
                    // permits about 1.6e-3, and below unity it stays at 2e-4.
                    const cd got = digital(s, BQ_LAYOUT, f, fs);
                    // Relative to the larger of the two: deep stop bands are compared in proportion.
                    EXPECT_LE(std::abs(got - want), corner.tolerance * std::max(std::abs(want), 1.0) + 1e-6)
                        << f << " Hz";
                }
            }
    }
}

// The section for +g and the one for -g in series must have unit magnitude across the band, which
// holds only if the poles of one fall on the zeros of the other.
TEST_F(AtRate, CutsAreTheExactInversesOfBoosts)
{
    for (float fs : {44100.0f, 48000.0f})
    {
        rate(fs);
        const std::function<void(Cbiquad&, float)> designs[] = {
            [](Cbiquad& s, float g) { s.peq(2000.0f, g, 2.0f, BQ_LAYOUT); },
            [](Cbiquad& s, float g) { s.ls12(300.0f, g, 0.8f, BQ_LAYOUT); },
            [](Cbiquad& s, float g) { s.hs12(6000.0f, g, 0.8f, BQ_LAYOUT); },
            [](Cbiquad& s, float g) { s.ls6(300.0f, g, BQ_LAYOUT); },
            [](Cbiquad& s, float g) { s.hs6(6000.0f, g, BQ_LAYOUT); },
        };
        // Counts pairs of design and gain, not designs, with four gains to a design. Label 5 is
        // therefore the second design, ls12, at its second gain of 6 dB.
        int i = 0;
        for (const auto& design : designs)
            for (float g : {0.5f, 6.0f, 15.0f, 24.0f})
            {
                SCOPED_TRACE(std::to_string(i) + " at " + std::to_string(g));
                Cbiquad up{}, down{};
                design(up, g);
                design(down, -g);
                for (double f : filtertest::sweep(fs, 30))
                    EXPECT_NEAR(std::abs(digital(up, BQ_LAYOUT, f, fs) * digital(down, BQ_LAYOUT, f, fs)),
                                1.0, 1e-4)
                        << f;
                ++i;
            }
    }
}

// The checks relate coefficients of one section to each other, so they hold at whatever rate the
// design reads and none is chosen here.
TEST(PlainDesigns, ZeroGainPasses)
{
    const std::function<void(Cbiquad&)> designs[] = {
        [](Cbiquad& s) { s.peq(1000.0f, 0.0f, 0.7f, BQ_LAYOUT); },
        [](Cbiquad& s) { s.ls12(1000.0f, 0.0f, 0.7f, BQ_LAYOUT); },
        [](Cbiquad& s) { s.hs12(1000.0f, 0.0f, 0.7f, BQ_LAYOUT); },
    };
    for (const auto& design : designs)
    {
        Cbiquad s{};
        design(s);
        EXPECT_FLOAT_EQ(s.get(Cbiquad::B0, BQ_LAYOUT), 1.0f);
        // Feedback is stored with its sign flipped, the denominator being 1 - a1 z^-1 - a2 z^-2.
        // With b0 = 1, b1 = -a1 and b2 = -a2 the numerator equals the denominator and H(z) is 1,
        // although the raw words need not be those of byp().
        EXPECT_FLOAT_EQ(s.get(Cbiquad::B1, BQ_LAYOUT), -s.get(Cbiquad::A1, BQ_LAYOUT));
        EXPECT_FLOAT_EQ(s.get(Cbiquad::B2, BQ_LAYOUT), -s.get(Cbiquad::A2, BQ_LAYOUT));
    }
}

TEST_F(AtRate, SilenceAndLimits)
{
    rate(48000.0f);
    // First-order shelves at -98 dB pass nothing; a peak that deep is silent instead of unbounded.
    Cbiquad s{};
    s.ls6(500.0f, -98.0f, BQ_LAYOUT);
    EXPECT_EQ(s.get(Cbiquad::B0, BQ_LAYOUT), 0.0f);
    EXPECT_EQ(s.get(Cbiquad::B1, BQ_LAYOUT), 0.0f);
    s.hs6(500.0f, -120.0f, BQ_LAYOUT);
    EXPECT_EQ(s.get(Cbiquad::B0, BQ_LAYOUT), 0.0f);
    EXPECT_EQ(s.get(Cbiquad::B1, BQ_LAYOUT), 0.0f);
    s.peq(500.0f, -98.0f, 1.0f, BQ_LAYOUT);
    // All five words must be zero here, feedback included, while the shelf checks above look only
    // at the numerator.
    for (float v : s.c) EXPECT_EQ(v, 0.0f);
    // A silent section has no finite level in dB, so the response function reports its floor of
    // -48.
    EXPECT_EQ(bq_ser_response(500.0f, &s, 1, BQ_LAYOUT), -48.0f);

    // An all-pass centre too high for its Q is designed at 0.49 Q fs.
    Cbiquad high{}, limit{};
    // The limit for Q = 1 is 0.49 * 48000 = 23520 Hz, below the 30000 Hz asked for.
    high.ap2o(30000.0f, 1.0f, BQ_LAYOUT);
    limit.ap2o(0.49f * 48000.0f, 1.0f, BQ_LAYOUT);
    EXPECT_EQ(raw(high), raw(limit));
    // With Q = 0.2 the limit drops to 0.49 * 0.2 * 48000 = 4704 Hz, so even 5000 Hz is held back.
    high.ap2o(5000.0f, 0.2f, BQ_LAYOUT);
    limit.ap2o(0.49f * 0.2f * 48000.0f, 0.2f, BQ_LAYOUT);
    EXPECT_EQ(raw(high), raw(limit));
}

TEST_F(AtRate, AllPasses)
{
    rate(48000.0f);
    const double fs = 48000.0;
    // phi is the lag wanted at f. A first-order all-pass lags by 2 atan(f / corner), which gives
    // corner = f tan((180 - phi) / 2): 45 degrees at 1000 Hz needs about 2414 Hz. The rows at
    // 179.95 and 0.05 degrees would give 0.44 Hz and about 115 kHz, and expect the limits of 10 Hz
    // and 20 kHz instead. A negative phi also lands on the upper limit.
    struct Case
    {
        float f;
        float phi;
        double corner; // where the phase is -90 degrees; 0 for pass-through
    };
    const Case cases[] = {
        {1000.0f, 0.0f, 0.0},
        {1000.0f, 90.0f, 1000.0},
        {1000.0f, 45.0f, 1000.0 * std::tan(135.0 * pi / 360.0)},
        {1000.0f, 179.95f, 10.0},
        {50.0f, 0.05f, 20000.0},
        {100.0f, -10.0f, 20000.0},
        {3000.0f, 135.0f, 3000.0 * std::tan(45.0 * pi / 360.0)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.f) + " " + std::to_string(c.phi));
        Cbiquad s{};
        s.ap1ophi(c.f, c.phi, BQ_LAYOUT);
        if (c.corner == 0.0)
        {
            EXPECT_EQ(raw(s), (std::array<float, 5>{0, 1, 0, 0, 0}));
            continue;
        }
        EXPECT_NEAR(std::arg(digital(s, BQ_LAYOUT, c.corner, fs)), -pi / 2.0, 2e-4);
        // For the 20 kHz corners this frequency lies beyond Nyquist. It is still a point on the
        // unit circle, and an all-pass has magnitude 1 at all of those.
        EXPECT_NEAR(std::abs(digital(s, BQ_LAYOUT, c.corner * 3.7, fs)), 1.0, 1e-5);
    }
    // The second-order all-pass turns by 180 degrees at its centre.
    Cbiquad s{};
    s.ap2o(2000.0f, 0.7f, BQ_LAYOUT);
    // At half a turn arg() may return either +pi or -pi depending on rounding, hence the absolute
    // value.
    EXPECT_NEAR(std::fabs(std::arg(digital(s, BQ_LAYOUT, 2000.0, fs))), pi, 1e-3);
    EXPECT_NEAR(std::abs(digital(s, BQ_LAYOUT, 500.0, fs)), 1.0, 1e-5);
}

TEST_F(AtRate, StateVariableAndToneCurves)
{
    rate(48000.0f);
    const double fs = 48000.0;
    Cbiquad s{};
    s.sv12(1000.0f, 2.0f, BQ_LAYOUT);
    EXPECT_NEAR(std::abs(digital(s, BQ_LAYOUT, 0.0, fs)), 0.0, 1e-6);
    EXPECT_GT(db(digital(s, BQ_LAYOUT, 1000.0, fs)), db(digital(s, BQ_LAYOUT, 200.0, fs)) + 10.0);

    // The expected gains at DC fit 1 + 0.025 * low: 1 for 0, 3.5 for 100 and 2 for 40. The last
    // row also sets high to 100 to show that it has no effect at DC.
    struct Case
    {
        float low;
        float high;
        double dcDb;
    };
    for (const Case& c :
         {Case{0, 0, 0.0}, Case{100, 0, 20.0 * std::log10(3.5)}, Case{40, 100, 20.0 * std::log10(2.0)}})
    {
        s.sonic(c.low, c.high, BQ_LAYOUT);
        EXPECT_NEAR(db(digital(s, BQ_LAYOUT, 0.0, fs)), c.dcDb, 1e-3) << c.low << " " << c.high;
    }
    // The high amount lifts the top of the band only.
    Cbiquad flat{}, bright{};
    flat.sonic(0, 0, BQ_LAYOUT);
    bright.sonic(0, 100, BQ_LAYOUT);
    // Taking the difference from sonic(0, 0) removes whatever curve the section has with both
    // amounts at zero, leaving only what the high amount adds.
    EXPECT_GT(db(digital(bright, BQ_LAYOUT, 16000.0, fs)) - db(digital(flat, BQ_LAYOUT, 16000.0, fs)), 3.0);
    EXPECT_NEAR(db(digital(bright, BQ_LAYOUT, 20.0, fs)) - db(digital(flat, BQ_LAYOUT, 20.0, fs)), 0.0, 0.1);
}

// ---------------------------------------------------------------------------------------------
// Responses and maps

TEST(LinearMaps, PointsAndClamps)
{
    // The rows cover interior points, a reversed input range and inputs outside the range, which
    // must stop at the end values. linmap5 splits its range into four equal segments: 7 in 0 to 8
    // is halfway from 6 to 8, hence halfway from 8 to 16, which is 12.
    struct Case
    {
        float got;
        float want;
    };
    const Case cases[] = {
        {linmap(5, 0, 10, 100, 200), 150},      {linmap(-3, 0, 10, 100, 200), 100},
        {linmap(13, 0, 10, 100, 200), 200},     {linmap(5, 10, 0, 100, 200), 150},
        {linmap3(5, 0, 10, 1, 7, 9), 7},        {linmap3(2.5f, 0, 10, 1, 7, 9), 4},
        {linmap3(7.5f, 0, 10, 1, 7, 9), 8},     {linmap3(-1, 0, 10, 1, 7, 9), 1},
        {linmap3(11, 0, 10, 1, 7, 9), 9},       {linmap5(2, 0, 8, 1, 2, 4, 8, 16), 2},
        {linmap5(4, 0, 8, 1, 2, 4, 8, 16), 4},  {linmap5(6, 0, 8, 1, 2, 4, 8, 16), 8},
        {linmap5(7, 0, 8, 1, 2, 4, 8, 16), 12}, {linmap5(8, 0, 8, 1, 2, 4, 8, 16), 16},
        {linmap5(-8, 0, 8, 1, 2, 4, 8, 16), 1}, {linmap5(80, 0, 8, 1, 2, 4, 8, 16), 16},
    };
    int i = 0;
    for (const Case& c : cases) EXPECT_FLOAT_EQ(c.got, c.want) << "case " << i++;
}

TEST_F(AtRate, ResponsesOfRuns)
{
    rate(48000.0f);
    Cbiquad pass[2], zero[1], loud[1], quiet[1];
    pass[0].byp(BQ_LAYOUT);
    pass[1].byp(BQ_LAYOUT);
    zero[0].zero();
    loud[0].gain(60.0f, BQ_LAYOUT);
    quiet[0].gain(-60.0f, BQ_LAYOUT);
    // An empty series is a product of nothing, so 0 dB; an empty parallel run is a sum of nothing,
    // so silence at the floor. Two pass-throughs in parallel add to 2, or 6.0206 dB. The 60 dB
    // sections show that results are held within -48 to 48.
    struct Case
    {
        const char* name;
        float got;
        float want;
    };
    const Case cases[] = {
        {"series of none", bq_ser_response(1000.0f, pass, 0, BQ_LAYOUT), 0.0f},
        {"parallel of none", bq_par_response(1000.0f, pass, 0, BQ_LAYOUT), -48.0f},
        {"series pass-through", bq_ser_response(123.0f, pass, 2, BQ_LAYOUT), 0.0f},
        {"parallel pass-through", bq_par_response(123.0f, pass, 2, BQ_LAYOUT), 6.0206f},
        {"series silent", bq_ser_response(1000.0f, zero, 1, BQ_LAYOUT), -48.0f},
        {"parallel silent", bq_par_response(1000.0f, zero, 1, BQ_LAYOUT), -48.0f},
        {"series above the top", bq_ser_response(1000.0f, loud, 1, BQ_LAYOUT), 48.0f},
        {"parallel above the top", bq_par_response(1000.0f, loud, 1, BQ_LAYOUT), 48.0f},
        {"series below the floor", bq_ser_response(1000.0f, quiet, 1, BQ_LAYOUT), -48.0f},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.got, c.want, 1e-4) << c.name;

    Cbiquad bad[1];
    // A NaN coefficient has to come out as NaN. Clamping the result must not turn it into one of
    // the limits, which would look like a valid level.
    bad[0].set(std::nanf(""), 0, 0, 0, 0, BQ_LAYOUT);
    EXPECT_TRUE(std::isnan(bq_ser_response(1000.0f, bad, 1, BQ_LAYOUT)));
}

// The response functions against the sections' own transfer functions, in both layouts. The angle
// terms are single precision, which costs a little accuracy where poles sit close to z = 1.
TEST_F(AtRate, ResponsesMatchTheSections)
{
    for (float fs : {44100.0f, 48000.0f})
    {
        rate(fs);
        for (unsigned layout : {BQ_LAYOUT, BQ_LAYOUT_ALT})
        {
            Cbiquad eq[3];
            eq[0].peq(300.0f, 9.0f, 0.7f, layout);
            eq[1].hs12(5000.0f, -6.0f, 0.9f, layout);
            eq[2].hp12(80.0f, 0.8f, layout);
            // A section and its complement in parallel give back the input.
            Cbiquad split[2];
            split[0].lp12(2000.0f, 0.7f, layout);
            split[1] = split[0];
            // Both halves share one denominator, so their complex sum is 1 and the parallel
            // response has to read 0 dB even where the two differ in phase.
            split[1].xnsubbq(layout);
            for (double f : filtertest::sweep(fs, 40))
            {
                // Wider below 200 Hz, where 1 - cos of the angle gets very small and single
                // precision loses digits.
                const double tolerance = f < 200.0 ? 0.1 : 3e-3;
                const double series = db(filtertest::cascade(eq, 3, layout, f, fs));
                EXPECT_NEAR(bq_ser_response(float(f), eq, 3, layout), std::clamp(series, -48.0, 48.0),
                            tolerance)
                    << f;
                // The sections are added as complex numbers before the level is taken, since
                // parallel paths can cancel and their levels in dB cannot simply be added.
                const double parallel = db(digital(eq[0], layout, f, fs) + digital(eq[1], layout, f, fs) +
                                           digital(eq[2], layout, f, fs));
                EXPECT_NEAR(bq_par_response(float(f), eq, 3, layout), std::clamp(parallel, -48.0, 48.0),
                            tolerance)
                    << f;
                EXPECT_NEAR(bq_par_response(float(f), split, 2, layout), 0.0, 1e-3) << f;
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Bilinear transforms

TEST(BilinearTransforms, SecondAndFirstOrder)
{
    const double fs = 48000.0;
    const double w = 2.0 * pi * 1000.0;
    // A first-order low-pass and a second-order peak of 6 dB, in rad/s.
    const float lpNum[3] = {float(w), 0.0f, 0.0f}, lpDen[3] = {float(w), 1.0f, 0.0f};
    const double A = 2.0, Q = 2.0;
    // Coefficients are in ascending powers of s: w^2, then the s term, then s^2. At s = jw the
    // outer terms cancel and the ratio is A = 2, or 6.02 dB.
    const float pkNum[3] = {float(w * w), float(A * w / Q), 1.0f},
                pkDen[3] = {float(w * w), float(w / Q), 1.0f};
    Cbiquad lp{}, pk{};
    // The first argument selects the second-order form; with false the z^-2 terms must come out
    // exactly zero. The second argument scales the whole response, hence the 0.5 in the expected
    // value below.
    bilin_z_trans_2(false, 0.5f, float(fs), lpNum, lpDen, lp.c);
    bilin_z_trans_2(true, 1.0f, float(fs), pkNum, pkDen, pk.c);
    EXPECT_EQ(lp.get(Cbiquad::B2, BQ_LAYOUT), 0.0f);
    EXPECT_EQ(lp.get(Cbiquad::A2, BQ_LAYOUT), 0.0f);
    for (double f : filtertest::sweep(fs, 30))
    {
        // This transform does not prewarp, so the prototype is evaluated at s = 2 fs tan(pi f /
        // fs) and its 1 kHz corner lands slightly lower on the digital axis.
        const cd s = filtertest::bilinearS(f, fs);
        EXPECT_NEAR(std::abs(digital(lp, BQ_LAYOUT, f, fs) - 0.5 * w / (s + w)), 0.0, 1e-4) << f;
        EXPECT_NEAR(std::abs(digital(pk, BQ_LAYOUT, f, fs) -
                             (s * s + A * w / Q * s + w * w) / (s * s + w / Q * s + w * w)),
                    0.0, 1e-3)
            << f;
    }

    // The equivalent peak: its centre where the transform puts 1 kHz, its gain, its Q prewarped back.
    float fo = 0, go = 0, qo = 0;
    bilin_z_trans_2_par(1.0f, float(fs), pkNum, pkDen, &fo, &go, &qo);
    // w / (2 fs) = 0.06545, which puts the centre at about 998.6 Hz and not at 1000.
    const double centre = std::atan(w / (2.0 * fs)) * fs / pi;
    EXPECT_NEAR(fo, centre, 0.05);
    EXPECT_NEAR(go, 20.0 * std::log10(A), 1e-3);
    const double w0 = 2.0 * pi * centre / fs;
    EXPECT_NEAR(qo, Q * (w0 / 2.0) / std::tan(w0 / 2.0), 2e-3);
    // Scaling by 1e-7 brings the peak's gain to about -134 dB, below the floor of -127 that is
    // reported instead.
    bilin_z_trans_2_par(1e-7f, float(fs), pkNum, pkDen, &fo, &go, &qo);
    EXPECT_EQ(go, -127.0f);
}

TEST_F(AtRate, EquivalentPeakOfADesignedSection)
{
    // The sections hold only angles relative to the sample rate, so the rate given to
    // get_pareq_params() must be the one they were designed at for 3000 Hz to come back.
    rate(44100.0f);
    for (float g : {-9.0f, 4.0f})
    {
        Cbiquad s{};
        s.peq(3000.0f, g, 1.5f, BQ_LAYOUT);
        float fo = 0, go = 0, qo = 0;
        get_pareq_params(44100.0f, s.c, &fo, &go, &qo);
        EXPECT_NEAR(fo, 3000.0f, 0.5f) << g;
        EXPECT_NEAR(go, g, 1e-3) << g;
    }
}

TEST(RootFinder, RootsSortedByRealPart)
{
    struct Case
    {
        const char* name;
        std::vector<Scomplex> coefficients; // ascending powers
        std::vector<cd> roots;              // sorted
    };
    const Case cases[] = {
        {"z^3 - 1", {{-1, 0}, {0, 0}, {0, 0}, {1, 0}}, {{-0.5, 0.8660254}, {-0.5, -0.8660254}, {1, 0}}},
        {"(z-1)(z-2)(z-3)", {{-6, 0}, {11, 0}, {-6, 0}, {1, 0}}, {{1, 0}, {2, 0}, {3, 0}}},
        {"tiny (z+2)(z-0.5)", {{-1e-6f, 0}, {1.5e-6f, 0}, {1e-6f, 0}}, {{-2, 0}, {0.5, 0}}},
        {"z^2 + 4", {{4, 0}, {0, 0}, {1, 0}}, {{0, 2}, {0, -2}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // zroots() takes a non-const pointer, so it gets a copy and the table stays intact.
        std::vector<Scomplex> a = c.coefficients;
        const int m = int(a.size()) - 1;
        // Results start at index 1, as the loop below reads them. The 99s in element 0 are a
        // marker that must survive the call.
        Scomplex roots[9] = {{99, 99}};
        zroots(a.data(), m, roots, true);
        EXPECT_EQ(roots[0].r, 99.0f);
        for (int j = 1; j <= m; ++j)
        {
            EXPECT_NEAR(roots[j].r, c.roots[j - 1].real(), 1e-4) << j;
            // A conjugate pair may come either way round.
            EXPECT_NEAR(std::fabs(roots[j].i), std::fabs(c.roots[j - 1].imag()), 1e-4) << j;
        }
    }
}

TEST(ComplexToolkit, Arithmetic)
{
    // The two divisions have divisors dominated by a different part: (5 + 5i) / (3 - i) = 1 + 2i
    // and (5 + 5i) / (1 - 3i) = -1 + 2i. For the roots of -4 the sign of even a tiny imaginary
    // part decides between 2i and -2i.
    struct Case
    {
        const char* name;
        Scomplex got;
        cd want;
    };
    const Case cases[] = {
        {"mul", Cmul({1, 2}, {3, -1}), {5, 5}},
        {"div by a mostly real", Cdiv({5, 5}, {3, -1}), {1, 2}},
        {"div by a mostly imaginary", Cdiv({5, 5}, {1, -3}), {-1, 2}},
        {"sqrt of -4", Csqrt({-4, 0}), {0, 2}},
        {"sqrt of -4 - 0i below the cut", Csqrt({-4, -1e-30f}), {0, -2}},
        {"sqrt of 3 + 4i", Csqrt({3, 4}), {2, 1}},
        {"sqrt of 0", Csqrt({0, 0}), {0, 0}},
        {"scaled", RCmul(2, {1, -3}), {2, -6}},
    };
    for (const Case& c : cases)
    {
        EXPECT_NEAR(c.got.r, c.want.real(), 1e-6) << c.name;
        EXPECT_NEAR(c.got.i, c.want.imag(), 1e-6) << c.name;
    }
    EXPECT_FLOAT_EQ(Cabs({3, -4}), 5.0f);
    EXPECT_FLOAT_EQ(Cabs({0, -4}), 4.0f);
    EXPECT_FLOAT_EQ(Cabs({-3, 0}), 3.0f);
}

// s (s^2 + wz^2) / ((s + w1) (s + w2) (s + w3)): a zero at DC, a pair on the axis and three real
// poles, as a passive network has.
TEST_F(AtRate, ThirdOrderTransformMergesTheFirstOrderSection)
{
    rate(48000.0f);
    const double fs = 48000.0;
    const double wz = 2 * pi * 1000, w1 = 2 * pi * 100, w2 = 2 * pi * 800, w3 = 2 * pi * 5000;
    // The product of the three pole factors multiplied out, in ascending powers of s. It is
    // computed in double and narrowed to float only afterwards.
    const double den3[4] = {w1 * w2 * w3, w1 * w2 + w1 * w3 + w2 * w3, w1 + w2 + w3, 1.0};
    const float num[4] = {0.0f, float(wz * wz), 0.0f, 1.0f};
    const float den[4] = {float(den3[0]), float(den3[1]), float(den3[2]), float(den3[3])};
    const auto analogue = [&](double f)
    {
        const cd s = filtertest::bilinearS(f, fs);
        return 0.5 * s * (s * s + wz * wz) / ((s + w1) * (s + w2) * (s + w3));
    };

    // With a pass-through on entry the second section is r (1 - z^-1) / (1 - p3 z^-1).
    float out[10];
    // The first five words of out are input as well as output: they carry a section already in the
    // chain, which the transform folds into its result. A pass-through there leaves the network on
    // its own.
    Cbiquad pass{};
    pass.byp(BQ_LAYOUT);
    std::copy(pass.c, pass.c + 5, out);
    std::fill(out + 5, out + 10, 7.0f);
    bilin_z_trans_3(0.5f, num, den, out);
    Cbiquad s[2];
    std::copy(out, out + 10, s[0].c);
    EXPECT_EQ(s[1].get(Cbiquad::B2, BQ_LAYOUT), 0.0f);
    EXPECT_EQ(s[1].get(Cbiquad::A2, BQ_LAYOUT), 0.0f);
    // The network's zero at s = 0 maps to z = 1, which needs a numerator proportional to 1 - z^-1.
    EXPECT_FLOAT_EQ(s[1].get(Cbiquad::B1, BQ_LAYOUT), -s[1].get(Cbiquad::B0, BQ_LAYOUT));
    // The frequencies keep clear of the null near 1 kHz, where the level falls without limit and a
    // difference in dB would mean nothing.
    for (double f : {30.0, 300.0, 700.0, 1500.0, 3000.0, 10000.0})
        EXPECT_NEAR(db(filtertest::cascade(s, 2, BQ_LAYOUT, f, fs)), db(analogue(f)), 0.05) << f;

    // A first-order low-pass on entry is merged into the second section.
    Cbiquad lp{};
    lp.lp6(5000.0f, BQ_LAYOUT);
    // Only the entry section is renewed; the last five words still hold the previous result, and
    // the call has to replace them.
    std::copy(lp.c, lp.c + 5, out);
    bilin_z_trans_3(0.5f, num, den, out);
    std::copy(out, out + 10, s[0].c);
    for (double f : {30.0, 300.0, 3000.0, 10000.0})
        EXPECT_NEAR(db(filtertest::cascade(s, 2, BQ_LAYOUT, f, fs)),
                    db(analogue(f) * digital(lp, BQ_LAYOUT, f, fs)), 0.05)
            << f;
}

} // namespace
