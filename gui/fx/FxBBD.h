#pragma once

#include "gui/fx/FxTablePage.h"

// The BBD delay: DELAY and FEED, and the insert switch with its lamp.
class FxBBD : public FxTablePage
{
public:
    static constexpr size_t insertLamp = 0, insertSwitch = 1;

    FxBBD();
};
