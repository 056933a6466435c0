#include "core/ncl_pardef.h"

#include <array>
#include <atomic>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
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

struct DefHash
{
    size_t operator()(const Cpardef& d) const
    {
        size_t h = d.type ^ (static_cast<size_t>(d.unit) << 1);
        const auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
        mix(bitsOf(d.minValue));
        mix(bitsOf(d.stepSize));
        mix(static_cast<size_t>(d.steps));
        mix(bitsOf(d.defaultValue));
        mix(static_cast<size_t>(d.hasDefault) | static_cast<size_t>(d.detent) << 1);
        const std::hash<const void*> ptr;
        mix(ptr(d.texts));
        mix(ptr(d.longTexts));
        mix(ptr(d.format));
        mix(ptr(d.firstText));
        mix(ptr(d.lastText));
        return h;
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
    static constexpr size_t recentSize = 4096;
    std::array<std::atomic<const Cpardef*>, recentSize> recent{};
};

// Never destroyed: trees torn down while the process exits still read their definitions.
Interned& interned()
{
    static auto* table = new Interned;
    return *table;
}
} // namespace

bool Cpardef::operator==(const Cpardef& o) const
{
    // Numbers compare by their bits, so that every definition equals itself and -0 is not 0.
    return type == o.type && unit == o.unit && bitsOf(minValue) == bitsOf(o.minValue) &&
           bitsOf(stepSize) == bitsOf(o.stepSize) && steps == o.steps &&
           bitsOf(defaultValue) == bitsOf(o.defaultValue) && hasDefault == o.hasDefault &&
           detent == o.detent && texts == o.texts && longTexts == o.longTexts && format == o.format &&
           firstText == o.firstText && lastText == o.lastText;
}

const Cpardef* Cpardef::intern(const Cpardef& d)
{
    Interned& table = interned();
    std::atomic<const Cpardef*>& recent = table.recent[DefHash{}(d) % Interned::recentSize];
    if (const Cpardef* seen = recent.load(std::memory_order_acquire); seen != nullptr && *seen == d)
        return seen;
    const std::lock_guard<std::mutex> guard(table.lock);
    const Cpardef* one = &*table.set.insert(d).first;
    recent.store(one, std::memory_order_release);
    return one;
}

int Cpardef::internedCount()
{
    Interned& table = interned();
    const std::lock_guard<std::mutex> guard(table.lock);
    return static_cast<int>(table.set.size());
}

} // namespace ncl
