// The encoder bound to a recorder card's elapsed time seeks the card when it is released: what goes
// to the simulated console, and when nothing does.
#include "connect_test_env.h"
#include "core/ncl_par.h"
#include "gui/widgets/Encoder.h"
#include "model/audio/ae.h"
#include "model/audio/ae_cards.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using connecttest::hexDump;

// The values go straight into the card's state parameter as positions, so the order counts: stop
// is 0, ppause 1, play 2 and rec 3.
enum State
{
    stop,
    ppause,
    play,
    rec
};

// An SD slot of the recorder card: the commands the seek writes and the state it reads.
struct CardSlot
{
    ae::Cvexolive_ctl* ctl;
    ae::Cvexolive_stat* stat;
};

class EncoderSeek : public connecttest::ConnectTest
{
protected:
    void SetUp() override
    {
        ConnectTest::SetUp();
        ASSERT_TRUE(console.ok()) << "no simulated console on 127.0.0.1:2222";
    }

    void TearDown() override
    {
        // The base tear-down runs while the console is still up; only then is the console stopped.
        ConnectTest::TearDown();
        console.stop();
    }

    bool goOnline()
    {
        // Direction 0 makes the console's state the editor's, so card values set before going
        // online may not survive it. The cases below therefore report theirs afresh.
        prefs()->autosync->setPos(1);
        prefs()->syncdir->setPos(0);
        logic->setActiveConsole(simConsole());
        logic->connect_device();
        return waitOnline() && logic->phase() == ConnectLogic::Phase::online;
    }

    // Cards count from 1 and the arrays from 0: card 2 is index 1.
    static CardSlot slot(int card) { return {AE->cards->ctl[card - 1], AE->cards->status[card - 1]}; }

    // The card's reported state, and a fresh elapsed time; the control parameters start over.
    void report(int card, State state, int session, float ms)
    {
        slot(card).stat->state->setPos(state);
        slot(card).stat->sessionpos->setPos(session);
        slot(card).stat->etime->set(ms);
        // A seek leaves both of these non-zero, so clearing them keeps one case's seek from
        // passing for the next one's.
        slot(card).ctl->gotomarker->setPos(0);
        slot(card).ctl->stime->set(0.0f);
        settle();
    }

    // Handlers run by the pump can give the engine new work, hence the second wait.
    void settle()
    {
        (*engine)->wait_idle();
        guitest::pump(100);
        (*engine)->wait_idle();
    }

    std::string received() { return console.cmd("rx1"); }

    connecttest::Console console;
    guitest::Host host;
};

TEST_F(EncoderSeek, ReleaseLocatesAStoppedOrPausedCardOnlyOnline)
{
    gui_modules::Encoder e(300, 40, 6, nullptr);
    host.add(e);
    ncl::CparInt unrelated(nullptr, "x", nullptr, 0, 0, 100);

    // Offline nothing is asked, not even of the editor's own copy.
    e.wideName = true;
    e.setParam(slot(1).stat->etime, 13, false, nullptr);
    // Stopped, with a session open and the wide name on: being offline is all that stands against
    // a seek here.
    report(1, stop, 3, 61230.0f);
    guitest::click(e);
    EXPECT_EQ(slot(1).ctl->gotomarker->getPos(), 0);
    EXPECT_EQ(slot(1).ctl->stime->value.load(), 0.0f);

    ASSERT_TRUE(goOnline());
    struct Case
    {
        const char* what;
        bool wideName;
        int boundCard;
        int card;
        State state;
        int session;
    };
    // Each row breaks just one condition of a seek that would otherwise go out. A boundCard of 0
    // stands for the unrelated parameter.
    const Case quiet[] = {
        {"without the wide name", false, 1, 1, stop, 3},
        {"while the card plays", true, 1, 1, play, 3},
        {"while the card records", true, 2, 2, rec, 3},
        {"without an open session", true, 1, 1, ppause, 0},
        {"bound to card 1 while only card 2 could locate", true, 1, 2, stop, 3},
        {"bound to another parameter", true, 0, 1, stop, 3},
    };
    for (const Case& c : quiet)
    {
        SCOPED_TRACE(c.what);
        // Both cards start out playing without a session, so neither can locate; the third report
        // then changes only the case's own card.
        report(1, play, 0, 1000.0f);
        report(2, play, 0, 1000.0f);
        report(c.card, c.state, c.session, 42000.0f);
        // Cleared after the reports, so that nothing the preparation sent counts as the encoder's.
        console.cmd("clear");
        e.wideName = c.wideName;
        e.setParam(c.boundCard == 0 ? static_cast<ncl::Cpar*>(&unrelated) : slot(c.boundCard).stat->etime, 13,
                   false, nullptr);
        guitest::click(e);
        // Silence gives no event to wait for, so a stray message gets time to arrive before the
        // checks.
        settle();
        EXPECT_EQ(slot(c.card).ctl->gotomarker->getPos(), 0);
        EXPECT_EQ(slot(c.card).ctl->stime->value.load(), 0.0f);
        EXPECT_EQ(received(), "");
    }

    const Case seeks[] = {
        {"card 1 stopped", true, 1, 1, stop, 1},
        {"card 2 paused", true, 2, 2, ppause, 7},
    };
    for (const Case& c : seeks)
    {
        SCOPED_TRACE(c.what);
        // Card 1 gets 62230 ms and card 2 63230 ms, both unlike the 1000 ms of the other card, so
        // a time taken from the wrong card shows.
        const float ms = 61230.0f + 1000.0f * static_cast<float>(c.card);
        report(1, play, 0, 1000.0f);
        report(2, play, 0, 1000.0f);
        report(c.card, c.state, c.session, ms);
        console.cmd("clear");
        e.wideName = true;
        e.setParam(slot(c.card).stat->etime, 13, false, nullptr);
        guitest::click(e);
        EXPECT_EQ(slot(c.card).ctl->stime->value.load(), ms);
        EXPECT_EQ(slot(c.card).ctl->gotomarker->getPos(), 101);
        // "stime" first, then the locate to it.
        const std::string expected = hexDump(slot(c.card).ctl->stime) + hexDump(slot(c.card).ctl->gotomarker);
        // The whole of what arrived is compared, so the reverse order or an extra message in
        // between does not match.
        EXPECT_TRUE(guitest::pumpUntil(
            [&]
            {
                (*engine)->wait_idle();
                return received() == expected;
            },
            30000))
            << received() << " instead of " << expected;
    }
}

} // namespace
