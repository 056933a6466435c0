/*
 * Supplies the picture, the knob rows and three slot numbers to the envelope page, which does the
 * rest.
 */
#include "gui/fx/FxTremolo.h"

// Helpers of this file only, named so that the batched build keeps them apart from others.
namespace fxtremolo_parts
{
constexpr const char* trSmall = "StereoChorusKnob3_65X32Y32H64_png";
constexpr const char* trBig = "BdxKnob3_65X36Y36H72_png";
// The last number is the slot, and rows are not in slot order: the first six use 5, 6, 7, 8, 4 and
// 3, the last three 0, 1 and 2.
constexpr PageRow tremoloRows[] = {fxKnob(trSmall, 104, 104, 65, 2, 572, 22, 5),
                                   fxKnob("FlangerKnob1_65X40Y40H80_png", 104, 104, 65, 2, 636, 120, 6),
                                   fxKnob(trSmall, 104, 104, 65, 2, 572, 208, 7),
                                   fxKnob(trBig, 128, 128, 65, 2, 254, 132, 8),
                                   fxKnob(trBig, 128, 128, 65, 2, 130, 56, 4),
                                   fxKnob(trBig, 128, 128, 65, 2, 130, 184, 3),
                                   fxKnob(trSmall, 104, 116, 65, 2, 762, 202, FxTremolo::attackSlot),
                                   fxKnob(trSmall, 104, 116, 65, 2, 846, 202, FxTremolo::holdSlot),
                                   fxKnob(trSmall, 104, 116, 65, 2, 928, 202, FxTremolo::releaseSlot)};
} // namespace fxtremolo_parts
using namespace fxtremolo_parts;

// The same slot constants serve the knob rows and the envelope, so both stay on the same
// parameters.
FxTremolo::FxTremolo() : FxEnvelopePage("TremoloRGB_png", tremoloRows, attackSlot, holdSlot, releaseSlot) {}

FxTremolo::~FxTremolo() = default;
