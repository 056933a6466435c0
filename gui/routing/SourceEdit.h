#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ncl
{
class Cpar;
}

// The source page; an empty view until its own page is built.
class SourceEdit : public juce::Component
{
public:
    SourceEdit() { setName("SourceEdit"); }

    // What the source page edits, shared by every view outside the tree: the source group (0-based,
    // without OFF), the input within it (0-based) and that input's source id.
    static ncl::Cpar* srcgrp();
    static ncl::Cpar* srcin();
    static ncl::Cpar* srcidx();
    // The shown tab: 0 settings, 1 icon and colour, 2 tags.
    static ncl::Cpar* tabidx();
};
