#pragma once

#include "gui/fx/FxMeterLaws.h"
#include "gui/fx/FxTablePage.h"

#include <array>

// The psycho bass: three knobs, SOLO, and two needles showing the output levels. The page shows no
// insert switch.
class FxPsychoBass : public FxTablePage
{
public:
    static constexpr size_t solo = 3;
    static constexpr int needleLength = 172;
    // The needles' window, which is also what a meter packet repaints, and their pivots.
    static inline const juce::Rectangle<int> needleArea{148, 57, 945, 112};
    static inline const juce::Point<int> pivots[2] = {{281, 233}, {812, 233}};

    FxPsychoBass();
    ~FxPsychoBass() override;

    void paint(juce::Graphics& g) override;

    // Where a needle aims at `level` (1/256 dB): upright (668) at -23 dB, 157..1178.
    static int needleTarget(int level);

    std::array<fxlaws::NeedleBallistics, 2> needles;

protected:
    void meterTick(ae::Cfxunit& unit) override;
};
