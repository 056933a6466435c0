#include "gui/fx/FxExciter.h"

// Helpers of this file only, named so that the batched build keeps them apart from others.
namespace fxexciter_parts
{
constexpr const char* exKnob = "ExciterKnob1_65X40Y40H80_png";
constexpr PageRow exciterRows[] = {
    fxToggle("ExciterSwitch1_2X22Y22H44_png", 88, 88, litSecond, 28, 132, FxModelBase::insertSlot),
    fxKnob(exKnob, 128, 128, 65, 2, 150, 110, 0),
    fxKnob(exKnob, 128, 128, 65, 2, 278, 110, 1),
    fxKnob(exKnob, 128, 128, 65, 2, 406, 110, 2),
    fxKnob(exKnob, 128, 128, 65, 2, 534, 110, 3),
    fxKnob(exKnob, 128, 128, 65, 2, 662, 110, 4),
    fxKnob("StereoChorusKnob3_65X32Y32H64_png", 112, 112, 65, 2, 883, 115, 5),
    fxToggle("ExciterSwitch2_2X27Y22H54_png", 88, 88, litFirst, 812, 132, 6)};
} // namespace fxexciter_parts

FxExciter::FxExciter() : FxTablePage("ExciterRGB_png", fxexciter_parts::exciterRows) {}
