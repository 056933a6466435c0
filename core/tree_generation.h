#pragma once

#include <atomic>
#include <cstdint>

namespace ncl
{

// One count for every parameter tree of the process, moved on by each change that a dump of a tree
// could show: a value or definition written, a node enabled, disabled or added, an entry of a
// string list rewritten. A reader that saw the same count twice knows that no tree changed in
// between, without walking them. Writers move it after the change is stored.
namespace detail
{
inline std::atomic<uint64_t> treeGenerationCount{0};
}

inline uint64_t treeGeneration()
{
    return detail::treeGenerationCount.load(std::memory_order_acquire);
}

inline void treeChanged()
{
    detail::treeGenerationCount.fetch_add(1, std::memory_order_acq_rel);
}

} // namespace ncl
