#include "gui/fx/FxSubOctaver.h"

// Helpers of this file only, named so that the batched build keeps them apart from others.
namespace fxsuboctaver_parts
{
constexpr const char* soBig = "Suboctaver_KnobBIG_65X46Y46H92_png";
constexpr PageRow subOctaverRows[] = {
    fxKnob("Suboctaver_KnobSmall_65X30Y30H60_png", 128, 128, 65, 0, 566, 111, 0),
    fxKnob(soBig, 140, 140, 65, 2, 408, 21, 1), fxKnob(soBig, 140, 140, 65, 2, 408, 184, 2),
    // Dark in its first frame, lit in its second.
    fxLamp("SuboctaverLED1_2X20Y20H40_png", 24, 24, litSecond, 383, 159, FxModelBase::insertSlot)};
} // namespace fxsuboctaver_parts
using namespace fxsuboctaver_parts;

FxSubOctaver::FxSubOctaver() : FxTablePage("SubOctaverRGB_png", subOctaverRows) {}

FxSubOctaver::~FxSubOctaver() = default;
