#pragma once

#include "gui/fx/FxMeterLaws.h"
#include "gui/fx/FxTablePage.h"

#include <array>
#include <memory>

namespace gui_modules
{
class FxRadioButton;
}

// The stereo delay: eleven knobs, three mode keys over the mode picture, the insert lamp, and two
// pointers that slide up the scale with the output levels.
class FxStereoDelay : public FxTablePage
{
public:
    static constexpr int modeSlot = 1;
    static constexpr int modes = 3;
    // Where the pointers slide, which is also what a meter packet repaints; a pointer at height h
    // stands at y = scaleFloor - h.
    static inline const juce::Rectangle<int> pointerArea{900, 74, 36, 198};
    static constexpr int scaleFloor = 272;

    FxStereoDelay();
    ~FxStereoDelay() override;

    void resized() override;
    void paint(juce::Graphics& g) override;

    // The height a pointer aims for at `level` (1/256 dB): 186 at 0 dB, 0 below -72 dB.
    static int pointerTarget(int level);

    std::array<std::unique_ptr<gui_modules::FxRadioButton>, modes> modeKeys;
    std::array<fxlaws::NeedleBallistics, 2> pointers;

protected:
    void meterTick(ae::Cfxunit& unit) override;

private:
    std::array<juce::Image, 2> pointerPictures;
};
