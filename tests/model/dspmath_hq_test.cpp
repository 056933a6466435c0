/*
 * Checks the filter designs against analogue prototypes, against the plain designs and against
 * expected coefficients. Tests on the Matched fixture set the sample rate first, because the
 * design calls take no rate, then fill a Cbiquad and read its response back through dbAt or
 * digital. Where two routes should give the same section the raw coefficients are compared for
 * equality; where they should only agree closely there is a tolerance. The correction tables are
 * tested through the designs that interpolate them and also as plain data, against known rows and
 * the fitting tool's output. The crossover tests come last and build on the same sections, since a
 * crossover is a cascade of them.
 */
#include "model/dynamics_eq/dspmath.h"
#include "model/dynamics_eq/dspmath_hqtables.h"
#include "model/filter_eval.h"

#include "hqfit.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace
{
using filtertest::cd;
using filtertest::db;
using filtertest::digital;
using filtertest::pi;

using filtertest::raw;
using Matched = filtertest::AtRate;

// ---------------------------------------------------------------------------------------------
// Closed forms

TEST_F(Matched, PeakKeepsDcAndItsGainAtTheCentre)
{
    for (float rateHz : {44100.0f, 48000.0f})
    {
        // Has to precede the design call: hqpeq is given only a frequency, so its coefficients
        // depend on the rate in force at that moment.
        rate(rateHz);
        struct Case
        {
            float f;
            float dB;
            float Q;
        };
        // 16 and 19 kHz lie above w0 = 1.822 at both rates (16 kHz is w0 = 2.28 at 44.1 kHz and
        // 2.09 at 48 kHz), so they take the Q correction; 12 kHz, at most 1.71, does not.
        const Case cases[] = {{100, 12, 1},   {1000, 6, 0.7f},  {1000, -9, 2}, {5000, 15, 4},
                              {12000, -6, 1}, {16000, 9, 0.7f}, {19000, 6, 2}};
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::to_string(c.f) + " Hz " + std::to_string(c.dB) + " dB fs " +
                         std::to_string(rateHz));
            Cbiquad s{};
            s.hqpeq(c.f, c.dB, c.Q, BQ_LAYOUT);
            // Single-precision coefficients hold DC to a few thousandths of a dB when the band is low.
            EXPECT_NEAR(dbAt(s, 0.0), 0.0, c.f < 500 ? 5e-3 : 2e-4);
            EXPECT_NEAR(dbAt(s, c.f), c.dB, 0.05);
        }
    }
}

// Where the upper band edge would pass pi/2 it is pulled below Nyquist; the curve moves smoothly
// with the centre across that point, and across the Q correction above w0 = 1.822.
TEST_F(Matched, PeakMovesSmoothlyWithItsCentre)
{
    for (float rateHz : {44100.0f, 48000.0f})
    {
        rate(rateHz);
        for (float g : {9.0f, -9.0f})
        {
            double last = 0.0;
            // Steps of 5 Hz are small enough that a smooth design hardly moves between two
            // neighbours, while a jump at a branch point would show up whole in a single step.
            // Whole numbers of this size add exactly in float, so f does not drift.
            for (float f = 2000.0f; f < 20000.0f; f += 5.0f)
            {
                Cbiquad s{};
                s.hqpeq(f, g, 0.7f, BQ_LAYOUT);
                // The probe sits on the lower skirt and scales with the centre, so its level stays
                // nearly constant from step to step. At the centre itself the gain is pinned to g
                // and a jump in bandwidth would go unseen.
                const double probe = dbAt(s, 0.6 * f);
                // The first centre has no predecessor; last still holds its initial 0 then.
                if (f > 2000.0f)
                {
                    EXPECT_NEAR(probe, last, 0.02) << f << " Hz " << g << " dB fs " << rateHz;
                }
                last = probe;
            }
        }
    }
}

TEST_F(Matched, PeakOfNoGainIsATinyCut)
{
    rate(48000.0f);
    // Three gains too small to matter, of either sign, must all come out as the same -0.001 dB
    // cut. The tolerance of 1e-4 tells this from the request: 0.0009 dB taken literally would miss
    // by 0.0019.
    for (float g : {0.0f, 0.0009f, -0.0005f})
    {
        Cbiquad s{};
        s.hqpeq(2000.0f, g, 1.0f, BQ_LAYOUT);
        for (float v : s.c) EXPECT_TRUE(std::isfinite(v)) << g;
        EXPECT_NEAR(dbAt(s, 2000.0), -0.001, 1e-4) << g;
        EXPECT_NEAR(dbAt(s, 0.0), 0.0, 1e-5) << g;
    }
    // A very deep cut is the other extreme: all five coefficients are zero, so the section puts
    // out silence at all frequencies, not only around the centre.
    Cbiquad s{};
    s.hqpeq(2000.0f, -98.0f, 1.0f, BQ_LAYOUT);
    for (float v : s.c) EXPECT_EQ(v, 0.0f);
}

TEST_F(Matched, BandPassPeaksAtItsCentre)
{
    for (float rateHz : {44100.0f, 48000.0f})
    {
        rate(rateHz);
        for (float f : {200.0f, 2000.0f, 15000.0f})
        {
            Cbiquad s{};
            s.hqbp(f, 2.0f, BQ_LAYOUT);
            EXPECT_NEAR(dbAt(s, f), 0.0, 0.05) << f;
            // The band-pass has a floor and no null at DC: -40 dB is a gain of 0.01. The wider
            // tolerance applies to the 200 Hz case only, where float coefficients hold DC less
            // exactly.
            EXPECT_NEAR(dbAt(s, 0.0), -40.0, f < 500 ? 5e-3 : 2e-4) << f;
        }
    }
}

