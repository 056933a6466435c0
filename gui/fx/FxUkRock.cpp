#include "gui/fx/FxUkRock.h"

// Helpers of this file only, named so that the batched build keeps them apart from others.
namespace ukrock_parts
{
constexpr const char* ukKnob = "UKROCK_Knob_65X23Y23H46_png";
constexpr int ukCab = 8;
// Switch and lamp both show their first frame while off, so they always show the same frame.
constexpr PageRow ukRockRows[] = {
    fxToggle("UKROCK_PowerSwitch1_2X20Y25H40_png", 88, 88, litSecond, 47, 211, FxModelBase::insertSlot),
    fxKnob(ukKnob, 80, 80, 65, 2, 212, 213, 6),
    fxKnob(ukKnob, 80, 80, 65, 2, 297, 213, 7),
    fxKnob(ukKnob, 80, 80, 65, 2, 530, 213, 0),
    fxKnob(ukKnob, 80, 80, 65, 2, 610, 213, 1),
    fxKnob(ukKnob, 80, 80, 65, 2, 690, 213, 2),
    fxKnob(ukKnob, 80, 80, 65, 2, 771, 213, 3),
    fxKnob(ukKnob, 80, 80, 65, 2, 853, 213, 4),
    fxKnob(ukKnob, 80, 80, 65, 2, 935, 213, 5),
    fxToggle("UKROCK_Switch1_2X16Y25H32_png", 88, 88, litSecond, 110, 210, ukCab),
    fxLamp("UKROCK_LED1_2X20Y20H40_png", 24, 24, litSecond, 143, 283, ukCab)};
} // namespace ukrock_parts

FxUkRock::FxUkRock() : FxTablePage("UKROCKRGB_png", ukrock_parts::ukRockRows) {}
