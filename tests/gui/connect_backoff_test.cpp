// AUTO CONNECT on an injected clock. Against a console whose meters stay paused for 100 s the
// editor loses the link each time the meter time-out runs out, and connects again after a wait that
// grows with each loss instead of every few seconds; it sends its whole state once for the cause,
// and afterwards what changed, including what it wrote into the link before it knew the link was
// dead; one box tells of the loss and the page keeps the reason and the number of attempts. A
// console that refuses connections for a while is tried again after each wait. Once the console is
// back the link stands and both ends are equal.
#include "connect_test_env.h"
#include "core/ui_recorder.h"
#include "gui/setup/ConnectPage.h"
#include "gui/setup/Setup.h"
#include "link/link_test_clock.h"
#include "link/meter_handler.h"
#include "link/vexo_handler.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/meter_requests.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <memory>

namespace
{
using Phase = ConnectLogic::Phase;

using linktest::linkClock;
using linktest::linkNow;

class AutoConnectBackoff : public connecttest::ConsolePageTest
{
protected:
    void SetUp() override
    {
        ConsolePageTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        linkNow = 1000;
        page->logic->setClock(&linkClock);
        page->logic->setScheduler(
            [this](int ms, std::function<void()> fn) {
                waiting.push_back({linkNow.load() + static_cast<uint32_t>(ms), std::move(fn)});
            });
        ruv::mtr->setClock(&linkClock);
    }

    long long consoleBytes()
    {
        long long raw = 0;
        std::sscanf(console->cmd("stats").c_str(), "raw=%lld", &raw);
        return raw;
    }

    bool meterShown()
    {
        ruv::requestMeter(0, 0, false);
        return engine->get()->strips[0]->levels[0][0] > -30720;
    }

    // Online from the console's row as a user goes, synchronised, with the meters shown.
    void connectByHand()
    {
        ASSERT_TRUE(guitest::pumpUntil([&] { return page->rowOf("127.0.0.1") >= 0; }, 10000));
        const int before = synchronised;
        page->setActiveDevice(page->rowOf("127.0.0.1"));
        page->connectButton->triggerClick();
        ASSERT_TRUE(guitest::pumpUntil([&] { return synchronised > before; }, 15000));
        ASSERT_TRUE(guitest::pumpUntil([&] { return meterShown(); }, 30000));
    }

    // The same with the console's state taken, so that both ends start equal; the reconnections
    // that follow send the editor's.
    void connectTakingTheConsoleState()
    {
        prefs()->syncdir->setPos(0);
        ASSERT_NO_FATAL_FAILURE(connectByHand());
        prefs()->syncdir->setPos(1);
    }

    // The meter time-out runs out: the editor notices that the link is lost.
    void noticeLoss()
    {
        const int losses = pageLogic().reconnectSeries().lossCount();
        advance(ruv::MeterHandler::timeoutMs);
        ruv::mtr->timerCallback();
        ASSERT_TRUE(
            guitest::pumpUntil([&] { return pageLogic().reconnectSeries().lossCount() > losses; }, 10000));
    }

    // The console listed again is connected at once, or after the wait of the series.
    void reconnect()
    {
        const int connections = synchronised;
        ASSERT_TRUE(
            guitest::pumpUntil([&] { return synchronised > connections || !waiting.empty(); }, 15000));
        if (!waiting.empty()) advance(waiting.front().at - linkNow.load());
        ASSERT_TRUE(guitest::pumpUntil([&] { return synchronised > connections; }, 15000))
            << "connected again";
    }

    // The console's input channels are the editor's.
    void expectEqualStrips()
    {
        ncl::Cnode* strips = (*engine)->seek("ch");
        EXPECT_TRUE(guitest::pumpUntil(
            [&]
            {
                (*engine)->wait_idle();
                return console->cmd("bindump ch") == connecttest::hexDump(strips);
            },
            20000))
            << treedump::firstDifference(console->cmd("bindump ch"), strips);
    }

    // Moves the clock on by ms and runs the delayed calls that are due by then.
    void advance(uint32_t ms)
    {
        linkNow += ms;
        std::vector<Delayed> due;
        for (auto it = waiting.begin(); it != waiting.end();)
            if (it->at <= linkNow.load())
            {
                due.push_back(std::move(*it));
                it = waiting.erase(it);
            }
            else
                ++it;
        for (Delayed& d : due) d.fn();
    }

