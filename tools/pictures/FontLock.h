#pragma once

#include <mutex>

namespace picture_tool
{

// The framework's font engine shares its faces between threads without a lock, so all work with
// fonts (measuring, outlines, drawing text) takes this one while the rest runs in parallel.
std::recursive_mutex& fontLock();

} // namespace picture_tool
