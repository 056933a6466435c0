/*
 * Checks that a Clistener turns writes to its node, or to anything below it, into calls of its
 * handler on the message thread. A write merely leaves a message pending, so the tests write, let
 * pump() or pumpUntil() run the message loop, and then compare the pairs of id and node that
 * Chandler collected. Further tests move, remove and destroy listeners while messages are pending,
 * listen to a value written by the root's update thread, and follow how a trigger learns that it
 * is being listened to.
 */
#include "core/ncl_listener.h"

#include "capture_stream.h"
#include "core/ncl_par.h"
#include "core/ncl_root.h"
#include "ncl_test_util.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using namespace ncl;
using ncltest::pump;
using ncltest::pumpUntil;

namespace
{

class Chandler : public ClistenCallbackHandler
{
public:
    void listener_callback(int id, Cnode* node) override
    {
        calls.emplace_back(id, node);
        // Once false it stays false, so a single call on a wrong thread shows at the end. It also
        // stays true when no call came at all, which is why the tests check calls as well.
        onMessageThread = onMessageThread && juce::MessageManager::getInstance()->isThisTheMessageThread();
    }
    std::vector<std::pair<int, Cnode*>> calls;
    bool onMessageThread = true;
};

using Calls = std::vector<std::pair<int, Cnode*>>;

// /ch.1.{fdr, mute}, /ch.2.fdr
class NclListener : public ::testing::Test
{
protected:
    NclListener()
    {
        // Has to come first: pump() runs the message loop on this thread, and the callbacks are
        // expected here.
        ncltest::becomeMessageThread();
        fdr1.defineLevel("fdr", nullptr, 0x1);
        mute1.defineInt("mute", nullptr, 0x2, 0, 1);
        fdr2.defineLevel("fdr", nullptr, 0x1);
        // Delivers whatever the definitions have sent, so that a test starts without leftovers.
        pump();
    }

