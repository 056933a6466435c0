#pragma once

#include "gui/fx/FxTablePage.h"

// The jazz clean amp: five knobs, BRIGHT and CAB SIM each with its lamp, and the power switch (the
// insert) with its lamp.
class FxJazzClean : public FxTablePage
{
public:
    static constexpr size_t power = 0, powerLamp = 1, bright = 7, brightLamp = 9;

    FxJazzClean();
};
