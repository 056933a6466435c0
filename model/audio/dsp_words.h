#pragma once

#include "model/audio/aedrv_dummy.h"
#include "model/dynamics_eq/dspmath_gain.h"

#include <bit>
#include <cstdint>

// What the DSP shadows share: the gain and pan laws, the word of a float, and the post to the
// driver. Every word is 32 bits, a float or an unsigned address word.
namespace dsp
{

constexpr unsigned nullTapInput = 0xb36ea; // no signal, on the input DSP
constexpr unsigned nullTapBus = 0xb4bf2;   // no signal, on the bus DSP

// 10^(dB/20), 0 at or below -98 dB.
inline float lin(float dB)
{
    return dspmath::dbToLinFloor(dB);
}

// The pan law for p from -1 (left) to +1 (right): 1 each at the centre, 1 + k and 0 at a side.
constexpr float panK = 0.414213562f;
inline float PL(float p)
{
    return p < 0.0f ? 1.0f - panK * p : 1.0f - p;
}
inline float PR(float p)
{
    return p <= 0.0f ? 1.0f + p : 1.0f + panK * p;
}

inline uint32_t fword(float v)
{
    return std::bit_cast<uint32_t>(v);
}

// Hands count words, `step` apart in DSP memory, to the driver.
inline void post(unsigned address, int count, const void* words, bool flag = false, int step = 1)
{
    AEDRV->dsp_async_update(address, count, step, words, flag);
}

} // namespace dsp
