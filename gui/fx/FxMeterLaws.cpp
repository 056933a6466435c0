/*
 * Turns levels into LED counts and needle positions, and positions into drawn lines. Angles and
 * tips come from gui_models, given this scale through geometry.
 */
#include "gui/fx/FxMeterLaws.h"

#include "core/colors.h"
#include "gui/models/DynMeterLaws.h"

#include <algorithm>

namespace fxlaws
{

int twentyLedCount(int level)
{
    const double v = level;
    // The two slopes meet at -3072, where both give 15.5, cut to 15. At -21504 the lower one gives
    // -14.5 + 15.5 = 1.
    if (level >= -3072) return gui_models::truncClamped(v * 4.5 / 3072.0 + 20.0);
    return gui_models::truncClamped((v + 3072.0) * 14.5 / 18432.0 + 15.5);
}

void NeedleBallistics::follow(int target)
{
    // From 1000, a target of 900 gives 970, while a target of 980 gives 980.
    value = static_cast<float>(std::max(static_cast<double>(target), static_cast<double>(value) * 0.97));
    position = gui_models::truncClamped(value);
}

bool followPair(std::array<NeedleBallistics, 2>& needles, int leftTarget, int rightTarget)
{
    // Both old positions are taken first and both needles moved before comparing, so the
    // short-circuit cannot skip the right one.
    const int before[2] = {needles[0].position, needles[1].position};
    needles[0].follow(leftTarget);
    needles[1].follow(rightTarget);
    return needles[0].position != before[0] || needles[1].position != before[1];
}

namespace
{
gui_models::NeedleGeometry geometry(juce::Point<int> pivot, int length)
{
    return {{}, pivot, length, uprightPosition, positionsPerHalfTurn};
}
} // namespace

double needleAngle(int position)
{
    return gui_models::needleAngle(geometry({}, 0), position);
}

juce::Point<int> needleTip(int length, int position)
{
    // With the pivot at the origin, the tip comes out relative to it.
    return gui_models::needleTip(geometry({}, length), position);
}

NeedleLines needleLines(juce::Point<int> pivot, int length, int position)
{
    const juce::Point<float> p = pivot.toFloat();
    const juce::Point<float> tip = p + needleTip(length, position).toFloat();
    const juce::Point<float> down(1.0f, 1.0f);
    return {{tip + down, p + down}, {tip, p}};
}

void drawNeedle(juce::Graphics& g, juce::Rectangle<int> window, juce::Point<int> pivot, int length,
                int position)
{
    const juce::Graphics::ScopedSaveState saved(g);
    g.reduceClipRegion(window);
    const NeedleLines lines = needleLines(pivot, length, position);
    g.setColour(juce::Colour(col_greyscale[6]));
    g.drawLine(lines.shadow, 2.0f);
    g.setColour(juce::Colour(col_greyscale[4]));
    g.drawLine(lines.needle, 2.0f);
}

} // namespace fxlaws
