/*
 * Checks with simulated mouse events that a button bound to a parameter writes the right position
 * in each click mode and lights according to what the parameter holds. A typical test sets a
 * position on one of the fixture's parameters, binds a button to it, adds the button to the host
 * and presses it. What a press writes is checked straight after the event, while a change made
 * elsewhere shows on the button only after pump has run the message loop. The later tests cover
 * rebinding, extra listeners, the plain click area, the hold frame's geometry and writes from a
 * second thread.
 */
#include "gui/widgets/VexoButton.h"

#include "gui_test_util.h"
#include "thread_probe.h"

#include <thread>
#include <vector>

using gui_modules::VexoButton;

namespace
{

class ButtonTest : public guitest::GuiTest
{
protected:
    ButtonTest()
    {
        three.defineInt("sel", nullptr, 0, 0, 2);
        two.defineInt("on", nullptr, 0, 0, 1);
        pump();
    }

    static void pump(int ms = 0) { guitest::pump(ms); }

    // Declared before the parameters because they take its address, so it is built first and
    // destroyed last. The buttons are locals of the test bodies and are gone before any of these
    // members.
    ncl::Cnode top{nullptr, "top", nullptr, 0};
    ncl::Cpar three{&top};
    ncl::Cpar two{&top};
    guitest::Host host;
};

enum class Step
{
    Press,
    Release,
    ReleaseOutside
};

struct Expect
{
    Step step;
    int pos;
    // Toggle state expected after the step. With radioPos -1 the cases expect light at any
    // position but 0; otherwise they expect it only at radioPos.
    bool lit;
};

struct ModeCase
{
    const char* name;
    // Picks the parameter: 3 selects the one with positions 0 to 2, anything else the one with 0
    // and 1.
    int steps;
    int start;
    // The position a radio button stands for, or -1 for a button that toggles or is momentary.
    int radioPos;
    // Where a radio button goes when pressed while already on radioPos, and where a momentary
    // button goes on release.
    int altPos;
    bool momentary;
    bool fixedPos;
    // Matters only when fixedPos is set; the other cases leave it at 0.
    int fixedPosValue;
    std::vector<Expect> sequence;
};

TEST_F(ButtonTest, ClickModesWriteAndLightAsTheirModeSays)
{
    const auto P = Step::Press;
    const auto R = Step::Release;
    // The first case presses through 0, 1, 2, 0, 1, so the step after the last position wraps, and
    // its release leaves position 1 alone. The last case shows the precedence: with both momentary
    // and a fixed value of 2, the press writes 1 and the release writes 0, so the fixed value is
    // never used.
    const ModeCase cases[] = {
        {"toggle steps through three positions",
         3,
         0,
         -1,
         0,
         false,
         false,
         0,
         {{P, 1, true}, {R, 1, true}, {P, 2, true}, {P, 0, false}, {P, 1, true}}},
        {"toggle on a switch", 2, 0, -1, 0, false, false, 0, {{P, 1, true}, {P, 0, false}}},
        {"radio leaves its position for altPos and comes back",
         3,
         2,
         2,
         0,
         false,
         false,
         0,
         {{P, 0, false}, {P, 2, true}, {P, 0, false}}},
        {"radio with another altPos",
         3,
         0,
         1,
         2,
         false,
         false,
         0,
         {{P, 1, true}, {P, 2, false}, {P, 1, true}}},
        {"fixed position on a lit button writes it again",
         3,
         2,
         2,
         0,
         false,
         true,
         2,
         {{P, 2, true}, {P, 2, true}}},
        {"fixed position from elsewhere", 3, 0, 1, 0, false, true, 1, {{P, 1, true}, {P, 1, true}}},
        {"fixed position wins over toggle", 3, 0, -1, 0, false, true, 2, {{P, 2, true}, {P, 2, true}}},
        {"momentary press and release",
         2,
         0,
         -1,
         0,
         true,
         false,
         0,
         {{P, 1, true}, {R, 0, false}, {P, 1, true}, {R, 0, false}}},
        {"momentary releases to altPos", 3, 0, -1, 2, true, false, 0, {{P, 1, true}, {R, 2, true}}},
        {"momentary released off the button",
         2,
         0,
         -1,
         0,
         true,
         false,
         0,
         {{P, 1, true}, {Step::ReleaseOutside, 0, false}}},
        {"momentary wins over fixed position", 3, 0, -1, 0, true, true, 2, {{P, 1, true}, {R, 0, false}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ncl::Cpar& par = c.steps == 3 ? three : two;
        // The parameters outlive the loop pass, so each case must put its own back to a known
        // start; the button is new each time and inherits no mode fields.
        par.setPos(c.start, true, 0);
        VexoButton b(60, 30, &par);
        b.radioPos = c.radioPos;
        b.altPos = c.altPos;
        b.momentary = c.momentary;
        b.fixedPos = c.fixedPos;
        b.fixedPosValue = c.fixedPosValue;
        host.add(b, 10, 10);
        int i = 0;
        for (const auto& e : c.sequence)
        {
            SCOPED_TRACE(i++);
            if (e.step == Step::Press)
                guitest::press(b);
            else if (e.step == Step::Release)
                guitest::release(b);
            else
                guitest::release(b, -100, -100);
            // Read before pump, so the write has to happen inside the mouse event itself.
            EXPECT_EQ(par.getPos(), e.pos);
            // A click lights the button at once, before the change message arrives; a release
            // only writes, and the lit state follows the message.
            if (e.step == Step::Press)
            {
                EXPECT_EQ(b.getToggleState(), e.lit);
            }
            // Delivers the change message; the state must still match afterwards, so the message
            // may not undo what the press showed.
            pump();
            EXPECT_EQ(b.getToggleState(), e.lit);
        }
    }
}

TEST_F(ButtonTest, FixedPositionOnItsOwnValueChangesNothing)
{
    three.setPos(2, true, 0);
    VexoButton b(60, 30, &three);
    b.fixedPos = true;
    b.fixedPosValue = 2;
    b.radioPos = 2;
    host.add(b);
    pump();
    // The stored float is compared as well as the step, because a write could land on the same
    // step and still shift the value beneath it.
    const float before = three.position.load();
    guitest::press(b);
    EXPECT_EQ(three.getPos(), 2);
    EXPECT_EQ(three.position.load(), before);
    EXPECT_TRUE(b.getToggleState());
}

TEST_F(ButtonTest, DisabledClicksWriteNothingButTheStateStillFollows)
{
    VexoButton b(60, 30, &three);
    // Blocks only the writing side: the setPos further down must still light the button once its
    // message is pumped.
    b.clickEnabled = false;
    host.add(b);
    guitest::click(b);
    EXPECT_EQ(three.getPos(), 0);
    EXPECT_FALSE(b.getToggleState());
    three.setPos(2, false, 0);
    pump();
    EXPECT_TRUE(b.getToggleState());
}

TEST_F(ButtonTest, DisabledMomentaryButtonWritesNothingOnReleaseEither)
{
    // Starting at 2 makes a stray write visible, since a momentary press would write 1.
    three.setPos(2, true, 0);
    VexoButton b(60, 30, &three);
    b.momentary = true;
    b.clickEnabled = false;
    host.add(b);
    guitest::press(b);
    guitest::release(b);
    EXPECT_EQ(three.getPos(), 2);
}

// There is no pump after the press, so the button must already be unlit when the event returns:
// its state has to come from the parameter, still at 0, and not from the position it tried to
// write.
TEST_F(ButtonTest, ReadOnlyParameterRefusesAndTheButtonShowsTheTruth)
{
    two.readonly(true);
    VexoButton b(60, 30, &two);
    host.add(b);
    guitest::press(b);
    EXPECT_EQ(two.getPos(), 0);
    EXPECT_FALSE(b.getToggleState());
}

TEST_F(ButtonTest, DetachedButtonKeepsItsLastStateAndIgnoresTheOldParameter)
{
    three.setPos(1, true, 0);
    VexoButton b(60, 30, &three);
    host.add(b);
    EXPECT_TRUE(b.getToggleState());
    // Unbinding freezes the lit state instead of clearing it, so neither the later move to 0 nor
    // the press changes anything that is checked.
    b.setParam(nullptr);
    EXPECT_TRUE(b.getToggleState());
    EXPECT_EQ(b.listener.get_par(), nullptr);
    three.setPos(0, false, 0);
    pump();
    EXPECT_TRUE(b.getToggleState());
    guitest::press(b);
    EXPECT_EQ(three.getPos(), 0);
}

TEST_F(ButtonTest, RebindingWatchesOnlyTheNewParameter)
{
    three.setPos(1, true, 0);
    VexoButton b(60, 30, &three);
    host.add(b);
    b.setParam(&two);
    // Lit state from the new parameter at once, without waiting for a message.
    EXPECT_FALSE(b.getToggleState());
    three.setPos(2, false, 0);
    pump();
    EXPECT_FALSE(b.getToggleState());
    two.setPos(1, false, 0);
    pump();
    EXPECT_TRUE(b.getToggleState());
    // Toggles the new parameter from 1 back to 0, while the old one keeps the 2 written above.
    guitest::press(b);
    EXPECT_EQ(two.getPos(), 0);
    EXPECT_EQ(three.getPos(), 2);
}

TEST_F(ButtonTest, UnboundButtonIsHiddenUntilBoundAndIgnoresClicks)
{
    VexoButton b(60, 30, nullptr);
    EXPECT_FALSE(b.isVisible());
    EXPECT_EQ(b.getName(), "VexoButton");
    // This is why the tests can expect a full click from a press alone.
    EXPECT_TRUE(b.getTriggeredOnMouseDown());
    b.setParam(&two);
    EXPECT_TRUE(b.isVisible());
    EXPECT_EQ(b.getWidth(), 60);
    EXPECT_EQ(b.getHeight(), 30);
}

TEST_F(ButtonTest, BindingTwiceRegistersTheButtonOnce)
{
    VexoButton b(60, 30, nullptr);
    host.add(b);
    b.setParam(&three);
    b.setParam(&three);
    // A second registration would step the parameter twice for one press, 0 to 1 to 2, so ending
    // on 1 shows there is just one.
    guitest::press(b);
    EXPECT_EQ(three.getPos(), 1);
}

struct PageListener : juce::Button::Listener
{
    void buttonClicked(juce::Button*) override { clicks++; }
    int clicks = 0;
};

TEST_F(ButtonTest, PageListenerSeesTheSameMouseDownClick)
{
    VexoButton b(60, 30, &two);
    PageListener page;
    b.addListener(&page);
    host.add(b);
    guitest::press(b);
    EXPECT_EQ(page.clicks, 1);
    EXPECT_EQ(two.getPos(), 1);
    guitest::release(b);
    EXPECT_EQ(page.clicks, 1);
    // The listener is declared after the button and so destroyed before it; removing it first
    // keeps the button from holding a dangling pointer.
    b.removeListener(&page);
}

TEST_F(ButtonTest, PlainClickAreaFiresOnMouseDown)
{
    gui_modules::jButton area;
    area.setSize(40, 40);
    int clicks = 0;
    area.onClick = [&clicks] { clicks++; };
    host.add(area);
    guitest::press(area);
    EXPECT_EQ(clicks, 1);
    guitest::release(area);
    EXPECT_EQ(clicks, 1);
    // The area paints nothing of its own, so whatever lies beneath stays visible.
    EXPECT_EQ(guitest::pixelAt(area, 20, 20).getAlpha(), 0);
}

TEST_F(ButtonTest, HoldFrameBarsRunClockwiseFromTheTopCentre)
{
    // Bars are 3 thick on a 60 by 30 button. The top and both sides are split in halves (30 and 15
    // long) and the bottom in thirds of 20, which gives nine bars, starting right of the top
    // centre and ending left of it.
    const juce::Rectangle<int> bars[] = {{30, 0, 30, 3},  {57, 0, 3, 15},  {57, 15, 3, 15},
                                         {40, 27, 20, 3}, {20, 27, 20, 3}, {0, 27, 20, 3},
                                         {0, 15, 3, 15},  {0, 0, 3, 15},   {0, 0, 30, 3}};
    for (int count = 1; count <= 9; ++count)
    {
        SCOPED_TRACE(count);
        EXPECT_EQ(VexoButton::holdFrameBar(count, 60, 30), bars[count - 1]);
    }
    // Counts above 9 stay on the last bar.
    EXPECT_EQ(VexoButton::holdFrameBar(12, 60, 30), bars[8]);
}

TEST_F(ButtonTest, ChangesFromAnotherThreadReachTheButtonOnTheMessageThreadOnly)
{
    guitest::ButtonProbe<VexoButton> b(60, 30, &three);
    host.add(b, 20, 20);
    // Waits for the first paint, so that a higher paint count later proves a repaint caused by the
    // change.
    ASSERT_TRUE(guitest::pumpUntil([&] { return !b.paintThreads.empty(); }));
    const auto callbacksBefore = b.callbackThreads.size();
    const auto paintsBefore = b.paintThreads.size();

    std::thread writer(
        [this]
        {
            // The last pass writes 49 % 3 = 1, so the extra write of 2 settles the final position
            // and the button must end lit.
            for (int i = 0; i < 50; ++i) three.setPos(i % 3, false, 0);
            three.setPos(2, false, 0);
        });
    writer.join();
    // Nothing ran on the writer's thread while it wrote.
    EXPECT_EQ(b.callbackThreads.size(), callbacksBefore);
    // The parameter is already at 2, but no message has been pumped since, so the button still
    // shows the old state.
    EXPECT_FALSE(b.getToggleState());

    ASSERT_TRUE(guitest::pumpUntil([&] { return b.getToggleState(); }));
    ASSERT_TRUE(guitest::pumpUntil([&] { return b.paintThreads.size() > paintsBefore; }));
    b.expectMessageThreadOnly();
}

} // namespace
