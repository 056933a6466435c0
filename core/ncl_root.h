#pragma once

#include "core/ncl_node.h"

#include <condition_variable>
#include <memory>
#include <mutex>

class Cstrref;

namespace ncl
{
class Cpar;

// The top node of a started tree: the index of all nodes by path hash, and the "update" and
// "change" worker threads that carry every change away from the thread that made it. The threads
// sleep until a producer queues into an empty queue and wakes them.
//
// All nodes must exist before start(). Owners whose children are members must call stop() in their
// own destructor, before those members go; the root's destructor stops the threads as well.
class Croot : public Cnode
{
public:
    using ChangeCallback = void (*)(void* context, Cpar* par);
    static constexpr int maxSlots = 31;

    explicit Croot(const char* name);
    ~Croot() override;

    // Indexes the tree (first call only) and starts both threads.
    void start();
    // Ends both threads; queued items stay queued.
    void stop();

    void addhash(Cnode* node);
    using Cnode::find;
    Cnode* find(uint32_t hash);
    // The same, for a reader that finds nodes mostly in tree order (a dump): `hint`, -1 at first,
    // remembers where the last one was, and the next few nodes after it are looked at first.
    Cnode* find(uint32_t hash, int& hint);

    void upd_notify(Cnode* node, unsigned bits);
    void chg_notify(Cpar* par, int source);
    // chg_notify in two steps, for a writer that holds processLock already: queue under the lock,
    // and when that returns true (the queue was empty) chg_wake() after releasing it.
    bool chg_queue(Cpar* par, int source);
    void chg_wake();
    // Slot 1..31. After each drain every slot that was called gets one more call with the root in
    // place of the parameter: the end of the batch (test static_cast<Cnode*>(par) == root).
    // A null fn frees the slot and returns only after any running drain has ended, so
    // the context may be released afterwards. Do not call it while holding a lock a callback takes.
    void set_chg_callback(int slot, void* context, ChangeCallback fn);
    // Waits, at most about one second, until both queues are empty, no drain is running and no
    // other thread holds a batch (Cqueue_batch) for this root; false when it gave up.
    bool wait_idle();
    unsigned get_flagcount(bool tracked);
    void clear_flags(bool tracked);
    bool cmd_handler(Cstrref& command, Ctextstream* out);

    static void sortHashTable(uint32_t* hashes, Cnode** nodes, int first, int last);

    class Cupdate_thread : public juce::Thread
    {
    public:
        explicit Cupdate_thread(Croot* root);
        ~Cupdate_thread() override;
        void run() override;

        std::atomic<int> wake{0};
        // Set while the thread sleeps, so that only then a producer pays for waking it.
        std::atomic<bool> sleeping{false};
        Cnode* head = nullptr;
        Cnode* tail = nullptr;

    private:
        void drain();

        Croot* const owner;
    };

    class Cchange_thread : public juce::Thread
    {
    public:
        explicit Cchange_thread(Croot* root);
        ~Cchange_thread() override;
        void run() override;

        std::atomic<int> wake{0};
        std::atomic<bool> sleeping{false};
        Cpar* head = nullptr;
        Cpar* tail = nullptr;
        int slotCount = 0;
        ChangeCallback callbacks[maxSlots] = {};
        void* contexts[maxSlots] = {};
        Croot* root = nullptr;

    private:
        void drain();
        void logChange(Cpar* par);
    };

    // Holds back the queue entries this thread makes for one root while it lives and queues them
    // together when it ends: a reader of a received block hands the worker threads one run per
    // block instead of one entry at a time. Values and direct updates still happen at once; only
    // the worker threads hear of them at the block's end. Nested batches on one thread defer to
    // the outermost.
    class Cqueue_batch
    {
    public:
        explicit Cqueue_batch(Croot* root);
        ~Cqueue_batch();
        Cqueue_batch(const Cqueue_batch&) = delete;
        Cqueue_batch& operator=(const Cqueue_batch&) = delete;

    private:
        friend class Croot;
        Croot* const root;
        const bool active;
        Cnode* updHead = nullptr;
        Cnode* updTail = nullptr;
        Cpar* chgHead = nullptr;
        Cpar* chgTail = nullptr;
    };

    Cupdate_thread* updateThread = nullptr;
    Cchange_thread* changeThread = nullptr;
    int nodeCount = 0;
    int hashCount = 0;
    uint32_t* hashes = nullptr;
    Cnode** nodes = nullptr;
    // The root's own command parser, source 32.
    Cnodeexec* nodeexec = nullptr;
    // Counts of parameters with the changed and tracking bits; under processLock.
    uint32_t changedCount = 0;
    uint32_t trackedCount = 0;

private:
    // Open addressing over the nodes in tree order, so a lookup costs one or two probes.
    struct Slot
    {
        uint32_t hash;
        int32_t position; // in tree order; -1: free
    };

    void buildLookup();
    // Raises a worker thread's wake flag and wakes it.
    static void wakeUp(juce::Thread& thread, std::atomic<int>& wake, std::atomic<bool>& sleeping);
    // Called by a worker thread after each drain: wait_idle looks again.
    void drainEnded();

    int hashCapacity = 0;
    // The index in tree order (as addhash built it), before sorting.
    std::unique_ptr<uint32_t[]> treeHashes;
    std::unique_ptr<Cnode*[]> treeNodes;
    std::unique_ptr<Slot[]> lookup;
    uint32_t lookupMask = 0;
    int lookupShift = 32;

    // Batches open on any thread; wait_idle waits for them as for the queues.
    std::atomic<int> openBatches{0};
    std::mutex idleMutex;
    std::condition_variable idleChanged;
    uint64_t drainsEnded = 0;
};

} // namespace ncl
