#pragma once

#include <atomic>
#include <cstdint>

namespace ncl
{

// One count for every parameter tree of the process, moved on by each change that a dump of a tree
// could show: a value or definition written, a node enabled, disabled or added, an entry of a
// string list rewritten. A reader that saw the same count twice knows that no tree changed in
// between, without walking them. Writers move it after the change is stored, with release, and the
// reader loads it with acquire: a reader that sees a move sees the change behind it.
//
// The count is the sum of two monotonic parts. Writers that hold processLock (every parameter
// write) are one at a time, so a plain load and store moves their part without a locked
// read-modify-write on the road that each decoded value takes; every other writer adds to its own
// part atomically. Neither part can lose a move, so the sum moves whenever either does.
namespace detail
{
inline std::atomic<uint64_t> lockedChanges{0};
inline std::atomic<uint64_t> otherChanges{0};
} // namespace detail

inline uint64_t treeGeneration()
{
    return detail::lockedChanges.load(std::memory_order_acquire) +
           detail::otherChanges.load(std::memory_order_acquire);
}

// For a writer that does not hold processLock.
inline void treeChanged()
{
    detail::otherChanges.fetch_add(1, std::memory_order_acq_rel);
}

// For a writer that holds processLock: the lock orders the moves of this part, so none is lost.
inline void treeChangedLocked()
{
    const uint64_t count = detail::lockedChanges.load(std::memory_order_relaxed);
    detail::lockedChanges.store(count + 1, std::memory_order_release);
}

} // namespace ncl
