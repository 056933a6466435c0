#pragma once

#include "link/TcpConnection.h"

#include <deque>
#include <vector>

namespace ruv
{

// The console stream split into channels by byte stuffing with the escape 0xDF:
// DF D0+n selects channel n, DF DE is a literal DF. Outgoing bytes collect in a 1400-byte buffer;
// full buffers and flushes go, in order, to a sender thread that writes them to the socket and
// pauses 2 ms after each write, so no caller ever waits for the network.
class VexoConnector : public TcpConnection
{
public:
    static constexpr unsigned char escape = 0xDF;
    static constexpr unsigned char selector = 0xD0;
    static constexpr unsigned char literal = 0xDE;
    static constexpr int txBufferSize = 1400;
    static constexpr int writePauseMs = 2;

    VexoConnector();
    ~VexoConnector() override;

    void data_tx(int channel, const void* data, int len);
    void data_tx_flush();

    void connectionMade() override;
    void connectionLost() override;
    void messageReceived(const juce::MemoryBlock& block) override;
    // The un-stuffing step of messageReceived; state persists from call to call.
    void receive(const unsigned char* data, size_t size);

    virtual void connected() {}
    virtual void disconnected() {}
    virtual void data_rx(int channel, unsigned char byte);

protected:
    // Ends the sender thread; a subclass that overrides writeSocket calls it in its destructor.
    void stopSending();
    // One socket write of a finished buffer, on the sender thread.
    virtual int writeSocket(const void* data, int size);

private:
    class SenderThread : public juce::Thread
    {
    public:
        explicit SenderThread(VexoConnector& owner);
        void run() override;

    private:
        VexoConnector& owner;
    };

    void append(unsigned char b);
    void writeBuffer();
    void deliver(unsigned char b);
    void dropQueued();
    bool sendNext();

    // Serialises every append, channel switch and hand-over of a buffer.
    juce::CriticalSection txLock;
    unsigned char txBuffer[txBufferSize] = {};
    int txLength = 0;
    // 0 while nothing was sent since the connection was made, else the channel + 1.
    int txChannel = 0;

    // Receive side: touched by the reader thread and the connection callbacks only.
    bool rxEscape = false;
    // 0 while no channel has been selected, else the channel + 1.
    int rxChannel = 0;

    juce::CriticalSection queueLock;
    std::deque<std::vector<unsigned char>> queue;
    juce::WaitableEvent queued;
    // Held by the sender while it writes, so a new connection never gets an old buffer.
    juce::CriticalSection sendLock;
    SenderThread sender;
};

} // namespace ruv
