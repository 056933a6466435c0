/*
 * Checks, against a real tree of nodes with its two worker threads running, how a write to a
 * parameter spreads: the owner's direct update runs at once in the writing thread, while its
 * merged update and the change callbacks come later from the queues. Most tests share a fixture
 * that builds a small tree, registers recording callbacks, writes, waits for the queues to empty
 * and compares the recorded calls in order. Other tests build their own root to look at path
 * hashes, thread names, ordering and concurrent writers. Worker threads must be stopped before the
 * nodes and logs they touch go away.
 */
#include "core/ncl_root.h"

#include "capture_stream.h"
#include "core/logging.h"
#include "core/ncl_par.h"
#include "core/online_state.h"
#include "core/strings.h"
#include "ncl_test_util.h"
#include "thread_wakeups.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace ncl;
using ncltest::Crecorder;

namespace
{

// What the change callbacks received: (slot, node) in order; the root marks the end of a batch.
class CallLog
{
public:
    // One of these is the context pointer of each registered callback. The callback itself gets no
    // slot number, so the number travels here together with the log it belongs to.
    struct Slot
    {
        CallLog* log;
        int number;
    };

    // Called on the change thread while the test thread may be reading, hence the lock. The node
    // is stored as a Cnode pointer so that the root, passed at the end of a batch, compares equal
    // to end().
    static void record(void* context, Cpar* par)
    {
        auto* slot = static_cast<Slot*>(context);
        const std::lock_guard<std::mutex> lock(slot->log->mutex);
        slot->log->calls.emplace_back(slot->number, static_cast<Cnode*>(par));
    }

    // Hands over the calls so far and leaves the log empty, so each check sees only what arrived
    // since the previous one.
    std::vector<std::pair<int, Cnode*>> take()
    {
        const std::lock_guard<std::mutex> lock(mutex);
        return std::move(calls);
    }

    // Indexed directly by slot number, so it needs one more element than maxSlots. Element 0
    // serves only the test that tries to register slot 0.
    Slot slots[Croot::maxSlots + 1];

    CallLog()
    {
        for (int i = 0; i <= Croot::maxSlots; ++i) slots[i] = {this, i};
    }

private:
    std::mutex mutex;
    std::vector<std::pair<int, Cnode*>> calls;
};

using Calls = std::vector<std::pair<int, Cnode*>>;

// Holds the drains off while it lives: both worker threads need ncl::eventLock to drain.
class DrainsHeld
{
public:
    // Writes made while this is held still queue their entries and run their direct updates; only
    // the delivery waits. This makes merging testable, as no worker can take an entry between two
    // writes. Waiting for idle must come after the scope ends, or nothing could drain.
    DrainsHeld() { eventLock.enter(); }
    ~DrainsHeld() { eventLock.exit(); }
    DrainsHeld(const DrainsHeld&) = delete;
    DrainsHeld& operator=(const DrainsHeld&) = delete;
};

// /ch.1.{fdr, mute}, /ch.2.{fdr, mute}, /x.3 ("thr" slot), /$stat.time, /~hid
class NclRoot : public ::testing::Test
{
protected:
    NclRoot()
    {
        // The third argument is the update code handed to the owner: 0x1 for a fader and 0x4 for a
        // mute, so a channel with both written sees 0x5.
        fdr1.defineLevel("fdr", "FADER", 0x1);
        mute1.defineInt("mute", "MUTE", 0x4, 0, 1);
        fdr2.defineLevel("fdr", "FADER", 0x1);
        mute2.defineInt("mute", "MUTE", 0x4, 0, 1);
        slot.defineInt("thr", "THRESHOLD", 0, 0, 10);
        time.defineInt("time", nullptr, 0, 0, 100);
        hid.defineInt("~hid", nullptr, 0, 0, 10);
        {
            const CnsCapture quiet;
            root.start();
        }
        // Defining the parameters may leave entries queued. They are drained here, before a test
        // registers its callbacks or counts updates.
        root.wait_idle();
    }

    ~NclRoot() override
    {
        // The threads must end first: members are destroyed in reverse order, so the parameters go
        // before the root, and a running drain could still reach them.
        root.stop();
        // The online state is global and would otherwise carry over into the next test.
        setOnline(false);
    }

    void listen(std::initializer_list<int> slots)
    {
        for (int s : slots) root.set_chg_callback(s, &log.slots[s], &CallLog::record);
    }

    // One wait gives up after about a second, which a loaded machine can outlast.
    Calls drained()
    {
        // Stops at the first wait that succeeds, or after 30 failed ones. If all fail, the log is
        // returned as it stands and the comparison in the test reports the difference.
        for (int tries = 0; tries < 30 && !root.wait_idle(); ++tries)
        {
        }
        return log.take();
    }

