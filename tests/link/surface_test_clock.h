#pragma once

// A surface clock that the test moves: timers fire, in time order, only within advance(), and every
// 50 ms of it ticks the driver as the audio engine's trigger would.

#include "core/ncl_listener.h"
#include "link/surface_clock.h"

#include <map>

namespace miditest
{

class ManualClock : public SurfaceClock
{
public:
    static constexpr juce::uint32 tickMs = 50;

    void setClient(Client* c) override { client = c; }
    juce::uint32 now() override { return time; }
    void startTimer(int id, int ms) override { due[id] = time + static_cast<juce::uint32>(ms); }
    void stopTimer(int id) override { due.erase(id); }
    bool isTimerRunning(int id) override { return due.count(id) != 0; }
    ncl::Cnode* tickNode() override { return nullptr; }

    // Moves the time on by `ms`, firing what falls due and ticking `ticked` every 50 ms; a timer due
    // at a tick fires first.
    void advance(juce::uint32 ms)
    {
        const juce::uint32 end = time + ms;
        for (;;)
        {
            auto first = due.end();
            for (auto it = due.begin(); it != due.end(); ++it)
                if (first == due.end() || it->second < first->second) first = it;
            if (first != due.end() && first->second <= nextTick && first->second <= end)
            {
                const int id = first->first;
                time = first->second;
                due.erase(first);
                if (client != nullptr) client->timerCallback(id);
                continue;
            }
            if (nextTick > end) break;
            time = nextTick;
            nextTick += tickMs;
            if (ticked != nullptr) ticked->listener_callback(99, nullptr);
        }
        time = end;
    }

    juce::uint32 time = 100000;
    juce::uint32 nextTick = 100000 + tickMs;
    Client* client = nullptr;
    ncl::ClistenCallbackHandler* ticked = nullptr;
    std::map<int, juce::uint32> due;
};

} // namespace miditest
