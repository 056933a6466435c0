#include "gui/fx/FxPitchLaws.h"

#include <algorithm>
#include <cmath>

namespace fxlaws
{

// Helpers of this file only, named so that the batched build keeps them apart from others.
namespace pitchlaws_parts
{
// ln 2 / 12: one pitchSemitone in natural log.
constexpr double pitchSemitone = 0.05776226504666215;

int pitchNeedleOf(double cents)
{
    // Clamped before the conversion: a value from the network may be far out of range.
    return static_cast<int>(std::clamp(3.0 * cents, double{-needleLimit}, double{needleLimit}));
}
} // namespace pitchlaws_parts
using namespace pitchlaws_parts;

double a4Period(double sampleRate, double a4)
{
    if (!(sampleRate > 0.0) || !(a4 > 0.0)) return 0.0;
    const double p = sampleRate / a4;
    return std::isfinite(p) ? p : 0.0;
}

int centsFromSemitone(double period, double a4Period)
{
    const double ratio = a4Period / period;
    const double s = std::floor(std::log(ratio) / pitchSemitone);
    int cents =
        static_cast<int>(std::trunc(std::log(ratio * std::exp2(-s / 12.0)) / std::log(2.0) * 1200.0 + 0.5));
    if (cents > 50) cents -= 100;
    return cents;
}

PitchNeedles pitchNeedles(int r0, int r2, double a4Period)
{
    const double period = r2 / 64.0;
    const double ratio = r0 / 2048.0;
    if (!(period > 0.0) || !(a4Period > 0.0) || !std::isfinite(a4Period) || !(ratio > 0.0)) return {};
    const int cents = centsFromSemitone(period, a4Period);
    const double corrected = std::trunc(std::log(ratio) / pitchSemitone * 100.0 + cents + 0.5);
    return {pitchNeedleOf(cents), pitchNeedleOf(corrected)};
}

int detectedKey(int r1, int r2)
{
    if (r2 <= 0) return noKey;
    const int k = r1 / 2048 - 1;
    return k >= 0 && k <= 11 ? k : noKey;
}

} // namespace fxlaws
