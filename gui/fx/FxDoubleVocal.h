#pragma once

#include "gui/fx/FxTablePage.h"

namespace gui_modules
{
class FxDoubleVocalRotary;
}

// The vocal doubler: MODE with one frame per mode, and MIX and SPREAD as drawn arc knobs. The page
// shows no insert switch.
class FxDoubleVocal : public FxTablePage
{
public:
    static constexpr size_t modeKnob = 0, mixKnob = 1, spreadKnob = 2;

    FxDoubleVocal();
    ~FxDoubleVocal() override;

    // MIX or SPREAD.
    gui_modules::FxDoubleVocalRotary& arc(size_t row) const;
};
