/*
 * Queues datagrams between threads under one lock. Push tells replies from meter packets by their
 * first four bytes and drops or replaces before it appends, and take empties the queue in one
 * exchange. Both kinds share one vector, which keeps them in order of arrival.
 */
#include "link/datagram_inbox.h"

#include "link/discovery_reply.h"

#include <cstring>
#include <utility>

bool DatagramInbox::isMeterPacket(const Datagram& d)
{
    return !ruv::isDiscoveryReply(static_cast<const unsigned char*>(d.bytes.getData()),
                                  static_cast<int>(d.bytes.getSize()));
}

bool DatagramInbox::push(const unsigned char* data, int size, const juce::String& sender)
{
    // Shorter datagrams are neither replies nor packets.
    if (data == nullptr || size < 4) return false;
    Datagram d{juce::MemoryBlock(data, static_cast<size_t>(size)), sender};
    const bool meter = isMeterPacket(d);
    const juce::ScopedLock sl(lock);
    if (meter)
    {
        int packets = 0;
        auto oldest = waiting.end();
        for (auto it = waiting.begin(); it != waiting.end(); ++it)
        {
            if (!isMeterPacket(*it)) continue;
            if (std::memcmp(it->bytes.getData(), data, 4) == 0)
            {
                oldest = it;
                // A match on the id forces the erase below, however few packets wait. Without one,
                // four waiting ids make a fifth push out the first.
                packets = meterIds;
                break;
            }
            if (packets++ == 0) oldest = it;
        }
        if (packets >= meterIds) waiting.erase(oldest);
    }
    else if (replyBytes + d.bytes.getSize() > replyLimit)
        return false;
    else
        replyBytes += d.bytes.getSize();
    waiting.push_back(std::move(d));
    return true;
}

std::vector<DatagramInbox::Datagram> DatagramInbox::take()
{
    const juce::ScopedLock sl(lock);
    // The count must fall with the queue it measures, or later replies would be refused.
    replyBytes = 0;
    return std::exchange(waiting, {});
}

bool DatagramInbox::empty() const
{
    const juce::ScopedLock sl(lock);
    return waiting.empty();
}
