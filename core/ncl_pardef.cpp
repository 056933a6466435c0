#include "core/ncl_pardef.h"

#include <array>
#include <atomic>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <unordered_set>

namespace ncl
{
namespace
{
uint32_t bitsOf(float f)
{
    return std::bit_cast<uint32_t>(f);
}

// Cheap: a few multiplications over the numbers and addresses; the flags share a bucket and are
// told apart by the comparison.
struct DefHash
{
    size_t operator()(const Cpardef& d) const
    {
        const auto word = [](float a, float b) { return static_cast<uint64_t>(bitsOf(a)) << 32 | bitsOf(b); };
        const auto address = [](const void* p)
        { return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(p)); };
        uint64_t h = (static_cast<uint64_t>(d.type | d.unit) << 32 | static_cast<uint32_t>(d.steps)) *
                     0x9e3779b97f4a7c15ull;
        h = (h ^ word(d.minValue, d.stepSize)) * 0xff51afd7ed558ccdull;
        h = (h ^ address(d.texts) ^ address(d.format) << 17 ^ bitsOf(d.defaultValue)) * 0xc4ceb9fe1a85ec53ull;
        // A slot's definition and the same with its end texts or long texts are interned in turn.
        h ^= address(d.longTexts) ^ address(d.firstText) << 9 ^ address(d.lastText) << 23;
        h *= 0x9e3779b97f4a7c15ull;
        return static_cast<size_t>(h ^ h >> 29);
    }
};

struct Interned
{
    std::mutex lock;
    // Node-based: an element never moves, so its address is the published pointer.
    std::unordered_set<Cpardef, DefHash> set;
    // The definition last interned per hash bucket, read without the lock: a model switch
    // redefines dozens of slots to definitions interned before, on the thread that decodes the
    // console's values. Entries are never freed, so a stale one is only a miss.
    static constexpr size_t recentSize = 16384;
    std::array<std::atomic<const Cpardef*>, recentSize> recent{};
};

// Never destroyed: trees torn down while the process exits still read their definitions.
Interned& interned()
{
    static auto* table = new Interned;
    return *table;
}

// Out of line, so that a definition found among the recent ones saves no registers for the table.
[[gnu::noinline]] const Cpardef* internInTable(const Cpardef& d, std::atomic<const Cpardef*>& recent)
{
    Interned& table = interned();
    const std::lock_guard<std::mutex> guard(table.lock);
    const Cpardef* one = &*table.set.insert(d).first;
    recent.store(one, std::memory_order_release);
    return one;
}
} // namespace

const Cpardef* Cpardef::intern(const Cpardef& d)
{
    std::atomic<const Cpardef*>& recent = interned().recent[DefHash{}(d) % Interned::recentSize];
    if (const Cpardef* seen = recent.load(std::memory_order_acquire); seen != nullptr && *seen == d)
        return seen;
    return internInTable(d, recent);
}

int Cpardef::internedCount()
{
    Interned& table = interned();
    const std::lock_guard<std::mutex> guard(table.lock);
    return static_cast<int>(table.set.size());
}

} // namespace ncl
