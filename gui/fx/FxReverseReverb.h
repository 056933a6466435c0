#pragma once

#include "gui/fx/FxGatedReverb.h"

// The reverse reverb: the gated reverb's panel with eight knobs, its read-out starting on RISE.
class FxReverseReverb : public FxGatedReverb
{
public:
    static constexpr int riseSlot = 1, decaySlot = 2, hiFreqSlot = 6;

    FxReverseReverb();
};
