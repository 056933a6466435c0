#pragma once

// A millisecond clock for the link's timers that the test moves by hand, so that waits of seconds
// cost none and a loaded machine cannot change what a test sees.

#include <atomic>
#include <cstdint>

namespace linktest
{

inline std::atomic<uint32_t> linkNow{1000};

inline uint32_t linkClock()
{
    return linkNow.load();
}

} // namespace linktest
