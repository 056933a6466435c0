#include "gui/fx/FxSpringReverb.h"

#include "gui/widgets/Pictures.h"

// Helpers of this file only, named so that the batched build keeps them apart from others.
namespace springreverb_parts
{
constexpr const char* spKnob = "SpringReverbKnob1_65X36Y36H72_png";
constexpr PageRow springRows[] = {
    fxKnob(spKnob, 128, 128, 65, 1, 164, 200, 0), fxKnob(spKnob, 128, 128, 65, 1, 400, 200, 1),
    fxKnob(spKnob, 128, 128, 65, 1, 638, 200, 2), fxKnob(spKnob, 128, 128, 65, 1, 872, 200, 3)};
} // namespace springreverb_parts
using namespace springreverb_parts;

FxSpringReverb::FxSpringReverb()
    : FxTablePage("SpringReverbRGB_png", springRows),
      screen(gui_modules::Pictures::get("SpringReverb_ScreenLeftX393Y56_png"))
{
}

void FxSpringReverb::paint(juce::Graphics& g)
{
    FxTablePage::paint(g);
    g.drawImageAt(screen, screenAt.x, screenAt.y);
}
