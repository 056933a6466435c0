#include "gui/fx/FxBBD.h"

// Helpers of this file only, named so that the batched build keeps them apart from others.
namespace fxbbd_parts
{
constexpr const char* bbKnob = "BBDKnob1_65X48Y48H96_png";
constexpr PageRow bbdRows[] = {
    fxLamp("BBDLEDred1_2X12Y12H24_png", 24, 24, litFirst, 924, 156, FxModelBase::insertSlot),
    fxToggle("BBDSwitch2_2X36Y36H72_png", 88, 88, litSecond, 948, 124, FxModelBase::insertSlot),
    fxKnob(bbKnob, 128, 128, 65, 2, 544, 104, 1), fxKnob(bbKnob, 128, 128, 65, 2, 704, 104, 0)};
} // namespace fxbbd_parts

FxBBD::FxBBD() : FxTablePage("BBDRGB_png", fxbbd_parts::bbdRows) {}
