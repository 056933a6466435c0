// The framework's timer thread as this project builds it: it sleeps until the next timer is due, a
// timer started while it sleeps still waits its whole period, and the approximate millisecond
// counter follows the clock however long the thread sleeps.

#include "framework_edits.h"
#include "ncl_test_util.h"
#include "thread_wakeups.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

namespace
{

class CountingTimer : public juce::Timer
{
public:
    ~CountingTimer() override { stopTimer(); }
    void timerCallback() override
    {
        if (fired == 0) firstAt = juce::Time::getMillisecondCounter();
        fired++;
    }
    int fired = 0;
    juce::uint32 firstAt = 0;
};

// Starts the timer thread (the framework starts it from the message loop) and leaves it asleep.
void startTimerThread(juce::Timer& longTimer)
{
    longTimer.startTimer(60000);
    ASSERT_TRUE(ncltest::pumpUntil([] { return ncltest::wakeupsOf("JUCE Timer") > 0; }));
}

// The tests run the framework's timer thread; each ends by stopping and deleting it, as the
// framework's shutdown does, so that it never runs while the process's statics are destroyed.
class FrameworkTimer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        VEXO_SKIP_UNLESS_FRAMEWORK_EDITED();
        ncltest::becomeMessageThread();
    }
    void TearDown() override { juce::DeletedAtShutdown::deleteAll(); }
};

} // namespace

TEST_F(FrameworkTimer, ATimerStartedWhileTheThreadSleepsWaitsItsWholePeriod)
{
    constexpr int period = 300;
    struct Case
    {
        const char* name;
        // Starts `timer` (which runs with a long period already when `restart` is set).
        bool restart;
    };
    const Case cases[] = {{"started", false}, {"restarted with a shorter period", true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CountingTimer anchor, timer;
        startTimerThread(anchor);
        if (c.restart) timer.startTimer(60000);
        // The thread sleeps meanwhile; nothing here reads the clock through the framework.
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
        const juce::uint32 started = juce::Time::getMillisecondCounter();
        timer.startTimer(period);
        ASSERT_TRUE(ncltest::pumpUntil([&] { return timer.fired > 0; }));
        // Millisecond counts on both sides: one count of rounding.
        EXPECT_GE(static_cast<int>(timer.firstAt - started), period - 1);
    }
}

TEST_F(FrameworkTimer, TheTimerThreadSleepsUntilTheNextTimerIsDue)
{
    CountingTimer anchor, second;
    startTimerThread(anchor);
    second.startTimer(1000);
    const long long before = ncltest::wakeupsOf("JUCE Timer");
    ncltest::pump(2500);
    const long long wakes = ncltest::wakeupsOf("JUCE Timer") - before;
    EXPECT_GE(second.fired, 2);
    // Each callback is a wake for the due time and one for the message thread's answer; a thread
    // that woke every 100 ms would have woken 25 times.
    EXPECT_LT(wakes, 12) << "fired " << second.fired;
}

// A running timer costs the thread one wake a callback: when it falls due, the thread posts the round
// and sleeps until the next is due. Waiting for the round's answer made a second, and a look at
// whether the last round had answered a third; the bound leaves room for a wake on the queue's lock
// now and then.
TEST_F(FrameworkTimer, ARunningTimerWakesTheThreadOnceACallback)
{
    CountingTimer anchor, ticking;
    startTimerThread(anchor);
    ticking.startTimer(40);
    ASSERT_TRUE(ncltest::pumpUntil([&] { return ticking.fired > 0; }));
    const int firedBefore = ticking.fired;
    const long long before = ncltest::wakeupsOf("JUCE Timer");
    ncltest::pump(1200);
    const long long wakes = ncltest::wakeupsOf("JUCE Timer") - before;
    const int fired = ticking.fired - firedBefore;
    ASSERT_GE(fired, 5);
    EXPECT_LE(2 * wakes, 3LL * fired) << "fired " << fired;
}

TEST_F(FrameworkTimer, TheApproximateCounterFollowsTheClock)
{
    const juce::uint32 start = juce::Time::getMillisecondCounter();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_GE(static_cast<int>(juce::Time::getApproximateMillisecondCounter() - start), 300);
}
