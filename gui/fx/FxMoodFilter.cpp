/*
 * Describes the mood filter page as a constant table of rows, each giving a picture, a size, a
 * position and a parameter slot. The constructor hands the table to FxTablePage with the name of
 * the background picture, and the page adds no behaviour of its own here.
 */
#include "gui/fx/FxMoodFilter.h"

// Helpers of this file only, named so that the batched build keeps them apart from others.
namespace fxmoodfilter_parts
{
constexpr const char* mfKnob = "MoodFilter_Knob01_65X28Y28H56_png";
constexpr const char* mfLed = "MoodFilterLED1_2X7Y7H14_png";
// Row order is tied to the header, whose slope, slopeLamp12, slopeLamp24, type and lfoWave are
// indices into this table, not slots: type is row 4 but edits slot 1. The first three rows share
// slot 2, the lamps lighting on opposite frames.
constexpr PageRow moodRows[] = {fxToggle("MoodFilterSwitch1_2X25Y9H50_png", 64, 48, litFirst, 328, 221, 2),
                                fxLamp(mfLed, 14, 14, litFirst, 328, 259, 2),
                                fxLamp(mfLed, 14, 14, litSecond, 379, 259, 2),
                                fxKnob(mfKnob, 120, 96, 65, 1, 305, 69, 0),
                                fxKnob("MoodFilter_Knob02_04X28Y28H56_png", 120, 96, 4, 0, 411, 69, 1),
                                fxKnob(mfKnob, 120, 96, 65, 1, 411, 218, 3),
                                fxKnob(mfKnob, 120, 96, 65, 1, 536, 172, 4),
                                fxKnob(mfKnob, 120, 96, 65, 1, 74, 69, 5),
                                fxKnob(mfKnob, 120, 96, 65, 1, 183, 69, 6),
                                fxKnob(mfKnob, 120, 96, 65, 1, 74, 218, 7),
                                fxKnob(mfKnob, 120, 96, 65, 1, 183, 218, 8),
                                fxKnob(mfKnob, 120, 96, 65, 1, 666, 172, 9),
                                fxKnob(mfKnob, 120, 96, 65, 1, 789, 69, 10),
                                fxKnob(mfKnob, 120, 96, 65, 1, 903, 69, 11),
                                fxKnob(mfKnob, 120, 96, 65, 1, 789, 218, 12),
                                fxKnob("MoodFilter_Knob03_07X28Y28H56_png", 120, 96, 7, 0, 895, 218, 13)};
} // namespace fxmoodfilter_parts

FxMoodFilter::FxMoodFilter() : FxTablePage("MoodFilterRGB_png", fxmoodfilter_parts::moodRows) {}
