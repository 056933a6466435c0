#pragma once

#include <juce_graphics/juce_graphics.h>

namespace gui_models
{

// Meter laws of the dynamics model pages: pure functions from the node's meter values to what a
// page draws. Meter values arrive unchecked from the network, so every law gives a bounded result
// for any input, NaN included.

// Truncates toward zero after clamping into a range every law's result fits in.
int truncClamped(double v);

// The VU law: needle position at x (20 x gain, signed as a page defines it); 1002 at 0 dB, 0 at
// -20. x is held to -40..20 first: beyond that the needle is off its scale either way.
int vuLaw(double x);

// The needle of a page: its window (also the clip), pivot, length, rest position and the
// divisor of its angle per position step.
struct NeedleGeometry
{
    juce::Rectangle<int> window;
    juce::Point<int> pivot;
    int length;
    int restPos;
    int divisor;
};

// The needle's angle (radians, 0 straight up) at `pos`, and its tip relative to the pivot.
double needleAngle(const NeedleGeometry& geometry, int pos);
juce::Point<int> needleTip(const NeedleGeometry& geometry, int pos);

// The linear needle laws of the pages that do not use the VU law.
int needleFromReduction(float gain); // 670 at rest, falling with the gain
int needleFromGain(float gain);      // 0 at rest, rising with the gain

// Gain-reduction ladder shared by pages with a 12- or 16-LED ladder; g = 20 x gain.
int grLadder(float g);
// Input ladder of 19 LEDs; k = the key level in dB raised by 60.
int inputLadder(float k);
float keyLevelRaised(int keyLevel);
// 8-LED ladder of the two meters of one page (gain reduction and a tenth of the meter state).
int eightLedLadder(float v);
int tenthOfState(int state);
int nineLedLadder(float g);
int fiveLedLadder(float g);
int thirteenLedLadder(float g);
// De-esser bar of 10 LEDs.
int tenLedLadder(float g);
// Transient shaper's activity: the gain moves by 1 dB or more either way.
bool transientActive(float g);

// The auto rider's meters: the pointer's rise in pixels, and the LED index of its side-chain and
// sum scales (31 frames; 33 at a key level and gain of 0, beyond the scale).
int riderPointer(float g);
int riderKeyLed(int keyLevel);
int riderSumLed(int keyLevel, float g);
// The frame of a rider scale that shows LED index `index`.
int riderFrame(int index);

// A ladder's scale: the values at which `law` lights its first LED and all `leds` of them, as the
// page writes them ("3 dB"); the law's input in dB.
juce::StringArray ladderEnds(int (*law)(float), int leds);
// A level in dB as a scale reads it.
juce::String dbText(float db);

} // namespace gui_models
