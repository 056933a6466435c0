#pragma once

#include "gui/fx/FxTablePage.h"

#include <array>
#include <memory>

namespace gui_modules
{
class Fx7Segment;
}

// The multi-tap delay: ten knobs, the delay time as digits, and a diagram of the taps: each a dot
// along the time axis, raised or lowered by its pan and faded by its level. The page shows no
// insert switch and no meter.
class FxUltraTapDelay : public FxTablePage
{
public:
    static constexpr int maxTaps = 16;
    // The parameters the diagram follows: listener i follows slot i.
    static constexpr int timeSlot = 0, repeatsSlot = 1, slopeSlot = 2, factorSlot = 3, preDelaySlot = 4,
                         modeSlot = 5, widthSlot = 6, watched = 7;
    enum Mode
    {
        move,
        jump,
        focus,
        spread
    };
    // The axis: where it starts, its length in pixels, and where the diagram repaints.
    static constexpr int axisX = 612, axisY = 99, axisLength = 415;
    static inline const juce::Rectangle<int> diagramArea{606, 36, 430, 120};

    // The diagram's inputs as step indices, but SLOPE in dB.
    struct Settings
    {
        int time, repeats;
        float slope;
        int factor, preDelay, mode, width;
    };
    struct Tap
    {
        // x 0 is not drawn.
        int x = 0, y = 0, alpha = 0;
    };
    using Diagram = std::array<Tap, maxTaps>;

    FxUltraTapDelay();
    ~FxUltraTapDelay() override;

    void setParams(ncl::Cpar* ins, ncl::Cpar** params) override;
    void listener_callback(int id, ncl::Cnode* node) override;
    void resized() override;
    void paint(juce::Graphics& g) override;

    static Diagram layOut(const Settings& s);

    std::unique_ptr<gui_modules::Fx7Segment> timeDigits;
    Diagram taps{};

private:
    std::array<ncl::Clistener, watched> listeners;
};