    struct Delayed
    {
        uint32_t at;
        std::function<void()> fn;
    };
    std::vector<Delayed> waiting;
};

TEST_F(AutoConnectBackoff, MetersPausedFor100sCostAFewAttemptsOnePushAndOneBox)
{
    setPrefs(true, 1, true, true);
    // Online from the console's row as a user goes, which sends the editor's state: its size.
    long long bytes = consoleBytes();
    ASSERT_NO_FATAL_FAILURE(connectByHand());
    const long long wholeState = consoleBytes() - bytes;
    ASSERT_GT(wholeState, 10000);
    EXPECT_FALSE(page->reconnectState->isVisible());
    ui.restart();

    ASSERT_EQ(console->cmd("meterpause 100000"), "");
    guitest::pump(200);
    bytes = consoleBytes();
    const uint32_t paused = linkNow.load();
    ae::Cchannel* editorStrip = engine->get()->strips[5];
    ae::Cchannel* consoleStrip = engine->get()->strips[6];
    std::vector<uint32_t> waits;
    int connections = synchronised;
    bool resumed = false;
    for (int round = 1; !resumed; round++)
    {
        ASSERT_LE(round, 30) << "a loop instead of a growing wait";
        ASSERT_NO_FATAL_FAILURE(noticeLoss());
        EXPECT_EQ(pageLogic().reconnectSeries().cause(), ruv::MeterHandler::silentReason);
        // Listed again: connected at once, or after a wait.
        ASSERT_TRUE(
            guitest::pumpUntil([&] { return synchronised > connections || !waiting.empty(); }, 15000));
        if (!waiting.empty())
        {
            const uint32_t wait = waiting.front().at - linkNow.load();
            waits.push_back(wait);
            EXPECT_EQ(pageLogic().phase(), Phase::offline) << "connected before its wait was over";
            if (waits.size() == 3)
            {
                // Meanwhile the user changes a fader here and someone else one at the console.
                editorStrip->fdr->set(-12.0f, false, 0);
                ASSERT_EQ(console->cmd("exec " + treedump::pathOf(consoleStrip->fdr) + "=-4"), "rc=0");
            }
            if (linkNow.load() + wait - paused >= 100000)
            {
                ASSERT_EQ(console->cmd("meterpause 0"), "");
                resumed = true;
            }
            advance(wait);
        }
        ASSERT_TRUE(guitest::pumpUntil([&] { return synchronised > connections; }, 15000))
            << "connected again";
        connections = synchronised;
        ASSERT_EQ(pageLogic().phase(), Phase::online);
        if (!resumed && linkNow.load() - paused >= 100000)
        {
            ASSERT_EQ(console->cmd("meterpause 0"), "");
            resumed = true;
        }
    }

    // A few attempts, each wait longer than the one before it, up to the longest.
    const ReconnectSeries& series = pageLogic().reconnectSeries();
    EXPECT_LE(series.attempts(), 8) << "a loop instead of a growing wait";
    EXPECT_EQ(series.attempts(), static_cast<int>(waits.size()) + 1);
    for (size_t i = 1; i < waits.size(); i++)
        EXPECT_TRUE(waits[i] > waits[i - 1] || waits[i] == ReconnectSeries::longestWaitMs) << i;
    // The whole state went to the console once for the cause, not once per attempt.
    EXPECT_LT(consoleBytes() - bytes, wholeState * 3 / 2);
    // One box for the series; the page keeps why and how often.
    EXPECT_EQ(std::count(ui.calls.begin(), ui.calls.end(), "lost, auto"), 1);
    EXPECT_TRUE(ui.shown.empty()) << "a notice about a loss the page already shows";
    ASSERT_TRUE(page->reconnectState->isVisible());
    const juce::String shown = page->reconnectState->getText();
    EXPECT_TRUE(shown.contains(ruv::MeterHandler::silentReason)) << shown;
    EXPECT_TRUE(shown.contains(juce::String(series.attempts()) + " attempts")) << shown;

    // The meters are back; both ends hold both changes made while the link was down.
    EXPECT_TRUE(guitest::pumpUntil([&] { return meterShown(); }, 30000));
    EXPECT_EQ(pageLogic().phase(), Phase::online);
    EXPECT_NEAR(consoleStrip->fdr->value.load(), -4.0f, 0.05f);
    expectEqualStrips();
    EXPECT_NEAR(editorStrip->fdr->value.load(), -12.0f, 0.05f);

    // DISCONNECT by hand ends the series.
    page->connectButton->triggerClick();
    EXPECT_TRUE(guitest::pumpUntil([&] { return !page->reconnectState->isVisible(); }, 30000));
}

// A fader moved while the link is dead, whether the editor already knows it (offline) or not yet
// (written into the link while the console neither reads nor sends meters), is on both ends after
// the reconnection: the first of a series, which sends the whole state, and a later one.
TEST_F(AutoConnectBackoff, EveryReconnectionKeepsTheChangesMadeWhileTheLinkWasDead)
{
    setPrefs(true, 1, true, true);
    struct Case
    {
        const char* what;
        bool laterLoss;
        bool beforeNotice;
    };
    const Case cases[] = {
        {"first loss, written before the notice", false, true},
        {"first loss, made offline", false, false},
        {"later loss, written before the notice", true, true},
        {"later loss, made offline", true, false},
    };
    int strip = 10;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(connectTakingTheConsoleState());
        ASSERT_EQ(console->cmd("meterpause 100000"), "");
        if (c.laterLoss)
        {
            ASSERT_NO_FATAL_FAILURE(noticeLoss());
            ASSERT_NO_FATAL_FAILURE(reconnect());
        }
        ae::Cchannel* edited = engine->get()->strips[strip];
        const float value = -30.0f + static_cast<float>(strip++);
        // The console is not found again until the change is made: the link stays down meanwhile.
        auto unheard = std::make_unique<connecttest::Unheard>();
        if (c.beforeNotice)
        {
            ASSERT_EQ(console->cmd("pause"), "");
            edited->fdr->set(value, false, 0);
            (*engine)->wait_idle();
            ASSERT_NO_FATAL_FAILURE(noticeLoss());
            // What the console never read goes with its end of the connection.
            ASSERT_EQ(console->cmd("close"), "");
            ASSERT_EQ(console->cmd("resume"), "");
        }
        else
        {
            ASSERT_NO_FATAL_FAILURE(noticeLoss());
            ASSERT_EQ(pageLogic().phase(), Phase::offline);
            edited->fdr->set(value, false, 0);
        }
        EXPECT_EQ(pageLogic().reconnectSeries().lossCount(), c.laterLoss ? 2 : 1);
        unheard.reset();
        ASSERT_NO_FATAL_FAILURE(reconnect());
        ASSERT_EQ(console->cmd("meterpause 0"), "");
        EXPECT_TRUE(guitest::pumpUntil([&] { return meterShown(); }, 30000));
        EXPECT_NEAR(edited->fdr->value.load(), value, 0.05f) << "the editor took the console's older value";
        expectEqualStrips();
        // DISCONNECT by hand ends the series.
        page->connectButton->triggerClick();
        ASSERT_TRUE(guitest::pumpUntil(
            [&] { return pageLogic().phase() == Phase::offline && !page->reconnectState->isVisible(); },
            10000));
    }
}

