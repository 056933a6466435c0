#pragma once

// The speaker manager's limiter read-outs: where the threshold marker sits and how many LEDs its
// three ladders light. Pure functions of the parameter and the values the console reports.
namespace fxlaws
{

// The ladders draw at most this many LEDs.
inline constexpr int speakerLeds = 31;

// Pixels below the 0 dB mark (y 67) of the threshold marker for a threshold in dB: 61 px per
// 6 dB down to -6, per 12 dB down to -18, per 24 dB below.
int thresholdMarkerOffset(double dB);
// The level ladders' law: 0 dB lights 31, -6 dB 21, -18 dB 11.
int levelLadderCount(double dB);
// The input ladder of return value 2 (2048 = 0 dB); silence lights none.
int inputLadderCount(int raw);
// The reduction ladder, lit from the top, of return value 4 (2048 = no reduction); silence lights
// it whole.
int reductionLadderCount(int raw);
// The output ladder of the louder output side (1/256 dB).
int outputLadderCount(int left, int right);
// LEDs drawn of a count: 0..31.
int ledsDrawn(int count);

} // namespace fxlaws
