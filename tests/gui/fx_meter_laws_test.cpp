// The display laws the effect pages share: the twenty-LED column, the needle's ballistics and how
// a needle is drawn, without a page around them.
#include "core/colors.h"
#include "gui/fx/FxMeterLaws.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>

namespace fxmeterlawstest
{
using namespace fxlaws;

// Checks the shared meter arithmetic with fixed inputs and no engine: levels become LED counts,
// targets become needle positions that fall slowly, and positions become angles, tips and drawn
// lines. Levels are integers with 256 steps to the decibel. Only the last test renders, into an
// image whose pixels it reads back.
constexpr int dB = 256;

TEST(FxMeterLaws, TwentyLedColumnAtItsTablePoints)
{
    struct Case
    {
        int level, leds;
    };
    // The count is not limited to the column's twenty: -120 dB gives -6 and 24 dB gives 29. One
    // step below 0 dB already loses an LED. The change from 15 to 16 falls between -2750 and
    // -2730, about -10.7 dB.
    const Case cases[] = {{0, 20},       {-12 * dB, 15},  {-6 * dB, 17}, {-12 * dB - 1, 15}, {-84 * dB, 1},
                          {-85 * dB, 0}, {-120 * dB, -6}, {6 * dB, 22},  {-1, 19},           {-2750, 15},
                          {-2730, 16},   {24 * dB, 29},   {-3 * dB, 18}};
    for (const Case& c : cases) EXPECT_EQ(twentyLedCount(c.level), c.leds) << c.level;
}

TEST(FxMeterLaws, TwentyLedColumnStaysBoundedForAnyLevel)
{
    // Levels come from the network: no input overflows the count.
    EXPECT_GT(twentyLedCount(INT_MAX), 20);
    EXPECT_LT(twentyLedCount(INT_MIN), 0);
    int previous = INT_MIN;
    // The sweep covers about -156 to 39 dB and requires that a higher level never lights fewer
    // LEDs.
    for (int v = -40000; v <= 10000; v += 7)
    {
        const int n = twentyLedCount(v);
        EXPECT_GE(n, previous) << v;
        previous = n;
    }
}

TEST(FxMeterLaws, NeedleRisesAtOnceAndFallsThreePercentPerTick)
{
    NeedleBallistics n;
    struct Step
    {
        int target;
        float value;
        int position;
    };
    // A target above the value is taken at once; otherwise the value is multiplied by 0.97 and the
    // position drops the fraction. So 1000 falls to 970, then 940.9, shown as 940. Target 900 is
    // still below the next value, 912.673, so the fall goes on. A negative target does not speed
    // it up.
    const Step steps[] = {{1000, 1000.0f, 1000}, {0, 970.0f, 970},      {0, 940.9f, 940},
                          {900, 912.673f, 912},  {1336, 1336.0f, 1336}, {-50, 1295.92f, 1295}};
    for (const Step& s : steps)
    {
        n.follow(s.target);
        EXPECT_NEAR(n.value, s.value, 0.01f) << s.target;
        EXPECT_EQ(n.position, s.position) << s.target;
    }
    NeedleBallistics rest;
    for (int i = 0; i < 5; ++i) rest.follow(0);
    EXPECT_EQ(rest.position, 0);
}

TEST(FxMeterLaws, NeedlePairFollowsItsOwnLevelsAndSaysWhetherEitherMoved)
{
    std::array<NeedleBallistics, 2> pair;
    const auto law = [](int level) { return level / 2; };
    struct Step
    {
        int left, right;
        bool moved;
        int leftPosition, rightPosition;
    };
    // One moving needle is enough for true. In the last step the left falls from 1000 to 970 while
    // the right rests at 300.
    const Step steps[] = {{2000, 0, true, 1000, 0},
                          {2000, 0, false, 1000, 0},
                          {2000, 600, true, 1000, 300},
                          {0, 600, true, 970, 300}};
    for (const Step& s : steps)
    {
        const int levels[] = {s.left, s.right};
        EXPECT_EQ(followLevels(pair, levels, law), s.moved) << s.left << " " << s.right;
        EXPECT_EQ(pair[0].position, s.leftPosition);
        EXPECT_EQ(pair[1].position, s.rightPosition);
    }
}

TEST(FxMeterLaws, NeedleAngleIsUprightAt668And45DegreesRightAt1178)
{
    struct Case
    {
        int position;
        double angle;
        juce::Point<int> tip;
    };
    const double quarter = 3.141592654 / 4.0;
    // 510 positions make 45 degrees. Up is negative y, and the tip drops its fraction toward zero:
    // 72 times the sine of 45 degrees is 50.9, giving 50 or -50.
    const Case cases[] = {{668, 0.0, {0, -72}},
                          {1178, quarter, {50, -50}},
                          {158, -quarter, {-50, -50}},
                          {1688, 2 * quarter, {72, 0}}};
    for (const Case& c : cases)
    {
        EXPECT_NEAR(needleAngle(c.position), c.angle, 1e-9) << c.position;
        EXPECT_EQ(needleTip(72, c.position), c.tip) << c.position;
    }
}

TEST(FxMeterLaws, NeedleIsDrawnShadowFirstOnePixelDownRight)
{
    const NeedleLines lines = needleLines({940, 206}, 72, 668);
    // At position 668 the tip is straight above the pivot, at 206 - 72 = 134.
    EXPECT_EQ(lines.needle.getStart(), juce::Point<float>(940.0f, 134.0f));
    EXPECT_EQ(lines.needle.getEnd(), juce::Point<float>(940.0f, 206.0f));
    EXPECT_EQ(lines.shadow.getStart(), juce::Point<float>(941.0f, 135.0f));
    EXPECT_EQ(lines.shadow.getEnd(), juce::Point<float>(941.0f, 207.0f));
}

TEST(FxMeterLaws, NeedleStaysInsideItsWindow)
{
    // No fixture prepares the colour table here, so it is set before anything is drawn or
    // compared.
    color_setColors(1.0f);
    juce::Image image(juce::Image::ARGB, 1096, 336, true);
    {
        // The inner scope ends the Graphics object before the pixels are read.
        juce::Graphics g(image);
        drawNeedle(g, {824, 130, 232, 64}, {940, 206}, 72, 668);
    }
    EXPECT_EQ(image.getPixelAt(940, 160), juce::Colour(col_greyscale[4]));
    EXPECT_EQ(image.getPixelAt(941, 160), juce::Colour(col_greyscale[6]));
    // Below the window the needle goes on to its pivot, undrawn.
    EXPECT_EQ(image.getPixelAt(940, 200).getAlpha(), 0);
    // The window starts at y 130 but the tip is at 134, so this row is inside the window and still
    // empty.
    EXPECT_EQ(image.getPixelAt(940, 131).getAlpha(), 0) << "above the tip";
}

} // namespace fxmeterlawstest
