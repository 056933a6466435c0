// The tape machine page against a unit running its model: its widgets, the reels on the page's own
// timer offline and on the meter packets online, the insert that stops them and shades the meter, and
// the input needle that reads the drive too. The timer is stepped by hand: no test waits on it.
#include "fx_drawn_page_env.h"
#include "gui/fx/FxPageTable.h"
#include "gui/fx/FxTapeMachine.h"
#include "gui/models/PageWidgets.h"
#include "gui/widgets/FxButton.h"
#include "gui/widgets/Pictures.h"

#include <climits>
#include <string>
#include <vector>

namespace fxtapemachinetest
{
using namespace fxdrawntest;
using Tm = FxTapeMachine;

// The page with its reel clock in the test's hand: started and stopped as the page says, stepped only
// by the test.
class HandClockedTapeMachine : public FxTapeMachine
{
public:
    int interval = 0;

protected:
    void startReelClock(int ms) override { interval = ms; }
    void stopReelClock() override { interval = 0; }
    bool reelClockRunning() const override { return interval > 0; }
};

class FxTapeMachineTest : public FxDrawnPageTest
{
protected:
    void SetUp() override
    {
        FxDrawnPageTest::SetUp();
        ins->setPos(1);
        show(page, u, 40, ins.get());
    }
    void TearDown() override
    {
        CcontrolEngine::setOnline(false);
        FxDrawnPageTest::TearDown();
    }

    void speed(float s)
    {
        slot(u, Tm::speedSlot)->set(s, true);
        guitest::pump();
        ASSERT_FLOAT_EQ(slot(u, Tm::speedSlot)->value.load(), s);
    }
    void restartReels()
    {
        page.reelPhase = 0.0f;
        page.reelFrame = 0;
    }
    void insertOn(bool on)
    {
        ins->setPos(on ? 1 : 0);
        guitest::pump();
    }
    // One packet with both inputs at `level` (1/256 dB).
    void input(int level)
    {
        unit(u)->inLevel[0] = unit(u)->inLevel[1] = level;
        tick();
    }
    juce::Image shot() { return page.createComponentSnapshot(page.getLocalBounds()); }

    static constexpr int u = 4;
    // Declared before the page, which stays bound to it until it goes.
    std::unique_ptr<ncl::CparInt> ins = insertSwitch();
    HandClockedTapeMachine page;
};

TEST_F(FxTapeMachineTest, WidgetsEditTheirSlotsAndTheSwitchesShowOnFirstUnlikeTheirLamps)
{
    const std::vector<std::string> expected = {"low", "hi", "low", "hi", "out", "drv", "spd"};
    std::vector<std::string> bound;
    for (size_t i = 0; i < page.size(); ++i)
    {
        ncl::Cpar* p = pageWidgetParam(page.widget(i));
        bound.emplace_back(p != nullptr ? p->name.load() : "-");
    }
    EXPECT_EQ(bound, expected);
    for (size_t sw : {0u, 1u})
    {
        SCOPED_TRACE(sw);
        gui_modules::FxButton& lamp = page.button(sw + 2);
        ncl::Cpar* p = lamp.getParam();
        EXPECT_TRUE(page.button(sw).offFrameWhenLit);
        EXPECT_FALSE(lamp.offFrameWhenLit);
        EXPECT_NE(page.getComponentAt(lamp.getBounds().getCentre()), &lamp);
        for (int expected : {1 - p->getPos(), p->getPos()})
        {
            guitest::clickAndWait(page.button(sw));
            guitest::pump();
            EXPECT_EQ(p->getPos(), expected);
            EXPECT_EQ(lamp.getToggleState(), expected == 1);
        }
    }

    // The page the table makes runs the framework's timer, at 50 ms.
    auto made = fxpages::factory(40)(false);
    auto* real = dynamic_cast<Tm*>(made.get());
    ASSERT_NE(real, nullptr);
    show(*real, u, 40, ins.get());
    EXPECT_TRUE(real->reelsTurning());
    EXPECT_EQ(real->getTimerInterval(), Tm::reelMs);
    real->setVisible(false);
    EXPECT_FALSE(real->reelsTurning());
}

TEST_F(FxTapeMachineTest, OfflineEachTimerStepTurnsTheReelsBySpeedWrappingAfterTen)
{
    ASSERT_FALSE(CcontrolEngine::isOnline());
    EXPECT_EQ(page.interval, Tm::reelMs);
    struct Case
    {
        float speed;
        std::vector<int> frames;
    };
    const Case cases[] = {
        {15.0f, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 1}},
        {7.5f, {0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6}},
        {30.0f, {2, 4, 6, 8, 10, 1, 3, 5, 7, 9, 0, 2}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.speed);
        speed(c.speed);
        restartReels();
        std::vector<int> frames;
        for (size_t step = 0; step < c.frames.size(); ++step)
        {
            page.timerCallback();
            frames.push_back(page.reelFrame);
        }
        EXPECT_EQ(frames, c.frames);
    }
}

TEST_F(FxTapeMachineTest, ReelsRunBackwardsThroughTheirPictures)
{
    speed(15.0f);
    const juce::Image strip = gui_modules::Pictures::get("TapeMachine_LTape_11X185Y75H370_png");
    const int fw = strip.getWidth() / 11, fh = strip.getHeight();
    for (int frame : {0, 3, 10})
    {
        restartReels();
        for (int step = 0; step < frame; ++step) page.timerCallback();
        ASSERT_EQ(page.reelFrame, frame);
        const juce::Image s = shot();
        int opaque = 0, same = 0;
        for (int y = 0; y < fh; y += 3)
            for (int x = 0; x < fw; x += 3)
            {
                const juce::Colour want = strip.getPixelAt((10 - frame) * fw + x, y);
                if (want.getAlpha() < 255) continue;
                ++opaque;
                same += s.getPixelAt(Tm::leftReelArea.getX() + x, y) == want ? 1 : 0;
            }
        EXPECT_GT(opaque, 0) << frame;
        EXPECT_EQ(same, opaque) << frame;
    }
}

