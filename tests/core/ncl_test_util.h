#pragma once

#include "core/ncl_node.h"
#include "core/ncl_par.h"
#include "core/strings.h"

#include <framework/FrameworkMessages.h>
#include <juce_events/juce_events.h>

#include <atomic>
#include <functional>
#include <string>

namespace ncltest
{

// Makes the calling thread the message thread, so that listener callbacks can be run by pump().
inline void becomeMessageThread()
{
    juce::MessageManager::getInstance()->setCurrentThreadAsMessageThread();
}

// Runs the pending messages of the message thread, for at least `ms` milliseconds.
inline void pump(int ms = 0)
{
    const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32>(ms);
    for (;;)
    {
        while (framework_messages::dispatchNext(true))
        {
        }
        if (juce::Time::getMillisecondCounter() >= end) return;
        juce::Thread::sleep(1);
    }
}

// Pumps until `done` holds or the time is up; returns `done()`. The default allows for a machine
// loaded by a whole parallel suite (a first call-out took over 2 s there); a wait that holds
// returns at once.
inline bool pumpUntil(const std::function<bool()>& done, int timeoutMs = 10000)
{
    const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32>(timeoutMs);
    while (!done())
    {
        if (juce::Time::getMillisecondCounter() >= end) return false;
        pump(1);
    }
    return true;
}

// A plain node that records the calls of its update hooks.
class Crecorder : public ncl::Cnode
{
public:
    using Cnode::Cnode;

    void update(unsigned bits) override
    {
        updates++;
        lastUpdateBits = bits;
    }
    void update_direct(unsigned bits) override
    {
        direct++;
        lastDirectBits = bits;
        directThread = juce::Thread::getCurrentThreadId();
    }

    std::atomic<int> updates{0};
    std::atomic<unsigned> lastUpdateBits{0};
    std::atomic<int> direct{0};
    std::atomic<unsigned> lastDirectBits{0};
    std::atomic<juce::Thread::ThreadID> directThread{nullptr};
};

// The value of a parameter as text.
inline std::string text(ncl::Cpar& p, bool withUnit, bool display, bool quoted = false)
{
    Cstr<256> s;
    p.getString(&s, withUnit, display, quoted);
    return s.c_str();
}

inline std::string path(ncl::Cnode* n, bool slashes)
{
    Cstr<128> s;
    n->getPath(&s, slashes);
    return s.c_str();
}

} // namespace ncltest
