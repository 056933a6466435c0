#pragma once

#include "link/datagram_inbox.h"

#include <juce_core/juce_core.h>
#include <juce_events/juce_events.h>

#include <atomic>
#include <memory>

// The one UDP socket of the link: discovery requests go out on it, and the reader thread hands
// every datagram that arrives (discovery replies and meter packets) to the listener on the message
// thread.
//
// The reader sleeps until a datagram arrives. Datagrams wait in a bounded inbox (only the newest
// meter packet of a subscription is kept); the message thread takes all that waits in one go, and
// is asked again no sooner than deliveryGapMs after it finished, so a flood of datagrams costs
// bounded memory and leaves the message thread time for everything else.
class UdpConnection : public juce::Thread
{
public:
    static constexpr int maxDatagram = 4040;
    static constexpr int deliveryGapMs = 5;

    UdpConnection(juce::MessageListener* listener, bool post);
    ~UdpConnection() override;

    // Binds a broadcasting socket to a free local port and starts the reader; nothing when a socket
    // exists already.
    void initialiseSocket(const juce::String& host, int port);
    // The bound local port, or -1 without a socket.
    int getPortNumber() const;
    // One datagram to host at the stored port; true when all of it was written.
    bool sendToIP(const juce::String& host, const void* data, int len);
    // Stops the reader (up to 2000 ms) and closes the socket.
    void disconnect();

    void run() override;

private:
    struct Delivery;
    class DeliveryMessage;

    // On the message thread: hands everything waiting to the listener.
    static void deliver(Delivery& delivery);
    // Posts a delivery when datagrams wait and the gap is over; else the ms until it is (-1: none).
    int scheduleDelivery();
    void wakeReader();

    const bool postEnabled;
    int remotePort = 0;
    juce::String remoteHost;
    // Replaced only while the reader is stopped; the reader and senders only use it.
    std::unique_ptr<juce::DatagramSocket> socket;
    // Set by the reader when the socket reports an error: the socket then counts as gone.
    std::atomic<bool> socketFailed{false};
    // Shared with the delivery messages, which may outlive the connection.
    std::shared_ptr<Delivery> delivery;
    // Wakes the reader from its wait: to stop, or to post the next delivery.
    int wakeFd = -1;
};
