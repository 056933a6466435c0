#pragma once

#include "gui/fx/FxTablePage.h"

#include <array>

// The two-band de-esser: four knobs, the two GENDER buttons (one lit for each value), MODE, and four
// lamps that light with how hard each band works, read from the unit's return values.
class FxDeEsser : public FxTablePage
{
public:
    static constexpr size_t female = 4, male = 5, mode = 6;
    static constexpr int lamps = 4, lampSize = 24;

    FxDeEsser();
    ~FxDeEsser() override;

    void paint(juce::Graphics& g) override;

    // How bright a lamp is, 0..255, for a return value.
    static int lampIntensity(int returnValue);
    // Where the lamp of return value i is drawn.
    static juce::Rectangle<int> lampArea(int i);

    std::array<int, lamps> intensity{};

protected:
    void meterTick(ae::Cfxunit& unit) override;

private:
    juce::Image lamp;
};
