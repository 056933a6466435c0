#include "gui/fx/FxVintagePlate.h"

#include "gui/models/DynMeterLaws.h"
#include "gui/widgets/FxFader.h"
#include "gui/widgets/FxPushButton.h"
#include "model/fx/ae_fx.h"

#include <algorithm>

// Helpers of this file only, named so that the batched build keeps them apart from others.
namespace vintageplate_parts
{
constexpr int plPreDelaySlot = 0, plDecaySlot = 1, plLoCutSlot = 2, plColourSlot = 3;
constexpr int plEndStop = 1336;
constexpr const char* plSwitch = "VintagePlateSwitch2_2X44Y24V48_png";
constexpr const char* plCap = "VintagePlateKnob1_1X12Y16_png";
constexpr const char* plPointer = "VintagePlateNeedle1_1X8Y2_png";
// The push keys lie over each other and over the faders beside them, as on the unit; the pointers
// on the scales are bound after the faders, in the order of the unit's parameters.
constexpr PageRow plateRows[] = {
    stacked(fxToggle(plSwitch, 92, 64, litFirst, 438, 212, FxModelBase::insertSlot)),
    fxPush(plSwitch, 64, 64, 1, 192, 180, plDecaySlot, "DECAY UP"),
    fxPush(plSwitch, 64, 64, -1, 192, 230, plDecaySlot, "DECAY DOWN"),
    fxPush(plSwitch, 64, 64, 2, 308, 180, plPreDelaySlot, "PRE DLY UP"),
    fxPush(plSwitch, 64, 64, -2, 308, 230, plPreDelaySlot, "PRE DLY DOWN"),
    fxFader(plCap, 54, 220, 18, 1, 51, 64, plLoCutSlot),
    fxFader(plCap, 54, 220, 18, 1, 147, 64, plDecaySlot),
    fxFader(plCap, 54, 220, 18, 1, 262, 64, plPreDelaySlot),
    fxKnob("VintagePlateKnob2_41X68Y68H136_png", 188, 188, 41, 2, 587, 90, plColourSlot),
    fxFader(plPointer, 16, 86, 2, 0, 234, 88, plDecaySlot),
    fxFader(plPointer, 16, 86, 2, 0, 350, 88, plPreDelaySlot)};
} // namespace vintageplate_parts
using namespace vintageplate_parts;

FxVintagePlate::FxVintagePlate() : FxTablePage("VintagePlateRGB_png", plateRows, true) {}

gui_modules::FxPushButton& FxVintagePlate::step(int i) const
{
    return static_cast<gui_modules::FxPushButton&>(widget(firstStep + static_cast<size_t>(i)));
}

gui_modules::FxFader& FxVintagePlate::fader(size_t row) const
{
    return static_cast<gui_modules::FxFader&>(widget(row));
}

// The page's own meter law: a needle of the louder input channel.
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

void FxVintagePlate::paint(juce::Graphics& g)
{
    FxTablePage::paint(g);
    fxlaws::drawNeedle(g, needleWindow, needlePivot, needleLength, needle.position);
}
