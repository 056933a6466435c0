#include "gui/widgets/OffScreenMeters.h"

#include "gui/widgets/Meter.h"
#include "gui/widgets/OnScreenArea.h"

#include <algorithm>

namespace gui_modules
{

OffScreenMeters& OffScreenMeters::instance()
{
    // Never destroyed, so that a meter that outlives the others at exit still finds it.
    static auto* meters = new OffScreenMeters;
    return *meters;
}

bool OffScreenMeters::sleep(Meter& m, ncl::Cnode* trigger)
{
    if (trigger == nullptr) return false;
    if (listener == nullptr)
    {
        listener = std::make_unique<ncl::Clistener>(this, trigger, 0);
        lookedAt = LayoutWatch::instance().generation();
    }
    else if (listener->node != trigger)
        return false;
    sleepers.push_back(&m);
    return true;
}

void OffScreenMeters::forget(Meter& m)
{
    const auto at = std::find(sleepers.begin(), sleepers.end(), &m);
    if (at == sleepers.end()) return;
    sleepers.erase(at);
    if (sleepers.empty()) listener.reset();
}

void OffScreenMeters::listener_callback(int, ncl::Cnode*)
{
    const juce::uint64 generation = LayoutWatch::instance().generation();
    if (lookedAt == generation) return;
    lookedAt = generation;
    std::vector<Meter*> woken;
    std::erase_if(sleepers,
                  [&woken](Meter* m)
                  {
                      if (!m->isOnScreen()) return false;
                      woken.push_back(m);
                      return true;
                  });
    // With nobody asleep the trigger is no longer followed; the listener returns from this call
    // without touching itself again.
    if (sleepers.empty()) listener.reset();
    for (Meter* m : woken) m->wake();
}

} // namespace gui_modules
