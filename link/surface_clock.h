#pragma once

#include <juce_events/juce_events.h>

#include <memory>

namespace ncl
{
class Cnode;
}

// Time as a surface driver sees it: the millisecond counter, its one-shot timers and the node whose
// notification is its 50 ms tick. The editor runs them on the framework's clock; tests run a clock
// of their own.
class SurfaceClock
{
public:
    // Receives the timers, on the message thread.
    class Client
    {
    public:
        virtual ~Client() = default;
        virtual void timerCallback(int id) = 0;
    };

    virtual ~SurfaceClock() = default;

    virtual void setClient(Client* client) = 0;
    virtual juce::uint32 now() = 0;
    virtual void startTimer(int id, int ms) = 0;
    virtual void stopTimer(int id) = 0;
    virtual bool isTimerRunning(int id) = 0;
    // The node the driver listens to for its tick; null when the clock ticks the driver itself.
    virtual ncl::Cnode* tickNode() = 0;

    // The framework's clock, ticked by the audio engine.
    static std::unique_ptr<SurfaceClock> makeFrameworkClock();
};
