#pragma once

#include <cmath>

// The gain law of the designs and the DSP layer: 10^(dB/20), computed as e^(0.115129255 dB).
namespace dspmath
{
constexpr float silenceDb = -98.0f;

inline float dbToLin(float dB)
{
    return static_cast<float>(std::exp(static_cast<double>(dB) * 0.115129255));
}

// The same, with -98 dB and below as silence.
inline float dbToLinFloor(float dB)
{
    return dB <= silenceDb ? 0.0f : dbToLin(dB);
}
} // namespace dspmath
