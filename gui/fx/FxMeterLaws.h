#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

// Display laws that several effect pages share: the LED column of twenty, the needle that rises at
// once and falls slowly, and how such a needle is drawn. Levels arrive from the network unchecked,
// so every law gives a bounded result for any input.
namespace fxlaws
{

inline constexpr int columnLeds = 20;

// The LEDs lit in a column of twenty by a level in 1/256 dB: 20 at 0 dB, 15 at -12 dB, 1 at -84 dB,
// none below; above 20 for positive levels (a page draws LED j while j is below the count).
int twentyLedCount(int level);

// A needle's value and position: on each meter tick it jumps up to a higher target and otherwise
// falls by 3 % of its value.
struct NeedleBallistics
{
    void follow(int target);

    float value = 0.0f;
    int position = 0;
};

// A left and a right needle each following its own target; true when either moved.
bool followPair(std::array<NeedleBallistics, 2>& needles, int leftTarget, int rightTarget);

// The needle position that stands upright, and the positions per half turn.
inline constexpr int uprightPosition = 668;
inline constexpr int positionsPerHalfTurn = 2040;

// The needle's angle from upright at `position`, in radians, positive to the right.
double needleAngle(int position);
// The needle's tip relative to its pivot for a needle of `length`.
juce::Point<int> needleTip(int length, int position);

// The needle as drawn: a shadow one pixel down and right, then the needle itself, each from its tip
// to the pivot.
struct NeedleLines
{
    juce::Line<float> shadow, needle;
};
NeedleLines needleLines(juce::Point<int> pivot, int length, int position);
// Draws the needle inside `window`, which is also what a page repaints on each tick.
void drawNeedle(juce::Graphics& g, juce::Rectangle<int> window, juce::Point<int> pivot, int length,
                int position);

} // namespace fxlaws
