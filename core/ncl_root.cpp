#include "core/ncl_root.h"

#include "core/logging.h"
#include "core/ncl_nodeexec.h"
#include "core/ncl_par.h"
#include "core/sdlconsole.h"
#include "core/strings.h"

#include <optional>

namespace ncl
{

namespace
{
constexpr uint32_t queuedMark = 0x80000000u;
constexpr int pollMs = 1;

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
    updateThread = new Cupdate_thread();
    changeThread = new Cchange_thread();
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
        if (cns != nullptr) cns->fmt(" %d nodes in %s\n", nodeCount, name != nullptr ? name : "");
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

// Binary search over the sorted index; a hash beyond the largest entry stays inside the array.
Cnode* Croot::find(uint32_t h)
{
    int lo = 0;
    int hi = hashCount;
    while (lo < hi)
    {
        const int mid = (lo + hi) / 2;
        if (hashes[mid] == h) return nodes[mid];
        if (hashes[mid] < h)
            lo = mid + 1;
        else
            hi = mid;
    }
    return nullptr;
}

// Producers never wait for a drain: raising the atomic wake flag cannot lose an item, because a
// drain runs until the queue is empty. (Waiting would let a drain whose update() needs the message
// thread deadlock against a write made on the message thread.)
void Croot::upd_notify(Cnode* node, unsigned bits)
{
    bool wasEmpty = false;
    {
        const juce::SpinLock::ScopedLockType lock(processLock);
        if (node->updBits != 0)
        {
            node->updBits |= bits;
            return;
        }
        node->updNext = nullptr;
        node->updBits = bits | queuedMark;
        if (updateThread->tail != nullptr)
            updateThread->tail->updNext = node;
        else
        {
            updateThread->head = node;
            wasEmpty = true;
        }
        updateThread->tail = node;
    }
    if (wasEmpty) updateThread->wake.store(1, std::memory_order_release);
}

void Croot::chg_notify(Cpar* par, int source)
{
    const uint32_t mask = sourceMask(source);
    bool wasEmpty = false;
    {
        const juce::SpinLock::ScopedLockType lock(processLock);
        if (par->chgMask != 0)
        {
            par->chgMask |= mask;
            return;
        }
        par->chgNext = nullptr;
        par->chgMask = mask;
        if (changeThread->tail != nullptr)
            changeThread->tail->chgNext = par;
        else
        {
            changeThread->head = par;
            wasEmpty = true;
        }
        changeThread->tail = par;
    }
    if (wasEmpty) changeThread->wake.store(1, std::memory_order_release);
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

bool Croot::wait_idle()
{
    auto queuesEmpty = [this]
    {
        const juce::SpinLock::ScopedLockType lock(processLock);
        return updateThread->head == nullptr && changeThread->head == nullptr;
    };
    for (int i = 0; i < 1000; ++i)
    {
        if (queuesEmpty())
        {
            const juce::ScopedLock drainGuard(eventLock);
            if (queuesEmpty()) return true;
        }
        juce::Thread::sleep(1);
    }
    return false;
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
        out->fmt("NCL root '%s'.\n", name);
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

Croot::Cupdate_thread::Cupdate_thread() : juce::Thread("update") {}

Croot::Cupdate_thread::~Cupdate_thread()
{
    stopThread(2000);
}

void Croot::Cupdate_thread::run()
{
    while (!threadShouldExit())
    {
        if (wake.load(std::memory_order_acquire) != 0)
        {
            const juce::ScopedLock drainGuard(eventLock);
            wake.store(0, std::memory_order_relaxed);
            while (!threadShouldExit())
            {
                Cnode* node;
                uint32_t bits;
                {
                    const juce::SpinLock::ScopedLockType lock(processLock);
                    node = head;
                    if (node == nullptr) break;
                    head = node->updNext;
                    if (head == nullptr) tail = nullptr;
                    node->updNext = nullptr;
                    bits = node->updBits;
                    node->updBits = 0;
                }
                if (node->isEnabled()) node->update(bits & F_UPDATE);
            }
        }
        wait(pollMs);
    }
}

Croot::Cchange_thread::Cchange_thread() : juce::Thread("change") {}

Croot::Cchange_thread::~Cchange_thread()
{
    stopThread(2000);
}

void Croot::Cchange_thread::run()
{
    while (!threadShouldExit())
    {
        if (wake.load(std::memory_order_acquire) != 0)
        {
            const juce::ScopedLock drainGuard(eventLock);
            wake.store(0, std::memory_order_relaxed);
            drain();
        }
        wait(pollMs);
    }
}

void Croot::Cchange_thread::drain()
{
    uint32_t called = 0;
    while (!threadShouldExit())
    {
        Cpar* par;
        uint32_t mask;
        {
            const juce::SpinLock::ScopedLockType lock(processLock);
            par = head;
            if (par == nullptr) break;
            head = par->chgNext;
            if (head == nullptr) tail = nullptr;
            par->chgNext = nullptr;
            mask = par->chgMask;
            par->chgMask = 0;
        }
        for (int j = 1;; ++j)
        {
            ChangeCallback fn;
            void* context;
            {
                const juce::SpinLock::ScopedLockType lock(processLock);
                if (j > slotCount) break;
                fn = callbacks[j - 1];
                context = contexts[j - 1];
            }
            const uint32_t bit = 1u << (j - 1);
            if (fn == nullptr || (mask & bit) == 0) continue;
            fn(context, par);
            called |= bit;
        }
        if ((mask & queuedMark) != 0 && clog_flags[CLOG_NCLCHG] != 0 && cns != nullptr) logChange(par);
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
    line.fmt("%s: %s", root->name != nullptr ? root->name : "", path.c_str());
    if (par->index > 0 && par->name != nullptr && par->name[0] != '\0') line.fmt("(%s)", par->name);
    line.write(" = ");
    par->getString(&line, false, false, false);
    line.write("\n");
    cns->write(line.c_str(), line.len());
}

} // namespace ncl
