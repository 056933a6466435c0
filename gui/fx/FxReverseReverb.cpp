/*
 * Supplies the gated reverb page with another panel: its own knob table, background, title and
 * slot numbers. All behaviour comes from the base class.
 */
#include "gui/fx/FxReverseReverb.h"

#include "gui/fx/FxSegmentReadout.h"

// Helpers of this file only, named so that the batched build keeps them apart from others.
namespace reversereverb_parts
{
constexpr const char* rrBig = "UltraTapKnob6_65X44Y44H88_png";
constexpr const char* rrSmall = "GatedKnob2_65X40Y40H80_png";
// The table runs in panel order, upper row first, not in slot order; slots 0 to 7 each appear
// once. It has static storage, so the page may go on referring to it.
constexpr PageRow reverseRows[] = {fxKnob(rrBig, 128, 128, 65, 0, 640, 40, 5),
                                   fxKnob(rrSmall, 104, 104, 65, 0, 812, 60, FxReverseReverb::hiFreqSlot),
                                   fxKnob(rrSmall, 104, 104, 65, 0, 972, 60, 7),
                                   fxKnob(rrBig, 128, 128, 65, 0, 80, 200, 0),
                                   fxKnob(rrBig, 128, 128, 65, 0, 240, 200, FxReverseReverb::decaySlot),
                                   fxKnob(rrBig, 128, 128, 65, 0, 400, 200, FxReverseReverb::riseSlot),
                                   fxKnob(rrBig, 128, 128, 65, 0, 720, 200, 4),
                                   fxKnob(rrBig, 128, 128, 65, 0, 880, 200, 3)};
} // namespace reversereverb_parts
using namespace reversereverb_parts;

// The three slots are plain ints passed by place, so exchanging two of them would still compile.
FxReverseReverb::FxReverseReverb()
    : FxGatedReverb({reverseRows, "ReverseReverbRGB_png", "REVERSE REVERB", 240, 15, hiFreqSlot, decaySlot,
                     riseSlot, fxreadout::whole})
{
}
