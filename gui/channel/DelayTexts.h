#pragma once

#include <juce_core/juce_core.h>

#include <array>

// The delay of a strip shown in all four units, and the scale beside its fader, by delay unit
// (0 metres, 1 feet, 2 milliseconds, 3 samples).
namespace delaytexts
{

constexpr int unitCount = 4;
constexpr int scaleCount = 6;

// The scale labels, top to bottom.
const std::array<const char*, scaleCount>& scale(int unit);
// Delay d, given in `unit`, as metres, feet, milliseconds and samples at `rate`.
std::array<juce::String, unitCount> inAllUnits(int unit, double d, double rate);
// The sample rate the console runs at.
double sampleRate();

} // namespace delaytexts
