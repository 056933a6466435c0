#pragma once

#include "gui/fx/FxReadoutPage.h"

// The delay/reverb: six knobs and five buttons, and two read-outs (delay on the left, reverb on the
// right) that show the value, name and unit of the control last made active. The page shows no
// insert switch.
class FxDelayReverb : public FxReadoutPage
{
public:
    // The model's slots.
    enum Slot
    {
        time,
        feed,
        feedHiCut,
        delayLevel,
        delayToReverb,
        preDelay,
        size,
        decay,
        damping,
        reverbLoCut,
        inToReverb
    };
    // The table's rows: the knobs TIME, FEED, DLY LVL, DLY->REV, IN->REV, DECAY, then the buttons
    // FEED HC, SIZE, PRE DLY, DAMPING, REV LCUT.
    static constexpr size_t firstButton = 6;

    FxDelayReverb();

    void setParams(ncl::Cpar* ins, ncl::Cpar** params) override;

protected:
    void follow(int slot) override;
};
