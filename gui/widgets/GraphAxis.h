#pragma once

#include <algorithm>
#include <cmath>

namespace gui_modules
{

// The logarithmic frequency axis shared by the response graphs: 20 Hz is 0 and 20 kHz is 1.
inline float graphPosition(float hz)
{
    const float f = hz == 0.0f ? 1.0f : hz;
    return (std::log(f) - 2.995732274f) * 0.144764827f;
}

// The pixel column of a frequency on a graph `width` wide (truncated, may lie outside).
inline int graphColumn(float hz, int width)
{
    return static_cast<int>(graphPosition(hz) * static_cast<float>(width));
}

// The frequency lines of the graphs' grids: 100 Hz, 1 kHz, the multiples 2..9 of each decade,
// 10 kHz and the top of the axis.
inline constexpr float gridFrequencies[] = {100.0f,  1000.0f, 20.0f,   200.0f,  2000.0f, 30.0f,    300.0f,
                                            3000.0f, 40.0f,   400.0f,  4000.0f, 50.0f,   500.0f,   5000.0f,
                                            60.0f,   600.0f,  6000.0f, 70.0f,   700.0f,  7000.0f,  80.0f,
                                            800.0f,  8000.0f, 90.0f,   900.0f,  9000.0f, 10000.0f, 19999.0f};

// The frequency at position p of the axis.
inline float graphFrequency(float p)
{
    return 20.0f * std::pow(1000.0f, p);
}

// Where a curve value of `db` dB (after any offset) lands, from the graph's centre row, clamped a
// few pixels beyond the edges so that a cut runs off the graph.
inline float graphRow(float db, float pixelsPerDb, int half)
{
    const float lim = static_cast<float>(half + 5);
    return static_cast<float>(half) + std::clamp(-db * pixelsPerDb - 0.5f, -lim, lim);
}

} // namespace gui_modules
