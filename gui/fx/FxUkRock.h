#pragma once

#include "gui/fx/FxTablePage.h"

// The UK rock amp: eight knobs, the power switch (the insert), and CAB SIM with its lamp.
class FxUkRock : public FxTablePage
{
public:
    static constexpr size_t power = 0, cabSim = 9, cabSimLamp = 10;

    FxUkRock();
};
