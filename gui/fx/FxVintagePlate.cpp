#include "gui/fx/FxVintagePlate.h"

#include "gui/base/Layout.h"
#include "gui/models/DynMeterLaws.h"
#include "gui/models/PageWidgets.h"
#include "gui/widgets/FxButton.h"
#include "gui/widgets/FxFader.h"
#include "gui/widgets/FxPushButton.h"
#include "gui/widgets/FxRotary.h"
#include "gui/widgets/Pictures.h"
#include "model/fx/ae_fx.h"

#include <algorithm>

using gui_modules::Pictures;

// Helpers of this file only, named so that the batched build keeps them apart from others.
namespace vintageplate_parts
{
constexpr int plPreDelaySlot = 0, plDecaySlot = 1, plLoCutSlot = 2, plColourSlot = 3;
constexpr int plPushSlot[4] = {plDecaySlot, plDecaySlot, plPreDelaySlot, plPreDelaySlot};
constexpr int plPushStep[4] = {1, -1, 2, -2};
constexpr int plFaderSlot[3] = {plLoCutSlot, plDecaySlot, plPreDelaySlot};
constexpr int plPointerSlot[2] = {plDecaySlot, plPreDelaySlot};
constexpr int plEndStop = 1336;
} // namespace vintageplate_parts
using namespace vintageplate_parts;

FxVintagePlate::FxVintagePlate()
    : FxModelBase(pageHeight, true), background(Pictures::get("VintagePlateRGB_png"))
{
    setOpaque(true);
    const juce::Image sw = Pictures::get("VintagePlateSwitch2_2X44Y24V48_png");
    insertSwitch = std::make_unique<gui_modules::FxButton>(
        92, 64, sw, gui_modules::FxButton::Frames::onThenOff, gui_modules::FxButton::Role::key,
        gui_modules::FxButton::Strip::stacked);
    addAndMakeVisible(*insertSwitch);
    for (size_t i = 0; i < steps.size(); ++i)
    {
        steps[i] = std::make_unique<gui_modules::FxPushButton>(64, 64, sw, plPushStep[i]);
        addAndMakeVisible(*steps[i]);
    }
    const juce::Image knob = Pictures::get("VintagePlateKnob1_1X12Y16_png");
    for (auto& f : faders)
    {
        f = std::make_unique<gui_modules::FxFader>(54, 220, knob, 18, 0, true, 1, 0);
        addAndMakeVisible(*f);
    }
    colour = std::make_unique<gui_modules::FxRotary>(
        188, 188, Pictures::get("VintagePlateKnob2_41X68Y68H136_png"), 41, nullptr, 2, 0);
    addAndMakeVisible(*colour);
    const juce::Image pointer = Pictures::get("VintagePlateNeedle1_1X8Y2_png");
    for (auto& p : pointers)
    {
        p = std::make_unique<gui_modules::FxFader>(16, 86, pointer, 2, 0, false, 0, 0);
        addAndMakeVisible(*p);
    }

    bind([this](ncl::Cpar* p) { bindPageWidget(*insertSwitch, p); }, insertSlot);
    for (size_t i = faders.size(); i-- > 0;)
    {
        gui_modules::FxFader& f = *faders[i];
        bind([&f](ncl::Cpar* p) { f.setParam(p); }, plFaderSlot[i]);
    }
    bind([this](ncl::Cpar* p) { bindPageWidget(*colour, p); }, plColourSlot);
    for (size_t i = pointers.size(); i-- > 0;)
    {
        gui_modules::FxFader& f = *pointers[i];
        bind([&f](ncl::Cpar* p) { f.setParam(p); }, plPointerSlot[i]);
    }
    // The push buttons have no listener: they only keep the parameter they step.
    for (size_t i = steps.size(); i-- > 0;)
    {
        gui_modules::FxPushButton& b = *steps[i];
        bind([&b](ncl::Cpar* p) { b.param = p; }, plPushSlot[i]);
    }
    resized();
}

FxVintagePlate::~FxVintagePlate() = default;

int FxVintagePlate::needleTarget(int left, int right)
{
    const auto v = static_cast<float>(std::max(left, right) / 256.0 + 3.0);
    const float t = v >= -2.0f ? (2.0f + v) / 5.0f * 668.0f + 668.0f : (2.0f + v) / 20.0f * 668.0f + 668.0f;
    return std::clamp(gui_models::truncClamped(t), 0, plEndStop);
}

void FxVintagePlate::meterTick(ae::Cfxunit& unit)
{
    int left = 0, right = 0;
    unit.getInLevels(&left, &right);
    const int before = needle.position;
    needle.follow(needleTarget(left, right));
    if (needle.position != before) repaint(needleWindow);
}

void FxVintagePlate::resized()
{
    // The push buttons lie over each other and over the faders beside them, as on the unit.
    layout::apply({{"insert", *insertSwitch, {438, 212}},
                   {"decay up", *steps[0], {192, 180}, layout::Overlap::group1},
                   {"decay down", *steps[1], {192, 230}, layout::Overlap::group1},
                   {"pre delay up", *steps[2], {308, 180}, layout::Overlap::group1},
                   {"pre delay down", *steps[3], {308, 230}, layout::Overlap::group1},
                   {"lo cut", *faders[0], {51, 64}},
                   {"decay", *faders[1], {147, 64}, layout::Overlap::group1},
                   {"pre delay", *faders[2], {262, 64}, layout::Overlap::group1},
                   {"color", *colour, {587, 90}},
                   {"decay pointer", *pointers[0], {234, 88}},
                   {"pre delay pointer", *pointers[1], {350, 88}}});
}

void FxVintagePlate::paint(juce::Graphics& g)
{
    g.drawImageAt(background, 0, 0);
    fxlaws::drawNeedle(g, needleWindow, needlePivot, needleLength, needle.position);
}
