// The EQ page's reset online: the console receives the model's defaults, and nothing reads the
// editor as offline meanwhile.

#include "connect_test_env.h"
#include "gui/channel/EqView.h"
#include "gui/dialogs/AlertUi.h"
#include "gui/dialogs/AlertWin.h"
#include "gui/widgets/EqBandTables.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_equalizer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{
using treedump::pathOf;

class ConnectEqReset : public connecttest::ConsoleTest
{
protected:
    std::string onConsole(ncl::Cnode* node) { return console.cmd("bindump " + pathOf(node)); }
    // Waits until the console's stored value of node is (or is not) `dump`.
    bool consoleHolds(ncl::Cnode* node, const std::string& dump, bool equal, int timeoutMs = 10000)
    {
        // With equal false this waits for the first answer that differs from dump. Waiting for the
        // engine first lets pending edits go out before the console is asked.
        return guitest::pumpUntil(
            [&]
            {
                (*engine)->wait_idle();
                return (onConsole(node) == dump) == equal;
            },
            timeoutMs);
    }
};

TEST_F(ConnectEqReset, ResetBringsTheConsolesEqToTheModelDefaultsWhileStayingOnline)
{
    CE->selidx->setPos(0);
    CE->pageidx->setPos(4);
    (*engine)->strips[0]->eq->init();
    ASSERT_TRUE(goOnline());
    AlertWin alert(AlertWin::CONFIRM);
    AlertUi alertUi(alert);
    guitest::Host host;
    EqView page(1206, 438);
    host.add(page);
    guitest::pump(20);

    ae::Cequalizer* eq = (*engine)->strips[0]->eq;
    // The gain's slot depends on the EQ's usage: the table gives the offset for band index 2.
    ncl::Cpar* gain = eq->slots[gui_modules::gainOffs[eq->usage][2]];
    // The editor's defaults went to the console on going online.
    const std::string gainDefault = onConsole(gain);
    // Both dumps are taken before the edits below and serve as the reference for the reset.
    const std::string mixDefault = onConsole(eq->mix);
    ASSERT_FALSE(gainDefault.empty());
    gain->set(7.5f);
    eq->mix->set(60.0f);
    // Both values must have left their defaults on the console, or the waits after the reset would
    // succeed without it.
    ASSERT_TRUE(consoleHolds(gain, gainDefault, false));
    ASSERT_TRUE(consoleHolds(eq->mix, mixDefault, false));

    std::atomic<bool> done{false};
    std::atomic<bool> seenOffline{false};
    // Polls without a pause to catch even a short drop offline. Until the join, checks must be
    // EXPECT: an ASSERT would return with the thread still joinable, and its destructor would end
    // the program.
    std::thread watcher(
        [&]
        {
            while (!done.load())
                if (!CcontrolEngine::isOnline()) seenOffline = true;
        });
    guitest::clickAndWait(page.reset);
    // The reset takes effect only through this confirmation.
    guitest::clickAndWait(*alert.confirmButton);
    EXPECT_FLOAT_EQ(gain->value.load(), 0.0f);
    EXPECT_FLOAT_EQ(eq->mix->value.load(), 100.0f);
    EXPECT_TRUE(consoleHolds(gain, gainDefault, true));
    EXPECT_TRUE(consoleHolds(eq->mix, mixDefault, true));
    // Set before the join, as the watcher's loop ends on nothing else.
    done = true;
    watcher.join();
    EXPECT_FALSE(seenOffline.load());
}

} // namespace
