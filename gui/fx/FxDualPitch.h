#pragma once

#include "gui/fx/FxTablePage.h"

#include <array>

// The dual pitch shifter: twelve knobs, the insert switch with its lamp, captions over the knobs,
// and two columns of six LEDs showing the output channels.
class FxDualPitch : public FxTablePage
{
public:
    static constexpr size_t insertLamp = 0, insertSwitch = 1;
    static constexpr int leds = 6;
    // The two columns, which a change of either repaints.
    static inline const juce::Rectangle<int> meterArea{572, 195, 60, 132};

    FxDualPitch();
    ~FxDualPitch() override;

    void paint(juce::Graphics& g) override;

    // The LEDs a channel at `level` (1/256 dB) lights, 0..6.
    static int ledCount(int level);
    // Where LED j (0 the lowest) of a channel's column is drawn.
    static juce::Point<int> ledPosition(bool right, int j) { return {right ? 604 : 576, 299 - 20 * j}; }

    // The LEDs lit per channel, none before the first meter packet.
    std::array<int, 2> lit{};

protected:
    void meterTick(ae::Cfxunit& unit) override;

private:
    std::array<juce::Image, 3> ledPictures;
    struct Caption
    {
        juce::Image picture;
        juce::Point<int> at;
    };
    std::vector<Caption> captions;
};
