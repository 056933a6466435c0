#pragma once

#include "gui/fx/FxTablePage.h"

// The body-resonance page: one large knob and the lamp of the insert that holds the unit.
class FxLumbrix : public FxTablePage
{
public:
    // The table's rows.
    static constexpr size_t insertLamp = 0, body = 1;

    FxLumbrix();
};