// The analogue low-passes at Nyquist, written out here.
double lp6Nyquist(double f, double fs)
{
    // x is Nyquist in units of the corner. A 12 kHz corner at 48 kHz gives x = 2 and a gain of 1 /
    // sqrt(5) = 0.447.
    const double x = fs / 2.0 / f;
    return 1.0 / std::sqrt(1.0 + x * x);
}

double lp12Nyquist(double f, double Q, double fs)
{
    // The same ratio on the imaginary axis. With f = 12 kHz, fs = 48 kHz and Q = 0.7071, p * p is
    // -4 and p / Q is 2.83j, so the gain is 1 / |-3 + 2.83j| = 0.243.
    const cd p{0.0, fs / 2.0 / f};
    return std::abs(1.0 / (p * p + p / Q + 1.0));
}

// Compares linear gain, not dB, at the two ends of the band. The Nyquist end is what sets a
// matched design apart: a bilinear low-pass has a zero there, while these keep the prototype's
// finite gain.
TEST_F(Matched, LowPassesKeepDcAndThePrototypeAtNyquist)
{
    for (float rateHz : {44100.0f, 48000.0f})
    {
        rate(rateHz);
        // 30 kHz lies above Nyquist at both rates, so a corner outside the band must still give a
        // usable design with unity gain at DC.
        for (float f : {100.0f, 3000.0f, 12000.0f, 19000.0f, 30000.0f})
        {
            SCOPED_TRACE(std::to_string(f) + " fs " + std::to_string(rateHz));
            // Only the 100 Hz corner gets the looser limit: the lower the corner, the more
            // rounding in the coefficients shows at DC.
            const double dcTolerance = f < 500 ? 1e-3 : 2e-5;
            Cbiquad s{};
            s.hqlp6(f, BQ_LAYOUT);
            EXPECT_NEAR(std::abs(digital(s, BQ_LAYOUT, 0.0, fs())), 1.0, dcTolerance);
            EXPECT_NEAR(std::abs(digital(s, BQ_LAYOUT, fs() / 2.0, fs())), lp6Nyquist(f, fs()), 1e-5);
            for (float Q : {0.5f, 0.57735026f, 0.70710677f, 1.306563f, 2.5629156f})
            {
                s.hqlp12(f, Q, BQ_LAYOUT);
                EXPECT_NEAR(std::abs(digital(s, BQ_LAYOUT, 0.0, fs())), 1.0, dcTolerance) << Q;
                EXPECT_NEAR(std::abs(digital(s, BQ_LAYOUT, fs() / 2.0, fs())), lp12Nyquist(f, Q, fs()), 2e-5)
                    << Q;
            }
        }
    }
}

// Matched low-passes follow the prototype through the band, unlike the plain ones near Nyquist.
TEST_F(Matched, LowPassesFollowThePrototypeUpToNyquist)
{
    rate(44100.0f);
    const double f = 10000.0;
    for (double Q : {0.5411961, 0.70710677, 1.306563})
    {
        Cbiquad hq{}, plain{};
        hq.hqlp12(float(f), float(Q), BQ_LAYOUT);
        plain.lp12(float(f), float(Q), BQ_LAYOUT);
        for (double x : {1000.0, 5000.0, 10000.0, 15000.0, 20000.0})
        {
            const cd p{0.0, x / f};
            // At x = f the terms p * p and 1 cancel and the gain is just Q, so Q = 1.306563
            // expects +2.32 dB and Q = 0.7071 expects -3.01 dB.
            const double want = db(1.0 / (p * p + p / Q + 1.0));
            EXPECT_NEAR(dbAt(hq, x), want, 1.0) << Q << " at " << x;
        }
        // cd{0, 2} is p at 20 kHz for the 10 kHz corner. The plain design must miss here by more
        // than 3 dB; otherwise the 1 dB limit above would not show that the matched design does
        // anything.
        EXPECT_GT(std::fabs(dbAt(plain, 20000.0) - db(1.0 / (cd{0, 2} * cd{0, 2} + cd{0, 2} / Q + 1.0))),
                  3.0);
    }
    Cbiquad hq{};
    hq.hqlp6(float(f), BQ_LAYOUT);
    for (double x : {1000.0, 5000.0, 10000.0, 15000.0, 20000.0})
        EXPECT_NEAR(dbAt(hq, x), db(1.0 / (cd{0, x / f} + 1.0)), 1.0) << x;
}

// ---------------------------------------------------------------------------------------------
// Table-corrected designs

TEST_F(Matched, HighPassesBelowTheThresholdArePlain)
{
    // The threshold itself, 2500 Hz, still belongs to the plain side, hence exact equality there
    // too. hqhp12 takes no Q, and the match fixes the one it uses at 0.70710677.
    for (float rateHz : {44100.0f, 48000.0f})
    {
        rate(rateHz);
        for (float f : {20.0f, 1000.0f, 2500.0f})
        {
            Cbiquad hq{}, plain{};
            hq.hqhp6(f, BQ_LAYOUT);
            plain.hp6(f, BQ_LAYOUT);
            EXPECT_EQ(raw(hq), raw(plain)) << f;
            hq.hqhp12(f, BQ_LAYOUT);
            plain.hp12(f, 0.70710677f, BQ_LAYOUT);
            EXPECT_EQ(raw(hq), raw(plain)) << f;
        }
    }
}

// A table-corrected design is the plain design at the interpolated values.
struct Corrected
{
    // rate and f are what the test asks for; corner, trimDb and invQ are what the tables should
    // turn them into.
    float rate;
    float f;
    // Corner handed to the plain design in place of f. It can be far lower: 20 kHz at 48 kHz
    // becomes 11862.8 Hz.
    float corner;
    // Level change applied after the plain design, to make up for the moved corner.
    float trimDb;
    float invQ; // 0 for the first-order high-pass
};

