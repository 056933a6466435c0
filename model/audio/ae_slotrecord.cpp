/*
 * Runs a model's definition function once on scratch slots and keeps its definition calls for
 * replay on real slots. slotsetFor wraps the function in a lambda, and find looks the set up in a
 * shared hash table; on a miss, record installs a Recording as the Cpar recorder, runs the
 * function, adds the tail and checks the result. A published set is neither changed nor freed, so
 * threads may share the pointer.
 */
#include "model/audio/ae_slotrecord.h"

#include "model/audio/ae_lookup.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>

namespace ae
{

namespace
{
// Owners have at most a few dozen slots; more is not recorded.
constexpr int maxSlots = 64;

// Runs a definition function on scratch slots and keeps what it defined, in order.
class Recording : public ncl::Cpar::Recorder
{
public:
    explicit Recording(int slotCount)
    {
        // Scratch slots have no parent node and are numbered from 1. Entries from slotCount on
        // stay null.
        for (int i = 0; i < slotCount; ++i)
        {
            owned[static_cast<size_t>(i)] = std::make_unique<ncl::CparVar>(nullptr, i + 1);
            slots[static_cast<size_t>(i)] = owned[static_cast<size_t>(i)].get();
        }
    }

    void defined(ncl::Cpar& p, const ncl::Cslotrec& r) override
    {
        // The slot is found by its address. A definition on a foreign parameter, or one of string
        // type, spoils the whole set instead of being skipped.
        int i = 0;
        while (i < maxSlots && slots[static_cast<size_t>(i)] != &p) ++i;
        if (i == maxSlots || r.def->type == ncl::T_STR)
        {
            ok = false;
            return;
        }
        seen[static_cast<size_t>(i)] = true;
        calls.push_back(r);
        // The index replaces the scratch slot's identity, so that adopt can apply the call to
        // another owner's array.
        calls.back().slot = i;
    }

    void unrecordable() override { ok = false; }

    std::array<std::unique_ptr<ncl::CparVar>, maxSlots> owned;
    std::array<ncl::Cpar*, maxSlots> slots{};
    std::array<bool, maxSlots> seen{};
    std::vector<ncl::Cslotrec> calls;
    bool ok = true;
};

// Scoped registration: the recorder is cleared on the early returns of record too, before the
// Recording is destroyed. It clears rather than restores, so scopes must not nest.
class Listening
{
public:
    explicit Listening(ncl::Cpar::Recorder* r) { ncl::Cpar::setRecorder(r); }
    ~Listening() { ncl::Cpar::setRecorder(nullptr); }
    Listening(const Listening&) = delete;
    Listening& operator=(const Listening&) = delete;
};

template <class Run>
std::unique_ptr<Cslotset> record(const void* fn, int usage, int slotCount, const Run& run)
{
    // replayable stays false until the end, so an early return yields a set that stands for
    // failure.
    auto set = std::make_unique<Cslotset>();
    set->fn = fn;
    set->usage = usage;
    set->slotCount = slotCount;
    set->replayable = false;
    set->tailStart = 0;
    if (slotCount < 0 || slotCount > maxSlots) return set;
    Recording rec(slotCount);
    {
        const Listening listening(&rec);
        const int count = fn != nullptr ? run(rec.slots.data()) : 0;
        // A hole below the count would keep the previous model's definition there.
        if (count < 0 || count > slotCount) return set;
        for (int i = 0; i < count; ++i)
            if (!rec.seen[static_cast<size_t>(i)]) return set;
        // Values are the console's or the model's defaults; a definition function writes none.
        for (int i = 0; i < slotCount; ++i)
            if (rec.slots[static_cast<size_t>(i)]->position.load() != 0.0f) return set;
        // Counts calls, not slots: a slot defined twice adds two. The tail below is still
        // recorded, as the listening scope is open.
        set->tailStart = static_cast<int>(rec.calls.size());
        for (int i = count; i < slotCount; ++i) defineUnused(rec.slots[static_cast<size_t>(i)]);
    }
    set->replayable = rec.ok;
    set->calls = std::move(rec.calls);
    return set;
}

// The sets, by definition function, usage and slot count; filled once, never emptied.
constexpr size_t tableSize = 1024;
std::array<std::atomic<const Cslotset*>, tableSize> table{};

// The shift keeps the top 10 bits, 0 to 1023, to match tableSize; a larger table needs a smaller
// shift to spread over it.
size_t hashOf(const void* fn, int usage, int slotCount)
{
    uint64_t h = reinterpret_cast<uintptr_t>(fn);
    h ^= static_cast<uint64_t>(static_cast<uint32_t>(usage)) << 40 ^ static_cast<uint64_t>(slotCount) << 52;
    h *= 0x9e3779b97f4a7c15ull;
    return static_cast<size_t>(h >> 54);
}

// Probes from the hashed entry to the key or a null entry, which it tries to claim. Recording
// happens at most once per call; a full table without the key gives null.
template <class Run> const Cslotset* find(const void* fn, int usage, int slotCount, const Run& run)
{
    std::unique_ptr<Cslotset> made;
    const size_t start = hashOf(fn, usage, slotCount);
    for (size_t probe = 0; probe < tableSize; ++probe)
    {
        std::atomic<const Cslotset*>& entry = table[(start + probe) % tableSize];
        const Cslotset* s = entry.load(std::memory_order_acquire);
        if (s == nullptr)
        {
            if (!made) made = record(fn, usage, slotCount, run);
            // Success publishes the filled set; failure loads the winner's pointer into s, so the
            // key test below serves both cases.
            if (entry.compare_exchange_strong(s, made.get(), std::memory_order_acq_rel,
                                              std::memory_order_acquire))
                s = made.release();
        }
        // A thread that lost the race to this entry goes on with the winner's set, or its own further on.
        if (s != nullptr && s->fn == fn && s->usage == usage && s->slotCount == slotCount)
            return s->replayable ? s : nullptr;
    }
    return nullptr;
}
} // namespace

// Nothing is checked here: the array must cover the set's slotCount, and the range must lie within
// calls. From 0 to tailStart replays the model's own definitions.
void Cslotset::adopt(ncl::Cpar* const* slots, int from, int to) const
{
    for (int i = from; i < to; ++i)
    {
        const ncl::Cslotrec& r = calls[static_cast<size_t>(i)];
        slots[r.slot]->adopt(r);
    }
}

const Cslotset* slotsetFor(SlotPardef pardef, int slotCount)
{
    return find(reinterpret_cast<const void*>(pardef), 0, slotCount,
                [pardef](ncl::Cpar** slots)
                {
                    int count = 0;
                    pardef(slots, count);
                    return count;
                });
}

const Cslotset* slotsetFor(SlotPardefUsage pardef, int usage, int slotCount)
{
    return find(reinterpret_cast<const void*>(pardef), usage, slotCount,
                [pardef, usage](ncl::Cpar** slots)
                {
                    int count = 0;
                    pardef(slots, count, usage);
                    return count;
                });
}

} // namespace ae
