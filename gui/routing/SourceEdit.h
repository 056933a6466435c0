#pragma once

#include "core/ncl_par.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// The source page; an empty view until its own page is built.
class SourceEdit : public juce::Component
{
public:
    SourceEdit() { setName("SourceEdit"); }

    // The source the page edits: its input group (0-based, the group after OFF first) and the input
    // within that group. Outside the tree.
    static const std::unique_ptr<ncl::CparInt> srcgrp;
    static const std::unique_ptr<ncl::CparInt> srcin;
};
