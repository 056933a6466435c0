#include "gui/fx/FxRotarySpeaker.h"

#include "gui/base/Layout.h"
#include "gui/widgets/FxFader.h"
#include "gui/widgets/Pictures.h"

// Helpers of this file only, named so that the batched build keeps them apart from others.
namespace fxrotaryspeaker_parts
{
constexpr const char* rsKnob = "BdxKnob3_65X36Y36H72_png";
constexpr PageRow rotaryRows[] = {
    fxKnob(rsKnob, 112, 112, 65, 2, 88, 48, 1),  fxKnob(rsKnob, 112, 112, 65, 2, 256, 48, 2),
    fxKnob(rsKnob, 128, 128, 65, 2, 648, 24, 3), fxKnob(rsKnob, 128, 128, 65, 2, 872, 24, 4),
    fxKnob(rsKnob, 128, 128, 65, 2, 760, 24, 5), fxKnob(rsKnob, 112, 112, 65, 2, 400, 48, 6),
    fxKnob(rsKnob, 112, 112, 65, 2, 512, 48, 7)};
// The speed fader: its cap keeps this far from either end of the travel.
constexpr int rsFaderWidth = 32, rsFaderHeight = 90, rsFaderMargin = 16, rsVertical = 0;
} // namespace fxrotaryspeaker_parts
using namespace fxrotaryspeaker_parts;

FxRotarySpeaker::FxRotarySpeaker()
    : FxTablePage("RotarySpeakerRGB_png", rotaryRows),
      speed(std::make_unique<gui_modules::FxFader>(rsFaderWidth, rsFaderHeight,
                                                   gui_modules::Pictures::get("RotaryKnob1_1X12Y16_png"),
                                                   rsFaderMargin, rsVertical, true, 0, 0))
{
    // Made first in the art's order, so the LO SPEED knob's box lies over the fader's edge.
    addAndMakeVisible(*speed, 0);
    gui_modules::FxFader& f = *speed;
    bind([&f](ncl::Cpar* p) { f.setParam(p); }, speedSlot);
    layout::apply({{"spd ctl", *speed, {192, 59}, layout::Overlap::group1}});
}

FxRotarySpeaker::~FxRotarySpeaker() = default;
