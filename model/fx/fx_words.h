#pragma once

#include "model/audio/dsp_fx.h"
#include "model/dynamics_eq/dspmath_biquad.h"
#include "model/dynamics_eq/dspmath_gain.h"
#include "model/dynamics_eq/dspmath_rate.h"
#include "model/fx/ae_fxmodels.h"

#include "core/ncl_par.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

// Small pieces the effect models share when they turn slot values into DSP words.
namespace ae::fxw
{

// Models with two constant sets use the 48 kHz one from this rate on.
inline bool rate48()
{
    return dspmath::fs() >= 46000.0f;
}

inline float val(ncl::Cpar* const* slots, int i)
{
    return slots[i]->value.load(std::memory_order_relaxed);
}

inline bool on(ncl::Cpar* const* slots, int i)
{
    return slots[i]->getPos() != 0;
}

// A 32-bit integer word in a float array, as its raw pattern.
inline void putInt(float* a, int i, int32_t v)
{
    std::memcpy(a + i, &v, sizeof v);
}

// Keeps the low 32 bits of a value past the int32 range (2^31 for a half cycle), as the DSP reads it.
inline uint32_t low32(double v)
{
    return static_cast<uint32_t>(static_cast<int64_t>(v));
}

// A linear float slot; flags are the unit and the update code.
inline void linSlot(ncl::Cpar* s, const char* key, const char* label, unsigned flags, float min, float max,
                    float step, const char* format, float def = ncl::Cpar::noDefault)
{
    s->defineLinFloat(key, label, flags, min, max, step, format, def);
}

// The same value at index i and i + 1.
inline void pair(float* a, int i, float v)
{
    a[i] = v;
    a[i + 1] = v;
}

// A section as ten words c0, c0, c1, c1, ... c4, c4 from first on: one copy per lane.
inline void sectionPairs(float* a, int first, const Cbiquad& b)
{
    for (int k = 0; k < 5; ++k) pair(a, first + 2 * k, b.c[k]);
}

// The five words of a section at first, first + stride, ... .
inline void spread(float* a, int first, int stride, const float* words)
{
    for (int k = 0; k < 5; ++k) a[first + stride * k] = words[k];
}

// Two first-order sections (b0, b1, p) and (c0, c1, s) in one section, in the order b2, b0, b1,
// -a2, -a1 of BQ_LAYOUT.
inline Cbiquad product1(float b0, float b1, float p, float c0, float c1, float s)
{
    return Cbiquad{{b1 * c1, b0 * c0, b0 * c1 + b1 * c0, -p * s, p + s}};
}

inline Cbiquad product1(const Cbiquad& a, float c0, float c1, float s)
{
    return product1(a.c[1], a.c[2], a.c[4], c0, c1, s);
}

inline Cbiquad product1(const Cbiquad& a, const Cbiquad& b)
{
    return product1(a.c[1], a.c[2], a.c[4], b.c[1], b.c[2], b.c[4]);
}

// The linear gain of dB, 0 at -98 dB and below.
inline float lin(float dB)
{
    return dspmath::dbToLinFloor(dB);
}

// An initial load: constants and dezipped words from index 0 on.
inline void initialLoad(int unit, const float* cf, unsigned constants, const float* cd, unsigned coefficients)
{
    fxproc(unit)->set_const(0, constants, cf, true);
    fxproc(unit)->set_dezap(0, coefficients, cd, true);
}

// Coefficient (dezipped) and constant ranges first..last of a unit, posted after a change.
inline void sendCoefs(int unit, const float* cd, unsigned first, unsigned last)
{
    fxproc(unit)->set_dezap(first, last - first + 1, cd + first, false);
}

inline void sendConsts(int unit, const float* cf, unsigned first, unsigned last)
{
    fxproc(unit)->set_const(first, last - first + 1, cf + first, false);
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

} // namespace ae::fxw
