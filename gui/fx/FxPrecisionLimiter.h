#pragma once

#include "gui/fx/FxTablePage.h"

// The precision limiter: six knobs, AUTO GAIN and the insert each as a button with its lamp, and a
// column of twenty LEDs showing the gain reduction, lit from the top.
class FxPrecisionLimiter : public FxTablePage
{
public:
    static constexpr size_t autoGainLamp = 0, autoGain = 1, insertLamp = 8, insertButton = 9;
    static constexpr int ledX = 483, ledY = 63, ledStep = 11;

    FxPrecisionLimiter();
    ~FxPrecisionLimiter() override;

    void paint(juce::Graphics& g) override;

    // The column's LEDs as drawn, which is also what a meter packet repaints.
    juce::Rectangle<int> ledColumn() const;

    // LEDs lit, 0..20.
    int leds = 0;

protected:
    void meterTick(ae::Cfxunit& unit) override;

private:
    juce::Image led;
};
