/*
 * Pure conversions from raw values, levels and a frequency to bar heights, LED counts, band
 * frequencies and a meter step, with out-of-range results clamped.
 */
#include "gui/fx/FxBassImageLaws.h"

#include "gui/fx/FxModelBase.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace fxlaws
{

int subBarHeight(int raw)
{
    // No level gives an empty bar. Otherwise -72 dB is 0, -36 dB half and 0 dB the full height.
    const std::optional<double> dB = FxModelBase::returnLevel(raw);
    if (!dB) return 0;
    const double h = std::trunc((*dB + 72.0) * subBarMax / 72.0);
    return static_cast<int>(std::clamp(h, 0.0, static_cast<double>(subBarMax)));
}

std::array<double, 5> subBandFrequencies(double freq)
{
    std::array<double, 5> f{};
    // Since 2.25 is 1.5 squared, the third band is freq itself: 90 gives 40, 60, 90, 135 and
    // 202.5.
    double x = freq / 2.25;
    for (double& band : f)
    {
        band = x;
        x *= 1.5;
    }
    return f;
}

int ladderCount(double dB)
{
    // Lower edges of LEDs 14 down to 1; every comparison is strict.
    static constexpr double edges[ladderMax] = {-0.2,  -2.0,  -4.0,  -6.0,  -9.0,  -12.0, -15.0,
                                                -18.0, -24.0, -30.0, -36.0, -42.0, -48.0, -60.0};
    // For -5 dB the first edge passed is -6 at index 3, so 11 LEDs light.
    for (int i = 0; i < ladderMax; ++i)
        if (dB > edges[i]) return ladderMax - i;
    return 0;
}

int returnLadderCount(int raw)
{
    const std::optional<double> dB = FxModelBase::returnLevel(raw);
    return dB ? ladderCount(*dB - 6.0) : 0;
}

int correlationStep(int raw)
{
    // In 64 bits: a value from the network may be any int.
    const int64_t step = (int64_t{correlationMax} * raw + 1024) / 2048;
    return static_cast<int>(std::clamp<int64_t>(step, 0, correlationMax));
}

} // namespace fxlaws