TEST_F(Matched, HighPassesAboveTheThresholdUseTheRateTables)
{
    using namespace hqtables;
    // Value halfway between rows a and b of a second-order table. Column 0 is the trim in dB, 1
    // the corner, 2 the inverse Q.
    const auto mid = [](const float(*t)[3], int a, int b, int k) { return (t[a][k] + t[b][k]) / 2.0f; };
    // The cases fix both lookups. The rate picks the table, with the switch at exactly 46000 Hz.
    // By frequency, 20 kHz hits row 7 and 50 kHz row 13; 3750 Hz is halfway from row 0 at 2500 Hz
    // to row 1 at 5000 Hz, and 47500 Hz halfway between rows 12 and 13. Above 50 kHz the last row
    // holds, so 90 kHz gives the same values as 50 kHz.
    const Corrected hp6Cases[] = {
        {48000, 20000, 11862.8f, -2.74f, 0},
        {44100, 20000, 11115.6f, -3.07f, 0},
        {46000, 20000, 11862.8f, -2.74f, 0},
        {45999, 20000, 11115.6f, -3.07f, 0},
        {44100, 50000, 12792.2f, -9.37f, 0},
        {44100, 90000, 12792.2f, -9.37f, 0},
        {48000, 22500, (hptab48[7][1] + hptab48[8][1]) / 2, (hptab48[7][0] + hptab48[8][0]) / 2, 0},
        {48000, 3750, (hptab48[0][1] + hptab48[1][1]) / 2, (hptab48[0][0] + hptab48[1][0]) / 2, 0},
        {44100, 47500, (hptab44[12][1] + hptab44[13][1]) / 2, (hptab44[12][0] + hptab44[13][0]) / 2, 0},
    };
    for (const Corrected& c : hp6Cases)
    {
        SCOPED_TRACE(std::to_string(c.f) + " fs " + std::to_string(c.rate));
        rate(c.rate);
        Cbiquad hq{}, plain{};
        hq.hqhp6(c.f, BQ_LAYOUT);
        // trim changes the section that is already there, so it has to come after hp6 has filled
        // it.
        plain.hp6(c.corner, BQ_LAYOUT);
        plain.trim(c.trimDb, BQ_LAYOUT);
        // Near and not equal, because interpolating and averaging two rows may round differently
        // in the last float digits.
        for (int i = 0; i < 5; ++i) EXPECT_NEAR(hq.c[i], plain.c[i], 2e-6) << i;
    }
    // Same row positions as the first-order tables: 20 kHz is row 7, 11250 Hz lies halfway between
    // rows 3 and 4, 27500 Hz halfway between rows 8 and 9, and 60 kHz stays on row 13.
    const Corrected hp12Cases[] = {
        {44100, 20000, 12500.2f, -2.6f, 2.1061f},
        {44100, 60000, 13605.6f, -16.22f, 2.3743f},
        {48000, 11250, mid(hp2tab48, 3, 4, 1), mid(hp2tab48, 3, 4, 0), mid(hp2tab48, 3, 4, 2)},
        {44100, 27500, mid(hp2tab44, 8, 9, 1), mid(hp2tab44, 8, 9, 0), mid(hp2tab44, 8, 9, 2)},
    };
    for (const Corrected& c : hp12Cases)
    {
        SCOPED_TRACE(std::to_string(c.f) + " fs " + std::to_string(c.rate));
        rate(c.rate);
        Cbiquad hq{}, plain{};
        hq.hqhp12(c.f, BQ_LAYOUT);
        // The table stores 1/Q while hp12 takes Q, so 2.1061 turns into a Q of about 0.475.
        plain.hp12(c.corner, 1.0f / c.invQ, BQ_LAYOUT);
        plain.trim(c.trimDb, BQ_LAYOUT);
        for (int i = 0; i < 5; ++i) EXPECT_NEAR(hq.c[i], plain.c[i], 2e-6) << i;
    }
}

TEST_F(Matched, ShelfWithQ25LimitsGainAndCorner)
{
    for (float rateHz : {44100.0f, 48000.0f})
    {
        rate(rateHz);
        struct Case
        {
            float f, dB, sameF, sameDb;
        };
        // sameF and sameDb are the request after limiting: gain to within 12 dB either way, corner
        // to at most 15 kHz. The last case hits both limits. Raw equality shows that the limits
        // act before any coefficient is computed.
        const Case cases[] = {
            {8000, 18, 8000, 12}, {8000, -30, 8000, -12}, {18000, 6, 15000, 6}, {40000, 20, 15000, 12}};
        for (const Case& c : cases)
        {
            Cbiquad a{}, b{};
            a.hqhs12q25(c.f, c.dB, BQ_LAYOUT);
            b.hqhs12q25(c.sameF, c.sameDb, BQ_LAYOUT);
            EXPECT_EQ(raw(a), raw(b)) << c.f << " " << c.dB;
        }
        // At 2 kHz the corner is under the correction threshold and the plain design is used, yet
        // the gain limit still applies: 18 dB gives the 12 dB shelf.
        Cbiquad a{}, b{};
        a.hqhs12q25(2000.0f, 18.0f, BQ_LAYOUT);
        b.hs12(2000.0f, 12.0f, 0.4f, BQ_LAYOUT);
        EXPECT_EQ(raw(a), raw(b));
    }
}

