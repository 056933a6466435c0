/*
 * Turns gains and key levels into needle positions, LED counts and picture frames, and derives
 * legend texts from the same laws. The laws keep no state. Fractional results pass through
 * truncClamped, so a wild or undefined reading still gives a usable int.
 */
#include "gui/models/DynMeterLaws.h"

#include <algorithm>
#include <cmath>

namespace gui_models
{
namespace
{
constexpr double pi = 3.141592654;
// Far outside every scale, well inside int.
constexpr double lawLimit = 1.0e6;
constexpr double vuMinX = -40.0;
constexpr double vuMaxX = 20.0;
} // namespace

int truncClamped(double v)
{
    // NaN must go first: std::clamp would let it through, and converting it to int is undefined.
    // Truncation is towards zero, so -0.7 gives 0.
    if (std::isnan(v)) return 0;
    return static_cast<int>(std::clamp(v, -lawLimit, lawLimit));
}

int vuLaw(double x)
{
    if (std::isnan(x)) x = vuMinX;
    x = std::clamp(x, vuMinX, vuMaxX);
    // The cubic rises over the whole clamped range: x = -20 gives 0, 0 gives 1002 and 20 gives
    // 9293.
    return truncClamped((158.6987 * x + 1002.646) + 9.110569 * x * x + (0.1841082 * x * x) * x);
}

double needleAngle(const NeedleGeometry& geometry, int pos)
{
    // divisor is the number of position units in half a turn. With restPos 500 and divisor 2040,
    // position 1520 gives a quarter turn to the right.
    return (static_cast<double>(pos) - geometry.restPos) * pi / geometry.divisor;
}

juce::Point<int> needleTip(const NeedleGeometry& geometry, int pos)
{
    const double a = needleAngle(geometry, pos);
    return {truncClamped(geometry.length * std::sin(a)), truncClamped(-geometry.length * std::cos(a))};
}

int needleFromReduction(float gain)
{
    // The factors come to 670: gain 0 gives 670, 0.5 gives 335 and 1 gives 0.
    return truncClamped(670.0f - gain * 20.0f * 5.0f * 67.0f / 10.0f);
}

int needleFromGain(float gain)
{
    return truncClamped(gain * 20.0f * 50.0f);
}

int grLadder(float g)
{
    // One step per unit below 10, per 2 units up to 14, then per 3: 10 gives 10, 14 gives 12, 17
    // gives 13.
    if (g >= 14.0f) return truncClamped((g - 14.0f) / 3.0f + 12.0f);
    if (g >= 10.0f) return truncClamped(g * 0.5f + 5.0f);
    return std::max(truncClamped(g), 0);
}

int inputLadder(float k)
{
    // The pieces meet at their limits: 20 gives 3, 30 gives 5, 34 gives 7, 42 gives 15 and 46
    // gives 17.
    if (k >= 59.0f) return 19;
    if (k >= 50.0f) return 18;
    if (k >= 46.0f) return 17;
    if (k >= 42.0f) return truncClamped(k * 0.5f - 6.0f);
    if (k >= 34.0f) return truncClamped(k - 27.0f);
    if (k >= 30.0f) return truncClamped(k * 0.5f - 10.0f);
    if (k >= 20.0f) return truncClamped(k / 5.0f - 1.0f);
    return std::max(truncClamped(k / 10.0f + 1.0f), 0);
}

float keyLevelRaised(int keyLevel)
{
    // Key levels count 1/256 dB, so -7680 is -30 dB and gives 30.
    return static_cast<float>(keyLevel * 0.00390625 + 60.0);
}

int eightLedLadder(float v)
{
    if (v >= 29.0f) return 8;
    if (v >= 20.0f) return 7;
    if (v >= 10.0f) return truncClamped(v / 5.0f + 3.0f);
    if (v >= 6.0f) return 4;
    if (v >= 2.0f) return truncClamped(v * 0.5f + 1.0f);
    return std::max(truncClamped(v), 0);
}

int tenthOfState(int state)
{
    return state / 10;
}

int nineLedLadder(float g)
{
    if (g >= 49.0f) return 9;
    if (g >= 35.0f) return 8;
    if (g >= 25.0f) return 7;
    if (g >= 18.0f) return 6;
    if (g >= 0.5f) return truncClamped(g / 3.0f + 1.0f);
    return 0;
}

int fiveLedLadder(float g)
{
    if (g >= 19.0f) return 5;
    if (g >= 14.0f) return 4;
    if (g >= 10.0f) return 3;
    if (g >= 6.0f) return 2;
    return g >= 3.0f ? 1 : 0;
}

int thirteenLedLadder(float g)
{
    return std::max(truncClamped(g / 1.5), 0);
}

int tenLedLadder(float g)
{
    if (g >= 19.0f) return 10;
    if (g >= 15.0f) return 9;
    if (g >= 10.0f) return 8;
    if (g >= 8.0f) return 7;
    if (g >= 6.0f) return 6;
    return std::max(truncClamped(g), 0);
}

bool transientActive(float g)
{
    return std::fabs(g) >= 1.0f;
}

int riderPointer(float g)
{
    return truncClamped(static_cast<double>(g) * 105 / 20);
}

int riderKeyLed(int keyLevel)
{
    // One index step takes 3.6 dB of key level: -11520, or -45 dB, gives 20.5, cut to 20.
    return truncClamped(keyLevel * 0.001953125 * 30 / 54 + 3 + 30);
}

int riderSumLed(int keyLevel, float g)
{
    return truncClamped((keyLevel * 0.001953125 + (static_cast<double>(g) / 20) * 15) * 30 / 54 + 3 + 30);
}

int riderFrame(int index)
{
    return std::clamp(index, 0, 30);
}

juce::String dbText(float db)
{
    const bool whole = std::abs(db - std::round(db)) < 0.01f;
    return juce::String(db, whole ? 0 : 1) + " dB";
}

juce::StringArray ladderEnds(int (*law)(float), int leds)
{
    juce::String first, all;
    // Quarter steps are exact in binary, so thresholds such as 0.5 are hit exactly. A count not
    // reached by 80 leaves its text empty.
    for (float g = -20.0f; g <= 80.0f && all.isEmpty(); g += 0.25f)
    {
        const int lit = law(g);
        if (first.isEmpty() && lit >= 1) first = dbText(g);
        if (lit >= leds) all = dbText(g);
    }
    return {first, all};
}

} // namespace gui_models
