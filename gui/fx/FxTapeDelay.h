#pragma once

#include "gui/fx/FxMeterLaws.h"
#include "gui/fx/FxTablePage.h"

#include <array>

// The tape delay: four knobs, the insert switch with its lamp, a tape that turns while the unit is
// inserted, and two needles showing the output levels.
class FxTapeDelay : public FxTablePage
{
public:
    static constexpr int tapeFrames = 5, ticksPerFrame = 2, needleLength = 72;
    static inline const juce::Rectangle<int> tapeArea{402, 165, 284, 96};
    static inline const juce::Point<int> tapeAt{462, 183};
    // The needles' window, which is also what a meter packet repaints, and their pivots.
    static inline const juce::Rectangle<int> needleArea{402, 113, 284, 52};
    static inline const juce::Point<int> pivots[2] = {{468, 177}, {620, 177}};

    FxTapeDelay();
    ~FxTapeDelay() override;

    void paint(juce::Graphics& g) override;

    // Where a needle aims at `level` (1/256 dB): upright (668) at -6 dB, 117..1219.
    static int needleTarget(int level);
    // The tape picture shown, 0..4.
    int tapeFrame() const { return counter / ticksPerFrame; }

    int counter = 0;
    std::array<fxlaws::NeedleBallistics, 2> needles;

protected:
    void meterTick(ae::Cfxunit& unit) override;

private:
    std::array<juce::Image, tapeFrames> tape;
};
