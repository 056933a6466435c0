#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ncl
{
class Cpar;
}

// The effect model picker; an empty view until the effect pages are built. Unit -1 follows the
// current effects unit.
class FxSelect : public juce::Component
{
public:
    FxSelect(ncl::Cpar* categoryPar, int fxUnit) : category(categoryPar), unit(fxUnit)
    {
        setName("FxSelect");
        setSize(400, 300);
    }

    ncl::Cpar* const category;
    const int unit;
};
