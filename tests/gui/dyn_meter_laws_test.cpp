// The meter laws of the dynamics model pages, at their table points and at values no console
// sends: every result stays bounded (the sanitizer build runs these too).
#include "gui/models/DynMeterLaws.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <limits>

namespace
{
using namespace gui_models;

// Kept to nine decimals on purpose of the checks below: full pi differs by about 4e-10, which is
// 2e-13 after division by 2040 and more than the 1e-15 allowed for one step of the needle. The law
// has to use this same value.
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
    // The limits are the law's own results at the ends of its input range; the combo page's test
    // has them as 9293 and -2551.
    const int top = vuLaw(20.0);
    const int bottom = vuLaw(-40.0);
    EXPECT_LT(bottom, 0);
    EXPECT_GT(top, 1100);
    for (double x : {20.5, 1e3, 1e30, static_cast<double>(inf)}) EXPECT_EQ(vuLaw(x), top) << x;
    // NaN counts as the low end, together with minus infinity.
    for (double x : {-40.5, -1e3, -1e30, -static_cast<double>(inf), static_cast<double>(nan)})
        EXPECT_EQ(vuLaw(x), bottom) << x;
    // Every gain a packet can carry (16 bits in 1/256 units), either sign.
    for (int v = INT16_MIN; v <= INT16_MAX; ++v)
    {
        // This spans -128 to just under 128, so x runs to about 2560 either way, far past the
        // range the law accepts.
        const float gain = static_cast<float>(v) / 256.0f;
        for (float x : {20.0f * gain, -20.0f * gain})
        {
            const int pos = vuLaw(x);
            // Stops at the first failure, since the loop makes over 130,000 calls and could report
            // each of them.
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
    // The first law falls from 670 to 0 as the gain goes from 0 to 1, and the second rises by
    // 1000. Fractions are cut off: a gain of -0.25 gives 837.5 and so 837.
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
    // The lowest gain a packet can carry is still inside the limit and keeps its exact value; 1e30
    // is held at a million, and NaN becomes 0.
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
        const NeedleGeometry geometry{{0, 0, 100, 100}, {50, 200}, c.length, c.rest, c.divisor};
        EXPECT_DOUBLE_EQ(needleAngle(geometry, c.rest), 0.0);
        // One position is pi / divisor in radians, so a larger divisor makes a slower needle.
        EXPECT_NEAR(needleAngle(geometry, c.rest + 1), pi / c.divisor, 1e-15);
        EXPECT_NEAR(needleAngle(geometry, c.rest - 100), -100 * pi / c.divisor, 1e-12);
        // Straight up at rest; a quarter turn either way lies flat.
        EXPECT_EQ(needleTip(geometry, c.rest), juce::Point<int>(0, -c.length));
        // Half the divisor is a quarter turn: 1020 positions past rest for 2040. Rounding to whole
        // pixels may cost one.
        const auto right = needleTip(geometry, c.rest + c.divisor / 2);
        EXPECT_NEAR(right.x, c.length, 1);
        EXPECT_NEAR(right.y, 0, 1);
        // For divisor 2040 this is about -0.46 radians, so the tip leans left and is still above
        // the pivot.
        const auto tip = needleTip(geometry, c.rest - 300);
        EXPECT_LT(tip.x, 0);
        EXPECT_LT(tip.y, 0);
    }
    const NeedleGeometry geometry{{0, 0, 100, 100}, {50, 200}, 100, 500, 2040};
    // INT32_MIN less the rest of 500 does not fit in an int, so the law must not subtract in that
    // type. The tip may not lie further out than the needle's length.
    for (int pos : {INT32_MIN, INT32_MAX})
    {
        const auto tip = needleTip(geometry, pos);
        EXPECT_LE(std::abs(tip.x), 100);
        EXPECT_LE(std::abs(tip.y), 100);
    }
}

TEST(DynMeterLaws, LedLaddersAtTheirTablePoints)
{
    struct Case
    {
        const char* law;
        int (*f)(float);
        float in;
        int leds;
    };
    // Most rows sit on a step or just under it. The input ladder already lights one LED at 0,
    // where the eight-LED ladder lights none, and it stops at 19 for 59 and 300 alike. The
    // thirteen-LED ladder goes up by 1.5: 1.5 lights one and 19.5 all thirteen.
    const Case cases[] = {
        {"gain reduction", grLadder, 14.0f, 12},    {"gain reduction", grLadder, 17.0f, 13},
        {"gain reduction", grLadder, 23.0f, 15},    {"gain reduction", grLadder, 12.0f, 11},
        {"gain reduction", grLadder, 10.0f, 10},    {"gain reduction", grLadder, 9.9f, 9},
        {"gain reduction", grLadder, 0.5f, 0},      {"gain reduction", grLadder, -0.5f, 0},
        {"gain reduction", grLadder, -30.0f, 0},    {"input", inputLadder, 0.0f, 1},
        {"input", inputLadder, -0.5f, 0},           {"input", inputLadder, -20.0f, 0},
        {"input", inputLadder, 19.9f, 2},           {"input", inputLadder, 20.0f, 3},
        {"input", inputLadder, 30.0f, 5},           {"input", inputLadder, 34.0f, 7},
        {"input", inputLadder, 42.0f, 15},          {"input", inputLadder, 46.0f, 17},
        {"input", inputLadder, 50.0f, 18},          {"input", inputLadder, 59.0f, 19},
        {"input", inputLadder, 300.0f, 19},         {"eight", eightLedLadder, 0.0f, 0},
        {"eight", eightLedLadder, 2.0f, 2},         {"eight", eightLedLadder, 4.0f, 3},
        {"eight", eightLedLadder, 6.0f, 4},         {"eight", eightLedLadder, 10.0f, 5},
        {"eight", eightLedLadder, 20.0f, 7},        {"eight", eightLedLadder, 29.0f, 8},
        {"eight", eightLedLadder, -4.0f, 0},        {"nine", nineLedLadder, 0.4f, 0},
        {"nine", nineLedLadder, 0.5f, 1},           {"nine", nineLedLadder, 3.0f, 2},
        {"nine", nineLedLadder, 18.0f, 6},          {"nine", nineLedLadder, 25.0f, 7},
        {"nine", nineLedLadder, 35.0f, 8},          {"nine", nineLedLadder, 49.0f, 9},
        {"five", fiveLedLadder, 2.9f, 0},           {"five", fiveLedLadder, 3.0f, 1},
        {"five", fiveLedLadder, 6.0f, 2},           {"five", fiveLedLadder, 10.0f, 3},
        {"five", fiveLedLadder, 14.0f, 4},          {"five", fiveLedLadder, 19.0f, 5},
        {"thirteen", thirteenLedLadder, 1.4f, 0},   {"thirteen", thirteenLedLadder, 1.5f, 1},
        {"thirteen", thirteenLedLadder, 19.5f, 13}, {"thirteen", thirteenLedLadder, -3.0f, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(c.f(c.in), c.leds) << c.law << " at " << c.in;
}

TEST(DynMeterLaws, KeyLevelAndStateScales)
{
    // The level is in 1/256 units and is raised by 60, so -18 * 256 gives 42. These values are
    // exact in a float, which allows comparing for equality.
    EXPECT_EQ(keyLevelRaised(-60 * 256), 0.0f);
    EXPECT_EQ(keyLevelRaised(-18 * 256), 42.0f);
    EXPECT_EQ(keyLevelRaised(-256), 59.0f);
    EXPECT_EQ(keyLevelRaised(-60 * 256 + 128), 0.5f);
    // The state ladder uses a tenth of the meter state.
    struct Case
    {
        int from, to, leds;
    };
    // The division drops the remainder, so states 10 to 19 all give 1 and light one LED, and 60 to
    // 99 give 6 to 9 and light four. Negative states light none.
    const Case cases[] = {{0, 9, 0},   {10, 19, 1},   {20, 39, 2},   {40, 59, 3},
                          {60, 99, 4}, {100, 109, 5}, {290, 400, 8}, {-50, -1, 0}};
    for (const Case& c : cases)
        for (int state = c.from; state <= c.to; ++state)
            EXPECT_EQ(eightLedLadder(static_cast<float>(tenthOfState(state))), c.leds) << state;
}

TEST(DynMeterLaws, LaddersStayBoundedForEveryValue)
{
    int (*const ladders[])(float) = {grLadder,      inputLadder,   eightLedLadder,
                                     nineLedLadder, fiveLedLadder, thirteenLedLadder};
    for (auto* law : ladders)
    {
        for (int v = INT16_MIN; v <= INT16_MAX; ++v)
        {
            const int leds = law(20.0f * static_cast<float>(v) / 256.0f);
            // A negative count would be no use to a page that draws LEDs. The upper limit is only
            // there to catch a conversion gone wild and is not the number of LEDs.
            ASSERT_GE(leds, 0) << v;
            ASSERT_LE(leds, 1000000) << v;
            // The same integers taken as key levels, which the raise turns into about -68 to 188.
            const int keyLeds = law(keyLevelRaised(v));
            ASSERT_GE(keyLeds, 0) << v;
        }
        for (float x : {1e30f, -1e30f, inf, -inf, nan})
        {
            const int leds = law(x);
            EXPECT_GE(leds, 0) << x;
            EXPECT_LE(leds, 1000000) << x;
        }
    }
    // Both ends give 214748364 once the remainder is dropped. Taking the absolute value is
    // possible only after the division, as that of INT_MIN does not fit in an int.
    for (int state : {INT_MIN, INT_MAX}) EXPECT_EQ(std::abs(tenthOfState(state)), 214748364);
}

} // namespace
