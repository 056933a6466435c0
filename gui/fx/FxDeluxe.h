#pragma once

#include "gui/fx/FxTablePage.h"

// The deluxe amp: five knobs, CAB SIM with its lamp, and a lamp that shows the insert but takes no
// clicks.
class FxDeluxe : public FxTablePage
{
public:
    static constexpr size_t cabSim = 5, cabSimLamp = 6, insertLamp = 7;

    FxDeluxe();
};
