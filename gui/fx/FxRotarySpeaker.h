#pragma once

#include "gui/fx/FxTablePage.h"

#include <memory>

namespace gui_modules
{
class FxFader;
}

// The rotary speaker: seven knobs and a small three-step fader for the speed (STOP, SLOW, FAST). The
// page shows no insert switch and no meter.
class FxRotarySpeaker : public FxTablePage
{
public:
    static constexpr int speedSlot = 0;

    FxRotarySpeaker();
    ~FxRotarySpeaker() override;

    std::unique_ptr<gui_modules::FxFader> speed;
};
