#pragma once

#include <juce_core/juce_core.h>
#include <juce_events/juce_events.h>

#include <atomic>
#include <memory>

// The one UDP socket of the link: discovery requests go out on it, and the reader thread posts
// every datagram that arrives (discovery replies and meter packets) to the message thread.
class UdpConnection : public juce::Thread
{
public:
    static constexpr int maxDatagram = 4040;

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
    juce::MessageListener* const listener;
    const bool postEnabled;
    int remotePort = 0;
    juce::String remoteHost;
    // Replaced only while the reader is stopped; the reader and senders only use it.
    std::unique_ptr<juce::DatagramSocket> socket;
    // Set by the reader when the socket reports an error: the socket then counts as gone.
    std::atomic<bool> socketFailed{false};
};
