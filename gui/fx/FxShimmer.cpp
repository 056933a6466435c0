/*
 * Builds the page from one constant table: FxTablePage makes and binds the rows' widgets, and this
 * class adds what the table does not cover, the pre-delay digits and the reaction to the reset
 * button. Parameters arrive through setParams, which lets the base take them before the digits
 * look theirs up. A click on the reset row goes to resetCutFilters with the parameters of the two
 * cut filters.
 */
#include "gui/fx/FxShimmer.h"

#include "gui/base/Layout.h"
#include "gui/fx/FxSegmentReadout.h"
#include "gui/widgets/Fx7Segment.h"
#include "gui/widgets/FxButton.h"
#include "gui/widgets/FxRotary.h"
#include "gui/widgets/Pictures.h"

// Helpers of this file only, named so that the batched build keeps them apart from others.
namespace shimmer_parts
{
constexpr const char* shSwitch = "MimiqSwitch1_2X24Y24H48_png";
constexpr const char* shKnob = "ShimmerKnob1_65X40Y40H80_png";
constexpr const char* shSmall = "StereoChorusKnob4_65X32Y32H64_png";
constexpr const char* shBig = "BBDKnob2_65X36Y36H72_png";
constexpr int shIns = FxModelBase::insertSlot;
// resetRow indexes this table, so the FILTER RESET toggle must stay third (index 2); a row put
// above it would hand its listener to another widget.
constexpr PageRow shimmerRows[] = {
    fxLamp("ShimmerLEDYellow1_2X12Y12H24_png", 24, 24, litFirst, 116, 156, shIns),
    fxToggle(shSwitch, 64, 64, litFirst, 96, 216, shIns),
    fxToggle(shSwitch, 64, 64, litFirst, 964, 216, PageRow::unbound, "FILTER RESET"),
    fxKnob("StereoChorusKnob3_65X32Y32H64_png", 104, 104, 65, 1, 564, 20, FxShimmer::preDelaySlot),
    fxKnob(shKnob, 104, 104, 65, 1, 348, 164, 2),
    fxKnob(shKnob, 104, 104, 65, 1, 492, 164, 1),
    fxKnob(shKnob, 104, 104, 65, 1, 636, 164, 5),
    fxKnob(shSmall, 80, 112, 65, 2, 907, 16, FxShimmer::loCutSlot),
    fxKnob(shSmall, 80, 112, 65, 2, 995, 16, FxShimmer::hiCutSlot),
    fxKnob(shBig, 128, 128, 65, 1, 8, 8, 6),
    fxKnob(shBig, 128, 128, 65, 1, 122, 8, 7)};
} // namespace shimmer_parts
using namespace shimmer_parts;

FxShimmer::FxShimmer()
    : FxTablePage("ShimmerRGB_png", shimmerRows),
      preDelay(std::make_unique<gui_modules::Fx7Segment>(
          200, 48, gui_modules::Pictures::get("VintageRoom_7Segment_11X8Y14H16_png"), fxreadout::whole,
          nullptr))
{
    addAndMakeVisible(*preDelay);
    button(resetRow).addListener(this);
    resized();
}

FxShimmer::~FxShimmer()
{
    button(resetRow).removeListener(this);
}

void FxShimmer::setParams(ncl::Cpar* ins, ncl::Cpar** slots)
{
    FxTablePage::setParams(ins, slots);
    // The digits share slot 0 with the pre-delay knob, so both show one parameter.
    preDelay->setParam(bound(preDelaySlot), fxreadout::whole);
}

void FxShimmer::buttonClicked(juce::Button* b)
{
    if (b == &button(resetRow)) resetCutFilters(bound(loCutSlot), bound(hiCutSlot));
}

void FxShimmer::resized()
{
    FxTablePage::resized();
    if (preDelay != nullptr) layout::apply({{"pre dly digits", *preDelay, {364, 48}}});
}
