#pragma once

#include "core/ncl_par.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// The library page; an empty view until its own page is built.
class Library : public juce::Component
{
public:
    Library() { setName("Library"); }

    // The page's tab: 1 SHOW, 2 SNAP, 3 SNIP, 4 CLIP, 5 FX, 6 CHAN.
    static const std::unique_ptr<ncl::CparInt> modesw;
    // Which library the page shows: 0 the console's, any other value the editor's own.
    static ncl::CparInt* const mediasw;
};
