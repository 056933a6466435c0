/*
 * Drives the pre-EQ page through strip, band and setting changes, letting updates settle before
 * comparing its widgets with the strip's own parameters. The fixture runs the pre-EQ's init before
 * the base SetUp.
 */
#include "eqpage_test_env.h"
#include "gui/channel/PreEqView.h"

namespace
{

using namespace eqpagetest;

class PreEqViewTest : public PageTest<PreEqView>
{
protected:
    PreEqViewTest() { page = 12; }
    static ae::Cequalizer* peq(int strip = inputStrip) { return CaudioEngine::stripAt(strip)->peq; }
    void SetUp() override
    {
        peq()->init();
        PageTest::SetUp();
    }
};

TEST_F(PreEqViewTest, StripsWithoutAPreEqLeaveThePageOnlyWhileItIsShown)
{
    select(busStrip);
    EXPECT_EQ(CE->pageidx->getPos(), 8);
    select(inputStrip);
    // With page 4 showing instead, selecting a strip without a pre-EQ must not move the page
    // index.
    CE->pageidx->setPos(4);
    select(auxStrip);
    EXPECT_EQ(CE->pageidx->getPos(), 4);
    // The page keeps nothing of the last input channel and closes to the sends page.
    EXPECT_EQ(view->onSwitch.getParam(), nullptr);
    guitest::clickAndWait(view->close);
    EXPECT_EQ(CE->pageidx->getPos(), 8);
}

TEST_F(PreEqViewTest, TheEncodersFollowThePagesOwnBand)
{
    select(3);
    EXPECT_EQ(view->solo.getParam(), CaudioEngine::stripAt(3)->presolo);
    EXPECT_EQ(view->eqGraph.eq, peq(3));
    for (int b = 0; b < 3; ++b)
    {
        SCOPED_TRACE(b);
        view->band.setPos(b);
        settle();
        // Each band owns three consecutive slots, so band 2 uses 6, 7 and 8.
        EXPECT_EQ(view->gain.param, peq(3)->slots[3 * b]);
        EXPECT_EQ(view->freq.param, peq(3)->slots[3 * b + 1]);
        EXPECT_EQ(view->q.param, peq(3)->slots[3 * b + 2]);
        EXPECT_EQ(view->eqGraph.activeBand, b);
    }
    // The loop left the page's band at 2, so gain must stay on slot 6; following this shared index
    // would give slot 0.
    CE->bandidx->setPos(0);
    settle();
    EXPECT_EQ(view->gain.param, peq(3)->slots[6]);
}

TEST_F(PreEqViewTest, HoldingMidForOneSecondResetsThatBandOfThePreEq)
{
    bool ticking = false;
    view->hold.clock = [&](bool on) { ticking = on; };
    // Equal nonzero gains make a reset that spills into a neighbouring band show.
    for (int b = 0; b < 3; ++b) peq()->slots[3 * b]->set(4.0f);
    settle();
    const auto at = view->bandButtons[1]->getBounds().getCentre();
    view->mouseDown(guitest::mouseEvent(*view, at.x, at.y));
    settle();
    EXPECT_EQ(view->band.getPos(), 1);
    EXPECT_TRUE(ticking);
    // Ticks are made by hand, as the replaced clock only records whether ticking is wanted; ten
    // complete the hold.
    for (int i = 0; i < 10; ++i) view->hold.tick();
    EXPECT_FALSE(ticking);
    EXPECT_FLOAT_EQ(peq()->slots[0]->value.load(), 4.0f);
    EXPECT_FLOAT_EQ(peq()->slots[3]->value.load(), 0.0f);
    EXPECT_FLOAT_EQ(peq()->slots[6]->value.load(), 4.0f);
}

TEST_F(PreEqViewTest, HalfAnalyserLayout)
{
    CE->cfg->rta->eqdisp->setPos(3);
    settle();
    // The halves stack without a gap: the analyser spans y 56 to 238, the graph 238 to 420.
    EXPECT_EQ(view->eqGraph.getBounds(), juce::Rectangle<int>(4, 238, 840, 182));
    EXPECT_EQ(view->rta.getBounds(), juce::Rectangle<int>(4, 56, 840, 182));
    EXPECT_TRUE(view->rta.isVisible());
}

} // namespace
