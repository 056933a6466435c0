#pragma once

#include <juce_core/juce_core.h>
#include <juce_events/juce_events.h>

// A datagram handed from the UDP reader thread to the message thread; owns a copy of the bytes and
// remembers the address it came from.
class MyMessage : public juce::Message
{
public:
    static constexpr int datagram = 1;

    MyMessage(int messageType, juce::MemoryBlock bytes, juce::String sender = {})
        : type(messageType), data(std::move(bytes)), senderIP(std::move(sender))
    {
    }

    int type;
    juce::MemoryBlock data;
    juce::String senderIP;
};
