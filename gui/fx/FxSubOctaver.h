#pragma once

#include "gui/fx/FxTablePage.h"

// The sub octaver: the RANGE knob, the two octave levels and a lamp that shows the insert switch,
// which the page cannot change.
class FxSubOctaver : public FxTablePage
{
public:
    static constexpr size_t rangeKnob = 0, insertLamp = 3;

    FxSubOctaver();
    ~FxSubOctaver() override;
};
