// The effect rack page: where its tiles and window toggles lie, and the toggles mirroring the
// effect windows.
#include "gui/fx/EffectView.h"
#include "gui/fx/FxSlotFrame.h"
#include "gui/widgets/TxtButton.h"
#include "model/control/locals.h"
#include "widget_test_env.h"

#include <memory>
#include <vector>

namespace fxeffectviewtest
{

// The effect units' windows follow one another in the preferences from index 14, so unit 4 is
// entry 18. The parameter returned is the window's open state, which the tests both set and read.
ncl::CparBool* windowOpen(int unit)
{
    return CE->guiprefs->windows[14 + unit]->actpage;
}

class EffectViewTest : public widgettest::EngineTest
{
protected:
    // Every window is closed and the static hook is set before the view is built, because the
    // toggles take their starting state from these parameters. The hook records each request and
    // writes the open state back, which is what the toggles then follow.
    void SetUp() override
    {
        EngineTest::SetUp();
        for (int u = 0; u < EffectView::numUnits; ++u) windowOpen(u)->setPos(0);
        // The main component's part: a window opens or closes and its state follows.
        EffectView::showFxWindow = [this](int k, bool show)
        {
            calls.emplace_back(k, show);
            windowOpen(k)->setPos(show ? 1 : 0);
        };
        view = std::make_unique<EffectView>(nullptr);
        view->setSize(1232, 440);
        host.add(*view);
        guitest::pump();
    }
    // The hook captures this fixture, so the view that can call it goes first and the hook is
    // cleared before the fixture does. The windows are closed while the engine is still up.
    void TearDown() override
    {
        view.reset();
        EffectView::showFxWindow = nullptr;
        for (int u = 0; u < EffectView::numUnits; ++u) windowOpen(u)->setPos(0);
        EngineTest::TearDown();
    }

    guitest::Host host;
    std::unique_ptr<EffectView> view;
    std::vector<std::pair<int, bool>> calls;
};

TEST_F(EffectViewTest, TilesAndTogglesLieInTwoHalves)
{
    struct Case
    {
        int unit;
        juce::Point<int> tile, toggle;
    };
    // Tiles step 96 down and 286 across; toggles step 28 along one row. The second half starts at
    // 624 for both, so unit 15 has its tile at 624 + 286 = 910 and its toggle at 624 + 7 * 28 =
    // 820.
    const Case cases[] = {{0, {40, 58}, {388, 18}},   {3, {40, 346}, {472, 18}}, {4, {326, 58}, {500, 18}},
                          {7, {326, 346}, {584, 18}}, {8, {624, 58}, {624, 18}}, {15, {910, 346}, {820, 18}}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(view->tile(c.unit).getBounds(), juce::Rectangle<int>(c.tile.x, c.tile.y, 282, 92))
            << c.unit;
        EXPECT_EQ(view->toggle(c.unit).getBounds(), juce::Rectangle<int>(c.toggle.x, c.toggle.y, 24, 26))
            << c.unit;
    }
}

TEST_F(EffectViewTest, AToggleOpensAndClosesItsUnitsWindowAndFollowsIt)
{
    gui_modules::TxtButton& five = view->toggle(4);
    guitest::clickAndWait(five);
    EXPECT_EQ(calls, (std::vector<std::pair<int, bool>>{{4, true}}));
    EXPECT_TRUE(five.getToggleState());
    EXPECT_EQ(windowOpen(4)->getPos(), 1);

    guitest::clickAndWait(five);
    EXPECT_EQ(calls.back(), std::make_pair(4, false));
    EXPECT_FALSE(five.getToggleState());

    // Opened and closed elsewhere: from the insert page, by its own close button, at start.
    windowOpen(4)->setPos(1);
    ASSERT_TRUE(guitest::pumpUntil([&] { return five.getToggleState(); }));
    windowOpen(4)->setPos(0);
    ASSERT_TRUE(guitest::pumpUntil([&] { return !five.getToggleState(); }));
    for (int u = 0; u < EffectView::numUnits; ++u)
        if (u != 4)
        {
            EXPECT_FALSE(view->toggle(u).getToggleState()) << u;
        }
    // Still the two calls from the clicks: following a window changed elsewhere must not ask for
    // it to be opened or closed again.
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(EffectViewTest, TogglesStartFromTheWindowsOpenAtStart)
{
    view.reset();
    // Set before the view is built, and nothing is pumped afterwards, so the constructor itself
    // has to read the state.
    windowOpen(9)->setPos(1);
    EffectView fresh(nullptr);
    EXPECT_TRUE(fresh.toggle(9).getToggleState());
    EXPECT_FALSE(fresh.toggle(8).getToggleState());
}

} // namespace fxeffectviewtest
