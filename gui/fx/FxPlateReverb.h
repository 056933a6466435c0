#pragma once

#include "gui/fx/FxReadoutPage.h"

// The plate reverb page: six knobs, five switch-style controls, and two read-outs (value, name,
// unit) that show whichever of the page's controls was made active last: the left one the decay,
// pre-delay, size and diffusion, the right one the rest.
class FxPlateReverb : public FxReadoutPage
{
public:
    // The slots of the plate model.
    enum Slot
    {
        preDelay,
        size,
        decay,
        bassMult,
        damping,
        lowCut,
        highCut,
        crossover,
        modDepth,
        modSpeed,
        diffusion,
        slots
    };
    // The table's rows: the knobs PRE-DELAY, SIZE, DECAY, DAMPING, BASS MULT, CROSSOVER, then the
    // switches DIFFUSION, LOW CUT, HIGH CUT, MOD DEPTH, MOD SPEED.
    static constexpr size_t firstSwitch = 6;

    FxPlateReverb();

    void setParams(ncl::Cpar* ins, ncl::Cpar** params) override;

protected:
    void follow(int slot) override;
};