// Each shelf at and below its threshold is its plain design; just above, the correction starts from
// row 0 and so joins it.
TEST_F(Matched, ShelvesJoinThePlainDesignsAtTheThreshold)
{
    struct Shelf
    {
        const char* name;
        // Highest corner at which the design is still the plain one. The first-order low shelf has
        // its own, 200 Hz, against 2500 Hz for the rest.
        float threshold;
        std::function<void(Cbiquad&, float f, float dB)> hq;
        std::function<void(Cbiquad&, float f, float dB)> plain;
    };
    const Shelf shelves[] = {
        {"ls6", 200, [](Cbiquad& s, float f, float g) { s.hqls6(f, g, BQ_LAYOUT); },
         [](Cbiquad& s, float f, float g) { s.ls6(f, g, BQ_LAYOUT); }},
        {"ls12", 2500, [](Cbiquad& s, float f, float g) { s.hqls12(f, g, BQ_LAYOUT); },
         [](Cbiquad& s, float f, float g) { s.ls12(f, g, 0.70710677f, BQ_LAYOUT); }},
        {"hs6", 2500, [](Cbiquad& s, float f, float g) { s.hqhs6(f, g, BQ_LAYOUT); },
         [](Cbiquad& s, float f, float g) { s.hs6(f, g, BQ_LAYOUT); }},
        {"hs12", 2500, [](Cbiquad& s, float f, float g) { s.hqhs12(f, g, BQ_LAYOUT); },
         [](Cbiquad& s, float f, float g) { s.hs12(f, g, 0.70710677f, BQ_LAYOUT); }},
        {"hs12q25", 2500, [](Cbiquad& s, float f, float g) { s.hqhs12q25(f, g, BQ_LAYOUT); },
         [](Cbiquad& s, float f, float g) { s.hs12(f, g, 0.4f, BQ_LAYOUT); }},
    };
    for (float rateHz : {44100.0f, 48000.0f})
    {
        rate(rateHz);
        for (const Shelf& s : shelves)
            for (float g : {-11.0f, -3.0f, 0.0f, 2.0f, 7.5f, 12.0f})
            {
                SCOPED_TRACE(std::string(s.name) + " " + std::to_string(g) + " fs " + std::to_string(rateHz));
                Cbiquad hq{}, plain{};
                // Exactly on the threshold the two must agree bit for bit, so the comparison there
                // has to include the threshold in the plain branch.
                s.hq(hq, s.threshold, g);
                s.plain(plain, s.threshold, g);
                EXPECT_EQ(raw(hq), raw(plain));
                // Just past the threshold, at 2500.25 Hz for most shelves, the table path is taken
                // with a tiny step away from row 0. The gains fall on and between table columns:
                // 7.5 dB is the third column of the 3.75 dB tables, 2 dB lies between two.
                s.hq(hq, s.threshold * 1.0001f, g);
                for (double f : filtertest::sweep(fs(), 20))
                    EXPECT_NEAR(dbAt(hq, f), dbAt(plain, f), 0.02) << f;
            }
    }
}

