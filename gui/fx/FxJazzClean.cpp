/*
 * Lays out the jazz clean page purely as data: the constructor gives FxTablePage a background
 * picture and the row table.
 */
#include "gui/fx/FxJazzClean.h"

// Helpers of this file only, named so that the batched build keeps them apart from others.
namespace fxjazzclean_parts
{
constexpr const char* jcKnob = "JazzCleanKnob1_65X34Y34H68_png";
constexpr const char* jcSwitch = "JazzCleanSwitch1_2X9Y18H18_png";
constexpr const char* jcLed = "JazzCleanLED1_2X15Y15H30_png";
// The header's constants index this table (power 0, powerLamp 1, bright 7, brightLamp 9), so a row
// added or moved ahead of them shifts their meaning. A switch and its lamp share the slot in the
// last argument.
constexpr PageRow jazzRows[] = {
    fxToggle("JazzCleanPowerSwitch1_2X23Y29H46_png", 88, 88, litSecond, 900, 99, FxModelBase::insertSlot),
    fxLamp("JazzCleanPowerLED1_2X12Y12H24_png", 88, 88, litFirst, 799, 88, FxModelBase::insertSlot),
    fxKnob(jcKnob, 96, 96, 65, 2, 316, 76, 0),
    fxKnob(jcKnob, 96, 96, 65, 2, 407, 76, 3),
    fxKnob(jcKnob, 96, 96, 65, 2, 501, 76, 2),
    fxKnob(jcKnob, 96, 96, 65, 2, 594, 76, 1),
    fxKnob(jcKnob, 96, 96, 65, 2, 704, 76, 4),
    fxToggle(jcSwitch, 88, 88, litFirst, 242, 84, 5),
    fxToggle(jcSwitch, 88, 88, litFirst, 171, 84, 6),
    fxLamp(jcLed, 24, 24, litSecond, 274, 78, 5),
    fxLamp(jcLed, 24, 24, litSecond, 203, 78, 6)};
} // namespace fxjazzclean_parts

FxJazzClean::FxJazzClean() : FxTablePage("JazzCleanRGB_png", fxjazzclean_parts::jazzRows) {}
