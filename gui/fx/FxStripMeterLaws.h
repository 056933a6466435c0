#pragma once

#include "gui/models/DynMeterLaws.h"

#include <optional>

// Meter laws of the channel-strip and mastering effect pages: pure functions from what a unit
// reports to what a page draws. Levels come from unchecked network packets, so every law gives a
// bounded result for any input, NaN and infinities included. A level is in dB; none is silence.
namespace fxstrip
{

using Level = std::optional<double>;

// The soul strip's five-LED ladders (gate and compressor): all five lit for silence.
int soulLadder(Level l);
// The even strip's nine-LED gate ladder: all nine lit for silence.
int evenGateLadder(Level l);
// The needle of a compressor that rests at 1000 (even strip, bus strip): 0 at 0 dB, 50 per dB below.
int compressorNeedle(Level l);
// The vintage strip's VU needles; the limiting amplifier's stops at 1100, the levelling one's does not.
int vintageNeedle(Level l, bool limited);

// Needles of the strip pages rest straight up at 500; the mastering page's at 668.
gui_models::NeedleGeometry stripNeedle(juce::Rectangle<int> window, juce::Point<int> pivot, int length,
                                       int divisor);

namespace mastering
{
constexpr int tapeFloor = 136, tapeCeiling = 1212;
constexpr int enhancerFloor = 100, enhancerCeiling = 1240;
constexpr int reelFrames = 11;
constexpr int ladderLeds = 20;

// The tape VU's input: the louder input side (1/256 dB) plus 3 dB and the drive.
double tapeLevel(int left, int right, double drive);
// The tape needle's target for level e, held to tapeFloor..tapeCeiling.
int tapeTarget(double e);
// An enhancer needle's input: its level control g (-100..100) as dB over the louder input side.
double enhancerLevel(int left, int right, double g);
int enhancerTarget(double d);
// A needle rises at once and falls by 3 % a tick.
float smoothed(int target, float previous);
// The reel phase after one step at `speed`, kept in 0..11 whatever the speed; the frame it shows.
float reelStep(float phase, double speed);
int reelFrame(float phase);
// The strip frame a reel at `frame` is drawn with: the reels turn backwards through the strip.
int reelDrawnFrame(int frame);
// The limiter ladder's lit LEDs from return value 0, 0..ladderLeds.
int limiterLeds(int rtn);
} // namespace mastering

} // namespace fxstrip
