#pragma once

#include "gui/fx/FxTablePage.h"

// The angel amp: eight knobs, four tone switches each with its lamp, and the power switch (the
// insert).
class FxAngel : public FxTablePage
{
public:
    static constexpr size_t power = 0, midBoost = 9, cabSim = 12, midBoostLamp = 13;

    FxAngel();
};
