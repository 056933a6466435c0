#pragma once

#include "gui/fx/FxEnvelopePage.h"

#include <memory>

namespace gui_modules
{
class FxFader;
}

// The phaser: eleven knobs, the STAGES fader and a graph of the envelope that ATTACK, HOLD and
// RELEASE shape. The page shows no insert switch.
class FxPhaser : public FxEnvelopePage
{
public:
    static constexpr int attackSlot = 6, holdSlot = 7, releaseSlot = 8, stagesSlot = 10;

    FxPhaser();
    ~FxPhaser() override;

    std::unique_ptr<gui_modules::FxFader> stages;
};
