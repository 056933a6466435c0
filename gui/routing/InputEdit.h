#pragma once

#include "core/ncl_par.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// The input routing page; an empty view until its own page is built.
class InputEdit : public juce::Component
{
public:
    InputEdit() { setName("InputEdit"); }

    // The strip the page edits, as a 0-based strip index (input channels, then the aux inputs).
    // Outside the tree.
    static const std::unique_ptr<ncl::CparInt> inpidx;
    // What applying a source copies: 0 nothing, 1 name, colour and icon from the source to the
    // channel, 2 from the channel to the source. Outside the tree.
    static ncl::Cpar* custcopy();
};
