/*
 * Describes the amp's page as a constant table of controls and hands it, with the background
 * picture, to FxTablePage, which does the rest.
 */
#include "gui/fx/FxAngel.h"

// Helpers of this file only, named so that the batched build keeps them apart from others.
namespace fxangel_parts
{
constexpr const char* anKnob = "AngelAmpKnob1_65X30Y30H60_png";
constexpr const char* anSwitch = "AngelAmpSwitch1_2X9Y18H18_png";
constexpr const char* anLed = "AngelAmpLED1_2X15Y15H30_png";
// The order of the rows matters, as the class's constants are positions in this table: power is
// row 0, midBoost row 9, cabSim row 12 and midBoostLamp row 13. Each lamp ends with the same
// number as its switch and sits 32 pixels to its right, such as 715 beside 683.
constexpr PageRow angelRows[] = {
    fxToggle("AngelAmpPower1_2X22Y27H44_png", 88, 88, litSecond, 974, 231, FxModelBase::insertSlot),
    fxKnob(anKnob, 80, 80, 65, 2, 34, 234, 6),
    fxKnob(anKnob, 80, 80, 65, 2, 113, 234, 7),
    fxKnob(anKnob, 80, 80, 65, 2, 198, 234, 0),
    fxKnob(anKnob, 80, 80, 65, 2, 276, 234, 1),
    fxKnob(anKnob, 80, 80, 65, 2, 355, 234, 2),
    fxKnob(anKnob, 80, 80, 65, 2, 434, 234, 3),
    fxKnob(anKnob, 80, 80, 65, 2, 512, 234, 5),
    fxKnob(anKnob, 80, 80, 65, 2, 592, 234, 4),
    fxToggle(anSwitch, 88, 88, litFirst, 683, 235, 9),
    fxToggle(anSwitch, 88, 88, litFirst, 764, 235, 10),
    fxToggle(anSwitch, 88, 88, litFirst, 841, 235, 11),
    fxToggle(anSwitch, 88, 88, litFirst, 920, 235, 8),
    fxLamp(anLed, 24, 24, litSecond, 715, 235, 9),
    fxLamp(anLed, 24, 24, litSecond, 796, 235, 10),
    fxLamp(anLed, 24, 24, litSecond, 873, 235, 11),
    fxLamp(anLed, 24, 24, litSecond, 952, 235, 8)};
} // namespace fxangel_parts

FxAngel::FxAngel() : FxTablePage("AngelAmpRGB_png", fxangel_parts::angelRows) {}
