// The encoder bound to a recorder card's elapsed time seeks the card when it is released: what goes
// to the simulated console, and when nothing does.
#include "connect_test_env.h"
#include "core/ncl_par.h"
#include "gui/widgets/Encoder.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

namespace
{
using connecttest::hexDump;

const char* const stateTexts[] = {"STOP", "PPAUSE", "PLAY", "REC"};
enum State
{
    stop,
    ppause,
    play,
    rec
};

// The two SD slots of a recorder card under "cards.vlive", with the parameters the seek reads and
// writes, named as the console names them. The model does not build these nodes yet.
struct CardSlot
{
    explicit CardSlot(ncl::Cnode* vlive, int index) : slot(vlive, index, nullptr, 0)
    {
        control.defineEnum("control", nullptr, 0, 4, stateTexts, false);
        stime.defineLinFloat("stime", nullptr, ncl::U_MS, 0.0f, 3.6e8f, 1.0f, "%.0f", 0.0f);
        state.defineEnum("state", "STATE", 0, 4, stateTexts, false);
        etime.defineLinFloat("etime", "POSITION", 0, 0.0f, 3.6e8f, 10.0f, "%.0f", 0.0f);
    }

    ncl::Cnode slot;
    ncl::Cnode ctl{&slot, "$ctl", nullptr, 0};
    ncl::CparEnum control{&ctl};
    ncl::CparInt gotomarker{&ctl, "gotomarker", nullptr, 0, 0, 101};
    ncl::CparLinFloat stime{&ctl};
    ncl::Cnode stat{&slot, "$stat", nullptr, 0};
    ncl::CparEnum state{&stat};
    ncl::CparLinFloat etime{&stat};
    ncl::CparInt sessionpos{&stat, "sessionpos", "POSITION", 0, 0, 100};
};

struct Cards
{
    explicit Cards(ncl::Cnode* ae) { ae->add(&cards); }
    ncl::Cnode cards{nullptr, "cards", nullptr, 0};
    ncl::Cnode vlive{&cards, "vlive", nullptr, 0};
    std::array<CardSlot, 2> slots{CardSlot(&vlive, 1), CardSlot(&vlive, 2)};
};

class EncoderSeek : public connecttest::ConnectTest
{
protected:
    void addNodes(ncl::Cnode* root) override { cards = std::make_unique<Cards>(root); }

    void SetUp() override
    {
        ConnectTest::SetUp();
        ASSERT_TRUE(console.ok()) << "no simulated console on 127.0.0.1:2222";
    }

    void TearDown() override
    {
        ConnectTest::TearDown();
        cards.reset();
        console.stop();
    }

    bool goOnline()
    {
        prefs()->autosync->setPos(1);
        prefs()->syncdir->setPos(0);
        logic->setActiveConsole(simConsole());
        logic->connect_device();
        return waitOnline() && logic->phase() == ConnectLogic::Phase::online;
    }

    CardSlot& slot(int card) { return cards->slots[static_cast<size_t>(card - 1)]; }

    // The card's reported state, and a fresh elapsed time; the control parameters start over.
    void report(int card, State state, int session, float ms)
    {
        slot(card).state.setPos(state);
        slot(card).sessionpos.setPos(session);
        slot(card).etime.set(ms);
        slot(card).gotomarker.setPos(0);
        slot(card).stime.set(0.0f);
        settle();
    }

    void settle()
    {
        (*engine)->wait_idle();
        guitest::pump(100);
        (*engine)->wait_idle();
    }

    std::string received() { return console.cmd("rx1"); }

    connecttest::Console console;
    std::unique_ptr<Cards> cards;
    guitest::Host host;
};

TEST_F(EncoderSeek, ReleaseLocatesAStoppedOrPausedCardOnlyOnline)
{
    gui_modules::Encoder e(300, 40, 6, nullptr);
    host.add(e);
    ncl::CparInt unrelated(nullptr, "x", nullptr, 0, 0, 100);

    // Offline nothing is asked, not even of the editor's own copy.
    e.wideName = true;
    e.setParam(&slot(1).etime, 13, false, nullptr);
    report(1, stop, 3, 61230.0f);
    guitest::click(e);
    EXPECT_EQ(slot(1).gotomarker.getPos(), 0);
    EXPECT_EQ(slot(1).stime.value.load(), 0.0f);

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
        report(1, play, 0, 1000.0f);
        report(2, play, 0, 1000.0f);
        report(c.card, c.state, c.session, 42000.0f);
        console.cmd("clear");
        e.wideName = c.wideName;
        e.setParam(c.boundCard == 0 ? static_cast<ncl::Cpar*>(&unrelated) : &slot(c.boundCard).etime, 13,
                   false, nullptr);
        guitest::click(e);
        settle();
        EXPECT_EQ(slot(c.card).gotomarker.getPos(), 0);
        EXPECT_EQ(slot(c.card).stime.value.load(), 0.0f);
        EXPECT_EQ(received(), "");
    }

    const Case seeks[] = {
        {"card 1 stopped", true, 1, 1, stop, 1},
        {"card 2 paused", true, 2, 2, ppause, 7},
    };
    for (const Case& c : seeks)
    {
        SCOPED_TRACE(c.what);
        const float ms = 61230.0f + 1000.0f * static_cast<float>(c.card);
        report(1, play, 0, 1000.0f);
        report(2, play, 0, 1000.0f);
        report(c.card, c.state, c.session, ms);
        console.cmd("clear");
        e.wideName = true;
        e.setParam(&slot(c.card).etime, 13, false, nullptr);
        guitest::click(e);
        EXPECT_EQ(slot(c.card).stime.value.load(), ms);
        EXPECT_EQ(slot(c.card).gotomarker.getPos(), 101);
        // "stime" first, then the locate to it.
        const std::string expected = hexDump(&slot(c.card).stime) + hexDump(&slot(c.card).gotomarker);
        EXPECT_TRUE(guitest::pumpUntil(
            [&]
            {
                (*engine)->wait_idle();
                return received() == expected;
            },
            5000))
            << received() << " instead of " << expected;
    }
}

} // namespace
