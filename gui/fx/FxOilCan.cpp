#include "gui/fx/FxOilCan.h"

// Helpers of this file only, named so that the batched build keeps them apart from others.
namespace fxoilcan_parts
{
constexpr const char* ocKnob = "OilCanKnob1_65X44Y44H88_png";
constexpr PageRow oilCanRows[] = {
    fxLamp("BBDLEDred1_2X12Y12H24_png", 24, 24, litFirst, 536, 44, FxModelBase::insertSlot),
    fxKnob(ocKnob, 160, 160, 65, 2, 116, 104, 0), fxKnob(ocKnob, 160, 160, 65, 2, 368, 104, 1),
    fxKnob(ocKnob, 160, 160, 65, 2, 572, 104, 2), fxKnob(ocKnob, 160, 160, 65, 2, 824, 104, 3)};
} // namespace fxoilcan_parts

FxOilCan::FxOilCan() : FxTablePage("OilCanRGB_png", fxoilcan_parts::oilCanRows) {}
