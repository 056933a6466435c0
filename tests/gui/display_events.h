#pragma once

#include "core/ncl_test_util.h"
#include "x11_library.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace guitest
{

// Waits until the framework has handled every event the display sent about the windows so far: that
// a window was mapped, moved or raised. Such an event handled late brings its window in front of one
// raised since, as though the user had clicked it. The framework reads the display's events only
// when its connection has data; an event read along with the reply to one of its queries waits in
// the queue until the next arrives. So a window of the test's own is moved from a second connection
// until the framework reports a move of it: the display sends its events in order, so by then all
// before it were handled. False when the display could not be reached or the deadline passed.
inline bool handleDisplayEvents()
{
    using OpenDisplay = void* (*)(const char*);
    using MoveWindow = int (*)(void*, unsigned long, int, int);
    using Flush = int (*)(void*);
    static const auto openDisplay = x11Function<OpenDisplay>("XOpenDisplay");
    if (openDisplay == nullptr) return false;
    static void* const display = openDisplay(nullptr);
    static const auto moveWindow = x11Function<MoveWindow>("XMoveWindow");
    static const auto flush = x11Function<Flush>("XFlush");
    if (display == nullptr || moveWindow == nullptr || flush == nullptr) return false;

    struct Probe : juce::Component
    {
        void moved() override { ++moves; }
        int moves = 0;
    } probe;
    probe.setBounds(0, 0, 1, 1);
    probe.addToDesktop(juce::ComponentPeer::windowIsTemporary);
    const auto window = reinterpret_cast<unsigned long>(probe.getPeer()->getNativeHandle());
    const int movesBefore = probe.moves;
    int pokes = 0;
    auto lastPoke = juce::Time::getMillisecondCounter() - 1000;
    return ncltest::pumpUntil(
        [&]
        {
            if (probe.moves != movesBefore) return true;
            if (juce::Time::getMillisecondCounter() - lastPoke >= 20)
            {
                ++pokes;
                moveWindow(display, window, 1 + pokes % 2, 0);
                flush(display);
                lastPoke = juce::Time::getMillisecondCounter();
            }
            return false;
        });
}

} // namespace guitest