// A console that still answers discovery but refuses connections for a while, as one that is
// starting: each refused attempt is one more of the series, the next comes after its wait, and the
// console is connected once it takes connections again.
TEST_F(AutoConnectBackoff, ARefusedAttemptIsFollowedByTheNextAfterItsWait)
{
    setPrefs(true, 1, true, true);
    ASSERT_NO_FATAL_FAILURE(connectTakingTheConsoleState());
    ui.restart();
    const int before = synchronised;
    ae::Cchannel* edited = engine->get()->strips[7];

    // The console ends the connection and refuses the next: the first attempt follows at once.
    ASSERT_EQ(console->cmd("refuse"), "");
    std::vector<uint32_t> waits;
    constexpr int refusedRounds = 4;
    for (int round = 0; round < refusedRounds; round++)
    {
        ASSERT_TRUE(guitest::pumpUntil([&] { return !waiting.empty(); }, 15000))
            << "no attempt after a refused one";
        EXPECT_EQ(pageLogic().phase(), Phase::offline);
        waits.push_back(waiting.front().at - linkNow.load());
        ASSERT_TRUE(page->reconnectState->isVisible());
        EXPECT_TRUE(page->reconnectState->getText().contains(juce::String(round + 1) + " attempt"))
            << page->reconnectState->getText();
        if (round == 1) edited->fdr->set(-9.0f, false, 0);
        if (round == refusedRounds - 1)
        {
            ASSERT_EQ(console->cmd("accept"), "");
        }
        advance(waits.back());
    }
    ASSERT_TRUE(guitest::pumpUntil([&] { return synchronised > before; }, 15000)) << "connected again";
    EXPECT_EQ(pageLogic().phase(), Phase::online);

    const ReconnectSeries& series = pageLogic().reconnectSeries();
    EXPECT_EQ(series.cause(), ruv::VexoHandler::closedByConsole);
    EXPECT_EQ(series.attempts(), refusedRounds + 1);
    for (size_t i = 1; i < waits.size(); i++) EXPECT_GT(waits[i], waits[i - 1]) << i;
    // One box, for the loss; the page tells of the refused attempts.
    EXPECT_EQ(std::count(ui.calls.begin(), ui.calls.end(), "lost, auto"), 1);
    EXPECT_EQ(std::count(ui.calls.begin(), ui.calls.end(), "failed"), 0);
    EXPECT_TRUE(guitest::pumpUntil([&] { return meterShown(); }, 30000));
    EXPECT_NEAR(edited->fdr->value.load(), -9.0f, 0.05f);
    expectEqualStrips();
}

} // namespace
