#include "gui/fx/FxVexoAmp.h"

// Helpers of this file only, named so that the batched build keeps them apart from others.
namespace fxvexoamp_parts
{
constexpr const char* ampLed = "BBDLEDred1_2X12Y12H24_png";
constexpr const char* ampKnob = "VexoAmpKnob2_65X24Y24H48_png";
constexpr const char* ampEqKnob = "StereoChorusKnob4_65X32Y32H64_png";
constexpr int ampCabSlot = 8;
// Both lamps show the picture's lit frame, its first, while their function is on; the insert's is
// named with its area. The amp's knobs
// stand in a staggered row, each over the edge of the next.
constexpr PageRow ampRows[] = {fxLamp(ampLed, 24, 24, litFirst, 432, 172, FxModelBase::insertSlot, "-"),
                               fxToggle(nullptr, 88, 88, litSecond, 400, 236, FxModelBase::insertSlot),
                               fxKnob(ampKnob, 88, 88, 65, 0, 332, 36, 0),
                               fxKnob(ampKnob, 88, 88, 65, 0, 412, 60, 1),
                               fxKnob(ampKnob, 88, 88, 65, 0, 492, 60, 2),
                               fxKnob(ampKnob, 88, 88, 65, 0, 572, 60, 3),
                               fxKnob(ampKnob, 88, 88, 65, 0, 252, 36, 4),
                               fxKnob(ampKnob, 88, 88, 65, 0, 148, 36, 5),
                               fxKnob(ampEqKnob, 88, 88, 65, 1, 868, 124, 6),
                               fxKnob(ampEqKnob, 88, 88, 65, 1, 868, 20, 7),
                               fxLamp(ampLed, 24, 24, litFirst, 598, 172, ampCabSlot),
                               fxToggle(nullptr, 88, 88, litSecond, 566, 236, ampCabSlot)};
} // namespace fxvexoamp_parts

FxVexoAmp::FxVexoAmp() : FxTablePage("VexoAmpRGB_png", fxvexoamp_parts::ampRows) {}
