/*
 * Provides one process-wide mutex, constructed on the first call.
 */
#include "FontLock.h"

namespace picture_tool
{

std::recursive_mutex& fontLock()
{
    static std::recursive_mutex lock;
    return lock;
}

} // namespace picture_tool
