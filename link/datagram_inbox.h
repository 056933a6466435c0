#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <vector>

// Datagrams waiting for the message thread, bounded in bytes. A meter packet replaces the waiting
// one of its subscription (the same 4-byte id), so the message thread decodes only the newest;
// packets of at most meterIds subscriptions wait, the oldest giving way. Discovery replies wait in
// order while they fit in replyLimit; what does not fit is dropped. Any thread may use it.
class DatagramInbox
{
public:
    static constexpr size_t replyLimit = 64u << 10;
    static constexpr int meterIds = 4;

    // Held in the block the message thread is handed, so that delivering it copies nothing: the
    // copy of a large packet there made the allocator sort out all that a paint freed.
    struct Datagram
    {
        juce::MemoryBlock bytes;
        juce::String sender;
    };

    // False when the datagram was dropped.
    bool push(const unsigned char* data, int size, const juce::String& sender);
    // Everything waiting, in order of arrival (a replaced packet takes the place of its newest).
    std::vector<Datagram> take();
    bool empty() const;

private:
    static bool isMeterPacket(const Datagram& d);

    mutable juce::CriticalSection lock;
    std::vector<Datagram> waiting;
    size_t replyBytes = 0;
};
