#include "gui/fx/FxVelvetImg.h"

#include "core/colors.h"
#include "gui/base/Layout.h"
#include "gui/fx/FxBassImageLaws.h"
#include "gui/fx/FxPageParts.h"
#include "gui/models/PageWidgets.h"
#include "gui/widgets/FxButton.h"
#include "gui/widgets/FxRotary.h"
#include "gui/widgets/GonioScope.h"
#include "gui/widgets/Pictures.h"
#include "model/audio/ae.h"
#include "model/fx/ae_fx.h"

using gui_modules::Pictures;

// Helpers of this file only, named so that the batched build keeps them apart from others.
namespace velvetimg_parts
{
constexpr int vimgLadderTop = 98, vimgLadderHeight = 160, vimgPairWidth = 54;
constexpr int vimgLedPitch = 11, vimgLowestLedY = 243;

std::unique_ptr<gui_modules::FxRotary> vimgKnob()
{
    return fxparts::knob(96, 128, "EvenKnob2_65X36Y36H72_png", 2);
}

std::unique_ptr<gui_modules::FxButton> vimgButton(int h, const char* picture)
{
    return fxparts::toggle(68, h, picture, gui_modules::litSecond);
}
} // namespace velvetimg_parts
using namespace velvetimg_parts;

FxVelvetImg::FxVelvetImg()
    : FxModelBase(pageHeight, true), mode(vimgButton(76, "Velvet_Switch_ModeX36Y40H74_png")),
      deep(vimgButton(56, "Velvet_Button_DeepX34Y20H67_png")), width(vimgKnob()), stereo(vimgKnob()),
      gain(vimgKnob()), scope(std::make_unique<GonioScope>(colours::gold, false)),
      background(Pictures::get("VelvetImagerRGB_png")), led(Pictures::get("VelvetLedMeterX11Y6_png")),
      markerLed(Pictures::get("VelvetLedCorrX6Y11_png"))
{
    for (juce::Component* c : std::initializer_list<juce::Component*>{mode.get(), deep.get(), width.get(),
                                                                      stereo.get(), gain.get(), scope.get()})
        addAndMakeVisible(*c);
    // Hidden, the scope takes no packets either.
    scope->listener.reassign(nullptr);
    bind([this](ncl::Cpar* p) { bindPageWidget(*width, p); }, 0);
    bind([this](ncl::Cpar* p) { bindPageWidget(*stereo, p); }, 1);
    bind([this](ncl::Cpar* p) { bindPageWidget(*gain, p); }, 2);
    bind([this](ncl::Cpar* p) { bindPageWidget(*mode, p); }, 3);
    bind([this](ncl::Cpar* p) { bindPageWidget(*deep, p); }, 4);
    resized();
}

FxVelvetImg::~FxVelvetImg()
{
    scope->listener.reassign(nullptr);
}

void FxVelvetImg::resized()
{
    layout::apply({
        {"width", *width, {191, 89}},
        {"stereo", *stereo, {322, 89}},
        {"gain", *gain, {671, 89}},
        {"mode", *mode, {805, 83}},
        {"deep", *deep, {805, 190}},
        {"vector scope", *scope, {474, 86}},
    });
}

void FxVelvetImg::visibilityChanged()
{
    FxModelBase::visibilityChanged();
    scope->listener.reassign(isVisible() && AE != nullptr ? AE->meterTrigger : nullptr);
}

int FxVelvetImg::ladderX(int ladder)
{
    static constexpr int x[ladders] = {60, 84, 926, 950, 990, 1014};
    return x[ladder];
}

juce::Rectangle<int> FxVelvetImg::markerArea()
{
    return {284, 290, 528, 24};
}

void FxVelvetImg::showPair(Ladder first, int a, int b, juce::Rectangle<int> area)
{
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
    showPair(inLeft, fxlaws::ladderCount(left / 256.0), fxlaws::ladderCount(right / 256.0),
             {56, vimgLadderTop, vimgPairWidth, vimgLadderHeight});
    unit.getOutLevels(&left, &right);
    showPair(outLeft, fxlaws::ladderCount(left / 256.0), fxlaws::ladderCount(right / 256.0),
             {922, vimgLadderTop, vimgPairWidth, vimgLadderHeight});
    showPair(return2, fxlaws::returnLadderCount(unit.getRtnValue(2)),
             fxlaws::returnLadderCount(unit.getRtnValue(3)),
             {986, vimgLadderTop, vimgPairWidth, vimgLadderHeight});
    const int m = fxlaws::correlationStep(unit.getRtnValue(4));
    if (m == marker) return;
    marker = m;
    repaint(markerArea());
}

void FxVelvetImg::paint(juce::Graphics& g)
{
    g.drawImageAt(background, 0, 0);
    for (int l = 0; l < ladders; ++l)
        for (int j = 0; j < counts[static_cast<size_t>(l)]; ++j)
            g.drawImageAt(led, ladderX(l), vimgLowestLedY - vimgLedPitch * j);
    g.drawImageAt(markerLed, 289 + 11 * marker, 291);
}
