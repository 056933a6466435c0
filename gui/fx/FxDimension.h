#pragma once

#include "core/ncl_par.h"
#include "gui/fx/FxTablePage.h"

#include <array>

// The dimension chorus: four mode switches and a red button lit while all four are off, which turns
// them all off when pressed; IN MODE, DRY and the insert with their lamps; and a column of twenty
// LEDs showing the louder output channel.
class FxDimension : public FxTablePage
{
public:
    static constexpr size_t inMode = 0, allOff = 2, firstMode = 3, drySwitch = 7, insertSwitch = 9;
    static constexpr int modeSwitches = 4, allOffId = 4;
    static constexpr int meterLeds = 20;
    // What a change of the meter repaints.
    static inline const juce::Rectangle<int> meterArea{240, 93, 64, 204};

    FxDimension();
    ~FxDimension() override;

    void listener_callback(int id, ncl::Cnode* node) override;
    void paint(juce::Graphics& g) override;

    // Where LED j (0 the lowest) of the column is drawn.
    static juce::Point<int> ledPosition(int j) { return {240, 284 - 10 * j}; }

    // On while every mode switch is off; not a parameter of the unit.
    ncl::CparBool offpar{nullptr, "offpar", "ALL OFF", 0};
    // The LEDs lit, 0..20.
    int lit = 0;

protected:
    void meterTick(ae::Cfxunit& unit) override;

private:
    void switchChanged();
    void allOffChanged();

    juce::Image led;
    std::array<ncl::Clistener, modeSwitches> switchListeners;
    ncl::Clistener offListener{this, &offpar, allOffId};
};
