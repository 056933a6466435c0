#pragma once

#include "gui/fx/FxModelBase.h"

#include <array>
#include <memory>

class GonioScope;
namespace gui_modules
{
class FxButton;
class FxRotary;
} // namespace gui_modules

// The stereo imager page: three knobs, two switches, a vector scope, LED ladders for the input,
// the output and two return values, and a correlation marker.
class FxVelvetImg : public FxModelBase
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

    FxVelvetImg();
    ~FxVelvetImg() override;

    void paint(juce::Graphics& g) override;
    void resized() override;
    void visibilityChanged() override;

    // Where a ladder's LEDs are drawn, and the rectangle a change of the marker repaints.
    static int ladderX(int ladder);
    static juce::Rectangle<int> markerArea();

    std::unique_ptr<gui_modules::FxButton> mode, deep;
    std::unique_ptr<gui_modules::FxRotary> width, stereo, gain;
    std::unique_ptr<GonioScope> scope;
    // Display state: lit LEDs per ladder (0..14) and the marker's step (0..46).
    std::array<int, ladders> counts{};
    int marker = 0;

protected:
    void meterTick(ae::Cfxunit& unit) override;

private:
    // Stores a pair of counts; repaints `area` when either changed.
    void showPair(Ladder first, int a, int b, juce::Rectangle<int> area);

    juce::Image background, led, markerLed;
};
