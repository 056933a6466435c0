#pragma once

#include "core/ncl_par.h"
#include "model/dynamics_eq/dspmath_gain.h"
#include "model/dynamics_eq/dspmath_rate.h"

#include <cmath>
#include <cstdint>
#include <cstring>

// What the dynamics models' coefficient callbacks share: slot readers, the time-constant and level
// conversions (times in ms), and the posts of block words to the usage's DSP channel.
namespace ae::dync
{

inline float val(ncl::Cpar* const* s, int i)
{
    return s[i]->value.load(std::memory_order_relaxed);
}
inline int step(ncl::Cpar* const* s, int i)
{
    return s[i]->getPos();
}
inline bool sw(ncl::Cpar* const* s, int i)
{
    return s[i]->getPos() > 0;
}
// The slot's normalised position 0..1.
inline float pos(ncl::Cpar* const* s, int i)
{
    return s[i]->position.load(std::memory_order_relaxed);
}

// Models with two constant sets use the 48 kHz one from this rate on.
inline bool rate48()
{
    return dspmath::fs() >= 46000.0f;
}
// The control rate: one value per block of 8 samples.
inline float b8()
{
    return dspmath::fs() / 8.0f;
}

inline float lin(float dB)
{
    return dspmath::dbToLin(dB);
}
inline float linFloor(float dB)
{
    return dspmath::dbToLinFloor(dB);
}

// Per-block smoothing coefficient that reaches 90 % in t ms; 1 (instant) for very short times.
inline float t8(float t)
{
    const float u = t / 8.0f;
    return u >= 0.01f ? 1.0f - std::pow(2.718281828f, -2200.0f * dspmath::invfs() / u) : 1.0f;
}
// The retained part of the same time constant; 0 for very short times.
inline float e8(float t)
{
    const float u = t / 8.0f;
    return u >= 0.01f ? std::exp(-2200.0f * dspmath::invfs() / u) : 0.0f;
}
// Per-block step of a linear ramp over t ms.
inline float s8(float t)
{
    return dspmath::invfs() * 8.0f * 1000.0f / t;
}
// 5 Hz one-pole low-pass at the control rate.
inline float p5()
{
    const float w = std::tan(dspmath::pifs() * 8.0f * 5.0f);
    return (1.0f - w) / (1.0f + w);
}
// Attenuation floor of a range slot; its last step means infinite attenuation.
inline float rangeFloor(ncl::Cpar* range)
{
    const float v = range->value.load(std::memory_order_relaxed);
    return range->getPos() < range->steps() - 1 && v < 98.0f ? lin(-v) : 0.0f;
}

inline void putInt(float* block, int i, int32_t v)
{
    std::memcpy(block + i, &v, sizeof v);
}

// Posts block words first..first+count-1 to the same offset of the model's coefficient area. Usages
// other than 0..3, and a missing engine, post nothing.
void post(int usage, int index, const float* block, int first, int count, bool flag);
// Posts count words into the slot's filter-coefficient area at offset; aux channels have none.
void postFilter(int usage, int index, const void* words, int offset, int count);
// Posts the warmth words through the strip's mix stage.
void postWarmth(int usage, int index, const float* words);

// The leveler's gain word and peak-reduction pair (words 8, 9 of its block), shared with the combo.
float laGainWord(float g);
void laPeakWords(bool on, float p, bool limit, float* w8, float* w9);

} // namespace ae::dync
