#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ncl
{
class Cpar;
}

// The container of the effect editors; an empty view until the effect pages are built. It
// remembers what it was set to, so that its hosts can be checked.
class FxModel : public juce::Component
{
public:
    FxModel(int w, int h, bool framedEditor) : framed(framedEditor)
    {
        setName("FxModel");
        setSize(w, h);
    }

    // Shows the editor of `unit`'s current model, switched by `insertOn`; returns its height.
    int setParams(ncl::Cpar* insertOn, int unit)
    {
        on = insertOn;
        shownUnit = unit;
        return getHeight();
    }

    const bool framed;
    ncl::Cpar* on = nullptr;
    int shownUnit = -1;
};
