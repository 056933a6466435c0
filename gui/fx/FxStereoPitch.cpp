/*
 * Builds the stereo pitch page from a table of six knobs and sets three digit displays with
 * captions above the big ones. The rows go to the base page; the constructor makes the displays,
 * setParams ties each to the parameter of the slot with its own index, and resized puts them in
 * three equal columns. Both overrides call the base version first and then deal with the displays.
 */
#include "gui/fx/FxStereoPitch.h"

#include "core/colors.h"
#include "gui/base/Layout.h"
#include "gui/fx/FxSegmentReadout.h"
#include "gui/widgets/Fx13Segment.h"
#include "gui/widgets/Fx7Segment.h"

// Helpers of this file only, named so that the batched build keeps them apart from others.
namespace fxstereopitch_parts
{
constexpr const char* spSmall = "StereoKnob1_65X36Y36H72_png";
constexpr const char* spBig = "StereoKnob2_78X44Y44H88_png";
// The number after the frame count places the value label: 2 keeps it below a small knob, 0 shows
// it on hover only, since the big knobs have a display above them.
constexpr PageRow stereoPitchRows[] = {fxKnob(spSmall, 128, 128, 65, 2, 80, 184, 5),
                                       fxKnob(spBig, 128, 128, 78, 0, 272, 184, FxStereoPitch::semitonesSlot),
                                       fxKnob(spBig, 128, 128, 78, 0, 488, 184, FxStereoPitch::centSlot),
                                       fxKnob(spBig, 128, 128, 78, 0, 704, 184, FxStereoPitch::delaySlot),
                                       fxKnob(spSmall, 128, 128, 65, 2, 888, 24, 4),
                                       fxKnob(spSmall, 128, 128, 65, 2, 888, 184, 3)};
constexpr const char* spCaptions[FxStereoPitch::readouts] = {"SEMI", "CENTS", "MS"};
constexpr const char* spValueNames[FxStereoPitch::readouts] = {"semitones digits", "cent digits",
                                                               "delay digits"};
constexpr const char* spCaptionNames[FxStereoPitch::readouts] = {"semitones caption", "cent caption",
                                                                 "delay caption"};
// The displays of one group stand this far apart, the caption after its digits.
constexpr int spColumn = 216, spValueX = 212, spValueY = 52, spCaptionX = 336, spCaptionY = 92;
} // namespace fxstereopitch_parts
using namespace fxstereopitch_parts;

FxStereoPitch::FxStereoPitch() : FxTablePage("StereoPitchRGB_png", stereoPitchRows)
{
    for (size_t g = 0; g < readouts; ++g)
    {
        values[g] = fxreadout::valueDisplay(120, 72, 3, col_fixcol[17]);
        captions[g] = fxreadout::textDisplay(80, 24, fxreadout::pageText, col_fixcol[17]);
        addAndMakeVisible(*values[g]);
        addAndMakeVisible(*captions[g]);
    }
    resized();
}

FxStereoPitch::~FxStereoPitch() = default;

void FxStereoPitch::setParams(ncl::Cpar* ins, ncl::Cpar** slots)
{
    FxTablePage::setParams(ins, slots);
    for (size_t g = 0; g < readouts; ++g)
    {
        // The column index doubles as the slot number, which holds while semitonesSlot, centSlot
        // and delaySlot stay 0, 1 and 2.
        values[g]->setParam(bound(static_cast<int>(g)), fxreadout::whole);
        captions[g]->setText(spCaptions[g]);
    }
}

void FxStereoPitch::resized()
{
    FxTablePage::resized();
    for (size_t g = 0; g < readouts; ++g)
    {
        // The constructor fills the columns in order, so a null display means that none after it
        // exists yet.
        if (values[g] == nullptr) return;
        // The third column shifts by 2 * 216 = 432: digits at x 644, caption at 768.
        const int shift = spColumn * static_cast<int>(g);
        layout::apply({{spValueNames[g], *values[g], {spValueX + shift, spValueY}},
                       {spCaptionNames[g], *captions[g], {spCaptionX + shift, spCaptionY}}});
    }
}
