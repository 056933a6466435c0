// The meter laws of the channel-strip and mastering effect pages at their table points, and fed
// every value a packet can carry and far beyond: every result stays on its scale (the sanitizer
// build runs these too).
#include "gui/fx/FxModelBase.h"
#include "gui/fx/FxStripMeterLaws.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <limits>
#include <optional>

namespace
{
using namespace fxstrip;
namespace m = fxstrip::mastering;

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

struct LevelCase
{
    Level level;
    int expected;
};

TEST(FxStripLaws, SoulLadders)
{
    const LevelCase cases[] = {{std::nullopt, 5}, {0.0, 0},   {-2.9, 0},  {-3.0, 1},  {-5.9, 1},
                               {-6.0, 2},         {-10.0, 3}, {-13.9, 3}, {-14.0, 4}, {-18.9, 4},
                               {-19.0, 5},        {-60.0, 5}, {12.0, 0},  {-inf, 5},  {inf, 0}};
    for (const LevelCase& c : cases) EXPECT_EQ(soulLadder(c.level), c.expected) << c.level.value_or(999);
}

TEST(FxStripLaws, EvenGateLadder)
{
    const LevelCase cases[] = {{std::nullopt, 9}, {-0.4, 0},  {-0.5, 1},  {-2.0, 1},  {-2.1, 1},
                               {-3.5, 2},         {-17.9, 6}, {-18.0, 6}, {-24.9, 6}, {-25.0, 7},
                               {-34.9, 7},        {-35.0, 8}, {-49.0, 9}, {-90.0, 9}, {6.0, 0}};
    for (const LevelCase& c : cases) EXPECT_EQ(evenGateLadder(c.level), c.expected) << c.level.value_or(999);
}

TEST(FxStripLaws, CompressorNeedleRestsAtAThousand)
{
    const LevelCase cases[] = {{std::nullopt, 1000}, {-20.0, 1000}, {-20.1, 1000}, {-19.5, 975},
                               {-10.0, 500},         {0.0, 0},      {1.0, -50},    {-inf, 1000}};
    for (const LevelCase& c : cases)
        EXPECT_EQ(compressorNeedle(c.level), c.expected) << c.level.value_or(999);
}

TEST(FxStripLaws, VintageNeedles)
{
    struct Case
    {
        Level level;
        int limiting, leveling;
    };
    const Case cases[] = {{std::nullopt, 0, 0}, {-20.1, 0, 0},     {-20.0, 0, 0},     {0.0, 1002, 1002},
                          {2.0, 1100, 1357},    {3.0, 1100, 1565}, {3.5, 1100, 1677}, {-10.0, 142, 142}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(vintageNeedle(c.level, true), c.limiting) << c.level.value_or(999);
        EXPECT_EQ(vintageNeedle(c.level, false), c.leveling) << c.level.value_or(999);
    }
}

TEST(FxStripLaws, TapeNeedleTargetAndFall)
{
    struct Case
    {
        double e;
        int target;
    };
    const Case cases[] = {{-20.0, 136}, {-9.0, 292},  {-1.0, 778}, {3.0, 1212}, {2.9, 1207}, {2.0, 1108},
                          {-5.0, 535},  {-30.0, 136}, {inf, 1212}, {-inf, 136}, {nan, 136}};
    for (const Case& c : cases) EXPECT_EQ(m::tapeTarget(c.e), c.target) << c.e;

    // The level: the louder side in 1/256 dB, plus 3 dB and the drive.
    EXPECT_DOUBLE_EQ(m::tapeLevel(-6 * 256, -12 * 256, 1.5), -1.5);
    EXPECT_DOUBLE_EQ(m::tapeLevel(-30720, -30720, 0.0), -117.0);

    // Pinned far above full scale; then falling by 3 % a tick to the floor and staying there.
    float v = m::smoothed(m::tapeTarget(m::tapeLevel(INT_MAX, INT_MAX, 0.0)), 0.0f);
    EXPECT_EQ(static_cast<int>(v), 1212);
    const int silent = m::tapeTarget(m::tapeLevel(-30720, -30720, 0.0));
    v = m::smoothed(silent, v);
    EXPECT_EQ(static_cast<int>(v), 1175);
    for (int i = 0; i < 200; ++i) v = m::smoothed(silent, v);
    EXPECT_EQ(static_cast<int>(v), 136);
}

TEST(FxStripLaws, ReelPhaseStaysBelowElevenAndTheStripRunsBackwards)
{
    for (double speed : {7.5, 15.0, 30.0})
    {
        float phase = 0.0f;
        int lastFrame = 0;
        for (int i = 0; i < 500; ++i)
        {
            const float next = m::reelStep(phase, speed);
            ASSERT_GE(next, 0.0f) << speed;
            ASSERT_LT(next, 11.0f) << speed;
            const int frame = m::reelFrame(next);
            // At most two frames a step, wrapping through 0.
            EXPECT_LE((frame - lastFrame + 11) % 11, 2) << speed;
            lastFrame = frame;
            phase = next;
        }
    }
    EXPECT_FLOAT_EQ(m::reelStep(10.5f, 15.0), 0.5f);
    EXPECT_FLOAT_EQ(m::reelStep(0.0f, 30.0), 2.0f);
    const int drawn[][2] = {{0, 10}, {1, 9}, {10, 0}, {-3, 10}, {99, 0}};
    for (const auto& d : drawn) EXPECT_EQ(m::reelDrawnFrame(d[0]), d[1]) << d[0];
    for (double speed : {-1e9, -30.0, 1e9, inf, -inf, nan})
    {
        const float next = m::reelStep(5.0f, speed);
        EXPECT_TRUE(next >= 0.0f && next < 11.0f) << speed;
        EXPECT_TRUE(m::reelFrame(next) >= 0 && m::reelFrame(next) < 11) << speed;
    }
}

TEST(FxStripLaws, EnhancerNeedles)
{
    // A level control of -100 is silence: -127 dB over the input, so the needle settles at 100.
    EXPECT_DOUBLE_EQ(m::enhancerLevel(0, 0, -100.0), -124.0);
    EXPECT_EQ(m::enhancerTarget(m::enhancerLevel(0, 0, -100.0)), 100);
    float v = 1240.0f;
    for (int i = 0; i < 200; ++i) v = m::smoothed(m::enhancerTarget(m::enhancerLevel(0, 0, -100.0)), v);
    EXPECT_EQ(static_cast<int>(v), 100);
    struct Case
    {
        double d;
        int target;
    };
    const Case cases[] = {{-3.0, 668},  {3.0, 1240}, {0.0, 954},  {-20.0, 117}, {-21.0, 100},
                          {20.0, 1240}, {nan, 100},  {inf, 1240}, {-inf, 100}};
    for (const Case& c : cases) EXPECT_EQ(m::enhancerTarget(c.d), c.target) << c.d;
    // A control at 0 is 0 dB: the needle reads the input level plus 3 dB.
    EXPECT_NEAR(m::enhancerLevel(-3 * 256, -9 * 256, 0.0), 0.0, 1e-9);
}

TEST(FxStripLaws, LimiterLadder)
{
    const int cases[][2] = {{0, 0},    {-1, 0},   {-100000, 0}, {3, 0},        {4, 1},      {12, 2},
                            {128, 20}, {134, 20}, {1000, 20},   {INT_MAX, 20}, {INT_MIN, 0}};
    for (const auto& c : cases) EXPECT_EQ(m::limiterLeds(c[0]), c[1]) << c[0];
}

// Every return value and level a packet can carry (16 bits, either sign) and far beyond gives a
// position on the law's scale.
TEST(FxStripLaws, HostileMeterValuesStayOnTheirScales)
{
    auto check = [](int raw)
    {
        const Level l = FxModelBase::returnLevel(raw);
        const int soul = soulLadder(l), even = evenGateLadder(l), comp = compressorNeedle(l);
        const int lim = vintageNeedle(l, true), lev = vintageNeedle(l, false);
        EXPECT_TRUE(soul >= 0 && soul <= 5) << raw;
        EXPECT_TRUE(even >= 0 && even <= 9) << raw;
        EXPECT_TRUE(comp >= -10000 && comp <= 1000) << raw;
        EXPECT_TRUE(lim >= 0 && lim <= 1100) << raw;
        EXPECT_TRUE(lev >= 0 && lev <= 10000) << raw;
        const int leds = m::limiterLeds(raw);
        EXPECT_TRUE(leds >= 0 && leds <= 20) << raw;
        const int tape = m::tapeTarget(m::tapeLevel(raw, raw, raw));
        EXPECT_TRUE(tape >= 136 && tape <= 1212) << raw;
        const int enh = m::enhancerTarget(m::enhancerLevel(raw, raw / 2, -(raw / 2)));
        EXPECT_TRUE(enh >= 100 && enh <= 1240) << raw;
    };
    for (int v = INT16_MIN; v <= INT16_MAX; ++v) check(v);
    for (int v : {INT_MIN, INT_MIN + 1, -1000000, 1000000, INT_MAX - 1, INT_MAX}) check(v);
    // Levels no unit reports: NaN is silence, infinities sit at the scales' ends.
    struct Extreme
    {
        double level;
        int soul, even, comp, limiting;
    };
    const Extreme extremes[] = {{inf, 0, 0, 0, 1100}, {-inf, 5, 9, 1000, 0}, {nan, 5, 9, 1000, 0}};
    for (const Extreme& e : extremes)
    {
        EXPECT_EQ(soulLadder(e.level), e.soul) << e.level;
        EXPECT_EQ(evenGateLadder(e.level), e.even) << e.level;
        EXPECT_EQ(vintageNeedle(e.level, true), e.limiting) << e.level;
        if (e.level != inf)
        {
            EXPECT_EQ(compressorNeedle(e.level), e.comp) << e.level;
        }
    }
    // Held far below its scale, well inside int.
    EXPECT_EQ(compressorNeedle(inf), -1000000);
    EXPECT_LE(vintageNeedle(inf, false), 10000);
}

} // namespace