    // Parents are declared before their children, because a child takes its parent's address on
    // construction. Destruction runs the other way round, children first.
    Cnode top{nullptr, "top", nullptr, 0};
    Cnode ch{&top, "ch", nullptr, 0};
    Cnode ch1{&ch, 1, nullptr, 0};
    Cpar fdr1{&ch1};
    Cpar mute1{&ch1};
    Cnode ch2{&ch, 2, nullptr, 0};
    Cpar fdr2{&ch2};
    Chandler handler;
};

TEST_F(NclListener, OneCallbackForABurstBelowTheWatchedNode)
{
    Clistener onChannel(&handler, &ch1, 7);
    Clistener onTop(&handler, &top, 8);
    EXPECT_TRUE(onChannel.registered);
    // A hundred writes happen before the loop gets to run, and they must melt into one callback
    // per listener.
    for (int i = 0; i < 50; ++i)
    {
        fdr1.set(static_cast<float>(-i));
        mute1.click();
    }
    fdr2.set(-3); // a sibling: only the top hears it
    pump();
    EXPECT_EQ(handler.calls, (Calls{{7, &ch1}, {8, &top}}));
    EXPECT_TRUE(handler.onMessageThread);
}

TEST_F(NclListener, WritesFromOtherThreadsAreDeliveredOnTheMessageThread)
{
    Clistener l(&handler, &fdr1, 1);
    std::thread writer([this] { fdr1.set(-20); });
    writer.join();
    // The vector needs no lock, since callbacks run inside this pumping call on the same thread.
    ASSERT_TRUE(pumpUntil([this] { return !handler.calls.empty(); }));
    EXPECT_EQ(handler.calls, (Calls{{1, &fdr1}}));
    EXPECT_TRUE(handler.onMessageThread);
}

TEST_F(NclListener, AssignAndReassign)
{
    Clistener l(&handler, nullptr, 3);
    EXPECT_FALSE(l.registered);
    fdr1.set(-1);
    pump();
    EXPECT_TRUE(handler.calls.empty()); // silent without a node

    l.assign(&fdr1); // asks for one callback
    pump();
    EXPECT_EQ(handler.calls, (Calls{{3, &fdr1}}));
    handler.calls.clear();

    l.assign(&fdr1); // the same node: nothing
    pump();
    EXPECT_TRUE(handler.calls.empty());

    l.reassign(&fdr2); // no callback
    pump();
    EXPECT_TRUE(handler.calls.empty());
    EXPECT_EQ(l.get_par(), &fdr2);

    l.assign(nullptr); // deregisters, sends nothing
    EXPECT_FALSE(l.registered);
    fdr2.set(-5);
    pump();
    EXPECT_TRUE(handler.calls.empty());
    EXPECT_EQ(l.get_par(), nullptr);
}

TEST_F(NclListener, MessageOnItsWayArrivesWithTheNewNode)
{
    Clistener l(&handler, &fdr1, 4);
    Clistener other(&handler, &ch1, 9);
    fdr1.set(-7); // messages now pending on fdr1 and on ch1
    // The pending message belongs to the listener, not to the node. It is delivered once and
    // reports ch1, the node the listener has by then; the other listener's message is not
    // affected.
    l.reassign(&ch1);
    pump();
    EXPECT_EQ(handler.calls, (Calls{{4, &ch1}, {9, &ch1}}));
}

TEST_F(NclListener, RemoveInsertAndDestruction)
{
    {
        Clistener l(&handler, &fdr1, 5);
        // Removing stops the callbacks but keeps the node, so insert() can resume without being
        // told it again.
        l.remove();
        EXPECT_FALSE(l.registered);
        EXPECT_EQ(l.get_par(), &fdr1);
        fdr1.set(-1);
        pump();
        EXPECT_TRUE(handler.calls.empty());
        l.insert();
        l.insert();
        EXPECT_TRUE(l.registered);
        fdr1.set(-2);
        pump();
        EXPECT_EQ(handler.calls.size(), 1u);
        // Leaves a message pending while the block ends and destroys the listener.
        fdr1.set(-3);
    }
    pump(); // the destroyed listener is not called back
    EXPECT_EQ(handler.calls.size(), 1u);
}

// A handler that keeps the base callback, and a listener without a handler, do and write nothing;
// a recording listener on the same parameter shows that the notification did go out.
TEST_F(NclListener, HandlerWithoutOverrideIsSilent)
{
    const CnsCapture console;
    ClistenCallbackHandler quiet;
    Clistener silent(&quiet, &fdr1, 1);
    Clistener noHandler(nullptr, &fdr1, 2);
    Clistener recording(&handler, &fdr1, 3);
    // Shares the recording handler but watches another parameter, so a stray notification would
    // appear in the list with id 4.
    Clistener elsewhere(&handler, &fdr2, 4);
    fdr1.set(-1);
    pump();
    EXPECT_EQ(handler.calls, (Calls{{3, &fdr1}}));
    EXPECT_EQ(console.text(), "");
}

TEST_F(NclListener, DisabledNodeSendsNothing)
{
    Clistener l(&handler, &top, 1);
    // Disabling ch1 also cuts off the listener above it, although top itself stays enabled.
    ch1.enable(false);
    ch1.notify();
    pump();
    EXPECT_TRUE(handler.calls.empty());
}

TEST(NclListenerRoot, ListenerOnTheRootHearsTheUpdateThreadsWrites)
{
    ncltest::becomeMessageThread();
    class Cderiving : public Cnode
    {
    public:
        using Cnode::Cnode;
        // Links the two parameters: the test writes in, and out changes when the update reaches
        // this method. The listener on out thus hears a write the test did not make itself.
        void update(unsigned) override { out.set(in.value.load()); }
        Cpar in{this};
        Cpar out{this};
    };
    Croot root("ae");
    Cderiving block(&root, "blk", nullptr, 0);
    block.in.defineInt("in", nullptr, 1, 0, 10);
    block.out.defineInt("$out", nullptr, 0, 0, 10);
    {
        const CnsCapture quiet;
        root.start();
    }
    Chandler handler;
    Clistener onOut(&handler, &block.out, 1);
    block.in.set(6);
    ASSERT_TRUE(pumpUntil([&] { return !handler.calls.empty(); }));
    // Lets the update work finish before the root is stopped and the values are read.
    root.wait_idle();
    root.stop();
    // Compares the first call alone, as the test does not fix how many there will be.
    EXPECT_EQ(handler.calls.front(), std::make_pair(1, static_cast<Cnode*>(&block.out)));
    EXPECT_FLOAT_EQ(block.out.value.load(), 6.0f);
}

} // namespace

// A trigger tells its clock when the first listener comes and the last one goes, however they
// come and go: construction, reassign, remove and insert, destruction.
TEST_F(NclListener, ATriggerKnowsWhetherAnythingListens)
{
    CparTrigger trigger(nullptr, "", nullptr, 0);
    std::vector<bool> told;
    // The listeners' destructors run this too. They live in the inner block, so the vector is
    // still there when the last one goes.
    trigger.onListened = [&told](bool listened) { told.push_back(listened); };
    Chandler h;
    {
        Clistener a(&h, &trigger, 1);
        EXPECT_TRUE(trigger.isListened());
        Clistener b(&h, nullptr, 2);
        b.reassign(&trigger);
        a.remove();
        EXPECT_TRUE(trigger.isListened()) << "one listener is left";
        b.reassign(&fdr1);
        EXPECT_FALSE(trigger.isListened());
        a.insert();
        a.insert();
        EXPECT_TRUE(trigger.isListened());
    }
    EXPECT_FALSE(trigger.isListened());
    // Traced: a arrives (true); b joins and a leaves without a report; b moves away (false); a
    // returns (true), its second insert() reporting nothing; the block ends (false).
    EXPECT_EQ(told, (std::vector<bool>{true, false, true, false}));
}
