#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ncl
{
class Cpar;
}

// Picks one of the console's input sources from a grid of source tiles, one source group at a time.
class SourceSelector : public juce::Component
{
public:
    // The group shown by every mute-group picker, minus 1: shared, so that a reopened picker shows
    // the group last shown. Outside the tree.
    static ncl::Cpar* mutegroup();
};
