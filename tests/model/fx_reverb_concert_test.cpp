/*
 * Checks the words the CONCERT reverb posts at 48 and 44.1 kHz. SetUp fixes the rate before it
 * chooses the model; a test then sends slot changes through run(), which drops earlier posts and
 * waits for idle, so the returned words belong to that one command. Slots keep their values
 * between the runs of a test, so later expectations build on earlier commands.
 */
#include "model/fx_reverb_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
using vexotest::FxWords;

class Concert : public vexotest::FxReverb, public ::testing::WithParamInterface<float>
{
protected:
    void SetUp() override
    {
        FxReverb::SetUp();
        rate(GetParam());
        choose("CONCERT");
    }
    // Scales delays counted in samples at 48 kHz: 1 at 48 kHz, 0.91875 at 44.1 kHz.
    float k() const { return GetParam() / 48000.0f; }
};

INSTANTIATE_TEST_SUITE_P(Rates, Concert, ::testing::Values(48000.0f, 44100.0f));

TEST_P(Concert, DepthTableEnds)
{
    const FxWords first = run("depth=1");
    EXPECT_EQ((std::vector<float>{first.cdf(0), first.cdf(1), first.cdf(2), first.cdf(3)}),
              (std::vector<float>{0.9375f, 0.3125f, 0.0f, -0.3125f}));
    const FxWords last = run("depth=16");
    EXPECT_EQ((std::vector<float>{last.cdf(0), last.cdf(1), last.cdf(2), last.cdf(3)}),
              (std::vector<float>{0.0f, 0.0f, 0.9375f, -0.0f}));
    // -0.0f compares equal to 0.0f, so the sign needs its own check.
    EXPECT_TRUE(std::signbit(last.cdf(3)));
}

TEST_P(Concert, ShapeWords)
{
    struct Case
    {
        const char* text;
        float cd19;
    } cases[] = {{"shp=0", 0.6875f}, {"shp=20", 0.0625f}, {"shp=25", 0.0f}, {"shp=50", 0.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        const FxWords w = run(c.text);
        EXPECT_EQ(w.cdf(19), c.cd19);
        EXPECT_EQ(std::fmod(w.cdf(17) * 16.0f, 1.0f), 0.0f) << "cd 17 is in sixteenths";
        EXPECT_LE(w.cdf(18), 0.75f);
    }
    EXPECT_EQ(run("shp=0").cdf(18), 0.0f);
}

TEST_P(Concert, PointersAndClampedTaps)
{
    const FxWords w = run("pdel=0,rfl=0,size=20");
    EXPECT_EQ(w.t(42), 130000u);
    EXPECT_EQ(w.t(43), 180000u);
    EXPECT_EQ(w.t(0), 130000u);
    EXPECT_EQ(w.t(28), 8000u);
    EXPECT_EQ(w.t(30), 36000u);
    EXPECT_EQ(w.t(33), 74000u);
    EXPECT_EQ(w.t(36), 74000u) << "105 S is 15.8 at size 20";
    EXPECT_EQ(w.cf.count(82), 1u);

    const FxWords big = run("size=76");
    // Size 76 gives S = 0.5005 at 48 kHz, so tbl 37 is 70016 - 1963.9, cut to 68052.
    const float S = static_cast<float>((0.006244079 * 76 + 0.025923684) * k());
    EXPECT_LT(S, 1.0f);
    EXPECT_EQ(big.t(28), 8000u);
    EXPECT_EQ(big.t(37), static_cast<unsigned>(std::trunc(70000.0f + 16.0f - 3924.0f * S)));
    EXPECT_EQ(big.t(40), 130000u - static_cast<unsigned>(std::trunc((9192 * 0.25f + 4278) * S)));

    // 10 ms is 480 samples at 48 kHz: 130000 - 480 + 16.5 is cut to 129536. With no pre-delay the
    // pointer above was exactly 130000, without the added 16.
    const FxWords late = run("pdel=10");
    EXPECT_EQ(late.t(42), static_cast<unsigned>(std::trunc(130000 - GetParam() / 100 + 16.5)));
}

TEST_P(Concert, DecayLevelsChorusAndSpin)
{
    const FxWords w = run("dcy=2,rfll=-100,rflr=0,crs=100,spin=0");
    EXPECT_TRUE(w.tbl.empty());
    // No command here sets the size, so 50 is its default and wv is 0.3381.
    const double wv = 0.006244079 * 50 + 0.025923684;
    EXPECT_NEAR(w.cdf(15), std::pow(10.0, -4.533249855041504 * wv / value("dcy") / 2), 1e-6);
    EXPECT_EQ(w.cff(0), 0.0f);
    EXPECT_NEAR(w.cff(3), 1.0f, 1e-6f);
    EXPECT_NEAR(w.cdf(12), 100 * 57266230.586666666 / GetParam(), 1.0);
    EXPECT_EQ(w.cfi(93), 0);
}

} // namespace
