#pragma once

#include "gui/fx/FxTablePage.h"

// The mood filter: fourteen knobs, TYPE and LFO WAVE with one frame per value, and the SLOPE switch
// with a lamp for each of its two values. The page shows no insert switch.
class FxMoodFilter : public FxTablePage
{
public:
    static constexpr size_t slope = 0, slopeLamp12 = 1, slopeLamp24 = 2, type = 4, lfoWave = 15;

    FxMoodFilter();
};
