#pragma once

#include <array>

// The meter laws of the sub-bass and stereo-imager pages: pure functions of the values the console
// reports, so that they are tested without a display.
namespace fxlaws
{

// The sub-bass bars: 0 dB fills the bar, -72 dB and below leaves it empty.
inline constexpr int subBarMax = 182;
// Bar height (0..182) of a band return value (2048 = 0 dB); silence or a negative value draws none.
int subBarHeight(int raw);

// The five band centres of the sub-bass model, from its frequency: freq / 2.25 up by steps of 1.5.
std::array<double, 5> subBandFrequencies(double freq);

// The stereo imager's LED ladders: lit LEDs (0..14) for a level in dB.
inline constexpr int ladderMax = 14;
int ladderCount(double dB);
// Lit LEDs of a return value (2048 = 0 dB), shown 6 dB lower; silence lights none.
int returnLadderCount(int raw);
// The correlation marker's step (0..46) of return value 4 (-2048..2048 = -1..+1).
inline constexpr int correlationMax = 46;
int correlationStep(int raw);

} // namespace fxlaws
