#pragma once

#include "gui/fx/FxMeterLaws.h"
#include "gui/fx/FxModelBase.h"

#include <array>
#include <memory>

namespace gui_modules
{
class FxButton;
class FxFader;
class FxPushButton;
class FxRotary;
} // namespace gui_modules

// The vintage plate: three faders, push buttons stepping PRE DLY and DECAY with pointers on their
// scales, the COLOR knob, the insert switch and a needle of the unit's input level.
class FxVintagePlate : public FxModelBase
{
public:
    // The needle's window, also what each tick repaints, and its pivot and length.
    static inline const juce::Rectangle<int> needleWindow{824, 130, 232, 64};
    static constexpr juce::Point<int> needlePivot{940, 206};
    static constexpr int needleLength = 72;

    // The needle's target position for the louder input channel (1/256 dB): upright at -5 dB, its
    // end stop from +2 dB.
    static int needleTarget(int left, int right);

    FxVintagePlate();
    ~FxVintagePlate() override;

    void resized() override;
    void paint(juce::Graphics& g) override;

    std::unique_ptr<gui_modules::FxButton> insertSwitch;
    // DECAY up, DECAY down, PRE DLY up, PRE DLY down.
    std::array<std::unique_ptr<gui_modules::FxPushButton>, 4> steps;
    // LO CUT, DECAY, PRE DLY.
    std::array<std::unique_ptr<gui_modules::FxFader>, 3> faders;
    std::unique_ptr<gui_modules::FxRotary> colour;
    // On the DECAY and PRE DLY scales.
    std::array<std::unique_ptr<gui_modules::FxFader>, 2> pointers;
    fxlaws::NeedleBallistics needle;

protected:
    void meterTick(ae::Cfxunit& unit) override;

private:
    juce::Image background;
};
