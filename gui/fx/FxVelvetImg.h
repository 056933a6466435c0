#pragma once

#include "gui/fx/FxTablePage.h"

#include <array>
#include <memory>

class GonioScope;

// The stereo imager page: three knobs, two switches, a vector scope, LED ladders for the input,
// the output and two return values, and a correlation marker.
class FxVelvetImg : public FxTablePage
{
public:
    // The ladders in paint order: input left and right, output left and right, returns 2 and 3.
    enum Ladder
    {
        inLeft,
        inRight,
        outLeft,
        outRight,
        return2,
        return3,
        ladders
    };
    // The table's rows.
    static constexpr size_t mode = 0, deep = 1, width = 2, stereo = 3, gain = 4;

    FxVelvetImg();
    ~FxVelvetImg() override;

    void paint(juce::Graphics& g) override;
    void resized() override;
    void visibilityChanged() override;

    // Where a ladder's LEDs are drawn, and the rectangle a change of the marker repaints.
    static int ladderX(int ladder);
    static juce::Rectangle<int> markerArea();

    std::unique_ptr<GonioScope> scope;
    // Display state: lit LEDs per ladder (0..14) and the marker's step (0..46).
    std::array<int, ladders> counts{};
    int marker = 0;

protected:
    void meterTick(ae::Cfxunit& unit) override;

private:
    // Stores a pair of counts; repaints `area` when either changed.
    void showPair(Ladder first, int a, int b, juce::Rectangle<int> area);

    juce::Image led, markerLed;
};
