#include "gui/fx/FxSpeakerLaws.h"

#include "gui/fx/FxModelBase.h"

#include <algorithm>
#include <cmath>

namespace fxlaws
{

// Helpers of this file only, named so that the batched build keeps them apart from others.
namespace speakerlaws_parts
{
// Truncated toward zero and held to a range an int holds, whatever the input.
int spkWhole(double x)
{
    if (std::isnan(x)) return 0;
    return static_cast<int>(std::trunc(std::clamp(x, -1e6, 1e6)));
}
} // namespace speakerlaws_parts
using namespace speakerlaws_parts;

int thresholdMarkerOffset(double v)
{
    if (v >= -6.0) return spkWhole(v * -61.0 / 6.0);
    if (v >= -18.0) return spkWhole(61.0 - (v + 6.0) * 61.0 / 12.0);
    return spkWhole(122.0 - (v + 18.0) * 61.0 / 24.0);
}

int levelLadderCount(double d)
{
    if (d <= -18.0) return spkWhole((d + 18.0) * 10.0 / 24.0 + 11.0);
    if (d <= -6.0) return spkWhole((d + 6.0) * 10.0 / 12.0 + 21.0);
    return spkWhole(d * 10.0 / 6.0 + 31.0);
}

int inputLadderCount(int raw)
{
    const auto dB = FxModelBase::returnLevel(raw);
    return dB ? levelLadderCount(*dB + 0.3) : -34;
}

int reductionLadderCount(int raw)
{
    const auto dB = FxModelBase::returnLevel(raw);
    if (!dB) return 66;
    const double d = *dB - 0.3;
    if (d >= -6.0) return spkWhole(d * -11.0 / 6.0);
    if (d >= -18.0) return spkWhole(11.0 - (d + 6.0) * 10.0 / 12.0);
    return spkWhole(21.0 - (d + 18.0) * 10.0 / 24.0);
}

int outputLadderCount(int left, int right)
{
    return levelLadderCount(std::max(left, right) / 256.0 + 0.3);
}

int ledsDrawn(int count)
{
    return std::clamp(count, 0, speakerLeds);
}

} // namespace fxlaws
