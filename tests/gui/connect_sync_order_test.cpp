// Changes made while going online: whatever the user changes at any moment of a synchronisation
// ends the same on both sides, and going online ends only when the console's side of it is done.
#include "connect_test_env.h"
#include "core/ncl_par.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_equalizer.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using connecttest::hexDump;
using treedump::pathOf;

constexpr int stripIndex = 2;

class ConnectSyncOrder : public connecttest::ConsoleTest
{
protected:
    void SetUp() override
    {
        ConsoleTest::SetUp();
        // Every model defines its slots, as in the editor after its start.
        (*engine)->exec("@");
        (*engine)->wait_idle();
    }

    ncl::Cpar* fader() { return (*engine)->strips[stripIndex]->fdr; }
    // The gain of the standard channel EQ's first band.
    ncl::Cpar* eqGain() { return (*engine)->strips[stripIndex]->eq->slots[0]; }

    // Whether the console holds the editor's value of par.
    bool consoleHasEditorValue(ncl::Cpar* par, int timeoutMs = 20000)
    {
        return guitest::pumpUntil(
            [&]
            {
                (*engine)->wait_idle();
                return console.cmd("bindump " + pathOf(par)) == hexDump(par);
            },
            timeoutMs);
    }

    // Pumps the message thread for ms, as a user's pause would.
    static void pause(int ms) { guitest::pump(ms); }

    // Connects with the console's answer sent slowly, in parts of 4 kB every 25 ms (about a second
    // for the whole tree), and changes the fader and the EQ gain as a user would at `at` ms after
    // the connection stands (the synchronisation starts 100 ms later); returns the values set last.
    std::pair<float, float> connectChanging(int syncdir, std::initializer_list<int> at)
    {
        setPrefs(true, syncdir);
        EXPECT_EQ(console.cmd("pace 4096 25"), "");
        logic->setActiveConsole(simConsole());
        logic->connect_device();
        EXPECT_TRUE(guitest::pumpUntil([&] { return logic->phase() == ConnectLogic::Phase::online; }, 20000));
        float level = -40.0f, gain = -12.0f;
        int waited = 0;
        for (int t : at)
        {
            pause(t - waited);
            waited = t;
            level += 7.5f;
            gain += 2.5f;
            fader()->set(level, false, 0);
            eqGain()->set(gain, false, 0);
        }
        return {fader()->value.load(), eqGain()->value.load()};
    }
};

// The console's answer to the data request is older than a change made after the request: it
// must not overwrite the change, which reaches the console after the answer.
TEST_F(ConnectSyncOrder, ChangesWhileTheConsolesAnswerArrivesEndOnBothSides)
{
    // Before the request, just after it, early, midway and late in the answer, and several times.
    const std::initializer_list<int> points[] = {{0}, {150}, {300}, {600}, {1000}, {150, 500, 900}};
    const std::string eqModel = "exec " + pathOf((*engine)->strips[stripIndex]->eq->mdl) + "=#0";
    for (const auto& at : points)
    {
        SCOPED_TRACE("changed at " + std::to_string(*at.begin()) + " ms, " + std::to_string(at.size()) +
                     " times");
        // The console starts from settings of its own, with the standard EQ on the strip.
        ASSERT_FALSE(console.cmd("scramble " + std::to_string(*at.begin() + 3) + " ch").empty());
        ASSERT_EQ(console.cmd(eqModel), "rc=0");
        // Offline, the editor leaves the values the user sets below: setting them is a change.
        fader()->set(-70.0f, false, 0);
        eqGain()->set(6.0f, false, 0);
        const auto [level, gain] = connectChanging(0, at);
        ASSERT_TRUE(waitOnline());
        EXPECT_FLOAT_EQ(fader()->value.load(), level);
        EXPECT_FLOAT_EQ(eqGain()->value.load(), gain);
        EXPECT_TRUE(consoleHasEditorValue(fader()));
        EXPECT_TRUE(consoleHasEditorValue(eqGain()));
        logic->gooffline();
        synchronised = 0;
    }
}

// A dump the console has not read yet: going online waits for it, changes of the editor meanwhile
// reach the console after it, and a change of the console after going online reaches the editor.
TEST_F(ConnectSyncOrder, GoingOnlineEndsWhenTheConsoleHasTakenTheDump)
{
    ASSERT_EQ(console.cmd("pause"), "");
    const auto [level, gain] = connectChanging(1, {100, 400});
    pause(300);
    EXPECT_EQ(synchronised, 0) << "online before the console read the dump";
    ASSERT_EQ(console.cmd("resume"), "");
    ASSERT_TRUE(waitOnline());
    EXPECT_TRUE(consoleHasEditorValue(fader()));
    EXPECT_TRUE(consoleHasEditorValue(eqGain()));
    EXPECT_FLOAT_EQ(fader()->value.load(), level);
    EXPECT_FLOAT_EQ(eqGain()->value.load(), gain);

    ASSERT_EQ(console.cmd("exec " + pathOf(fader()) + "=-20"), "rc=0");
    EXPECT_TRUE(guitest::pumpUntil([&] { return fader()->value.load() == -20.0f; }, 20000));
    EXPECT_TRUE(consoleHasEditorValue(fader()));
}

} // namespace
