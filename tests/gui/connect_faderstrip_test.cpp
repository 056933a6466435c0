// The fader strip's live binding while online: what the user does on the strip reaches the
// simulated console, and what changes on the console moves the strip.
#include "app/FaderChannelStrip.h"
#include "connect_test_env.h"
#include "core/ncl_par.h"
#include "model/audio/ae_channel.h"
#include "model/control/ce_fader.h"
#include "widget_test_env.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace
{

using connecttest::hexDump;

constexpr int column = 2;
// Channel 3: the CH slot numbers its channel from 1.
constexpr int channelNumber = 3;
constexpr int stripIndex = channelNumber - 1;

using treedump::pathOf;

class ConnectFaderStrip : public connecttest::ConnectTest
{
protected:
    void SetUp() override
    {
        ConnectTest::SetUp();
        ASSERT_TRUE(console.ok()) << "no simulated console on 127.0.0.1:2222";
        // The plain fader, not a send to a sends-on-fader target.
        CE->local->busmaster->setPos(28);
        CE->guiprefs->fdrfine->setPos(0);
        slot = std::make_unique<ce::Cfader>(7, 0, nullptr, 0, false);
        slot->type->setPos(ce::Cfader::CH);
        slot->i->setPos(channelNumber);
        strip = std::make_unique<FaderChannelStrip>(64, 488, column, false);
        host.add(*strip);
        strip->setNode(slot.get(), -1, column);
        guitest::pump(20);
    }

    void TearDown() override
    {
        // The strip listens to the engine's tree, which the base tear-down deletes.
        strip.reset();
        slot.reset();
        ConnectTest::TearDown();
        console.stop();
    }

    ae::Cchannel* channel() { return (*engine)->strips[stripIndex]; }

    // Goes online synchronising one way: 0 the console's state becomes the editor's, 1 the editor's
    // becomes the console's. Going online ends once the console's answer has all arrived, or once
    // the console has taken the dump.
    bool goOnline(int syncdir = 0)
    {
        setPrefs(true, syncdir);
        logic->setActiveConsole(simConsole());
        logic->connect_device();
        return waitOnline() && logic->phase() == ConnectLogic::Phase::online;
    }

    // The console's stored value of par, as its hash and value tokens in hex.
    std::string onConsole(ncl::Cpar* par) { return console.cmd("bindump " + pathOf(par)); }

    // Waits until the console holds the editor's value of par.
    bool consoleHasEditorValue(ncl::Cpar* par, int timeoutMs = 30000)
    {
        return guitest::pumpUntil(
            [&]
            {
                (*engine)->wait_idle();
                return onConsole(par) == hexDump(par);
            },
            timeoutMs);
    }

    // Sets par on the console by its text command.
    void setOnConsole(ncl::Cpar* par, const std::string& value)
    {
        ASSERT_EQ(console.cmd("exec " + pathOf(par) + "=" + value), "rc=0");
    }

    connecttest::Console console;
    guitest::Host host;
    std::unique_ptr<ce::Cfader> slot;
    std::unique_ptr<FaderChannelStrip> strip;
};

TEST_F(ConnectFaderStrip, FaderBoundBeforeGoingOnlineShowsTheConsolesLevel)
{
    ncl::Cpar* fdr = channel()->fdr;
    ASSERT_EQ(strip->fader.param, fdr);
    setOnConsole(fdr, "-30");
    ASSERT_NE(onConsole(fdr), hexDump(fdr));

    ASSERT_TRUE(goOnline());
    ASSERT_TRUE(consoleHasEditorValue(fdr));
    EXPECT_NEAR(fdr->value, -30.0f, 0.01f);
    EXPECT_TRUE(guitest::pumpUntil([&] { return static_cast<int>(strip->fader.getValue()) == fdr->getPos(); },
                                   10000));
    EXPECT_EQ(strip->fader.capPos, static_cast<float>(fdr->getPos(strip->fader.travel + 1)));
}

TEST_F(ConnectFaderStrip, DraggingTheFaderMovesTheConsolesFader)
{
    ncl::Cpar* fdr = channel()->fdr;
    ASSERT_TRUE(goOnline(1));
    ASSERT_EQ(strip->fader.param, fdr);
    ASSERT_TRUE(consoleHasEditorValue(fdr));

    // Each way, from a level in the middle of the travel that both sides share.
    for (int dy : {-60, 45})
    {
        SCOPED_TRACE(dy);
        setOnConsole(fdr, "-20");
        ASSERT_TRUE(guitest::pumpUntil([&] { return std::abs(fdr->value - -20.0f) < 0.01f; }, 10000));
        guitest::pump(20);
        const int before = fdr->getPos();
        const std::string consoleBefore = onConsole(fdr);

        widgettest::dragBy(strip->fader, 0, dy);
        const int after = fdr->getPos();
        EXPECT_EQ(after > before, dy < 0) << "up raises the level, down lowers it";
        EXPECT_NE(after, before);
        EXPECT_EQ(static_cast<int>(strip->fader.getValue()), after);
        ASSERT_TRUE(consoleHasEditorValue(fdr)) << "the console did not take the dragged level";
        EXPECT_NE(onConsole(fdr), consoleBefore);
    }
}

TEST_F(ConnectFaderStrip, ConsoleFaderMovesTheStripsFader)
{
    ncl::Cpar* fdr = channel()->fdr;
    ASSERT_TRUE(goOnline());
    ASSERT_EQ(strip->fader.param, fdr);
    // A level in the middle, the top and the bottom of the travel, each a move from the one before.
    for (const char* level : {"-12.5", "10", "-90"})
    {
        SCOPED_TRACE(level);
        const float capBefore = strip->fader.capPos;
        setOnConsole(fdr, level);
        ASSERT_TRUE(guitest::pumpUntil(
            [&]
            {
                (*engine)->wait_idle();
                return onConsole(fdr) == hexDump(fdr) &&
                       static_cast<int>(strip->fader.getValue()) == fdr->getPos();
            },
            30000))
            << "the strip's fader did not follow the console";
        EXPECT_EQ(strip->fader.capPos, static_cast<float>(fdr->getPos(strip->fader.travel + 1)));
        EXPECT_NE(strip->fader.capPos, capBefore);
    }
}

TEST_F(ConnectFaderStrip, MuteFollowsBothWays)
{
    ae::Cchannel* ch = channel();
    ASSERT_TRUE(goOnline(1));
    ASSERT_EQ(strip->mute.clickPar, ch->mute);
    ASSERT_TRUE(strip->mute.isShowing());
    ASSERT_TRUE(consoleHasEditorValue(ch->mute));
    ASSERT_EQ(ch->mute->getPos(), 0);
    ASSERT_FALSE(strip->mute.getToggleState());

    // A click on MUTE switches the console's mute on, and the next one off again.
    for (bool on : {true, false})
    {
        SCOPED_TRACE(on ? "click on" : "click off");
        const std::string consoleBefore = onConsole(ch->mute);
        guitest::click(strip->mute);
        EXPECT_EQ(ch->mute->getPos(), on ? 1 : 0);
        ASSERT_TRUE(consoleHasEditorValue(ch->mute)) << "the console did not take the click";
        EXPECT_NE(onConsole(ch->mute), consoleBefore);
        EXPECT_TRUE(guitest::pumpUntil([&] { return strip->mute.getToggleState() == on; }, 10000));
    }

    // The console's own mute changes light and clear the button.
    for (bool on : {true, false})
    {
        SCOPED_TRACE(on ? "console on" : "console off");
        setOnConsole(ch->mute, on ? "1" : "0");
        EXPECT_TRUE(guitest::pumpUntil(
            [&] { return ch->mute->getPos() == (on ? 1 : 0) && strip->mute.getToggleState() == on; }, 10000))
            << "the MUTE button did not follow the console";
        EXPECT_TRUE(consoleHasEditorValue(ch->mute));
    }
}

} // namespace
