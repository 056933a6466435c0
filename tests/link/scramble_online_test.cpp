// The console changes much of its tree at once while the editor is online: once the link is idle,
// the editor holds every value the console holds. Repeated, so that a fault seen once in a few
// rounds is seen here. The io node is scrambled with the rest: the inputs that follow its
// alternative-input switch are set by both sides, and an input the editor holds read-only still
// takes the console's value.
#include "core/ncl_test_util.h"
#include "link/vexo_handler.h"
#include "link/vexo_requests.h"
#include "link/vexo_server.h"
#include "model/control/ce.h"
#include "sim_console_test.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace
{
using treedump::hexDump;
using treedump::trimmed;

class ScrambleOnline : public vexotest::SimConsoleTest
{
protected:
    // One round trip of the link: the console's answer to a request that follows everything sent
    // so far has arrived, and so has everything the console sent before it.
    bool roundTrip()
    {
        auto done = std::make_shared<bool>(false);
        ruv::afterConsoleCaughtUp([done] { *done = true; });
        return ncltest::pumpUntil([&] { return *done; }, 30000);
    }

    // Both sides have nothing left to send: the console's changes have reached the editor, the
    // editor's answers to them (its own reactions) have reached the console, and the console's
    // reactions to those have come back.
    bool linkIdle()
    {
        for (int round = 0; round < 3; round++)
        {
            if (!trimmed(sim.cmd("wait")).empty() || !roundTrip()) return false;
            engine->wait_idle();
        }
        return true;
    }
};

TEST_F(ScrambleOnline, AfterTheLinkIsIdleTheEditorHoldsWhatTheConsoleHolds)
{
    engine->exec("@");
    engine->wait_idle();
    ASSERT_TRUE(goOnline());
    ruv::requestData();
    ASSERT_TRUE(sameAsConsole(engine.get()));
    constexpr int rounds = 24;
    int differing = 0;
    std::string first;
    for (int seed = 1; seed <= rounds; seed++)
    {
        int changed = 0;
        ncl::forEachChild(engine.get(),
                          [&](ncl::Cnode* top)
                          {
                              const char* name = top->name.load();
                              if (name != nullptr)
                                  changed += std::atoi(
                                      sim.cmd("scramble " + std::to_string(seed) + " " + name).c_str());
                          });
        ASSERT_GT(changed, 0);
        ASSERT_TRUE(linkIdle());
        const std::string console = trimmed(sim.cmd("bindump"));
        if (console == hexDump(engine.get())) continue;
        differing++;
        if (first.empty())
            first = "round " + std::to_string(seed) + ": " + treedump::firstDifference(console, engine.get());
    }
    EXPECT_EQ(differing, 0) << "of " << rounds << " rounds; first " << first;
    EXPECT_TRUE(CcontrolEngine::isOnline());
}

} // namespace
