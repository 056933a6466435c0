// A window's repaint timer runs at the display's rate only while areas wait to be painted: a window
// with nothing to paint leaves the framework's timer thread asleep, a repaint request still paints,
// and a window painted at once in the turn of its change gives the timer nothing to do.

#include "core/thread_wakeups.h"
#include "framework_edits.h"
#include "gui_test_util.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace
{

using ncltest::pump;
using ncltest::pumpUntil;
using ncltest::wakeupsOf;

struct CountingWindow : juce::Component
{
    CountingWindow()
    {
        setOpaque(true);
        setBounds(40, 40, 200, 120);
        addToDesktop(0);
        setVisible(true);
    }
    ~CountingWindow() override { removeFromDesktop(); }

    void paint(juce::Graphics&) override { ++paints; }

    int paints = 0;
};

class WindowRepaintTimer : public guitest::GuiTest
{
};

long long timerThreadWakes()
{
    return wakeupsOf("JUCE Timer");
}

TEST_F(WindowRepaintTimer, AWindowWithNothingToPaintLeavesTheTimerThreadAsleep)
{
    VEXO_SKIP_UNLESS_FRAMEWORK_EDITED();
    CountingWindow w;
    ASSERT_TRUE(pumpUntil([&] { return w.paints > 0; }));
    pump(100);
    const long long before = timerThreadWakes();
    // At the display's rate the timer ticked 100 times a second for this long, at 3 or more wakes
    // each: about 600. With nothing waiting it only checks, once a second, whether the paint buffer
    // can go, and the framework's timer thread wakes ten times a second whatever it has to do: about
    // 25, and a few more where earlier cases in the process left timers running or a slow build
    // lets the thread fall behind.
    pump(2000);
    EXPECT_LT(timerThreadWakes() - before, 100);
}

TEST_F(WindowRepaintTimer, ARepaintRequestPaints)
{
    CountingWindow w;
    ASSERT_TRUE(pumpUntil([&] { return w.paints > 0; }));
    // Shortly after a paint, while the window still holds its paint buffer, and once it has let
    // go of it and its timer stands still.
    for (const int quietMs : {50, 4500})
    {
        pump(quietMs);
        const int before = w.paints;
        w.repaint(10, 10, 20, 20);
        EXPECT_TRUE(pumpUntil([&] { return w.paints > before; })) << "after " << quietMs << " ms";
    }
}

TEST_F(WindowRepaintTimer, AWindowPaintedInTheTurnOfItsChangeGivesTheTimerNothingToDo)
{
    VEXO_SKIP_UNLESS_FRAMEWORK_EDITED();
    CountingWindow w;
    ASSERT_TRUE(pumpUntil([&] { return w.paints > 0; }));
    auto* peer = w.getPeer();
    ASSERT_NE(peer, nullptr);
    pump(100);

    const long long before = timerThreadWakes();
    int paintedAtOnce = 0;
    for (int i = 0; i < 50; ++i)
    {
        const int painted = w.paints;
        w.repaint(10, 10, 20, 20);
        peer->performAnyPendingRepaintsNow();
        if (w.paints > painted) ++paintedAtOnce;
        // As meter packets come, the display has normally finished the last paint by the next. On a
        // loaded machine it may lag now and then; a lagging paint is left to the timer, which then
        // wakes a few times, so the bounds below leave room for that and still tell the faults apart
        // (without the flush to the display almost nothing paints at once; a timer that keeps the
        // display's rate wakes hundreds of times).
        pump(50);
    }
    EXPECT_GE(paintedAtOnce, 35);
    EXPECT_LT(timerThreadWakes() - before, 100);
}

} // namespace
