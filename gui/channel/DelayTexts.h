#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <cstdint>
#include <memory>
#include <span>

namespace ncl
{
class Cpar;
}
namespace gui_modules
{
class MultiSwitch;
class TextLabel;
} // namespace gui_modules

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

// The delay fader's colour while the delay is on or off.
uint32_t faderColour(bool on);
// Writes delay d, given in `unit`, under the unit switch's four segments.
void showInAllUnits(gui_modules::MultiSwitch& units, int unit, double d);
// After a unit change: the delay is announced again, so that its text follows the unit, and the
// scale beside the fader is relabelled.
void rescale(ncl::Cpar& delay, std::span<const std::unique_ptr<gui_modules::TextLabel>> labels, int unit);

} // namespace delaytexts
