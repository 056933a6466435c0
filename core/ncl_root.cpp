#include "core/ncl_root.h"

#include "core/logging.h"
#include "core/ncl_nodeexec.h"
#include "core/ncl_par.h"
#include "core/sdlconsole.h"
#include "core/strings.h"

#include <algorithm>
#include <chrono>
#include <optional>

namespace ncl
{

namespace
{
constexpr uint32_t queuedMark = 0x80000000u;
constexpr int idleWaitMs = 1000;
// How long a worker thread that emptied its queue looks for more before it sleeps.
constexpr auto idleSpin = std::chrono::microseconds(50);

// Waits until `wake` is raised. A producer in the middle of a burst finds the queue empty again and
// again: a short spin first spares it a wake-up for each item; then the thread sleeps until a
// producer wakes it, so an idle tree costs no wake-ups at all.
void waitForWork(juce::Thread& thread, const std::atomic<int>& wake, std::atomic<bool>& sleeping)
{
    const auto until = std::chrono::steady_clock::now() + idleSpin;
    do
    {
        for (int i = 0; i < 64; ++i)
        {
            if (wake.load(std::memory_order_acquire) != 0) return;
#if defined(__x86_64__) || defined(__i386__)
            __builtin_ia32_pause();
#endif
        }
    } while (std::chrono::steady_clock::now() < until);
    // Raised before wake is looked at again, and wake is raised before a producer looks at it:
    // one of the two always sees the other.
    sleeping.store(true);
    if (wake.load() == 0 && !thread.threadShouldExit()) thread.wait(-1);
    sleeping.store(false);
}

thread_local Croot::Cqueue_batch* openBatch = nullptr;

// Appends the run first..last, linked through `link`, to the queue head..tail; true when the queue
// was empty.
template <class T> bool append(T*& head, T*& tail, T* first, T* last, T* T::*link)
{
    const bool wasEmpty = tail == nullptr;
    if (wasEmpty)
        head = first;
    else
        tail->*link = first;
    tail = last;
    return wasEmpty;
}

uint32_t sourceMask(int source)
{
    if (source == 0) return 0xffffffffu;
    if (source > 0) return 1u << ((source - 1) & 31);
    return ~(1u << ((-source - 1) & 31));
}

void writePath(Cnode* node)
{
    Cstr<64> path;
    node->getPath(&path, false);
    cns->write(path.c_str());
}
} // namespace

Croot::Croot(const char* rootName) : Cnode(nullptr, rootName, nullptr, 0)
{
    root = this;
    updateThread = new Cupdate_thread(this);
    changeThread = new Cchange_thread(this);
    nodeexec = new Cnodeexec(this, 32);
    nodeexec->init();
}

Croot::~Croot()
{
    stop();
    delete updateThread;
    delete changeThread;
    delete nodeexec;
    delete[] hashes;
    delete[] nodes;
}

void Croot::start()
{
    if (nodeCount == 0)
    {
        setRoot(this);
        hashCapacity = nodeCount;
        hashes = new uint32_t[static_cast<size_t>(hashCapacity)];
        nodes = new Cnode*[static_cast<size_t>(hashCapacity)];
        nodeCount = 0;
        hashCount = 0;
        setRoot(this);
        if (cns != nullptr) cns->fmt(" %d nodes in %s\n", nodeCount, name != nullptr ? name.load() : "");
        buildLookup();
        if (hashCount > 1) sortHashTable(hashes, nodes, 0, hashCount - 1);
    }
    changeThread->root = this;
    {
        // Items left by a drain that stop() cut short need a new wake-up.
        const juce::SpinLock::ScopedLockType lock(processLock);
        if (updateThread->head != nullptr) updateThread->wake.store(1, std::memory_order_relaxed);
        if (changeThread->head != nullptr) changeThread->wake.store(1, std::memory_order_relaxed);
    }
    updateThread->startThread();
    changeThread->startThread();
}

void Croot::stop()
{
    updateThread->signalThreadShouldExit();
    changeThread->signalThreadShouldExit();
    updateThread->stopThread(2000);
    changeThread->stopThread(2000);
}

void Croot::addhash(Cnode* node)
{
    if (hashCount >= hashCapacity) return;
    Cstr<64> path;
    node->getPath(&path, false);
    if (path.len() + 1 >= path.cap() && cns != nullptr) cns->fmt("Path to node %s too long\n", path.c_str());
    const uint32_t h = path.hash(1, path.len() - 1, true, Cstrref::pathSeed);
    node->hash = h;
    hashes[hashCount] = h;
    nodes[hashCount] = node;
    hashCount++;
}

// Quicksort of both arrays together (Lomuto, last element as pivot); equal hashes are reported.
void Croot::sortHashTable(uint32_t* h, Cnode** n, int first, int last)
{
    while (first < last)
    {
        const uint32_t pivot = h[last];
        int store = first;
        for (int i = first; i < last; ++i)
        {
            if (h[i] > pivot) continue;
            if (h[i] == pivot && cns != nullptr)
            {
                cns->write("Duplicated hash: ");
                writePath(n[i]);
                cns->write(", ");
                writePath(n[last]);
                cns->write("\n");
            }
            std::swap(h[i], h[store]);
            std::swap(n[i], n[store]);
            ++store;
        }
        std::swap(h[last], h[store]);
        std::swap(n[last], n[store]);
        sortHashTable(h, n, first, store - 1);
        first = store + 1;
    }
}

// From the index in tree order, before it is sorted. At most half the slots are used, so a miss
// ends at a free slot after a probe or two.
void Croot::buildLookup()
{
    treeHashes = std::make_unique<uint32_t[]>(static_cast<size_t>(hashCount));
    treeNodes = std::make_unique<Cnode*[]>(static_cast<size_t>(hashCount));
    std::copy_n(hashes, hashCount, treeHashes.get());
    std::copy_n(nodes, hashCount, treeNodes.get());
    uint32_t size = 2;
    lookupShift = 31;
    while (size < static_cast<uint32_t>(hashCount) * 2u)
    {
        size *= 2;
        --lookupShift;
    }
    lookup = std::make_unique<Slot[]>(size);
    lookupMask = size - 1;
    for (uint32_t i = 0; i < size; ++i) lookup[i] = {0, -1};
    for (int e = 0; e < hashCount; ++e)
    {
        uint32_t i = (treeHashes[e] * 0x9e3779b1u) >> lookupShift;
        while (lookup[i].position >= 0) i = (i + 1) & lookupMask;
        lookup[i] = {treeHashes[e], e};
    }
}

Cnode* Croot::find(uint32_t h)
{
    int hint = -1;
    return find(h, hint);
}

// A dump names its parameters in tree order, a few nodes apart, so the nodes after the last one
// found are nearly always the answer, and at hand in memory; else the multiply spreads every bit
// of the hash over the slot number. Of duplicates, the one first in tree order is found.
Cnode* Croot::find(uint32_t h, int& hint)
{
    if (lookup == nullptr) return nullptr;
    constexpr int lookAhead = 8;
    const int end = hint < 0 ? 0 : std::min(hashCount, hint + 1 + lookAhead);
    for (int p = hint + 1; p < end; ++p)
        if (treeHashes[p] == h)
        {
            hint = p;
            return treeNodes[p];
        }
    for (uint32_t i = (h * 0x9e3779b1u) >> lookupShift;; i = (i + 1) & lookupMask)
    {
        const Slot& s = lookup[i];
        if (s.position < 0) return nullptr;
        if (s.hash == h)
        {
            hint = s.position;
            return treeNodes[s.position];
        }
    }
}

// Producers never wait for a drain: raising the atomic wake flag cannot lose an item, because a
// drain runs until the queue is empty. (Waiting would let a drain whose update() needs the message
// thread deadlock against a write made on the message thread.) A thread that is about to sleep when
// the flag goes up finds its event signalled and looks again.
void Croot::wakeUp(juce::Thread& thread, std::atomic<int>& wake, std::atomic<bool>& sleeping)
{
    wake.store(1);
    if (sleeping.exchange(false)) thread.notify();
}

void Croot::drainEnded()
{
    {
        const std::lock_guard<std::mutex> guard(idleMutex);
        ++drainsEnded;
    }
    idleChanged.notify_all();
}

// A node or parameter that is queued already only takes the new bits; that needs no lock, as the
// worker thread takes the bits with one exchange after it has read the link.
void Croot::upd_notify(Cnode* node, unsigned bits)
{
    if ((node->updBits.fetch_or(bits | queuedMark) & queuedMark) != 0) return;
    node->updNext = nullptr;
    if (Cqueue_batch* batch = openBatch; batch != nullptr && batch->root == this)
    {
        append(batch->updHead, batch->updTail, node, node, &Cnode::updNext);
        return;
    }
    bool wasEmpty;
    {
        const juce::SpinLock::ScopedLockType lock(processLock);
        wasEmpty = append(updateThread->head, updateThread->tail, node, node, &Cnode::updNext);
    }
    if (wasEmpty) wakeUp(*updateThread, updateThread->wake, updateThread->sleeping);
}

void Croot::chg_notify(Cpar* par, int source)
{
    bool wasEmpty;
    {
        const juce::SpinLock::ScopedLockType lock(processLock);
        wasEmpty = chg_queue(par, source);
    }
    if (wasEmpty) chg_wake();
}

bool Croot::chg_queue(Cpar* par, int source)
{
    if (par->chgMask.fetch_or(sourceMask(source)) != 0) return false;
    par->chgNext = nullptr;
    if (Cqueue_batch* batch = openBatch; batch != nullptr && batch->root == this)
    {
        append(batch->chgHead, batch->chgTail, par, par, &Cpar::chgNext);
        return false;
    }
    return append(changeThread->head, changeThread->tail, par, par, &Cpar::chgNext);
}

Croot::Cqueue_batch::Cqueue_batch(Croot* r) : root(r), active(r != nullptr && openBatch == nullptr)
{
    if (!active) return;
    root->openBatches.fetch_add(1);
    openBatch = this;
}

Croot::Cqueue_batch::~Cqueue_batch()
{
    if (!active) return;
    openBatch = nullptr;
    bool wakeUpdate = false;
    bool wakeChange = false;
    {
        const juce::SpinLock::ScopedLockType lock(processLock);
        if (updHead != nullptr)
            wakeUpdate =
                append(root->updateThread->head, root->updateThread->tail, updHead, updTail, &Cnode::updNext);
        if (chgHead != nullptr)
            wakeChange =
                append(root->changeThread->head, root->changeThread->tail, chgHead, chgTail, &Cpar::chgNext);
    }
    if (wakeUpdate) wakeUp(*root->updateThread, root->updateThread->wake, root->updateThread->sleeping);
    if (wakeChange) root->chg_wake();
    root->openBatches.fetch_sub(1);
    root->drainEnded();
}

void Croot::chg_wake()
{
    wakeUp(*changeThread, changeThread->wake, changeThread->sleeping);
}

void Croot::set_chg_callback(int slot, void* context, ChangeCallback fn)
{
    if (slot < 1 || slot > maxSlots) return;
    // Freeing waits for a running drain, so the old context is not in use once this returns.
    std::optional<juce::ScopedLock> drainGuard;
    if (fn == nullptr) drainGuard.emplace(eventLock);
    const juce::SpinLock::ScopedLockType lock(processLock);
    changeThread->callbacks[slot - 1] = fn;
    changeThread->contexts[slot - 1] = context;
    if (fn != nullptr)
    {
        if (slot > changeThread->slotCount) changeThread->slotCount = slot;
        return;
    }
    int highest = 0;
    for (int j = 1; j <= maxSlots; ++j)
        if (changeThread->callbacks[j - 1] != nullptr) highest = j;
    changeThread->slotCount = highest;
}

// Every drain ends with drainEnded(), so a queue that is not empty now is looked at again when the
// drain that takes it ends; the count is read before the queues, so no such end is missed.
bool Croot::wait_idle()
{
    auto queuesEmpty = [this]
    {
        const juce::SpinLock::ScopedLockType lock(processLock);
        const int own = openBatch != nullptr && openBatch->root == this ? 1 : 0;
        return updateThread->head == nullptr && changeThread->head == nullptr && openBatches.load() == own;
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(idleWaitMs);
    for (;;)
    {
        uint64_t seen;
        {
            const std::lock_guard<std::mutex> guard(idleMutex);
            seen = drainsEnded;
        }
        if (queuesEmpty())
        {
            const juce::ScopedLock drainGuard(eventLock);
            if (queuesEmpty()) return true;
        }
        std::unique_lock<std::mutex> guard(idleMutex);
        if (!idleChanged.wait_until(guard, deadline, [&] { return drainsEnded != seen; })) return false;
    }
}

unsigned Croot::get_flagcount(bool tracked)
{
    const juce::SpinLock::ScopedLockType lock(processLock);
    return tracked ? trackedCount : changedCount;
}

void Croot::clear_flags(bool tracked)
{
    if (tracked)
        recflag(false);
    else
        flag(false);
    const juce::SpinLock::ScopedLockType lock(processLock);
    (tracked ? trackedCount : changedCount) = 0;
}

bool Croot::cmd_handler(Cstrref& command, Ctextstream* out)
{
    if (name == nullptr || name[0] == '\0' || out == nullptr) return false;
    if (command.is("?"))
    {
        out->fmt("NCL root '%s'.\n", name.load());
        return false;
    }
    if (!command.startswith(':')) return false;

    Cnode* current = nodeexec->current();
    if (command.len() == 1)
    {
        if (current != nullptr)
        {
            current->getPath(out, false);
            out->write("\n");
        }
        else
            out->write("undefined\n");
        return true;
    }
    if (command[1] == '=')
    {
        Cnode* src = current != nullptr ? current->seek(command.c_str() + 2) : nullptr;
        if (src == nullptr)
        {
            out->write("Path not found\n");
            return true;
        }
        const int r = current->copy(src, false);
        if (r != 0) out->fmt("NCL error %s\n", errorString(r));
        return true;
    }
    for (int i = 1; i < command.len(); ++i)
    {
        const char c = command[i];
        const bool taken =
            nodeexec->isBinary() ? nodeexec->exec_bin(static_cast<unsigned char>(c)) : nodeexec->exec_str(c);
        Cnode* node = nodeexec->current();
        if (taken || node == nullptr) continue;
        if (c == '?')
            node->describe(out, false);
        else if (c == '#')
            node->describe(out, true);
        else if (c == '*')
        {
            node->dump(out, true);
            out->write("\n");
        }
    }
    const int r = nodeexec->finish();
    if (r != 0) out->fmt("NCL error %s\n", errorString(r));
    return true;
}

Croot::Cupdate_thread::Cupdate_thread(Croot* r) : juce::Thread("update"), owner(r) {}

Croot::Cupdate_thread::~Cupdate_thread()
{
    stopThread(2000);
}

void Croot::Cupdate_thread::run()
{
    while (!threadShouldExit())
    {
        if (wake.load(std::memory_order_acquire) == 0)
        {
            waitForWork(*this, wake, sleeping);
            continue;
        }
        {
            const juce::ScopedLock drainGuard(eventLock);
            wake.store(0, std::memory_order_relaxed);
            drain();
        }
        owner->drainEnded();
    }
}

// The whole queue is taken under one hold of processLock; each item's bits are then taken with
// one exchange, after its link was read, so a producer that finds them taken queues it anew. Items
// left when the thread is told to exit go back to the front of the queue.
void Croot::Cupdate_thread::drain()
{
    while (!threadShouldExit())
    {
        Cnode* node;
        Cnode* last;
        {
            const juce::SpinLock::ScopedLockType lock(processLock);
            node = head;
            last = tail;
            head = tail = nullptr;
        }
        if (node == nullptr) return;
        while (node != nullptr)
        {
            if (threadShouldExit())
            {
                const juce::SpinLock::ScopedLockType lock(processLock);
                last->updNext = head;
                head = node;
                if (tail == nullptr) tail = last;
                return;
            }
            Cnode* next = node->updNext;
            const uint32_t bits = node->updBits.exchange(0);
            if (node->isEnabled()) node->update(bits & F_UPDATE);
            node = next;
        }
    }
}

Croot::Cchange_thread::Cchange_thread(Croot* r) : juce::Thread("change"), root(r) {}

Croot::Cchange_thread::~Cchange_thread()
{
    stopThread(2000);
}

void Croot::Cchange_thread::run()
{
    while (!threadShouldExit())
    {
        if (wake.load(std::memory_order_acquire) == 0)
        {
            waitForWork(*this, wake, sleeping);
            continue;
        }
        {
            const juce::ScopedLock drainGuard(eventLock);
            wake.store(0, std::memory_order_relaxed);
            drain();
        }
        root->drainEnded();
    }
}

// Taken as the update queue is. A slot cannot be freed while a drain runs (freeing waits for it),
// so the slots read with the queue hold until it is done; one added meanwhile hears the next.
void Croot::Cchange_thread::drain()
{
    uint32_t called = 0;
    ChangeCallback fns[maxSlots];
    void* ctxs[maxSlots];
    while (!threadShouldExit())
    {
        Cpar* par;
        Cpar* last;
        int slots = 0;
        {
            const juce::SpinLock::ScopedLockType lock(processLock);
            par = head;
            last = tail;
            head = tail = nullptr;
            slots = slotCount;
            std::copy_n(callbacks, slots, fns);
            std::copy_n(contexts, slots, ctxs);
        }
        if (par == nullptr) break;
        while (par != nullptr)
        {
            if (threadShouldExit())
            {
                const juce::SpinLock::ScopedLockType lock(processLock);
                last->chgNext = head;
                head = par;
                if (tail == nullptr) tail = last;
                break;
            }
            Cpar* next = par->chgNext;
            const uint32_t mask = par->chgMask.exchange(0);
            for (int j = 1; j <= slots; ++j)
            {
                const uint32_t bit = 1u << (j - 1);
                if (fns[j - 1] == nullptr || (mask & bit) == 0) continue;
                fns[j - 1](ctxs[j - 1], par);
                called |= bit;
            }
            if ((mask & queuedMark) != 0 && clog_flags[CLOG_NCLCHG] != 0 && cns != nullptr) logChange(par);
            par = next;
        }
    }
    for (int j = 1; j <= maxSlots; ++j)
    {
        if ((called & (1u << (j - 1))) == 0) continue;
        ChangeCallback fn;
        void* context;
        {
            const juce::SpinLock::ScopedLockType lock(processLock);
            fn = callbacks[j - 1];
            context = contexts[j - 1];
        }
        if (fn != nullptr) fn(context, reinterpret_cast<Cpar*>(static_cast<Cnode*>(root)));
    }
}

void Croot::Cchange_thread::logChange(Cpar* par)
{
    Cstr<128> path;
    par->getPath(&path, false);
    if (path.is("/$stat.time")) return;
    Cstr<256> line;
    line.fmt("%s: %s", root->name != nullptr ? root->name.load() : "", path.c_str());
    if (par->index > 0 && par->name != nullptr && par->name[0] != '\0') line.fmt("(%s)", par->name.load());
    line.write(" = ");
    par->getString(&line, false, false, false);
    line.write("\n");
    cns->write(line.c_str(), line.len());
}

} // namespace ncl
