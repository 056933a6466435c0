#include "gui/fx/FxLumbrix.h"

// Helpers of this file only, named so that the batched build keeps them apart from others.
namespace fxlumbrix_parts
{
constexpr PageRow lumbrixRows[] = {
    fxLamp("LumbrixLEDX51Y49H103_png", 104, 104, litSecond, 774, 28, FxModelBase::insertSlot),
    fxKnob("QJLumbrixKnob1_65X76Y76H152_png", 180, 180, 65, 1, 592, 76, 0)};
} // namespace fxlumbrix_parts

FxLumbrix::FxLumbrix() : FxTablePage("QJLumbrixRGB_png", fxlumbrix_parts::lumbrixRows) {}
