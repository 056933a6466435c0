#pragma once

#include "core/ncl_par.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// The output page; an empty view until its own page is built.
class OutputEdit : public juce::Component
{
public:
    OutputEdit() { setName("OutputEdit"); }

    // The output the page edits, as a 0-based router output index. Outside the tree.
    static const std::unique_ptr<ncl::CparInt> outidx;
    // The output group the page shows, 0-based in the order of the output-group names. Outside the
    // tree.
    static const std::unique_ptr<ncl::CparInt> outgroup;
};
