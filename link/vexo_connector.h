#pragma once

#include "link/TcpConnection.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <vector>

namespace ruv
{

// The console stream split into channels by byte stuffing with the escape 0xDF:
// DF D0+n selects channel n, DF DE is a literal DF.
//
// Outgoing bytes queue in order; a sender thread writes them to the socket, at most 1400 bytes a
// write and one write every 2 ms, counted from the start of the previous one. Whatever is queued
// when a write is due goes out together, so a stream of small changes never waits behind a queue
// of writes. A write is due when 1400 bytes are waiting or a sender has flushed. No caller ever
// waits for the network, except the reader's answers to the console (waitForRoom).
//
// The queue is bounded: more than txQueueLimit bytes waiting is a console that does not read, and
// ends the connection as a loss.
class VexoConnector : public TcpConnection
{
public:
    static constexpr unsigned char escape = 0xDF;
    static constexpr unsigned char selector = 0xD0;
    static constexpr unsigned char literal = 0xDE;
    static constexpr int txBufferSize = 1400;
    static constexpr int writePauseMs = 2;
    // A few whole-tree dumps (about 140 kB each) fit; a console that reads nothing fills it long
    // after its write time-out has ended the connection.
    static constexpr size_t txQueueLimit = 4u << 20;
    // The console's requests are answered while no more than this waits; a console that asks
    // faster than it reads is held back by its own connection.
    static constexpr size_t answerRoom = 256u << 10;

    static constexpr const char* queueFull = "More data waited for the console than the link holds.";

    VexoConnector();
    ~VexoConnector() override;

    void data_tx(int channel, const void* data, int len);
    void data_tx_flush();
    // For the reader's answers: waits while more than answerRoom bytes are queued. False when the
    // connection is going away, and the answer should be dropped.
    bool waitForRoom();
    // Bytes queued and not yet taken by a write.
    size_t queuedBytes() const;

    void connectionMade() override;
    void connectionLost() override;
    void messageReceived(const juce::MemoryBlock& block) override;
    // The un-stuffing step of messageReceived; state persists from call to call.
    void receive(const unsigned char* data, size_t size);

    virtual void connected() {}
    virtual void disconnected() {}
    virtual void data_rx(int channel, unsigned char byte);
    // A run of data bytes of one channel; by default data_rx of each.
    virtual void data_rx(int channel, const unsigned char* data, size_t size);

protected:
    // Ends the sender thread; a subclass that overrides writeSocket calls it in its destructor.
    void stopSending();
    // One socket write, on the sender thread.
    virtual int writeSocket(const void* data, int size);
    void abortWaits() override;

private:
    using Clock = std::chrono::steady_clock;

    class SenderThread : public juce::Thread
    {
    public:
        explicit SenderThread(VexoConnector& owner);
        void run() override;

    private:
        VexoConnector& owner;
    };

    void append(unsigned char b);
    void deliver(unsigned char b);
    void deliver(const unsigned char* data, size_t size);
    void resetSending();
    bool writeDue() const;
    void sendLoop();

    // Serialises every append, channel switch, flush and hand-over of bytes to the sender.
    mutable std::mutex txLock;
    // The sender waits here for a due write; told only when a write becomes due.
    std::condition_variable txDue;
    // Answers wait here for room; a write in progress is waited for here too.
    std::condition_variable txTaken;
    std::vector<unsigned char> txQueue;
    size_t txHead = 0;
    // Positions in the stream since the connection was made: appended, taken by writes, flushed.
    uint64_t appended = 0;
    uint64_t taken = 0;
    uint64_t flushedTo = 0;
    // 0 while nothing was sent since the connection was made, else the channel + 1.
    int txChannel = 0;
    // The queue overflowed: bytes are dropped until the next connection.
    bool txDropping = false;
    // The connection is being closed or abandoned: answers are dropped until the next connection.
    bool answersStopped = false;
    bool txWriting = false;
    bool senderExit = false;

    // Receive side: touched by the reader thread and the connection callbacks only.
    bool rxEscape = false;
    // 0 while no channel has been selected, else the channel + 1.
    int rxChannel = 0;

    SenderThread sender;
};

} // namespace ruv
