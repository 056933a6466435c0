#pragma once

#include "gui/fx/FxTablePage.h"

// The exciter: five knobs in a row, MIX, DRY OFF and the insert switch.
class FxExciter : public FxTablePage
{
public:
    static constexpr size_t insertSwitch = 0, dryOff = 7;

    FxExciter();
};
