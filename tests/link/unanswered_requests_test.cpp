// Requests that a console never closes are given up after a bounded time, however much else it sends
// meanwhile, and what the editor held back while they were outstanding is asked for again, so the
// trees end equal.
#include "core/ncl_par.h"
#include "core/ncl_test_util.h"
#include "link/reply_order.h"
#include "link/vexo_handler.h"
#include "link/vexo_requests.h"
#include "link/vexo_server.h"
#include "link_test_clock.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_sysconfig.h"
#include "sim_console_test.h"
#include "tree_dump.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <string>

namespace
{
using linktest::linkClock;
using linktest::linkNow;

class UnansweredRequests : public vexotest::SimConsoleTest
{
protected:
    void SetUp() override
    {
        SimConsoleTest::SetUp();
        if (HasFatalFailure()) return;
        // Every model has defined its slots, as on the console after its start.
        engine->exec("@");
        engine->wait_idle();
        linkNow = 1000;
        ruv::svr->handler.setReplyClock(&linkClock);
    }

    const ruv::ReplyOrder& order() { return ruv::svr->handler.replyOrder(); }

    // The console sets a fader of its own; true once the editor has taken it.
    bool consoleSets(ae::Cchannel* strip, float level)
    {
        if (sim.cmd("exec " + treedump::pathOf(strip->fdr) + "=" + std::to_string(level)) != "rc=0\n")
            return false;
        return ncltest::pumpUntil([&] { return std::abs(strip->fdr->value - level) < 0.05f; }, 20000);
    }
};

// The console answers every request but closes none, and changes a fader of its own every second:
// it is never silent. The editor's own change of another fader is held against the open request, so
// the console's later value of that fader is dropped; once the request is given up, it is asked for
// again and both ends hold the console's value.
TEST_F(UnansweredRequests, GivenUpWhileTheConsoleKeepsSendingAndTheTreesEndEqual)
{
    ASSERT_TRUE(goOnline());
    // Both ends equal to begin with, the console closing its answers until then.
    ruv::dumpAllData();
    ASSERT_TRUE(sameAsConsole(engine->seek("ch")))
        << treedump::firstDifference(treedump::trimmed(sim.cmd("bindump ch")), engine->seek("ch"));
    ASSERT_TRUE(ncltest::pumpUntil([&] { return order().replyCount() == order().requestCount(); }, 20000));
    ASSERT_EQ(sim.cmd("ends never"), "");
    const uint64_t before = order().requestCount();
    ae::Cchannel* held = engine->strips[2];
    ae::Cchannel* chatter = engine->strips[7];

    ruv::requestParam(engine->syscfg->opt_mod);
    ASSERT_EQ(order().requestCount(), before + 1);
    held->fdr->set(-30.0f, false, 0);
    ASSERT_TRUE(sameAsConsole(held->fdr)) << "the console took the editor's change";
    // The console's own change after it: the editor cannot tell it from the open answer's older value.
    ASSERT_EQ(sim.cmd("exec " + treedump::pathOf(held->fdr) + "=-7"), "rc=0\n");

    // A second at a time, each with a change from the console, for twice the limit at most.
    float level = -40.0f;
    const uint32_t sentAt = linkNow.load();
    for (uint32_t s = 1; s <= 2 * ruv::ReplyOrder::answerLimitMs / 1000 && order().givenUpCount() == 0; s++)
    {
        level += 1.0f;
        ASSERT_TRUE(consoleSets(chatter, level));
        linkNow += 1000;
        // The watch looks four times a second.
        const bool due = linkNow.load() - sentAt >= ruv::ReplyOrder::answerLimitMs;
        ncltest::pumpUntil([&] { return order().givenUpCount() > 0; }, due ? 5000 : 300);
        if (!due)
        {
            ASSERT_EQ(order().givenUpCount(), 0u) << "given up before its time";
        }
    }
    EXPECT_EQ(order().givenUpCount(), 1u) << "given up once its age passed the limit";
    EXPECT_EQ(linkNow.load() - sentAt, ruv::ReplyOrder::answerLimitMs);
    EXPECT_TRUE(ncltest::pumpUntil([&] { return std::abs(held->fdr->value + 7.0f) < 0.05f; }, 20000))
        << "the console's value, held back while the request was open, is asked for again";
    EXPECT_TRUE(sameAsConsole(engine->seek("ch")));
}

} // namespace
