#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ncl
{
class Cpar;
}

// The monitor and talkback page; an empty view until its own page is built.
class Monitor : public juce::Component
{
public:
    Monitor() { setName("Monitor"); }

    // Which monitor output the monitor pages show: step 0 the phones, 1 the speakers. Shared by
    // every view, outside the tree.
    static ncl::Cpar* monsel();
    // Which talkback channel the monitor page shows: step 0 talkback A, 1 talkback B.
    static ncl::Cpar* tbsel();
};
