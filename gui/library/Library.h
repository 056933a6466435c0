#pragma once

#include "core/ncl_par.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// The library page; an empty view until its own page is built.
class Library : public juce::Component
{
public:
    Library() { setName("Library"); }
};
