#pragma once

#include "gui/fx/FxMeterLaws.h"
#include "gui/fx/FxTablePage.h"

#include <array>

// The ultra enhancer: twelve knobs, SOLO with its lamp, and two needles showing the output as the
// stereo and the mono level would bring it. The page shows no insert switch.
class FxEnhancer : public FxTablePage
{
public:
    static constexpr int stereoLevelSlot = 0, monoLevelSlot = 2, needleLength = 64;
    static constexpr size_t solo = 9, soloLamp = 10;
    // Each needle's window, which is also what a meter packet repaints, and its pivot.
    static inline const juce::Rectangle<int> windows[2] = {{530, 80, 110, 40}, {810, 80, 110, 40}};
    static inline const juce::Point<int> pivots[2] = {{585, 144}, {865, 144}};

    FxEnhancer();
    ~FxEnhancer() override;

    void paint(juce::Graphics& g) override;

    // Where a needle aims for the louder output channel (1/256 dB) and a level control at `level`
    // (-100..100), 100..1240.
    static int needleTarget(int loudest, float level);

    std::array<fxlaws::NeedleBallistics, 2> needles;

protected:
    void meterTick(ae::Cfxunit& unit) override;
};
