#pragma once

#include "model/dynamics_eq/dspmath_rate.h"

#include <bit>
#include <cmath>
#include <cstdint>

// Word forms the effect DSP programs read, shared by the effect models. Integer words share the
// float arrays of a unit, so they are stored by their bit pattern.
namespace ae::fxw
{

// Keeps the low 32 bits of a value past the int32 range (2^31 for a half cycle), as the DSP reads it.
inline uint32_t low32(double v)
{
    return static_cast<uint32_t>(static_cast<int64_t>(v));
}

inline void putWord(float* a, int i, uint32_t w)
{
    a[i] = std::bit_cast<float>(w);
}

inline void putPair(float* a, int i, float v)
{
    a[i] = a[i + 1] = v;
}

inline void putWordPair(float* a, int i, uint32_t w)
{
    putWord(a, i, w);
    putWord(a, i + 1, w);
}

// Coefficient of a one-pole filter with its corner at f, in single precision.
inline float onePole(float f)
{
    const float c = std::cos(2.0f * f * dspmath::pifs());
    return 2.0f - c - std::sqrt((2.0f - c) * (2.0f - c) - 1.0f);
}

// Read position of a delay of s samples behind the write position base; never closer than 16.
inline uint32_t readPos(uint32_t base, double s)
{
    return s + 0.5 < 16.0 ? base : low32(static_cast<double>(base) - s + 16.5);
}

inline double msToSamples(double ms)
{
    return ms * static_cast<double>(dspmath::fs()) / 1000.0;
}

// Delays as fixed-point sample counts: seconds in Q14, milliseconds in Q16.
inline uint32_t q14(double seconds)
{
    return low32(seconds * static_cast<double>(dspmath::fs()) * 16384.0 + 0.5);
}

inline uint32_t q16ms(double ms)
{
    return low32(ms * static_cast<double>(dspmath::fs()) * 65.536 + 0.5);
}

// LFO increment of f Hz, a full cycle being 2^32 (2^31 - 1 and 2^31 are the same float).
inline float lfoIncrement(float f)
{
    return f * 2.0f * dspmath::invfs() * 2147483648.0f;
}

// The 48 kHz tables apply from this rate on.
inline bool rate48()
{
    return dspmath::fs() >= 46000.0f;
}

} // namespace ae::fxw
