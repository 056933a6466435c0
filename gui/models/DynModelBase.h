#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ae
{
class Cdynamics;
}

// A dynamics model's editor page: a fixed panel whose widgets edit the node it is bound to.
class DynModelBase : public juce::Component
{
public:
    static constexpr int pageWidth = 1096;
    static constexpr int pageHeight = 336;

    // Binds every widget of the page to its parameter of `d`; null lets go of every one.
    virtual void setParams(ae::Cdynamics* d) = 0;

    ae::Cdynamics* dyn = nullptr;
};