// The corrected shelves keep the requested gain where the prototype reaches it (DC for the low
// shelves) and come nearer to the analogue prototype than the plain designs.
TEST_F(Matched, CorrectedShelvesFollowTheirPrototypes)
{
    struct Case
    {
        const char* name;
        float f;
        float dB;
        std::function<void(Cbiquad&)> hq;
        std::function<void(Cbiquad&)> plain;
        // Takes A as the size of the gain, without its sign. The second-order low shelf is the one
        // cut here, so its prototype is written as the inverse of the boost, which gives 1/A at p
        // = 0.
        std::function<cd(cd p, double A)> prototype;
    };
    // Inverse Q of the 0.70710677 designs; the q25 shelf uses 2.5, which is 1 / 0.4.
    const double iq = std::sqrt(2.0);
    const Case cases[] = {
        {"ls6", 8000, 12, [](Cbiquad& s) { s.hqls6(8000, 12, BQ_LAYOUT); },
         [](Cbiquad& s) { s.ls6(8000, 12, BQ_LAYOUT); }, [](cd p, double A) { return (p + A) / (p + 1.0); }},
        {"ls12", 10000, -9, [](Cbiquad& s) { s.hqls12(10000, -9, BQ_LAYOUT); },
         [](Cbiquad& s) { s.ls12(10000, -9, 0.70710677f, BQ_LAYOUT); },
         [iq](cd p, double A)
         { return 1.0 / ((p * p + std::sqrt(A) * iq * p + A) / (p * p + iq * p + 1.0)); }},
        {"hs6", 12000, 9, [](Cbiquad& s) { s.hqhs6(12000, 9, BQ_LAYOUT); },
         [](Cbiquad& s) { s.hs6(12000, 9, BQ_LAYOUT); },
         [](cd p, double A) { return (A * p + 1.0) / (p + 1.0); }},
        {"hs12", 16000, 15, [](Cbiquad& s) { s.hqhs12(16000, 15, BQ_LAYOUT); },
         [](Cbiquad& s) { s.hs12(16000, 15, 0.70710677f, BQ_LAYOUT); },
         [iq](cd p, double A) { return (A * p * p + std::sqrt(A) * iq * p + 1.0) / (p * p + iq * p + 1.0); }},
        {"hs12q25", 12500, 6, [](Cbiquad& s) { s.hqhs12q25(12500, 6, BQ_LAYOUT); },
         [](Cbiquad& s) { s.hs12(12500, 6, 0.4f, BQ_LAYOUT); },
         [](cd p, double A) { return (A * p * p + std::sqrt(A) * 2.5 * p + 1.0) / (p * p + 2.5 * p + 1.0); }},
    };
    for (float rateHz : {44100.0f, 48000.0f})
    {
        rate(rateHz);
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(c.name) + " fs " + std::to_string(rateHz));
            Cbiquad hq{}, plain{};
            c.hq(hq);
            c.plain(plain);
            // The sign is dropped because the prototypes carry it in their form: -9 dB gives A =
            // 2.82, and the inverted shelf then reads -9 dB at DC.
            const double A = std::pow(10.0, std::fabs(c.dB) / 20.0);
            // Largest deviation from the prototype found over the grid from 20 Hz up to Nyquist,
            // one for each design.
            double hqErr = 0, plainErr = 0;
            for (double f = 20; f < fs() / 2; f += 250)
            {
                const double want = db(c.prototype(cd{0.0, f / c.f}, A));
                hqErr = std::max(hqErr, std::fabs(dbAt(hq, f) - want));
                plainErr = std::max(plainErr, std::fabs(dbAt(plain, f) - want));
            }
            // The first limit is relative, so the correction has to halve the plain design's worst
            // error; the second keeps the result good even where the plain design is very poor.
            EXPECT_LT(hqErr, 0.5 * plainErr);
            EXPECT_LT(hqErr, 2.0);
            // The low shelves reach the whole gain at DC, the high shelves none.
            EXPECT_NEAR(dbAt(hq, 0.0), c.name[0] == 'l' ? c.dB : 0.0, 1e-3);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// The tables

struct Table
{
    std::string name;
    // First element of the table, rows stored one after another, so row r and column c are at r *
    // cols + c. The struct points into the table and does not own it.
    const float* values;
    int rows;
    int cols;
};

std::vector<Table> allTables()
{
    using namespace hqtables;
    // Takes the array by reference so that its type keeps both dimensions; passed by value it
    // would decay to a pointer and sizeof would give the wrong counts. A row of three floats is 12
    // bytes, and 12 / 4 gives 3 columns.
    const auto t = [](std::string n, const auto& a)
    {
        const int rows = int(sizeof a / sizeof a[0]);
        const int cols = int(sizeof a[0] / sizeof a[0][0]);
        return Table{std::move(n), &a[0][0], rows, cols};
    };
    return {
        t("hptab44", hptab44),
        t("hp2tab44", hp2tab44),
        t("hptab48", hptab48),
        t("hp2tab48", hp2tab48),
        t("ls6::lstab44f", ls6::lstab44f),
        t("ls6::lstab44g", ls6::lstab44g),
        t("ls6::lstab48f", ls6::lstab48f),
        t("ls6::lstab48g", ls6::lstab48g),
        t("ls12::lstab44f", ls12::lstab44f),
        t("ls12::lstab44g", ls12::lstab44g),
        t("ls12::lstab44q", ls12::lstab44q),
        t("ls12::lstab48f", ls12::lstab48f),
        t("ls12::lstab48g", ls12::lstab48g),
        t("ls12::lstab48q", ls12::lstab48q),
        t("hs6::hstab44f", hs6::hstab44f),
        t("hs6::hstab44g", hs6::hstab44g),
        t("hs6::hstab48f", hs6::hstab48f),
        t("hs6::hstab48g", hs6::hstab48g),
        t("hs12::hstab44f", hs12::hstab44f),
        t("hs12::hstab44g", hs12::hstab44g),
        t("hs12::hstab44q", hs12::hstab44q),
        t("hs12::hstab48f", hs12::hstab48f),
        t("hs12::hstab48g", hs12::hstab48g),
        t("hs12::hstab48q", hs12::hstab48q),
        t("hs12q25::hstab44f", hs12q25::hstab44f),
        t("hs12q25::hstab44g", hs12q25::hstab44g),
        t("hs12q25::hstab44q", hs12q25::hstab44q),
        t("hs12q25::hstab48f", hs12q25::hstab48f),
        t("hs12q25::hstab48g", hs12q25::hstab48g),
        t("hs12q25::hstab48q", hs12q25::hstab48q),
    };
}

// The list is built on the first call and kept, so the returned reference stays valid for the rest
// of the run. An unknown name throws, which fails the calling test with the name in the message.
const Table& tableNamed(const std::string& name)
{
    static const std::vector<Table> tables = allTables();
    for (const Table& t : tables)
        if (t.name == name) return t;
    throw std::runtime_error(name);
}

TEST(CorrectionTables, KnownRowsAreKept)
{
    struct Row
    {
        const char* table;
        int row;
        std::vector<float> values;
    };
    const Row rows[] = {
        {"hptab44", 0, {0, 2500}},
        {"hptab44", 7, {-3.07f, 11115.6f}},
        {"hptab44", 13, {-9.37f, 12792.2f}},
        {"hptab48", 7, {-2.74f, 11862.8f}},
        {"hptab48", 13, {-8.66f, 13897.8f}},
        {"hp2tab44", 0, {0, 2500, 1.4142f}},
        {"hp2tab44", 7, {-2.6f, 12500.2f, 2.1061f}},
        {"hp2tab44", 13, {-16.22f, 13605.6f, 2.3743f}},
        {"ls6::lstab44g", 0, {0, 3.75f, 7.5f, 11.25f, 15, 18.75f, 22.5f}},
        {"ls6::lstab44g", 8, {0, 1.494f, 2.355f, 2.793f, 2.962f, 3.03f, 3.121f}},
        {"ls6::lstab44f", 4, {1991.4f, 1991.4f, 2021.4f, 2034.2f, 2034.2f, 2050.7f, 2092.7f}},
        {"hs12::hstab44g", 7, {0, 2.442f, 5.348f, 8.755f, 12.33f, 16.101f, 19.674f}},
        {"hs12q25::hstab44q", 0, {2.5f, 2.5f, 2.5f, 2.5f, 2.5f}},
    };
    for (const Row& r : rows)
    {
        const Table& t = tableNamed(r.table);
        // Stops the test on a mismatch, because the loop below indexes r.values by the table's
        // column count and would run past its end.
        ASSERT_EQ(int(r.values.size()), t.cols) << r.table;
        for (int c = 0; c < t.cols; ++c)
            EXPECT_EQ(t.values[r.row * t.cols + c], r.values[c]) << r.table << " " << c;
    }
}

// Row 0 holds the uncorrected values: the corner of the threshold, the column's gain, the plain Q.
TEST(CorrectionTables, FirstRowsAreUncorrected)
{
    for (const Table& t : allTables())
    {
        SCOPED_TRACE(t.name);
        // rfind with position 0 can only match at the start, so this is a prefix test.
        const bool highpass = t.name.rfind("hp", 0) == 0;
        const bool q25 = t.name.rfind("hs12q25", 0) == 0;
        // The last letter of a shelf table's name tells its content: f for corners, g for gains,
        // anything else for inverse Q. High-pass names end in a digit and are sorted out before
        // this is looked at.
        const char kind = t.name.back();
        for (int c = 0; c < t.cols; ++c)
        {
            // No row offset: the first cols values are row 0. For the gain tables that means steps
            // of 3.75 dB, or 3 dB for the q25 shelf, whose column 4 is then 12 dB, the limit of
            // that shelf's gain.
            const float v = t.values[c];
            if (highpass)
                EXPECT_EQ(v, (std::array<float, 3>{0.0f, 2500.0f, 1.4142f})[c]);
            else if (kind == 'f')
                EXPECT_EQ(v, t.name.rfind("ls6", 0) == 0 ? 200.0f : 2500.0f);
            else if (kind == 'g')
                EXPECT_FLOAT_EQ(v, (q25 ? 3.0f : 3.75f) * c);
            else
                EXPECT_EQ(v, q25 ? 2.5f : 1.4142f);
        }
    }
}

// The checked-in tables are what the fitting tool writes.
TEST(CorrectionTables, TheToolReproducesThem)
{
    const std::vector<hqfit::Ctable> fitted = hqfit::fitAll();
    // The count catches a listed table that the tool no longer writes; the lookup by name below
    // catches one that it writes but the list lacks.
    ASSERT_EQ(fitted.size(), allTables().size());
    for (const hqfit::Ctable& f : fitted)
    {
        // Builds the name in the form allTables uses, with the namespace in front only for tables
        // that have one.
        const std::string name = f.space.empty() ? f.name : f.space + "::" + f.name;
        SCOPED_TRACE(name);
        const Table& t = tableNamed(name);
        // Equal shapes are a precondition of the loop, which walks both tables with one running
        // index.
        ASSERT_EQ(t.rows, f.rows);
        ASSERT_EQ(t.cols, f.cols);
        // The tolerance is worked out per column, as columns can be printed to different
        // precision: one decimal allows a difference of 0.2, four decimals 0.0002.
        for (int i = 0; i < t.rows * t.cols; ++i)
        {
            // Two units of the last printed decimal: room for another compiler's rounding.
            const double unit = std::pow(10.0, -f.decimalsOf(i % t.cols));
            EXPECT_NEAR(t.values[i], f.values[size_t(i)], 2.0 * unit)
                << "row " << i / t.cols << " col " << i % t.cols;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Crossovers

TEST(Crossovers, BandsOfEachType)
{
    // Indexed by type + 1 because the loop starts at -1: types 1 to 3 have one section, 4 to 8
    // two, 9 and 10 four. Type 0 and numbers outside the range have none.
    const int want[] = {0, 0, 1, 1, 1, 2, 2, 2, 2, 2, 4, 4, 0};
    for (int type = -1; type <= 11; ++type) EXPECT_EQ(Cxover48::getBands(type), want[type + 1]) << type;
    EXPECT_EQ(Cxover48::getBands(-100), 0);
}

bool passes(const Cbiquad& s)
{
    // In the raw coefficients a pass-through is a single 1 in the second place.
    return raw(s) == std::array<float, 5>{0, 1, 0, 0, 0};
}

TEST_F(Matched, UnusedSectionsPassAndTheLayoutIsIgnored)
{
    rate(48000.0f);
    for (int type : {-1, 0, 11, 1, 2, 4, 9, 10})
        for (bool highcut : {false, true})
        {
            SCOPED_TRACE(std::to_string(type) + (highcut ? " high" : " low"));
            Cxover48 x(type, highcut, 3000.0f, BQ_LAYOUT);
            // Sections from the band count upwards must pass, and those below it must not. For
            // types without bands that makes all four pass-through.
            for (int k = 0; k < 4; ++k) EXPECT_EQ(passes(x.bq[k]), k >= Cxover48::getBands(type)) << k;
            const Cxover48 alt(type, highcut, 3000.0f, BQ_LAYOUT_ALT);
            for (int k = 0; k < 4; ++k) EXPECT_EQ(raw(x.bq[k]), raw(alt.bq[k])) << k;
        }
    // Refilling with a shorter type sets the sections it leaves back to pass-through.
    Cxover48 x(Cxover48::BW48, true, 1000.0f, BQ_LAYOUT);
    // Refills the same object, going from four sections to one. Without the reset, three sections
    // of the old 48 dB filter would stay in the cascade.
    x.setFilter(Cxover48::BW6, true, 1000.0f, BQ_LAYOUT);
    EXPECT_FALSE(passes(x.bq[0]));
    for (int k = 1; k < 4; ++k) EXPECT_TRUE(passes(x.bq[k]));
}

// Low-cuts at 1 kHz are bilinear designs of the textbook filters; high-cuts at 1 kHz match them
// closely through the audio band.
TEST_F(Matched, CrossoverTypesAreTheirFilters)
{
    // Normalised Butterworth low-pass of order n: one second-order factor for each pole pair, with
    // 2 sin(...) as its 1/Q, and a real pole if n is odd. For n = 3 the pair has 2 sin(pi / 6) =
    // 1, so Q = 1; for n = 4 the Qs are 1.3066 and 0.5412.
    const auto butterworth = [](int n)
    {
        return [n](cd p)
        {
            cd h = 1.0;
            for (int k = 0; k < n / 2; ++k)
                h *= 1.0 / (p * p + 2.0 * std::sin(pi * (2 * k + 1) / (2.0 * n)) * p + 1.0);
            if (n % 2) h *= 1.0 / (p + 1.0);
            return h;
        };
    };
    // A Linkwitz-Riley filter is a Butterworth filter applied twice, which puts it 6 dB down at
    // the corner where one pass is 3 dB down.
    const auto squared = [](std::function<cd(cd)> f) { return [f](cd p) { return f(p) * f(p); }; };
    // The Bessel filters normalised for flat delay: 3 / (s^2 + 3 s + 3) and 105 / (s^4 + 10 s^3 + 45
    // s^2 + 105 s + 105), with s scaled by the root of the constant term.
    const auto bessel2 = [](cd p)
    {
        const cd s = p * std::sqrt(3.0);
        return 3.0 / (s * s + 3.0 * s + 3.0);
    };
    const auto bessel4 = [](cd p)
    {
        const cd s = p * std::pow(105.0, 0.25);
        return 105.0 / (s * s * s * s + 10.0 * s * s * s + 45.0 * s * s + 105.0 * s + 105.0);
    };
    // The 24 dB Bessel low-cut puts the low-pass pairing of corners and Q on its high-passes, which
    // is not quite the Bessel high-pass.
    const auto bessel4lowcut = [](cd p)
    {
        // The argument arrives as 1/p and is inverted back here. A factor on p therefore divides
        // the high-pass variable, which moves that section's corner up or down to factor * fc.
        const auto hp = [](cd x, double Q) { return x * x / (x * x + x / Q + 1.0); };
        return hp(1.0 / (p * 1.058817516), 0.8055383) * hp(1.0 / (p * 0.944449808), 0.52193457);
    };
    struct Case
    {
        int type;
        std::function<cd(cd)> lowpass;
        std::function<cd(cd)> lowcut = nullptr; // at 1/p, when not the low-pass's
    };
    const Case cases[] = {
        {Cxover48::BW6, butterworth(1)},
        {Cxover48::BW12, butterworth(2)},
        {Cxover48::BS12, bessel2},
        {Cxover48::LR12, squared(butterworth(1))},
        {Cxover48::BW18, butterworth(3)},
        {Cxover48::BW24, butterworth(4)},
        {Cxover48::BS24, bessel4, bessel4lowcut},
        {Cxover48::LR24, squared(butterworth(2))},
        {Cxover48::BW48, butterworth(8)},
        {Cxover48::LR48, squared(butterworth(4))},
    };
    // 1 kHz is below the 2500 Hz threshold, so the low-cuts use no table correction and can be
    // held to 0.01 dB.
    const double fc = 1000.0;
    for (float rateHz : {44100.0f, 48000.0f})
    {
        rate(rateHz);
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::to_string(c.type) + " fs " + std::to_string(rateHz));
            // Mind the names: low is the low-cut, a high-pass, and high is the high-cut, a
            // low-pass.
            const Cxover48 low(c.type, false, float(fc), BQ_LAYOUT);
            const Cxover48 high(c.type, true, float(fc), BQ_LAYOUT);
            for (double f : filtertest::sweep(fs(), 40))
            {
                // A high-pass is the low-pass at 1/p.
                const cd p = filtertest::prewarped(f, fc, fs());
                const double wantLow = db(c.lowcut ? c.lowcut(1.0 / p) : c.lowpass(1.0 / p));
                // Far down the slope tiny rounding errors grow in dB: at -60 dB the gain is 0.001,
                // and an error of 1e-6 is already 0.009 dB.
                if (wantLow > -60.0)
                {
                    EXPECT_NEAR(db(filtertest::cascade(low.bq, 4, BQ_LAYOUT, f, fs())), wantLow, 0.01) << f;
                }
                // Uses the true frequency ratio without prewarping, since the matched low-passes
                // follow the analogue curve. The limit is 0.1 dB up to 2 kHz and 2 dB above, where
                // the match gets looser towards Nyquist.
                const double wantHigh = db(c.lowpass(cd{0.0, f / fc}));
                if (f < 20000.0 && wantHigh > -60.0)
                {
                    EXPECT_NEAR(db(filtertest::cascade(high.bq, 4, BQ_LAYOUT, f, fs())), wantHigh,
                                f <= 2 * fc ? 0.1 : 2.0)
                        << f;
                }
                // bq_ser_response limits its result to 48 dB either way, so the cascade's value is
                // limited likewise before comparing. It runs over the used sections only; the
                // cascade runs over four, of which the unused ones pass the signal unchanged.
                EXPECT_NEAR(
                    bq_ser_response(float(f), low.bq, Cxover48::getBands(c.type), BQ_LAYOUT),
                    std::max(std::min(db(filtertest::cascade(low.bq, 4, BQ_LAYOUT, f, fs())), 48.0), -48.0),
                    0.01)
                    << f;
            }
        }
    }
}

TEST_F(Matched, LowCutTwelveTakesTheCorrectedDesignAboveTheThreshold)
{
    rate(48000.0f);
    // One corner below the threshold, one on it and one above; the middle one must still be the
    // plain design.
    for (float f : {2000.0f, 2500.0f, 6000.0f})
    {
        const Cxover48 x(Cxover48::BW12, false, f, BQ_LAYOUT);
        Cbiquad want{};
        if (f <= 2500.0f)
            want.hp12(f, 0.70710677f, BQ_LAYOUT);
        else
            want.hqhp12(f, BQ_LAYOUT);
        EXPECT_EQ(raw(x.bq[0]), raw(want)) << f;
    }
}

TEST_F(Matched, TwoSectionCrossovers)
{
    rate(44100.0f);
    const unsigned L = BQ_LAYOUT_ALT;
    // Above the 2500 Hz threshold, so that hqhp6 and hqhp12 differ from hp6 and hp12 and the test
    // can tell which of them a crossover calls.
    const float f = 4000.0f;
    // Spread the two 24 dB Bessel sections around the nominal corner: 4235.3 and 3777.8 Hz for f =
    // 4000.
    const float k1 = 1.058817516f, k2 = 0.944449808f;
    struct Case
    {
        const char* name;
        std::function<void(Cxover24&)> make;
        std::function<void(Cbiquad&)> first;
        std::function<void(Cbiquad&)> second;
    };
    const auto pass = [&](Cbiquad& s) { s.byp(L); };
    // The expected sections are built with the same layout L as the crossover. Types that need one
    // section expect an explicit pass-through in the second, and order matters: first is compared
    // with bq[0], second with bq[1].
    const Case cases[] = {
        {"byp", [&](Cxover24& x) { x.byp(L); }, pass, pass},
        {"bw6lo", [&](Cxover24& x) { x.bw6lo(f, L); }, [&](Cbiquad& s) { s.hqhp6(f, L); }, pass},
        {"bw6hi", [&](Cxover24& x) { x.bw6hi(f, L); }, [&](Cbiquad& s) { s.hqlp6(f, L); }, pass},
        {"bw12lo", [&](Cxover24& x) { x.bw12lo(f, L); }, [&](Cbiquad& s) { s.hqhp12(f, L); }, pass},
        {"bw12hi", [&](Cxover24& x) { x.bw12hi(f, L); }, [&](Cbiquad& s) { s.hqlp12(f, 0.70710677f, L); },
         pass},
        {"bs12lo", [&](Cxover24& x) { x.bs12lo(f, L); }, [&](Cbiquad& s) { s.hp12(f, 0.57735026f, L); },
         pass},
        {"bs12hi", [&](Cxover24& x) { x.bs12hi(f, L); }, [&](Cbiquad& s) { s.hqlp12(f, 0.57735026f, L); },
         pass},
        {"lr12lo", [&](Cxover24& x) { x.lr12lo(f, L); }, [&](Cbiquad& s) { s.hqhp6(f, L); },
         [&](Cbiquad& s) { s.hqhp6(f, L); }},
        {"lr12hi", [&](Cxover24& x) { x.lr12hi(f, L); }, [&](Cbiquad& s) { s.hqlp6(f, L); },
         [&](Cbiquad& s) { s.hqlp6(f, L); }},
        {"bw18lo", [&](Cxover24& x) { x.bw18lo(f, L); }, [&](Cbiquad& s) { s.hqhp6(f, L); },
         [&](Cbiquad& s) { s.hp12(f, 1.0f, L); }},
        {"bw18hi", [&](Cxover24& x) { x.bw18hi(f, L); }, [&](Cbiquad& s) { s.hqlp6(f, L); },
         [&](Cbiquad& s) { s.hqlp12(f, 1.0f, L); }},
        {"bw24lo", [&](Cxover24& x) { x.bw24lo(f, L); }, [&](Cbiquad& s) { s.hp12(f, 0.5411961f, L); },
         [&](Cbiquad& s) { s.hp12(f, 1.306563f, L); }},
        {"bw24hi", [&](Cxover24& x) { x.bw24hi(f, L); }, [&](Cbiquad& s) { s.hqlp12(f, 0.5411961f, L); },
         [&](Cbiquad& s) { s.hqlp12(f, 1.306563f, L); }},
        {"bs24lo", [&](Cxover24& x) { x.bs24lo(f, L); }, [&](Cbiquad& s) { s.hp12(k1 * f, 0.8055383f, L); },
         [&](Cbiquad& s) { s.hp12(k2 * f, 0.52193457f, L); }},
        // As its callers know it: the Q pairs the other way round from bs24lo.
        {"bs24hi", [&](Cxover24& x) { x.bs24hi(f, L); },
         [&](Cbiquad& s) { s.hqlp12(k1 * f, 0.52193457f, L); },
         [&](Cbiquad& s) { s.hqlp12(k2 * f, 0.8055383f, L); }},
        {"lr24lo", [&](Cxover24& x) { x.lr24lo(f, L); }, [&](Cbiquad& s) { s.hp12(f, 0.70710677f, L); },
         [&](Cbiquad& s) { s.hp12(f, 0.70710677f, L); }},
        {"lr24hi", [&](Cxover24& x) { x.lr24hi(f, L); }, [&](Cbiquad& s) { s.hqlp12(f, 0.70710677f, L); },
         [&](Cbiquad& s) { s.hqlp12(f, 0.70710677f, L); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Cxover24 x{};
        // Fills both sections with a value that no case expects, so a section the call leaves
        // unwritten fails the comparison.
        std::fill(&x.bq[0].c[0], &x.bq[0].c[0] + 10, 9.0f);
        c.make(x);
        Cbiquad a{}, b{};
        c.first(a);
        c.second(b);
        EXPECT_EQ(raw(x.bq[0]), raw(a));
        EXPECT_EQ(raw(x.bq[1]), raw(b));
    }
}

} // namespace
