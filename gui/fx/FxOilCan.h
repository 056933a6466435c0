#pragma once

#include "gui/fx/FxTablePage.h"

// The oil-can delay: four knobs, and a lamp that shows the insert.
class FxOilCan : public FxTablePage
{
public:
    static constexpr size_t insertLamp = 0;

    FxOilCan();
};
