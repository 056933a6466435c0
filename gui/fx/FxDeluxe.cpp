#include "gui/fx/FxDeluxe.h"

// Helpers of this file only, named so that the batched build keeps them apart from others.
namespace fxdeluxe_parts
{
constexpr const char* dxKnob = "DELUXE_Knob_65X45Y45H90_png";
constexpr PageRow deluxeRows[] = {
    fxKnob(dxKnob, 96, 96, 65, 0, 137, 44, 3),
    fxKnob(dxKnob, 96, 96, 65, 0, 245, 44, 4),
    fxKnob(dxKnob, 96, 96, 65, 0, 435, 44, 0),
    fxKnob(dxKnob, 96, 96, 65, 0, 544, 44, 2),
    fxKnob(dxKnob, 96, 96, 65, 0, 650, 44, 1),
    fxToggle("DELUXE_Switch1_2X9Y18H18_png", 88, 88, litFirst, 55, 52, 5),
    fxLamp("DELUXE_LED1_2X15Y15H30_png", 24, 24, litSecond, 87, 54, 5),
    fxLamp("DELUXE_LED2_2X24Y24H48_png", 88, 88, litFirst, 974, 25, FxModelBase::insertSlot)};
} // namespace fxdeluxe_parts

FxDeluxe::FxDeluxe() : FxTablePage("DELUXERGB_png", fxdeluxe_parts::deluxeRows) {}
