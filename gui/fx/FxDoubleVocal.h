#pragma once

#include "gui/fx/FxTablePage.h"

#include <array>
#include <memory>

class FxDoubleVocalRotary;

// The vocal doubler: MODE with one frame per mode, and MIX and SPREAD as drawn arc knobs. The page
// shows no insert switch.
class FxDoubleVocal : public FxTablePage
{
public:
    static constexpr size_t modeKnob = 0;

    FxDoubleVocal();
    ~FxDoubleVocal() override;

    // MIX, SPREAD.
    std::array<std::unique_ptr<FxDoubleVocalRotary>, 2> arcs;
};
