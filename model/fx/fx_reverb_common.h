#pragma once

#include "model/audio/aedrv_dummy.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

// Helpers shared by the reverb models' coefficient routines.
namespace ae::rvb
{

inline double fs()
{
    return static_cast<double>(AEDRV->fs.load());
}

// The driver's period 1/fs.
inline double period()
{
    return static_cast<double>(AEDRV->invfs.load());
}

// A 32-bit integer word of a float array: the DSP reads the bits, not the value. Values out of the
// word's range (or not finite) are cut to the low 32 bits of their 64-bit truncation, so that
// 2^31 becomes 0x80000000 instead of undefined behaviour.
inline void putInt(float* a, int i, double v)
{
    int64_t w = 0;
    if (std::isfinite(v))
    {
        constexpr double lim = 9.2e18;
        w = static_cast<int64_t>(v < -lim ? -lim : v > lim ? lim : v);
    }
    const auto low = static_cast<uint32_t>(static_cast<uint64_t>(w));
    std::memcpy(a + i, &low, sizeof low);
}

inline int32_t getInt(const float* a, int i)
{
    int32_t w;
    std::memcpy(&w, a + i, sizeof w);
    return w;
}

// One-pole coefficient of a frequency: 2 - c - sqrt((2 - c)^2 - 1), c = cos(2 pi f / fs).
inline float onePole(double f)
{
    const float c = static_cast<float>(std::cos(2.0 * f * M_PI / fs()));
    const float b = 2.0f - c;
    return b - std::sqrt(b * b - 1.0f);
}

// Read position of a delay of s samples behind a line written at base.
inline unsigned readPos(unsigned base, double s)
{
    if (s + 0.5 < 16.0) return base;
    return static_cast<unsigned>(std::trunc(static_cast<double>(base) - s + 16.5));
}

// A read pointer `length` samples (at a factor of 1) behind a line: its tbl word and the line's base.
struct Tap
{
    int word;
    unsigned base;
    float length;
};

// Pre-delay pointer of t ms behind base.
inline unsigned preDelay(double ms, unsigned base)
{
    return readPos(base, ms / 1000.0 * fs());
}

// Gain of a level in dB; 0 from -98 dB down.
inline float dbGain(double dB)
{
    return dB <= -98.0 ? 0.0f : static_cast<float>(std::exp(0.115129255 * dB));
}

} // namespace ae::rvb
