/*
 * Checks the SPRING, BPLATE and SHIMMER reverbs at 48 and 44.1 kHz. The expected words come from
 * the filter designer the tests include, from formulas written out here, or from constants given
 * for each rate. Where a formula needs a slot's value it is usually read back with value(), since
 * a slot may hold a nearby step instead of the number in the command. Slots persist between the
 * runs of a test.
 */
#include "model/dynamics_eq/dspmath_biquad.h"
#include "model/fx_reverb_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

// Spring, blue plate and shimmer reverbs.
namespace
{
using vexotest::FxWords;

class SpringPlate : public vexotest::FxReverb, public ::testing::WithParamInterface<float>
{
protected:
    void SetUp() override
    {
        FxReverb::SetUp();
        rate(GetParam());
    }
    float fs() const { return GetParam(); }
    bool at48() const { return GetParam() > 46000; }
    // Pole of a one-pole low-pass whose -3 dB point is f: 1 at 0 Hz, falling as f rises. 700 Hz at
    // 48 kHz gives about 0.9125.
    float onePole(float f) const
    {
        const float c = static_cast<float>(std::cos(2.0 * f * M_PI / fs()));
        return 2.0f - c - std::sqrt((2.0f - c) * (2.0f - c) - 1.0f);
    }
};

INSTANTIATE_TEST_SUITE_P(Rates, SpringPlate, ::testing::Values(48000.0f, 44100.0f));

TEST_P(SpringPlate, SpringBassAndTrebleEnds)
{
    choose("SPRING");
    struct Case
    {
        const char* text;
        float hpF, hpQ, lpF, dB48, dB44;
    } cases[] = {{"low=50,high=50", 100.0f, 0.31789737f, 536.6f, 10.9f, 11.6f},
                 {"low=1,high=1", 300.0f, 0.70463f, 673.0f, -16.8f, -17.1f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        const FxWords w = run(c.text);
        Cbiquad hp, lp, hs;
        hp.hp12(c.hpF, c.hpQ, BQ_LAYOUT_ALT);
        lp.lp6(c.lpF, BQ_LAYOUT_ALT);
        hs.hs6(3502.0f, at48() ? c.dB48 : c.dB44, BQ_LAYOUT_ALT);
        // Each filter's five coefficients lie two words apart, starting at 18, 28 and 38. The
        // high-pass and the shelf are stored twice, in the even word and in the odd one after it.
        for (int i = 0; i < 5; ++i)
        {
            EXPECT_NEAR(w.cdf(18 + 2 * i), hp.c[i], 1e-4f) << i;
            EXPECT_EQ(w.cdf(19 + 2 * i), w.cdf(18 + 2 * i)) << i;
            EXPECT_NEAR(w.cdf(28 + 2 * i), lp.c[i], 1e-6f) << i;
            EXPECT_NEAR(w.cdf(38 + 2 * i), hs.c[i], 1e-5f) << i;
            EXPECT_EQ(w.cdf(39 + 2 * i), w.cdf(38 + 2 * i)) << i;
        }
    }
}

TEST_P(SpringPlate, SpringLoopGainAndDensity)
{
    choose("SPRING");
    const FxWords w = run("dcy=3,dens=1,low=20");
    // 250 * pi / fs is the angle of 125 Hz and 7000 * pi / fs that of 3500 Hz. g and t are
    // therefore the negated onePole() values of those two frequencies, and word 60 is the sum of
    // the two poles.
    const double c1 = std::cos(250 * M_PI / fs()), c2 = std::cos(7000 * M_PI / fs());
    const double g = std::sqrt((2 - c1) * (2 - c1) - 1) - 2 + c1;
    const double t = std::sqrt((2 - c2) * (2 - c2) - 1) - 2 + c2;
    EXPECT_NEAR(w.cff(64) / (g * (1 + t)), 0.889, 0.001) << "first spring's loop gain at 3 s";
    EXPECT_NEAR(w.cff(60), -g - t, 1e-6);
    EXPECT_EQ(w.cff(68), 0.0f);
    EXPECT_NEAR(w.cdf(4), 0.05f, 1e-6f);
    EXPECT_NEAR(run("dens=30").cdf(5), 0.25f, 1e-4f);

    const FxWords longer = run("dcy=6");
    // A ratio is compared because a loop gain can be negative: word 64 is 0.889 * g * (1 + t) with
    // g near -0.98. A plain greater-than would then have the wrong sense.
    for (int b : {64, 65, 74, 75, 84, 85}) EXPECT_GT(longer.cff(b) / w.cff(b), 1.0f) << b;
}

TEST_P(SpringPlate, BluePlateSizeAndPreDelay)
{
    choose("BPLATE");
    const FxWords big = run("size=100,pdel=0");
    // Size 100 gives 100 * 0.005 + 0.5 = 1, which leaves only the rate ratio; 44100 / 48000 is
    // 0.91875.
    const double o = at48() ? 1.0 : 0.91875;
    EXPECT_EQ(big.t(36), 69984u);
    EXPECT_EQ(big.t(37), 119984u);
    EXPECT_EQ(big.t(54), 69984u);
    EXPECT_EQ(big.t(6), 224400u);
    EXPECT_EQ(big.t(21), 396816u - static_cast<unsigned>(5102 * o));
    EXPECT_EQ(big.t(65), 356816u - static_cast<unsigned>(2748 * o));
    EXPECT_EQ(big.cf.count(34), 1u);

    const FxWords late = run("pdel=100");
    // 100 ms in samples. At 48 kHz the pointer is 70000 - 4800 + 16.5, floored to 65216, less 16:
    // 65200.
    const double n = fs() / 10;
    EXPECT_EQ(late.t(36), static_cast<unsigned>(std::floor(70000 - n + 16.5)) - 16);
    EXPECT_EQ(late.t(55), static_cast<unsigned>(std::floor(120000 - n + 16.5)) - 16);

    const FxWords small = run("size=2");
    // Size 2 gives 0.51 at 48 kHz, so tbl 58 is 248816 - 4205 = 244611.
    const double os = (2 * 0.005 + 0.5) * fs() / 48000;
    EXPECT_EQ(small.t(58), 248816u - static_cast<unsigned>(8247 * os));
    const float t = static_cast<float>(std::pow(10.0, -0.4114063 * os / value("dcy")));
    EXPECT_NEAR(small.cdf(46), t, 1e-6f);
}

TEST_P(SpringPlate, BluePlateDecayFiltersAndModulation)
{
    choose("BPLATE");
    const FxWords w = run("dcy=2,mult=1,diff=30,damp=5k,mspd=0,mdep=50,size=100");
    const double o = at48() ? 1.0 : 0.91875;
    const double t = std::pow(10.0, -0.4114063 * o / value("dcy"));
    // With mult at 1 this is t cubed, since 2.4684375 * 0.5 is three times 0.4114063; word 47 then
    // comes out near 0.
    const double u = std::pow(10.0, -2.4684375 * o / value("dcy") / value("mult") * 0.5);
    EXPECT_NEAR(w.cdf(48), t, 1e-6);
    EXPECT_NEAR(w.cdf(47), u / (t * t) - t, 1e-5);
    for (int i = 35; i < 39; ++i) EXPECT_NEAR(w.cdf(i), 0.74f, 1e-6f) << i;
    EXPECT_NEAR(w.cdf(40), onePole(value("damp")), 1e-6f);
    EXPECT_NEAR(w.cff(44), 20.3f * 0.0001f, 1e-8f);
    // Fraction of a cycle per sample, scaled by 2^31: 10 / 48000 gives 447392.
    EXPECT_EQ(w.cfi(45), static_cast<int32_t>(std::floor(10.0 / fs() * 2147483648.0)));
    if (at48())
    {
        EXPECT_EQ(w.cfi(45), 447392);
    }
}

TEST_P(SpringPlate, ShimmerWords)
{
    choose("SHIMMER");
    const FxWords off = run("shim=0,shine=0,damp=0");
    EXPECT_EQ(off.cdf(1), 0.0f);
    EXPECT_NEAR(off.cdf(2), onePole(700.0f), 1e-6f);
    EXPECT_EQ(off.cdf(10), 1.0f);
    EXPECT_EQ(off.cdf(9), 0.0f);
    EXPECT_TRUE(off.tbl.empty());

    const FxWords full = run("shim=100,damp=100");
    EXPECT_NEAR(full.cdf(1), 0.2f, 1e-7f);
    EXPECT_NEAR(full.cdf(9), 0.5f * (at48() ? 0.32476807f : 0.34781533f), 1e-7f);

    // The decay's second word follows the knob position: its ends are the map's ends.
    EXPECT_NEAR(run("dcy=1").cdf(12), 2.86f, 1e-6f);
    EXPECT_NEAR(run("dcy=20").cdf(12), 1.24f, 1e-6f);
}

TEST_P(SpringPlate, ShimmerPointersFollowSizeAndPreDelay)
{
    choose("SHIMMER");
    const FxWords w = run("size=50,pdel=0");
    EXPECT_EQ(w.t(0), 100000u);
    const double L = fs() / 48000 * 1.64;
    // The size factor is a float in this product, hence double(1.64f). At 48 kHz 1109 * 1.64
    // floors to 1818, so tbl 2 is 3198.
    EXPECT_EQ(w.t(2), 5016u - static_cast<unsigned>(std::floor(1109 * double(1.64f) * fs() / 48000)));
    EXPECT_NEAR(double(w.t(17)), 80016 - std::floor(2791 * L), 1.0);
    EXPECT_EQ(run("pdel=10").t(0), static_cast<unsigned>(std::trunc(100000 - fs() / 100 + 16.5)));
}

} // namespace