    Cnode* end() { return &root; }

    // Declared before the root so that it outlives it, since callbacks write into it. Below, each
    // parent likewise comes before its children, which take its address when constructed.
    CallLog log;
    Croot root{"ae"};
    Cnode ch{&root, "ch", nullptr, 0};
    Crecorder ch1{&ch, 1, nullptr, 0};
    Cpar fdr1{&ch1};
    Cpar mute1{&ch1};
    Crecorder ch2{&ch, 2, nullptr, 0};
    Cpar fdr2{&ch2};
    Cpar mute2{&ch2};
    Cnode x{&root, "x", nullptr, 0};
    CparVar slot{&x, 3};
    Cnode stat{&root, "$stat", nullptr, 0};
    Cpar time{&stat};
    Cpar hid{&root};
};

TEST_F(NclRoot, StartIndexesEveryNodeByPathHash)
{
    // The root itself counts: 1 root, ch with 2 channels of 2 parameters each (7), x with its slot
    // (2), $stat with time (2) and the hidden one make 13.
    EXPECT_EQ(root.nodeCount, 13);
    EXPECT_EQ(root.hashCount, 13);
    EXPECT_TRUE(std::is_sorted(root.hashes, root.hashes + root.hashCount));
    Cnode* all[] = {&root, &ch, &ch1, &fdr1, &mute1, &ch2, &fdr2, &mute2, &x, &slot, &stat, &time, &hid};
    for (Cnode* n : all)
    {
        SCOPED_TRACE(ncltest::path(n, false));
        EXPECT_EQ(root.find(n->hash), n);
        EXPECT_EQ(n->root, &root);
    }
    EXPECT_EQ(root.find(0x878392cfu), &ch1);
    EXPECT_EQ(root.find(0u), &root); // "/" hashes the empty text
    EXPECT_EQ(root.find(0xffffffffu), nullptr);
    EXPECT_EQ(root.find(fdr1.hash + 1), nullptr);
    EXPECT_EQ(root.find("x"), &x); // child lookup by name is still there
}

TEST(NclRootIndex, ReportsCountDuplicatesAndLongPaths)
{
    // With 70 characters this is longer than the 62 characters of path that take part in the hash,
    // so it triggers the message about long paths.
    const std::string longName(70, 'n');
    Croot root("dup");
    Cnode a(&root, "Abc", nullptr, 0);
    Cnode b(&root, "aBC", nullptr, 0);
    Cnode c(&root, "a b c", nullptr, 0); // spaces do not count in the hash
    Cnode l(&root, longName.c_str(), nullptr, 0);
    CnsCapture console;
    root.start();
    root.start(); // indexes once only
    root.stop();
    const std::string& out = console.text();
    EXPECT_NE(out.find(" 5 nodes in dup\n"), std::string::npos);
    // The first and the last occurrence being at the same position proves that the line was
    // printed once, although start() ran twice.
    EXPECT_EQ(out.find(" 5 nodes in dup\n"), out.rfind(" 5 nodes in dup\n"));
    EXPECT_NE(out.find("Duplicated hash: "), std::string::npos);
    for (const char* p : {"/Abc", "/aBC", "/a b c"}) EXPECT_NE(out.find(p), std::string::npos) << p;
    EXPECT_NE(out.find("Path to node /" + longName.substr(0, 62) + " too long\n"), std::string::npos);
    EXPECT_EQ(root.hashCount, 5);
    EXPECT_EQ(a.hash, b.hash);
    EXPECT_EQ(a.hash, c.hash);
    // Three nodes share this hash, and the order among equal hashes is not fixed by the sort, so
    // any one of them is a correct answer.
    Cnode* found = root.find(a.hash);
    EXPECT_TRUE(found == &a || found == &b || found == &c);
    // Only the first 62 of the 70 characters are hashed, without the leading slash. Two long names
    // that differ only after that point would therefore collide.
    EXPECT_EQ(l.hash, Cstrref::hashgen(longName.c_str(), 62, true, Cstrref::pathSeed));
}

TEST(NclRootIndex, SortKeepsPairsTogether)
{
    // Holds a duplicate (1), the smallest and the largest value. 0xffffffff would sort first if
    // the comparison were signed.
    std::vector<uint32_t> h = {5, 1, 4, 1, 0xffffffffu, 3, 0, 2};
    std::vector<Cnode> n(h.size());
    std::vector<Cnode*> p;
    for (auto& node : n) p.push_back(&node);
    std::map<Cnode*, uint32_t> pairs;
    for (size_t i = 0; i < h.size(); ++i) pairs[p[i]] = h[i];
    const CnsCapture quiet;
    // The last argument is the index of the last element, not the count: 7 for these 8 entries.
    Croot::sortHashTable(h.data(), p.data(), 0, static_cast<int>(h.size()) - 1);
    EXPECT_TRUE(std::is_sorted(h.begin(), h.end()));
    // A sort that moved the hashes without their nodes would pass the order check above and fail
    // here.
    for (size_t i = 0; i < h.size(); ++i) EXPECT_EQ(pairs[p[i]], h[i]);
}

TEST_F(NclRoot, UpdateBitsMergeWhileQueued)
{
    {
        const DrainsHeld held;
        fdr1.set(-10);
        mute1.set(1);
        fdr1.set(-20);
        EXPECT_EQ(ch1.direct.load(), 3); // update_direct runs at once
        // The codes of the three writes are combined with OR: 0x1 | 0x4 | 0x1 = 0x5. The top bit
        // is set as well while the node is queued; it is not passed to update(), which gets a
        // plain 5 below.
        EXPECT_EQ(ch1.updBits, 0x80000005u);
    }
    root.wait_idle();
    EXPECT_EQ(ch1.updates.load(), 1);
    EXPECT_EQ(ch1.lastUpdateBits.load(), 5u);
    EXPECT_EQ(ch1.updBits, 0u);
}

TEST_F(NclRoot, DisabledNodeLeavesTheQueueWithoutUpdate)
{
    {
        const DrainsHeld held;
        fdr1.set(-10);
        // Disabled after it was queued, so the drain has to look at the state at delivery time and
        // not at the time of the write.
        ch1.enable(false);
    }
    root.wait_idle();
    EXPECT_EQ(ch1.updates.load(), 0);
    ch1.enable(true);
    // Shows that the dropped entry was fully taken off. Had the node kept its queued mark, this
    // write would not queue it again and the update would be missing.
    fdr1.set(-5);
    root.wait_idle();
    EXPECT_EQ(ch1.updates.load(), 1);
}

TEST_F(NclRoot, LocalWriteReachesEverySlotThenTheEndOfBatch)
{
    listen({1, 2, 5});
    fdr1.set(-10);
    // Delivery goes node by node and, within a node, by rising slot number. Each end mark follows
    // only after all nodes of the batch.
    EXPECT_EQ(drained(), (Calls{{1, &fdr1}, {2, &fdr1}, {5, &fdr1}, {1, end()}, {2, end()}, {5, end()}}));
}

TEST_F(NclRoot, WriteOfSlotOwnerIsNotEchoed)
{
    listen({1, 2});
    // The third argument names the slot the write came from. That slot already knows the value, so
    // it is left out, and as it got no call it gets no end mark either.
    fdr1.set(-10, false, 1);
    EXPECT_EQ(drained(), (Calls{{2, &fdr1}, {2, end()}}));
    fdr1.set(-12, false, 2);
    EXPECT_EQ(drained(), (Calls{{1, &fdr1}, {1, end()}}));
}

TEST_F(NclRoot, LocalThenLinkWriteBeforeTheDrainIsDeliveredOnceToEverySlot)
{
    listen({1, 2});
    {
        const DrainsHeld held;
        fdr1.set(-10, false, 0);
        // The local write has already marked fdr1 for both slots, and a later write from slot 1
        // must not take that mark back: slot 1 has not yet heard of -10 and gets the current value
        // instead. mute1 was written by slot 1 alone, so only slot 2 hears of it.
        fdr1.set(-20, false, 1);
        mute1.set(1, false, 1);
    }
    EXPECT_EQ(drained(), (Calls{{1, &fdr1}, {2, &fdr1}, {2, &mute1}, {1, end()}, {2, end()}}));
}

TEST_F(NclRoot, RefusedWriteIsAnsweredToItsWriterWhileOffline)
{
    fdr1.set(-144); // uses up the first-send of the definition
    root.wait_idle();
    listen({1, 2, 3});
    fdr1.readonly(true);
    // An accepted write is reported to every slot but its writer; a refused one is reported to the
    // writer alone, which thereby learns that the old value still stands.
    fdr1.set(-10, false, 2);
    EXPECT_EQ(drained(), (Calls{{2, &fdr1}, {2, end()}}));
    EXPECT_FLOAT_EQ(fdr1.value.load(), -144.0f);

    {
        const DrainsHeld held;
        fdr1.setRaw(0.5f, false, 3);
        // The text is understood and returns true although the write is refused. Both refusals
        // concern the same node, so their answers merge into one entry, delivered to slot 1 before
        // slot 3 despite the order of the writes.
        EXPECT_TRUE(fdr1.setString("-20", -1, false, 1));
    }
    EXPECT_EQ(drained(), (Calls{{1, &fdr1}, {3, &fdr1}, {1, end()}, {3, end()}}));

    // The refused writes above changed nothing, so -144 is still the held value.
    fdr1.set(-144, false, 2); // the value it already has: no answer
    fdr1.setPos(0, false, 2); // the current step index is accepted, and changes nothing
    setOnline(true);
    fdr1.set(-10, false, 2);
    fdr1.setRaw(0.5f, false, 2);
    EXPECT_EQ(drained(), Calls{});

    // An unknown enumeration text is answered only offline as well.
    const char* const texts[] = {"a", "b"};
    slot.defineEnum("sel", nullptr, 0, 2, texts, false);
    // Unlike a refused write on a read-only parameter, a text that matches no entry returns false,
    // online and offline.
    EXPECT_FALSE(slot.setString("zz", -1, false, 2));
    EXPECT_EQ(drained(), Calls{});
    setOnline(false);
    EXPECT_FALSE(slot.setString("zz", -1, false, 2));
    EXPECT_EQ(drained(), (Calls{{2, &slot}, {2, end()}}));

    // Source 0 stands for no slot in particular, so there is no single writer to answer and all
    // three registered slots are called.
    fdr1.setRaw(0.5f, false, 0); // a local writer means every slot
    EXPECT_EQ(drained(), (Calls{{1, &fdr1}, {2, &fdr1}, {3, &fdr1}, {1, end()}, {2, end()}, {3, end()}}));

    // With the second argument true the write gets through although the parameter is still
    // read-only. It then counts as an accepted change: slot 2 is left out and the value moves.
    fdr1.set(-10, true, 2);
    EXPECT_EQ(drained(), (Calls{{1, &fdr1}, {3, &fdr1}, {1, end()}, {3, end()}}));
    EXPECT_FLOAT_EQ(fdr1.value.load(), -10.0f);
}

TEST_F(NclRoot, ReadOnlyStringAnswersSetStrChrOnlineToo)
{
    listen({1, 2});
    slot.defineStr("name", nullptr, F_READONLY, 8);
    setOnline(true);
    // A single character write is answered to its writer even while online, whereas the whole text
    // write below stays unanswered in that state.
    slot.setStrChr(0, 'a', false, 2);
    EXPECT_EQ(drained(), (Calls{{2, &slot}, {2, end()}}));
    EXPECT_TRUE(slot.setString("abc", -1, false, 2));
    EXPECT_EQ(drained(), Calls{});
    EXPECT_STREQ(slot.getString(false), "");
}

TEST_F(NclRoot, OnlySlotsCalledInADrainGetTheEndOfBatch)
{
    listen({1, 2});
    fdr1.set(-10, false, 2);
    EXPECT_EQ(drained(), (Calls{{1, &fdr1}, {1, end()}}));
}

// Whether either worker thread has anything queued.
bool anythingQueued(Croot& root)
{
    // The workers and writers change the queue heads under this lock, so both are read under it to
    // get one consistent picture.
    const juce::SpinLock::ScopedLockType lock(processLock);
    return root.updateThread->head != nullptr || root.changeThread->head != nullptr;
}

TEST_F(NclRoot, ABatchHandsItsEntriesToTheWorkersWhenTheOutermostEnds)
{
    listen({1});
    // Held through a pointer so that the outer batch can be ended in the middle of the test and
    // its effect checked afterwards.
    auto outer = std::make_unique<Croot::Cqueue_batch>(&root);
    fdr1.set(-10);
    {
        const Croot::Cqueue_batch inner(&root);
        mute1.set(1);
    }
    fdr2.set(-20);
    fdr1.set(-30);
    EXPECT_EQ(ch1.direct.load(), 3) << "direct updates still run at once";
    // The inner batch has ended by now, yet nothing was handed over: only the end of the outermost
    // one does that.
    EXPECT_FALSE(anythingQueued(root));
    EXPECT_EQ(log.take(), Calls{});
    outer.reset();
    // Each node appears once, at the place of its first write: the second write to fdr1 joins the
    // entry already there instead of following fdr2.
    EXPECT_EQ(drained(), (Calls{{1, &fdr1}, {1, &mute1}, {1, &fdr2}, {1, end()}}));
    EXPECT_EQ(ch1.updates.load(), 1);
    EXPECT_EQ(ch1.lastUpdateBits.load(), 5u);
    EXPECT_EQ(ch2.updates.load(), 1);
    EXPECT_EQ(fdr1.chgMask, 0u);
    EXPECT_EQ(ch1.updBits, 0u);
}

TEST_F(NclRoot, ABatchHoldsBackOnlyItsOwnThreadAndRoot)
{
    Croot other("ce");
    Crecorder node(&other, "x", nullptr, 0);
    Cpar par(&node);
    par.defineInt("v", nullptr, 0x2, 0, 10);
    {
        const CnsCapture quiet;
        other.start();
    }
    {
        const Croot::Cqueue_batch batch(&root);
        fdr1.set(-10);
        par.set(4);
        // Joined inside the batch scope, so the write is certain to have been made while this
        // thread's batch was still open.
        std::thread([this] { fdr2.set(-20); }).join();
        EXPECT_TRUE(other.wait_idle());
        EXPECT_EQ(node.updates.load(), 1) << "another root's entries";
        // This thread's own batch is not waited for.
        EXPECT_TRUE(root.wait_idle());
        EXPECT_EQ(ch2.updates.load(), 1) << "another thread's entries";
        // fdr1 was written by the batching thread itself, so its entry is still held back while
        // those of the other root and the other thread have gone out.
        EXPECT_EQ(ch1.updates.load(), 0);
    }
    root.wait_idle();
    EXPECT_EQ(ch1.updates.load(), 1);
    other.stop();
}

// A wait on another thread covers a batch that is open, with entries or without.
TEST_F(NclRoot, WaitIdleOnAnotherThreadWaitsForAnOpenBatch)
{
    listen({1});
    for (const bool write : {true, false})
    {
        SCOPED_TRACE(write ? "with a write" : "empty");
        auto batch = std::make_unique<Croot::Cqueue_batch>(&root);
        if (write) fdr1.set(-10);
        auto waited = std::async(std::launch::async, [this] { return root.wait_idle(); });
        // The wait must still be blocked after 50 ms. In the empty case there is no entry that
        // could hold it up, so only the open batch itself can.
        EXPECT_EQ(waited.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
        batch.reset();
        EXPECT_TRUE(waited.get());
        // An empty batch produces no calls at all, not even an end mark.
        EXPECT_EQ(log.take(), write ? (Calls{{1, &fdr1}, {1, end()}}) : Calls{});
    }
}

TEST_F(NclRoot, RootParserAndHiddenAndStringWrites)
{
    listen({1, 31});
    root.chg_notify(&fdr1, -32); // the root's own parser: every slot
    EXPECT_EQ(drained(), (Calls{{1, &fdr1}, {31, &fdr1}, {1, end()}, {31, end()}}));
    hid.set(3);
    EXPECT_EQ(drained(), Calls{});
    // An explicit notification does not get around the hiding of names that begin with a tilde; a
    // plain write gave no call either.
    hid.notify();
    EXPECT_EQ(drained(), Calls{});
}

TEST_F(NclRoot, FreeingASlotLowersTheSlotCount)
{
    listen({1, 3});
    // This is the highest slot in use, not the number of callbacks: slots 1 and 3 give 3, and
    // freeing slot 3 brings it down to 1 because slot 2 is empty.
    EXPECT_EQ(root.changeThread->slotCount, 3);
    root.set_chg_callback(3, nullptr, nullptr);
    EXPECT_EQ(root.changeThread->slotCount, 1);
    // Slots 0 and 32 lie outside the range and are ignored, so the count stays at 1 and no call
    // arrives for them below.
    root.set_chg_callback(0, &log.slots[0], &CallLog::record);
    root.set_chg_callback(32, &log.slots[0], &CallLog::record);
    EXPECT_EQ(root.changeThread->slotCount, 1);
    fdr1.set(-10);
    EXPECT_EQ(drained(), (Calls{{1, &fdr1}, {1, end()}}));
    root.set_chg_callback(1, nullptr, nullptr);
    EXPECT_EQ(root.changeThread->slotCount, 0);
    fdr1.set(-12);
    EXPECT_EQ(drained(), Calls{});
}

// Written by both worker threads, each filling in its own name, so one mutex covers the two
// strings.
struct ThreadNames
{
    std::mutex mutex;
    std::string update;
    std::string change;
};

class CnamedOwner : public Cnode
{
public:
    CnamedOwner(Cnode* parent, ThreadNames& n) : Cnode(parent, "own", nullptr, 0), names(n) {}
    void update(unsigned) override
    {
        const std::lock_guard<std::mutex> lock(names.mutex);
        names.update = juce::Thread::getCurrentThread()->getThreadName().toStdString();
    }
    ThreadNames& names;
};

TEST(NclRootThreads, UpdateAndCallbacksRunOnTheirThreads)
{
    ThreadNames names;
    Croot root("r");
    CnamedOwner owner(&root, names);
    Cpar p(&owner);
    p.defineInt("p", nullptr, 1, 0, 10);
    {
        const CnsCapture quiet;
        root.start();
    }
    root.set_chg_callback(1, &names,
                          [](void* context, Cpar*)
                          {
                              auto* n = static_cast<ThreadNames*>(context);
                              const std::lock_guard<std::mutex> lock(n->mutex);
                              // Runs for the parameter and again for the end of the batch; both
                              // come from the same thread, so writing the name twice is harmless.
                              n->change = juce::Thread::getCurrentThread()->getThreadName().toStdString();
                          });
    p.set(4);
    root.wait_idle();
    root.stop();
    // Read without the mutex, which is fine because stop() has ended both threads.
    EXPECT_EQ(names.update, "update");
    EXPECT_EQ(names.change, "change");
}

// A block whose direct reaction to a write of its own (a model switch that redefines its slots)
// looks whether the write reached the change callbacks, which send it to the console, before the
// reaction was done: the console's answer to a switch sent that early can come back and be taken
// under the old definition before the new one is in place.
class ReactionWatch : public Cnode
{
public:
    // Watches one write from the inside: update_direct() runs within the write, while record() is
    // called by the change thread. The two meet only through the atomic flags.
    explicit ReactionWatch(Cnode* parent) : Cnode(parent, "dyn", nullptr, 0) {}
    void update_direct(unsigned) override
    {
        // Long enough for a woken change thread to deliver; what must not come never does.
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
        // Ends early once a delivery is seen, which is the failing case. A passing run waits the
        // full 300 ms in each of the three cases.
        while (!delivered.load() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (delivered.load()) sentDuringReaction = true;
    }
    static void record(void* context, Cpar*) { static_cast<ReactionWatch*>(context)->delivered = true; }

    std::atomic<bool> delivered{false};
    std::atomic<bool> sentDuringReaction{false};
};

TEST(NclRootThreads, AWriteIsSentOnlyOnceItsDirectReactionsRan)
{
    struct Case
    {
        const char* name;
        std::function<void(Cpar&)> write;
    };
    // The three ways to write take different paths in the parameter, and each has to keep the
    // order: reaction first, queueing for the callbacks after it.
    const Case cases[] = {
        {"value", [](Cpar& p) { p.set(4); }},
        {"step", [](Cpar& p) { p.setPos(5); }},
        {"text of a step", [](Cpar& p) { p.setString("#6"); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Croot root("r");
        ReactionWatch block(&root);
        Cpar mdl(&block);
        mdl.defineInt("mdl", nullptr, 1, 0, 10);
        {
            const CnsCapture quiet;
            root.start();
        }
        root.set_chg_callback(1, &block, &ReactionWatch::record);
        c.write(mdl);
        root.wait_idle();
        // Without this check the test would also pass if the callback were never called.
        EXPECT_TRUE(block.delivered.load());
        EXPECT_FALSE(block.sentDuringReaction.load());
        root.stop();
    }
}

TEST_F(NclRoot, ChangeLogLineWhenTheFlagIsOn)
{
    CnsCapture console;
    {
        const DrainsHeld held; // the change thread reads the flag while it drains
        clog_flags[CLOG_NCLCHG] = 1;
        fdr1.set(-10);
        slot.set(5);
        time.set(7);
        // A source of -32 reaches the callbacks of every slot but leaves no log line, so mute1 is
        // absent from the expected text, as is the write to time under $stat.
        root.chg_notify(&mute1, -32); // no mark for the log
    }
    root.wait_idle();
    {
        // The flag is a plain shared value that the change thread reads during a drain, so it is
        // cleared only while drains are held off.
        const DrainsHeld held;
        clog_flags[CLOG_NCLCHG] = 0;
    }
    EXPECT_EQ(console.text(), "ae: /ch.1.fdr = -10.0\nae: /x.3(thr) = 5\n");
}

// The worker threads sleep until a change is queued: an idle tree costs no wake-ups, and a change
// is still taken up at once.
TEST_F(NclRoot, IdleWorkerThreadsStayAsleep)
{
    listen({1});
    fdr1.set(-10);
    drained();
    // Lets both threads go back to sleep after the first drain, so that its wake-ups are not
    // counted.
    juce::Thread::sleep(50);
    const long long before = ncltest::wakeupsOf("update") + ncltest::wakeupsOf("change");
    juce::Thread::sleep(1000);
    // Up to four wake-ups are tolerated for the whole second. A thread polling even every 100 ms
    // would make ten.
    EXPECT_LE(ncltest::wakeupsOf("update") + ncltest::wakeupsOf("change") - before, 4);
    fdr1.set(-20);
    EXPECT_EQ(drained(), (Calls{{1, &fdr1}, {1, end()}}));
    EXPECT_EQ(ch1.updates.load(), 2);
}

TEST_F(NclRoot, WaitIdleGivesUpWhenNothingDrains)
{
    root.stop();
    fdr1.set(-10);
    const auto start = juce::Time::getMillisecondCounter();
    // With the threads stopped the entry can never leave the queue, so the wait has to run into
    // its own limit and report failure.
    EXPECT_FALSE(root.wait_idle());
    const auto waited = juce::Time::getMillisecondCounter() - start;
    EXPECT_GE(waited, 900u);
    root.start(); // the queued change goes out after a restart
    listen({1});
    EXPECT_TRUE(root.wait_idle());
    // The node was queued before the restart, so this one update comes from the entry that
    // survived it.
    EXPECT_EQ(ch1.updates.load(), 1);
}

TEST_F(NclRoot, StopEndsBothThreadsPromptlyEvenInALongDrain)
{
    root.set_chg_callback(1, nullptr, [](void*, Cpar*) { juce::Thread::sleep(1); });
    std::vector<std::unique_ptr<Cpar>> many;
    {
        // Holding the drains until all 2000 entries are queued makes the backlog certain. At 1 ms
        // for each callback it takes about two seconds to work off.
        const DrainsHeld held;
        for (int i = 0; i < 2000; ++i)
        {
            many.push_back(std::make_unique<Cpar>(nullptr));
            many.back()->defineInt("n", nullptr, 0, 0, 1);
            root.chg_notify(many.back().get(), 0);
        }
    }
    // Gives the change thread time to get into the drain, so that stop() meets it halfway.
    juce::Thread::sleep(20);
    root.stop();
    EXPECT_FALSE(root.updateThread->isThreadRunning());
    EXPECT_FALSE(root.changeThread->isThreadRunning());
    // The drain was cut short: a drain to its end would have taken two seconds.
    EXPECT_GT(std::count_if(many.begin(), many.end(), [](const auto& p) { return p->chgMask != 0u; }), 0);
    // Whatever is left stays queued, and is delivered after a restart.
    root.set_chg_callback(1, nullptr, nullptr);
    // Restarted with the slow callback removed, so the rest drains quickly. The list of parameters
    // is destroyed before the fixture's root, so its entries must be out of the queue by then.
    root.start();
    root.wait_idle();
    for (auto& p : many) EXPECT_EQ(p->chgMask, 0u);
}

TEST_F(NclRoot, CommandHandler)
{
    CaptureStream out;
    Cstr<64> cmd;
    cmd.set("?");
    // The return value tells whether the command was taken. The question mark prints a line but
    // returns false, as does a word without the leading colon, so other handlers can still have
    // it.
    EXPECT_FALSE(root.cmd_handler(cmd, &out));
    EXPECT_EQ(out.text, "NCL root 'ae'.\n");
    cmd.set("hello");
    EXPECT_FALSE(root.cmd_handler(cmd, &out));

    out.text.clear();
    cmd.set(":");
    EXPECT_TRUE(root.cmd_handler(cmd, &out));
    EXPECT_EQ(out.text, "/\n");

    out.text.clear();
    cmd.set(":ch.1.fdr=-10");
    EXPECT_TRUE(root.cmd_handler(cmd, &out));
    EXPECT_EQ(out.text, "");
    EXPECT_FLOAT_EQ(fdr1.value.load(), -10.0f);

    out.text.clear();
    cmd.set(":nosuch=1");
    EXPECT_TRUE(root.cmd_handler(cmd, &out));
    EXPECT_EQ(out.text, "NCL error NODE NOT FOUND\n");

    out.text.clear();
    cmd.set(":=zzz");
    EXPECT_TRUE(root.cmd_handler(cmd, &out));
    EXPECT_EQ(out.text, "Path not found\n");

    out.text.clear();
    cmd.set(":/ch.2,");
    EXPECT_TRUE(root.cmd_handler(cmd, &out));
    // Works on the node chosen by the command before it, so the two must run in this order. fdr2
    // has had no write of its own in this test; the -10 expected below is the value fdr1 was given
    // earlier.
    cmd.set(":=.1");
    EXPECT_TRUE(root.cmd_handler(cmd, &out));
    EXPECT_EQ(out.text, "");
    EXPECT_FLOAT_EQ(fdr2.value.load(), -10.0f);

    // A root with an empty name declines even a command that the named root has just accepted.
    Croot unnamed("");
    EXPECT_FALSE(unnamed.cmd_handler(cmd, &out));
}

// Writers on several threads while both queues drain: no change is lost, none is echoed.
class CderivedOwner : public Cnode
{
public:
    CderivedOwner(Cnode* parent, const char* nodeName) : Cnode(parent, nodeName, nullptr, 0)
    {
        in.defineInt("in", nullptr, 0x1, 0, 100000);
        // The update code is 0, so writing this value from update() does not queue the owner
        // again. With a code of its own, each update would cause the next.
        out.defineInt("$out", nullptr, 0, 0, 100000);
    }
    // Model code writes derived values on the update thread.
    void update(unsigned) override
    {
        updates++;
        out.set(in.value.load());
    }
    Cpar in{this};
    Cpar out{this};
    std::atomic<int> updates{0};
};

// Keeps the latest value and the number of calls for each node. Each instance serves one slot, and
// the root pointer has to be set before registering so that end marks are told apart from
// parameters.
struct LastSeen
{
    std::mutex mutex;
    std::map<Cnode*, float> values;
    std::map<Cnode*, int> counts;
    int batches = 0;
    Cnode* root = nullptr;

    static void record(void* context, Cpar* par)
    {
        auto* self = static_cast<LastSeen*>(context);
        const std::lock_guard<std::mutex> lock(self->mutex);
        if (static_cast<Cnode*>(par) == self->root)
        {
            self->batches++;
            return;
        }
        // Reads the value at delivery time. Writes merged into one entry thus show up as a single
        // call with the newest value, which is why the final values can be compared exactly.
        self->values[par] = par->value.load();
        self->counts[par]++;
    }
};

TEST(NclRootThreads, WritersOnSeveralThreadsLoseNothing)
{
    constexpr int writers = 4;
    constexpr int writes = 5000;
    Croot root("stress");
    std::vector<std::unique_ptr<CderivedOwner>> owners;
    // Owner 0 is written by all threads and owners 1 to 4 by one thread each. Those four share a
    // name and hence a path hash, which matters only for lookup by hash and not for delivery.
    for (int i = 0; i < writers + 1; ++i)
        owners.push_back(std::make_unique<CderivedOwner>(&root, i == 0 ? "shared" : "own"));
    Cnode linkOnly(&root, "link", nullptr, 0);
    Cpar fromLink(&linkOnly);
    fromLink.defineInt("v", nullptr, 0, 0, 100000);
    CparStr name(&linkOnly, "name", nullptr, 0, 16);
    {
        const CnsCapture quiet;
        root.start();
    }
    LastSeen link;
    LastSeen gui;
    link.root = &root;
    gui.root = &root;
    root.set_chg_callback(1, &link, &LastSeen::record);
    root.set_chg_callback(2, &gui, &LastSeen::record);

    std::vector<std::thread> threads;
    for (int t = 0; t < writers; ++t)
        threads.emplace_back(
            [&, t]
            {
                CderivedOwner& own = *owners[static_cast<size_t>(t) + 1];
                CderivedOwner& shared = *owners[0];
                for (int i = 1; i <= writes; ++i)
                {
                    // Odd steps count as local writes and even ones as writes from slot 1. The
                    // last step, 5000, is even, so slot 1 may miss the final value, and only slot
                    // 2 is checked for it.
                    const int source = (i & 1) != 0 ? 0 : 1;
                    own.in.set(static_cast<float>(i), false, source);
                    // Each thread has its own range, 1 to 5000 for thread 0 up to 15001 to 20000
                    // for thread 3, so no two writes carry the same value and each one is a real
                    // change.
                    shared.in.set(static_cast<float>(t * writes + i), false, source);
                    if (t == 0)
                        fromLink.set(static_cast<float>(i), false, 1);
                    else if (t < 3)
                        name.setString(t == 1 ? "first writer" : "second", -1, false, source);
                }
            });
    // All writers must be done before the wait, or the queues could be empty for a moment and fill
    // again.
    for (auto& th : threads) th.join();
    root.wait_idle();
    root.stop();

    const std::lock_guard<std::mutex> l1(link.mutex);
    const std::lock_guard<std::mutex> l2(gui.mutex);
    for (auto& o : owners)
    {
        // Slot 2 hears every write, so it must have seen the final values.
        EXPECT_EQ(gui.values[&o->in], o->in.value.load());
        EXPECT_EQ(gui.values[&o->out], o->out.value.load());
        // The owner is queued again by any write that comes after its entry was taken, so the last
        // update has seen the last input.
        EXPECT_EQ(o->out.value.load(), o->in.value.load());
        EXPECT_GT(o->updates.load(), 0);
        EXPECT_LE(gui.counts[&o->in], 2 * writes * writers);
        EXPECT_EQ(o->in.chgMask, 0u);
        EXPECT_EQ(o->updBits, 0u);
    }
    EXPECT_EQ(owners[1]->in.value.load(), static_cast<float>(writes));
    // Written only by the owner of slot 1: never reported to slot 1.
    EXPECT_EQ(link.counts.count(&fromLink), 0u);
    EXPECT_EQ(gui.values[&fromLink], static_cast<float>(writes));
    EXPECT_GT(gui.counts[&name], 0);
    // Two threads wrote this text. Either may have come last, but a mixture of both would show
    // that a write was interrupted halfway, and the hash below must belong to the same text.
    const std::string last = name.getString(false);
    EXPECT_TRUE(last == "first writer" || last == "second") << last;
    EXPECT_EQ(name.getStrHash(),
              Cstrref::hashgen(last.c_str(), static_cast<int>(last.size()), true, Cstrref::tagSeed));
    EXPECT_GT(gui.batches, 0);
    EXPECT_GT(link.batches, 0);
}

} // namespace
