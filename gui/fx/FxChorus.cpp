/*
 * Lays out the chorus page from one table of pictures, positions and parameter slots, which the
 * table page base turns into widgets. The page adds one action of its own: it listens to the
 * FILTER RESET button for as long as it lives, and a press hands the two cut knobs' parameters to
 * resetCutFilters.
 */
#include "gui/fx/FxChorus.h"

#include "gui/widgets/FxButton.h"
#include "gui/widgets/FxRotary.h"

// Helpers of this file only, named so that the batched build keeps them apart from others.
namespace fxchorus_parts
{
constexpr const char* chSwitch = "MimiqSwitch1_2X24Y24H48_png";
constexpr const char* chKnob1 = "StereoChorusKnob1_65X36Y36H72_png";
constexpr const char* chKnob2 = "StereoChorusKnob2_65X26Y26H52_png";
constexpr const char* chKnob3 = "StereoChorusKnob3_65X32Y32H64_png";
constexpr const char* chKnob4 = "StereoChorusKnob4_65X32Y32H64_png";
// The row order is tied to the header's indices: rows 1, 2 and 3 must stay filterReset, loCut and
// hiCut.
constexpr PageRow chorusRows[] = {
    fxToggle(chSwitch, 64, 64, litFirst, 578, 256, FxModelBase::insertSlot),
    fxToggle(chSwitch, 64, 64, litFirst, 966, 216, PageRow::unbound, "FILTER RESET"),
    fxKnob(chKnob4, 104, 104, 65, 2, 900, 20, 0),
    fxKnob(chKnob4, 104, 104, 65, 2, 988, 20, 1),
    fxKnob(chKnob2, 104, 104, 65, 2, 100, 44, 2),
    fxKnob(chKnob2, 104, 104, 65, 2, 244, 44, 3),
    fxKnob(chKnob3, 96, 96, 65, 1, 560, 72, 4),
    fxKnob(chKnob3, 104, 104, 65, 1, 468, 20, 5),
    fxKnob(chKnob3, 104, 104, 65, 1, 644, 20, 6),
    fxKnob(chKnob3, 104, 104, 65, 1, 468, 116, 7),
    fxKnob(chKnob3, 104, 104, 65, 1, 644, 116, 8),
    fxKnob(chKnob2, 104, 104, 65, 2, 172, 44, 9),
    fxKnob(chKnob1, 104, 104, 65, 2, 12, 36, 10)};
} // namespace fxchorus_parts

FxChorus::FxChorus() : FxTablePage("ChorusRGB_png", fxchorus_parts::chorusRows)
{
    button(filterReset).addListener(this);
}

FxChorus::~FxChorus()
{
    button(filterReset).removeListener(this);
}

void FxChorus::buttonClicked(juce::Button*)
{
    resetCutFilters(knob(loCut).param, knob(hiCut).param);
}
