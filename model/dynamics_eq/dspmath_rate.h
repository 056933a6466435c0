#pragma once

#include "model/audio/aedrv_dummy.h"

#include <atomic>

// The sample rate as the driver holds it, read at every call. Without a driver (tools, early tests)
// the designs see the start-up rate of 48 kHz.
namespace dspmath
{
inline float fs()
{
    return AEDRV != nullptr ? AEDRV->fs.load(std::memory_order_relaxed) : 48000.0f;
}
inline float invfs()
{
    return AEDRV != nullptr ? AEDRV->invfs.load(std::memory_order_relaxed) : 1.0f / 48000.0f;
}
inline float pifs()
{
    return AEDRV != nullptr ? AEDRV->pifs.load(std::memory_order_relaxed)
                            : static_cast<float>(3.141592654 / 48000.0);
}
} // namespace dspmath
