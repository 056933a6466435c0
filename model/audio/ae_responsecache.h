#pragma once

namespace ae
{

// The response tables the graphs sample: points from 20 Hz upward, each a 500th of the three
// decades above the last.
template <class Response> void fillResponseCache(float* cache, int points, Response response)
{
    float f = 20.0f;
    for (int i = 0; i < points; ++i)
    {
        cache[i] = response(f);
        f *= 1.0139114f;
    }
}

// The table at position x (0 = 20 Hz, 1 = 20 kHz), linear between points; from the last point on
// the last value, below 0 extrapolated from the first two.
inline float readResponseCache(const float* cache, int points, float x)
{
    const float a = 500.0f * x;
    const int i = static_cast<int>(a);
    if (i >= points - 1) return cache[points - 1];
    const float t = a - static_cast<float>(i);
    const int k = i < 0 ? 0 : i;
    return cache[k] * (1.0f - t) + cache[k + 1] * t;
}

} // namespace ae
