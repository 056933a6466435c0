#pragma once

#include "gui/fx/FxEnvelopePage.h"

// The tremolo/panner: nine knobs and the phaser's graph of the envelope that ATTACK, HOLD and
// RELEASE shape. The page shows no insert switch and reads no meter.
class FxTremolo : public FxEnvelopePage
{
public:
    static constexpr int attackSlot = 0, holdSlot = 1, releaseSlot = 2;

    FxTremolo();
    ~FxTremolo() override;
};
