/*
 * Builds the flanger page from a table of knobs and two reset buttons. The buttons are tied to no
 * parameter; the page listens to them itself, and a click passes the matching pair of cut
 * parameters to resetCutFilters.
 */
#include "gui/fx/FxFlanger.h"

#include "gui/widgets/FxButton.h"
#include "gui/widgets/FxRotary.h"

// Helpers of this file only, named so that the batched build keeps them apart from others.
namespace fxflanger_parts
{
constexpr const char* flSwitch = "MimiqSwitch1_2X24Y24H48_png";
constexpr const char* flCut = "StereoChorusKnob4_65X32Y32H64_png";
constexpr const char* flFeed = "FlangerKnob1_65X40Y40H80_png";
constexpr const char* flCorona = "CoronaKnob1_65X50Y50H100_png";
// The row order matters: the header's constants index rows, not slots. feedLoCut is row 4, for
// example, while that knob edits slot 2. Adding or moving one of the first six rows means changing
// those constants too.
constexpr PageRow flangerRows[] = {
    fxToggle(flSwitch, 64, 64, litFirst, 128, 264, PageRow::unbound, "FEED RESET"),
    fxToggle(flSwitch, 64, 64, litFirst, 896, 224, PageRow::unbound, "FILTER RESET"),
    fxKnob(flCut, 104, 104, 65, 2, 828, 24, 0),
    fxKnob(flCut, 104, 104, 65, 2, 918, 24, 1),
    fxKnob(flFeed, 104, 104, 65, 2, 54, 40, 2),
    fxKnob(flFeed, 104, 104, 65, 2, 154, 40, 3),
    fxKnob(flCut, 104, 104, 65, 1, 434, 118, 4),
    fxKnob(flCorona, 104, 104, 65, 1, 378, 18, 5),
    fxKnob(flCorona, 104, 104, 65, 1, 378, 192, 6),
    fxKnob(flCorona, 104, 104, 65, 1, 500, 18, 7),
    fxKnob(flCorona, 104, 104, 65, 1, 500, 192, 8),
    fxKnob(flCorona, 104, 104, 65, 1, 622, 192, 9),
    fxKnob(flCorona, 104, 104, 65, 1, 622, 18, 10),
    fxKnob(flFeed, 104, 104, 65, 2, 108, 158, 11)};
} // namespace fxflanger_parts

FxFlanger::FxFlanger() : FxTablePage("FlangerRGB_png", fxflanger_parts::flangerRows)
{
    button(feedbackReset).addListener(this);
    button(outputReset).addListener(this);
}

FxFlanger::~FxFlanger()
{
    // The buttons belong to the base class and still exist here, so the page can leave them before
    // it goes.
    button(feedbackReset).removeListener(this);
    button(outputReset).removeListener(this);
}

void FxFlanger::buttonClicked(juce::Button* sender)
{
    // The parameters are read from the knobs at the click, so the reset acts on whatever they are
    // bound to then.
    if (sender == &button(feedbackReset))
        resetCutFilters(knob(feedLoCut).param, knob(feedHiCut).param);
    else if (sender == &button(outputReset))
        resetCutFilters(knob(loCut).param, knob(hiCut).param);
}
