/*
 * Shows the imager's levels, correlation and stereo picture over the page's controls. meterTick
 * reads the unit, converts the readings to LED counts and a marker step, and asks for a repaint
 * where one has changed; paint draws from those stored numbers and never reads the unit. The
 * vector scope runs apart from this, on its own listener, which follows the page's visibility.
 */
#include "gui/fx/FxVelvetImg.h"

#include "core/colors.h"
#include "gui/base/Layout.h"
#include "gui/fx/FxBassImageLaws.h"
#include "gui/widgets/GonioScope.h"
#include "gui/widgets/Pictures.h"
#include "model/audio/ae.h"
#include "model/fx/ae_fx.h"

using gui_modules::Pictures;

// Helpers of this file only, named so that the batched build keeps them apart from others.
namespace velvetimg_parts
{
// The area covers a full ladder: its 14 LEDs start at y 243 and step up by 11 to y 100.
constexpr int vimgLadderTop = 98, vimgLadderHeight = 160, vimgPairWidth = 54;
constexpr int vimgLedPitch = 11, vimgLowestLedY = 243;

constexpr const char* vimgKnob = "EvenKnob2_65X36Y36H72_png";
// Rows stand in the order of the header's row constants, not of the slots: mode is row 0 on slot
// 3, width is row 2 on slot 0.
constexpr PageRow vimgRows[] = {fxToggle("Velvet_Switch_ModeX36Y40H74_png", 68, 76, litSecond, 805, 83, 3),
                                fxToggle("Velvet_Button_DeepX34Y20H67_png", 68, 56, litSecond, 805, 190, 4),
                                fxKnob(vimgKnob, 96, 128, 65, 0, 191, 89, 0),
                                fxKnob(vimgKnob, 96, 128, 65, 0, 322, 89, 1),
                                fxKnob(vimgKnob, 96, 128, 65, 0, 671, 89, 2)};
} // namespace velvetimg_parts
using namespace velvetimg_parts;

// The page's own code: the vector scope, the level ladders and the correlation marker.
FxVelvetImg::FxVelvetImg()
    : FxTablePage("VelvetImagerRGB_png", vimgRows, true),
      scope(std::make_unique<GonioScope>(colours::gold, false)),
      led(Pictures::get("VelvetLedMeterX11Y6_png")), markerLed(Pictures::get("VelvetLedCorrX6Y11_png"))
{
    addAndMakeVisible(*scope);
    // Hidden, the scope takes no packets either.
    scope->listener.reassign(nullptr);
    resized();
}

FxVelvetImg::~FxVelvetImg()
{
    // Detaches the scope while it still exists; the members are released after this body.
    scope->listener.reassign(nullptr);
}

void FxVelvetImg::resized()
{
    FxTablePage::resized();
    layout::apply({{"vector scope", *scope, {474, 86}}});
}

void FxVelvetImg::visibilityChanged()
{
    FxModelBase::visibilityChanged();
    // Attaches the scope on showing and detaches it on hiding. Without an audio engine it stays
    // detached.
    scope->listener.reassign(isVisible() && AE != nullptr ? AE->meterTrigger : nullptr);
}

int FxVelvetImg::ladderX(int ladder)
{
    // Indexed by Ladder without a range check, so the argument must be 0 to 5.
    static constexpr int x[ladders] = {60, 84, 926, 950, 990, 1014};
    return x[ladder];
}

juce::Rectangle<int> FxVelvetImg::markerArea()
{
    // Wide enough for the marker's whole travel, from x 289 at step 0 to 795 at step 46.
    return {284, 290, 528, 24};
}

void FxVelvetImg::showPair(Ladder first, int a, int b, juce::Rectangle<int> area)
{
    // The second count is the next Ladder entry, so first must be the left one of a pair; return3
    // would reach past the array.
    int& x = counts[static_cast<size_t>(first)];
    int& y = counts[static_cast<size_t>(first) + 1];
    if (a == x && b == y) return;
    x = a;
    y = b;
    repaint(area);
}

void FxVelvetImg::meterTick(ae::Cfxunit& unit)
{
    int left = 0, right = 0;
    unit.getInLevels(&left, &right);
    // Dividing by 256.0 keeps the fractions of a dB. The counts are stored before the same two
    // variables take the output levels.
    showPair(inLeft, fxlaws::ladderCount(left / 256.0), fxlaws::ladderCount(right / 256.0),
             {56, vimgLadderTop, vimgPairWidth, vimgLadderHeight});
    unit.getOutLevels(&left, &right);
    showPair(outLeft, fxlaws::ladderCount(left / 256.0), fxlaws::ladderCount(right / 256.0),
             {922, vimgLadderTop, vimgPairWidth, vimgLadderHeight});
    showPair(return2, fxlaws::returnLadderCount(unit.getRtnValue(2)),
             fxlaws::returnLadderCount(unit.getRtnValue(3)),
             {986, vimgLadderTop, vimgPairWidth, vimgLadderHeight});
    const int m = fxlaws::correlationStep(unit.getRtnValue(4));
    // This leaves the whole method, so a meter added below it would miss ticks on which the marker
    // stands still.
    if (m == marker) return;
    marker = m;
    repaint(markerArea());
}

void FxVelvetImg::paint(juce::Graphics& g)
{
    FxTablePage::paint(g);
    // Ladders fill from the bottom: a count of 3 draws at y 243, 232 and 221, a count of 0
    // nothing.
    for (int l = 0; l < ladders; ++l)
        for (int j = 0; j < counts[static_cast<size_t>(l)]; ++j)
            g.drawImageAt(led, ladderX(l), vimgLowestLedY - vimgLedPitch * j);
    g.drawImageAt(markerLed, 289 + 11 * marker, 291);
}
