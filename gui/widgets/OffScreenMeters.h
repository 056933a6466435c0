#pragma once

#include "core/ncl_listener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

namespace gui_modules
{

class Meter;

// Meters that found themselves off screen stop following the meter trigger, so that a packet calls
// only the meters that show: the mix view's fader section holds several meters in each of its 96
// strips and shows 16. While any meter sleeps, one listener follows the trigger for all of them
// and, on the first packet after the layout changed, wakes those that came on screen.
class OffScreenMeters : public ncl::ClistenCallbackHandler
{
public:
    static OffScreenMeters& instance();

    // Takes `m`, which stops following `trigger`; false where it must keep following it (sleeping
    // meters follow another trigger).
    bool sleep(Meter& m, ncl::Cnode* trigger);
    void forget(Meter& m);
    int sleeperCount() const { return static_cast<int>(sleepers.size()); }

    void listener_callback(int id, ncl::Cnode* node) override;

private:
    std::vector<Meter*> sleepers;
    std::unique_ptr<ncl::Clistener> listener;
    juce::uint64 lookedAt = 0;
};

} // namespace gui_modules
