#include "core/online_state.h"

#include <atomic>

namespace ncl
{
namespace
{
// Written by the message thread, read by every thread that writes parameters.
std::atomic<unsigned char> onlineByte{0};
} // namespace

bool isOnline()
{
    return onlineByte.load(std::memory_order_relaxed) != 0;
}

void setOnline(bool on)
{
    onlineByte.store(on ? 1 : 0, std::memory_order_relaxed);
}
} // namespace ncl
