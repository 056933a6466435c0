/*
 * Turns levels and return values into LED counts, needle positions and reel frames. The strip laws
 * pass their level through asFloat, then choose a step or a linear scale. The mastering laws work
 * in stages: a level function gives dB, a target function maps it to a needle position, and
 * smoothed eases the drawn needle towards that. Nothing is stored here, so the caller keeps the
 * previous needle and the reel phase between ticks.
 */
#include "gui/fx/FxStripMeterLaws.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace fxstrip
{
namespace
{
// A level as a page compares it: computed in double, used as a float.
std::optional<float> asFloat(Level l)
{
    // Silence and NaN both come back empty, and each law answers that with its rest value;
    // infinities are cut to a finite 1.0e6 either way.
    if (!l || std::isnan(*l)) return std::nullopt;
    return static_cast<float>(std::clamp(*l, -1.0e6, 1.0e6));
}

constexpr int soulLeds = 5, evenLeds = 9;
constexpr int compressorRest = 1000;
constexpr int vintageLimit = 1100;
} // namespace

int soulLadder(Level level)
{
    const auto l = asFloat(level);
    if (!l) return soulLeds;
    if (*l <= -19.0f) return 5;
    if (*l <= -14.0f) return 4;
    if (*l <= -10.0f) return 3;
    if (*l <= -6.0f) return 2;
    if (*l <= -3.0f) return 1;
    return 0;
}

int evenGateLadder(Level level)
{
    const auto l = asFloat(level);
    if (!l) return evenLeds;
    if (*l <= -49.0f) return 9;
    if (*l <= -35.0f) return 8;
    if (*l <= -25.0f) return 7;
    if (*l <= -18.0f) return 6;
    // One more LED per 3 dB: -6 dB gives 6 / 3 + 1 = 3.
    if (*l <= -0.5f) return gui_models::truncClamped(-*l / 3.0f + 1.0f);
    return 0;
}

int compressorNeedle(Level level)
{
    const auto l = asFloat(level);
    // The scale reaches 20 * 50 = 1000 at -20 dB, so the needle meets its rest position without a
    // jump.
    if (!l || *l < -20.0f) return compressorRest;
    return gui_models::truncClamped(-*l * 50.0f);
}

int vintageNeedle(Level level, bool limited)
{
    const auto l = asFloat(level);
    if (!l || *l < -20.0f) return 0;
    if (!limited) return gui_models::vuLaw(*l);
    if (*l > 3.0f) return vintageLimit;
    return std::min(gui_models::vuLaw(*l), vintageLimit);
}

gui_models::NeedleGeometry stripNeedle(juce::Rectangle<int> window, juce::Point<int> pivot, int length,
                                       int divisor)
{
    return {window, pivot, length, 500, divisor};
}

namespace mastering
{
namespace
{
double louder(int left, int right)
{
    return std::max(left, right) / 256.0 + 3.0;
}

// A finite value far outside every scale; NaN goes to the floor.
double held(double v)
{
    return std::isnan(v) ? -1.0e6 : std::clamp(v, -1.0e6, 1.0e6);
}
} // namespace

double tapeLevel(int left, int right, double drive)
{
    return louder(left, right) + held(drive);
}

int tapeTarget(double e)
{
    e = held(e);
    double p;
    // The three lines meet at their ends: e = -1 gives 778 and e = -9 gives 292 from either side.
    // At e = 3 the top line reaches 1218, which the clamp cuts to 1212.
    if (e >= -1.0)
        p = (e + 1.0) * 0.25 * 440.0 + 778.0;
    else if (e >= -9.0)
        p = (e + 9.0) * 0.125 * 486.0 + 292.0;
    else
        p = (e + 20.0) / 11.0 * 156.0 + 136.0;
    return std::clamp(gui_models::truncClamped(p), tapeFloor, tapeCeiling);
}

double enhancerLevel(int left, int right, double g)
{
    const double k = (held(g) + 100.0) / 100.0;
    // A control of 0 gives k = 1 and 0 dB, 100 gives about +6 dB; near -100 the logarithm would
    // run to minus infinity, so -127 stands in.
    const double d = k > 0.0000005 ? 20.0 * std::log10(k) : -127.0;
    return d + louder(left, right);
}

int enhancerTarget(double d)
{
    d = held(d);
    const double p = d >= -3.0 ? (d + 3.0) / 6.0 * 572.0 + 668.0 : (d + 3.0) / 17.0 * 551.0 + 668.0;
    return std::clamp(gui_models::truncClamped(p), enhancerFloor, enhancerCeiling);
}

float smoothed(int target, float previous)
{
    if (std::isnan(previous)) previous = 0.0f;
    return std::max(static_cast<float>(target), previous * 0.97f);
}

float reelStep(float phase, double speed)
{
    // A speed of 15 moves one frame: phase 10.5 becomes 11.5 and wraps to 0.5.
    float next = phase + static_cast<float>(held(speed) / 15.0);
    if (next >= reelFrames) next -= reelFrames;
    // Beyond the model's speeds (at most two frames a step) one subtraction may not do.
    if (!(next >= 0.0f && next < reelFrames)) next = std::fmod(std::fabs(next), float(reelFrames));
    return std::isnan(next) || next >= reelFrames ? 0.0f : next;
}

int reelFrame(float phase)
{
    return std::clamp(static_cast<int>(phase), 0, reelFrames - 1) % reelFrames;
}

int reelDrawnFrame(int frame)
{
    return reelFrames - 1 - std::clamp(frame, 0, reelFrames - 1);
}

int limiterLeds(int rtn)
{
    // Wide enough that no return value overflows.
    const std::int64_t count = (320 * static_cast<std::int64_t>(rtn) + 1024) / 2048;
    return static_cast<int>(std::clamp<std::int64_t>(count, 0, ladderLeds));
}
} // namespace mastering

} // namespace fxstrip
