// The meter laws of the dynamics model pages, at their table points and at values no console
// sends: every result stays bounded (the sanitizer build runs these too).
#include "gui/models/DynMeterLaws.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace
{
using namespace gui_models;

constexpr double pi = 3.141592654;
constexpr float inf = std::numeric_limits<float>::infinity();
constexpr float nan = std::numeric_limits<float>::quiet_NaN();

TEST(DynMeterLaws, VuLawAtItsTablePoints)
{
    struct Case
    {
        double x;
        int pos;
    };
    const Case cases[] = {{0.0, 1002}, {-20.0, 0}, {-10.0, 142}, {3.0, 1565}, {-1.0, 852}};
    for (const Case& c : cases) EXPECT_EQ(vuLaw(c.x), c.pos) << c.x;
}

TEST(DynMeterLaws, VuLawHoldsItsInputToTheScale)
{
    const int top = vuLaw(20.0);
    const int bottom = vuLaw(-40.0);
    EXPECT_LT(bottom, 0);
    EXPECT_GT(top, 1100);
    for (double x : {20.5, 1e3, 1e30, static_cast<double>(inf)}) EXPECT_EQ(vuLaw(x), top) << x;
    for (double x : {-40.5, -1e3, -1e30, -static_cast<double>(inf), static_cast<double>(nan)})
        EXPECT_EQ(vuLaw(x), bottom) << x;
    // Every gain a packet can carry (16 bits in 1/256 units), either sign.
    for (int v = INT16_MIN; v <= INT16_MAX; ++v)
    {
        const float gain = static_cast<float>(v) / 256.0f;
        for (float x : {20.0f * gain, -20.0f * gain})
        {
            const int pos = vuLaw(x);
            ASSERT_GE(pos, bottom) << v;
            ASSERT_LE(pos, top) << v;
        }
    }
}

TEST(DynMeterLaws, LinearNeedleLaws)
{
    struct Case
    {
        float gain;
        int reduction, rising;
    };
    const Case cases[] = {{0.0f, 670, 0}, {0.5f, 335, 500}, {-0.25f, 837, -250}, {1.0f, 0, 1000}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(needleFromReduction(c.gain), c.reduction) << c.gain;
        EXPECT_EQ(needleFromGain(c.gain), c.rising) << c.gain;
    }
    // Far outside: bounded, never undefined.
    for (float g : {1e30f, -1e30f, inf, -inf, nan, 127.99f, -128.0f})
    {
        EXPECT_LE(std::abs(needleFromReduction(g)), 1000000) << g;
        EXPECT_LE(std::abs(needleFromGain(g)), 1000000) << g;
    }
    EXPECT_EQ(needleFromGain(-128.0f), -128000);
    EXPECT_EQ(needleFromGain(1e30f), 1000000);
    EXPECT_EQ(needleFromGain(nan), 0);
}

TEST(DynMeterLaws, NeedleTurnsByItsDivisorAroundItsRest)
{
    struct Case
    {
        int rest, divisor, length;
    };
    const Case cases[] = {{500, 2040, 112}, {500, 2020, 128}, {600, 2500, 156}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "divisor " << c.divisor);
        const NeedleSpec spec{{0, 0, 100, 100}, {50, 200}, c.length, c.rest, c.divisor};
        EXPECT_DOUBLE_EQ(needleAngle(spec, c.rest), 0.0);
        EXPECT_NEAR(needleAngle(spec, c.rest + 1), pi / c.divisor, 1e-15);
        EXPECT_NEAR(needleAngle(spec, c.rest - 100), -100 * pi / c.divisor, 1e-12);
        // Straight up at rest; a quarter turn either way lies flat.
        EXPECT_EQ(needleTip(spec, c.rest), juce::Point<int>(0, -c.length));
        const auto right = needleTip(spec, c.rest + c.divisor / 2);
        EXPECT_NEAR(right.x, c.length, 1);
        EXPECT_NEAR(right.y, 0, 1);
        const auto tip = needleTip(spec, c.rest - 300);
        EXPECT_LT(tip.x, 0);
        EXPECT_LT(tip.y, 0);
    }
    const NeedleSpec spec{{0, 0, 100, 100}, {50, 200}, 100, 500, 2040};
    for (int pos : {INT32_MIN, INT32_MAX})
    {
        const auto tip = needleTip(spec, pos);
        EXPECT_LE(std::abs(tip.x), 100);
        EXPECT_LE(std::abs(tip.y), 100);
    }
}

} // namespace
