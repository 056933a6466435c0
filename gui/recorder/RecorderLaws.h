#pragma once

#include <algorithm>
#include <cstdint>

// The recorder pages' arithmetic of times and pixels, in 64 bits: a session of more than about an
// hour times a bar's width overflows 32.
namespace recorder::laws
{

// Pixels from the scale's start for time t of a scale of `length` ms over `width` pixels; 0 for an
// empty scale, and never beyond the scale's ends.
inline int barOffset(int64_t t, int64_t length, int width)
{
    if (length <= 0) return 0;
    return static_cast<int>(std::clamp<int64_t>(t * width / length, 0, width));
}

// The left edge of a marker tag (18 px wide) whose centre sits at time t on a bar of `width` with
// `margin` pixels either side of its scale.
inline int markerTagX(int64_t t, int64_t length, int width, int margin)
{
    return barOffset(t, length, width - 2 * margin) + margin - 9;
}

// 10 ms steps for a drag of `pixels` along a bar of `width`: a drag across width - 4 pixels covers
// the whole session.
inline int64_t dragSteps(int pixels, int64_t length, int width)
{
    const int64_t span = 10 * static_cast<int64_t>(width) - 40;
    return span <= 0 ? 0 : static_cast<int64_t>(pixels) * length / span;
}

// The digit groups of a time display: hours (mod 100), minutes, seconds and hundredths.
struct Clock
{
    int hours, minutes, seconds, hundredths;
};

inline Clock clockOf(int64_t ms)
{
    const int64_t t = std::max<int64_t>(0, ms);
    return {static_cast<int>(t / 3600000 % 100), static_cast<int>(t / 60000 - 60 * (t / 3600000)),
            static_cast<int>(t / 1000 % 60), static_cast<int>(t / 10 % 100)};
}

} // namespace recorder::laws
