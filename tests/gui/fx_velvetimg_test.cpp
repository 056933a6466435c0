// The stereo-imager page: the ladder and marker laws, what the widgets edit, what a tick lights
// and repaints, and a hidden page that reads nothing.
#include "fx_page_test_env.h"
#include "gui/fx/FxBassImageLaws.h"
#include "gui/fx/FxVelvetImg.h"
#include "gui/widgets/FxButton.h"
#include "gui/widgets/FxRotary.h"
#include "gui/widgets/GonioScope.h"
#include "gui/widgets/Pictures.h"

#include <climits>
#include <cmath>
#include <limits>

namespace velvetimgtest
{
using namespace fxpagetest;

// Each bound is strict: a level equal to it leaves that LED dark. So -0.19 dB lights all 14, while
// -0.2 dB lights 13, and -2.0 dB lights 12 where -1.9 dB still lights 13. The bottom bound is -60
// dB, which lights none.
TEST(VelvetImgLaws, LaddersLightByStrictThresholds)
{
    struct Case
    {
        double dB;
        int count;
    };
    const Case cases[] = {{6.0, 14},
                          {0.0, 14},
                          {-0.19, 14},
                          {-0.2, 13},
                          {-1.9, 13},
                          {-2.0, 12},
                          {-6.0, 10},
                          {-8.9, 10},
                          {-18.0, 6},
                          {-23.9, 6},
                          {-24.0, 5},
                          {-59.9, 1},
                          {-60.0, 0},
                          {-120.0, 0},
                          {std::numeric_limits<double>::quiet_NaN(), 0},
                          {-std::numeric_limits<double>::infinity(), 0}};
    // NaN and minus infinity must give an empty ladder. A NaN fails a greater-than comparison, so
    // it has to count as below the lowest bound and not as a full column.
    for (const Case& c : cases) EXPECT_EQ(fxlaws::ladderCount(c.dB), c.count) << c.dB;
    // Return values sit 6 dB lower: 0 dB lights what -6 dB does; silence none.
    EXPECT_EQ(fxlaws::returnLadderCount(2048), 10);
    // 4096 is the full-ladder point for return values, twice the 2048 that lights 10.
    EXPECT_EQ(fxlaws::returnLadderCount(4096), 14);
    // 3642 / 4096 is about -1.02 dB, which lies between the -2.0 and -0.2 bounds and so gives 13.
    EXPECT_EQ(fxlaws::returnLadderCount(3642), 13);
    EXPECT_EQ(fxlaws::returnLadderCount(0), 0);
    // Zero and negative raw values have no logarithm, so the law must answer 0 for them, down to
    // INT_MIN.
    EXPECT_EQ(fxlaws::returnLadderCount(INT_MIN), 0);
}

// 2048 raw units span 46 steps, about 44.5 each. The change from step 0 to step 1 falls at half a
// step, between 22 and 23. Negative input rests at 0 and large input at 46, and the two int
// extremes must not wrap on the way there.
TEST(VelvetImgLaws, CorrelationMarkerTruncatesThenClamps)
{
    struct Case
    {
        int raw, step;
    };
    const Case cases[] = {{-1024, 0}, {2048, 46}, {0, 0},        {1024, 23},   {-2048, 0},
                          {22, 0},    {23, 1},    {INT_MAX, 46}, {INT_MIN, 0}, {2047, 46}};
    for (const Case& c : cases) EXPECT_EQ(fxlaws::correlationStep(c.raw), c.step) << c.raw;
}

class VelvetImgPage : public FxPageTest
{
};

TEST_F(VelvetImgPage, WidgetsEditTheirSlots)
{
    auto& page = show<FxVelvetImg>(50);
    EXPECT_EQ(boundNames({&page.widget(FxVelvetImg::width), &page.widget(FxVelvetImg::stereo),
                          &page.widget(FxVelvetImg::gain), &page.widget(FxVelvetImg::mode),
                          &page.widget(FxVelvetImg::deep)}),
              (std::vector<std::string>{"wid", "st", "g", "mode", "deep"}));
    // The scope is placed by the page itself, so its bounds are pinned here apart from the bound
    // widgets.
    EXPECT_EQ(page.scope->getBounds(), juce::Rectangle<int>(474, 86, 148, 148));
}

// Levels arrive in 1/256 dB. The inputs give 13 (-52 / 256 is about -0.203 dB) and 0 (exactly -60
// dB), the outputs 14 (0 dB) and 10 (-7 dB). Returns 2 and 3 feed the last two ladders with 10 and
// 0, and return 4 drives the marker to its last step.
TEST_F(VelvetImgPage, ATickLightsTheLaddersAndMovesTheMarker)
{
    auto& page = show<FxVelvetImg>(50);
    // -0.2 dB is not representable in 1/256 dB: -52 lies just below it.
    levels(-52, -60 * 256, 0, -7 * 256);
    rtn(2, 2048);
    rtn(3, 0);
    rtn(4, 2048);
    tick();
    EXPECT_EQ(page.counts, (std::array<int, 6>{13, 0, 14, 10, 10, 0}));
    EXPECT_EQ(page.marker, 46);

    const juce::Image led = gui_modules::Pictures::get("VelvetLedMeterX11Y6_png");
    const juce::Colour lit = led.getPixelAt(led.getWidth() / 2, led.getHeight() / 2);
    // LED j sits 11 pixels above LED j - 1, and the offsets 11 and 6 move the probe inside the
    // LED. For j = 13 the probe is at y = 243 - 143 + 6 = 106.
    auto at = [&](int ladder, int j)
    { return guitest::pixelAt(page, FxVelvetImg::ladderX(ladder) + 11, 243 - 11 * j + 6); };
    EXPECT_EQ(at(FxVelvetImg::inLeft, 0), lit);
    EXPECT_EQ(at(FxVelvetImg::inLeft, 12), lit);
    // LED indices start at 0, so a count of 13 lights 0 to 12 and leaves 13 dark.
    EXPECT_NE(at(FxVelvetImg::inLeft, 13), lit);
    EXPECT_NE(at(FxVelvetImg::inRight, 0), lit);
    EXPECT_EQ(at(FxVelvetImg::outLeft, 13), lit);

    // Recording starts after the first tick, so the second one, with the same meter values, must
    // leave the list empty.
    Repaints repaints(page, {page.scope.get()});
    tick();
    EXPECT_TRUE(repaints.areas().empty()) << "nothing changed";
    rtn(4, -1024);
    rtn(3, 2048);
    tick();
    EXPECT_EQ(page.marker, 0);
    // The tall area is the ladder of return 3 and the wide one the marker's strip. The comparison
    // depends on order: ladder first, then marker, although return 4 was set before return 3. The
    // unchanged ladders add no area.
    EXPECT_EQ(repaints.areas(), (std::vector<juce::Rectangle<int>>{{986, 98, 54, 160}, {284, 290, 528, 24}}));
}

TEST_F(VelvetImgPage, AHiddenPageReadsNoMetersAndItsScopeTakesNoPackets)
{
    auto& page = show<FxVelvetImg>(50);
    // The scope's listener is attached while the page shows; this gives the later null check its
    // meaning.
    EXPECT_NE(page.scope->listener.get_par(), nullptr);
    widgettest::MeterRequests requests;
    page.setVisible(false);
    EXPECT_EQ(page.scope->listener.get_par(), nullptr);
    // The new return value is set while the page is hidden. The count staying at 0 shows that the
    // tick did not pick it up.
    rtn(2, 2048);
    tick();
    EXPECT_EQ(requests.count(), 0u);
    EXPECT_EQ(page.counts[FxVelvetImg::return2], 0);
    page.setVisible(true);
    tick();
    EXPECT_GT(requests.count(), 0u);
    // The value set during the hidden spell is read on the first tick after showing: 2048 lights
    // 10, without being sent again.
    EXPECT_EQ(page.counts[FxVelvetImg::return2], 10);
}

} // namespace velvetimgtest
