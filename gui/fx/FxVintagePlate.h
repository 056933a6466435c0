#pragma once

#include "gui/fx/FxMeterLaws.h"
#include "gui/fx/FxTablePage.h"

namespace gui_modules
{
class FxFader;
class FxPushButton;
} // namespace gui_modules

// The vintage plate: three faders, push buttons stepping PRE DLY and DECAY with pointers on their
// scales, the COLOR knob, the insert switch and a needle of the unit's input level.
class FxVintagePlate : public FxTablePage
{
public:
    // Rows of the table: the insert switch; DECAY up and down, PRE DLY up and down; the LO CUT,
    // DECAY and PRE DLY faders; COLOR; the pointers on the DECAY and PRE DLY scales.
    static constexpr size_t insertSwitch = 0, firstStep = 1, firstFader = 5, colour = 8, firstPointer = 9;
    // The needle's window, also what each tick repaints, and its pivot and length.
    static inline const juce::Rectangle<int> needleWindow{824, 130, 232, 64};
    static constexpr juce::Point<int> needlePivot{940, 206};
    static constexpr int needleLength = 72;

    // The needle's target position for the louder input channel (1/256 dB): upright at -5 dB, its
    // end stop from +2 dB.
    static int needleTarget(int left, int right);

    FxVintagePlate();

    void paint(juce::Graphics& g) override;

    gui_modules::FxPushButton& step(int i) const;
    gui_modules::FxFader& fader(size_t row) const;

    fxlaws::NeedleBallistics needle;

protected:
    void meterTick(ae::Cfxunit& unit) override;
};
