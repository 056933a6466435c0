#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ncl
{
class Cpar;
}

// An EQ emulation model's editor page. It relies on nothing but the parameters it is given, so the
// strip EQ's container and the effect rack both host it.
class EqModelBase : public juce::Component
{
public:
    static constexpr int pageWidth = 1096;
    static constexpr int pageHeight = 336;

    EqModelBase() { setSize(pageWidth, pageHeight); }

    // Binds every widget: `on` switches the whole EQ (may be null), `second` is a second whole-EQ
    // parameter, `bands` the model's parameters in model order (null for none: the page lets go of
    // every parameter). Shows nothing.
    virtual void setParams(ncl::Cpar* on, ncl::Cpar* second, ncl::Cpar** bands) = 0;
};
