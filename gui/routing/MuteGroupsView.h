#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ncl
{
class Cpar;
}

// The mute-group page; an empty view until its own page is built.
class MuteGroupsView : public juce::Component
{
public:
    MuteGroupsView() { setName("MuteGroupsView"); }

    // The selected mute group, 0-based. Outside the tree.
    static ncl::Cpar* mgrpidx();
};