TEST_F(FxTapeMachineTest, InsertOffStopsTheReelsAndShadesTheMeterUntilItIsOnAgain)
{
    speed(15.0f);
    const juce::Point<int> inShade{440, 204}, besideShade{430, 204};
    const juce::Image lit = shot();
    for (int step = 0; step < 3; ++step) page.timerCallback();
    const int stopped = page.reelFrame;

    insertOn(false);
    EXPECT_FALSE(page.reelsTurning());
    for (int step = 0; step < 3; ++step) page.timerCallback();
    input(-3 * dB);
    EXPECT_EQ(page.reelFrame, stopped);
    const juce::Image dim = shot();
    EXPECT_NE(dim.getPixelAt(inShade.x, inShade.y), lit.getPixelAt(inShade.x, inShade.y));
    EXPECT_EQ(dim.getPixelAt(besideShade.x, besideShade.y), lit.getPixelAt(besideShade.x, besideShade.y));

    // On again: a step at once, and the timer goes on from there.
    insertOn(true);
    EXPECT_TRUE(page.reelsTurning());
    EXPECT_EQ(page.reelFrame, stopped + 1);
    page.timerCallback();
    EXPECT_EQ(page.reelFrame, stopped + 2);
    EXPECT_EQ(shot().getPixelAt(inShade.x, inShade.y), lit.getPixelAt(inShade.x, inShade.y));

    // A page without an insert (an effect window's) neither turns nor shades.
    page.setParams(nullptr, unit(u)->slots);
    EXPECT_FALSE(page.reelsTurning());
    EXPECT_EQ(shot().getPixelAt(inShade.x, inShade.y), lit.getPixelAt(inShade.x, inShade.y));
}

TEST_F(FxTapeMachineTest, TheReelTimerRunsOnlyWhileThePageIsOnScreen)
{
    EXPECT_TRUE(page.reelsTurning());
    page.setVisible(false);
    EXPECT_FALSE(page.reelsTurning());
    page.setVisible(true);
    EXPECT_TRUE(page.reelsTurning());
    // So does a window it lies in, closed and opened again.
    host.window.setVisible(false);
    EXPECT_FALSE(page.reelsTurning());
    host.window.setVisible(true);
    EXPECT_TRUE(page.reelsTurning());
    // Bound while its window is closed, it starts when the window opens.
    host.window.setVisible(false);
    page.setParams(ins.get(), unit(u)->slots);
    EXPECT_FALSE(page.reelsTurning());
    host.window.setVisible(true);
    EXPECT_TRUE(page.reelsTurning());
    // A step still due when the page has gone off screen lets the clock go and turns nothing.
    const int frame = page.reelFrame;
    page.setVisible(false);
    page.interval = Tm::reelMs;
    page.timerCallback();
    EXPECT_FALSE(page.reelsTurning());
    EXPECT_EQ(page.reelFrame, frame);
    page.setVisible(true);
    EXPECT_TRUE(page.reelsTurning());
    page.setParams(ins.get(), nullptr);
    EXPECT_FALSE(page.reelsTurning());
}

TEST_F(FxTapeMachineTest, OnlineTheReelsStepOncePerPacketWhileInserted)
{
    CcontrolEngine::setOnline(true);
    speed(15.0f);
    restartReels();
    std::vector<int> frames;
    for (int packet = 0; packet < 12; ++packet)
    {
        input(-20 * dB);
        // The timer, running or not, only repaints online.
        page.timerCallback();
        frames.push_back(page.reelFrame);
    }
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 1}));
    insertOn(false);
    for (int packet = 0; packet < 3; ++packet) input(-20 * dB);
    EXPECT_EQ(page.reelFrame, 1);
}

TEST_F(FxTapeMachineTest, NeedleReadsInputPlusDriveBetweenItsStops)
{
    struct Case
    {
        int level;
        float drive;
        int position;
    };
    const Case cases[] = {
        {-13 * dB, 10.0f, 888}, {-3 * dB, 0.0f, 888},   {-4 * dB, 0.0f, 778},   {-12 * dB, 0.0f, 292},
        {-23 * dB, 0.0f, 136},  {-60 * dB, 0.0f, 136},  {INT_MIN, 0.0f, 136},   {-1 * dB, 0.0f, 1108},
        {0, 25.0f, 1212},       {INT_MAX, 25.0f, 1212}, {-30 * dB, 25.0f, 717}, {-20 * dB, 0.0f, 178},
        {-10 * dB, -5.0f, 249},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.level);
        slot(u, Tm::driveSlot)->set(c.drive, true);
        ASSERT_FLOAT_EQ(slot(u, Tm::driveSlot)->value.load(), c.drive);
        page.needle = {};
        input(c.level);
        EXPECT_EQ(page.needle.position, c.position);
    }
    // It falls by 3 % a packet and rests on its left stop.
    input(10 * dB);
    ASSERT_EQ(page.needle.position, 1212);
    slot(u, Tm::driveSlot)->set(0.0f, true);
    const int fall[] = {1175, 1140, 1106};
    for (int expected : fall)
    {
        input(-120 * dB);
        EXPECT_EQ(page.needle.position, expected);
    }
    for (int packet = 0; packet < 100; ++packet) input(-120 * dB);
    EXPECT_EQ(page.needle.position, 136);
}

} // namespace fxtapemachinetest
