#pragma once

#include <juce_events/juce_events.h>

namespace juce
{
class Component;
}

// A note from one GUI object to another that owns it or opened it: posted with
// juce::MessageListener::postMessage and read in the receiver's handleMessage on the message thread.
// The receiver defines what type and value mean.
class CallbackEvent : public juce::Message
{
public:
    CallbackEvent(int eventType, int eventValue, juce::Component* from)
        : type(eventType), value(eventValue), sender(from)
    {
    }

    int type;
    int value;
    juce::Component* sender;
};
