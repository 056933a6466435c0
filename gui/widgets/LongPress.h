#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A press held still opens a control's value entry after a set time. The framework's timers can
// fire early: a wait counts from the timer thread's last round, which may lie well before the start
// on a busy machine. So the press's start is kept on the control, and the timer's callback waits out
// whatever is left of the time before it opens anything.
namespace longpress
{
inline const juce::Identifier& startProperty()
{
    static const juce::Identifier id("longPressStart");
    return id;
}

// A press begins now: `timer` fires after `ms`.
inline void start(juce::Component& control, juce::Timer& timer, int ms)
{
    control.getProperties().set(startProperty(),
                                static_cast<juce::int64>(juce::Time::getMillisecondCounter()));
    timer.startTimer(ms);
}

// Forgets the press, so that the next callback acts at once (an entry asked for without a hold).
inline void cancel(juce::Component& control)
{
    control.getProperties().remove(startProperty());
}

// Whether the press begun by start() has lasted `ms`; if not, `timer` runs again for the rest.
inline bool due(juce::Component& control, juce::Timer& timer, int ms)
{
    const juce::var* begun = control.getProperties().getVarPointer(startProperty());
    if (begun == nullptr) return true;
    const auto age = static_cast<juce::int64>(juce::Time::getMillisecondCounter() -
                                              static_cast<juce::uint32>(static_cast<juce::int64>(*begun)));
    if (age < ms)
    {
        timer.startTimer(ms - static_cast<int>(age));
        return false;
    }
    cancel(control);
    return true;
}
} // namespace longpress
