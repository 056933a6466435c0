#pragma once

#include <juce_core/juce_core.h>
#include <juce_events/juce_events.h>

#include <atomic>
#include <memory>

// Client end of a raw TCP byte stream with one reader thread. Every chunk one socket read yields
// is handed on as it arrived; the stream's structure is the subclass's business.
//
// Callbacks run either on the thread where the event happens (direct) or on the message thread
// (posted), chosen at construction. A subclass must call disconnect() in its own destructor, so
// that no callback reaches it while it is being destroyed.
//
// The reader sleeps until the socket has data or is shut down. A write that the console has not
// taken within writeStallMs (unless set otherwise) ends the connection: a console that stops reading
// is a lost one.
class TcpConnection
{
public:
    enum Notify
    {
        silently = 0,
        notifyLoss = 1,
    };

    static constexpr int readBlockSize = 1514;
    static constexpr int writeStallMs = 5000;

    // Why a connection ended on the editor's side; shown to the user.
    static constexpr const char* notReading = "The console stopped reading for 5 seconds.";

    explicit TcpConnection(bool useMessageThread);
    virtual ~TcpConnection();

    TcpConnection(const TcpConnection&) = delete;
    TcpConnection& operator=(const TcpConnection&) = delete;

    // Closes any previous connection first (reporting its loss), then connects as a client.
    bool connectToSocket(const juce::String& host, int port, int timeOutMs);
    // A negative time-out waits for the reader thread without limit.
    void disconnect(int timeOutMs, Notify notify);
    // Bytes written, negative on error, 0 without a socket.
    int writeData(const void* data, int size);
    bool isConnected() const { return connectedState.load(); }
    // How long a write may wait for the console to read, for writes that start from now on; tests
    // that hold the console longer than a loaded machine may take set it.
    void setWriteStallMs(int ms) { stallMs = ms; }
    // The reason given to abandon() for the connection that ended last, or null when the console
    // closed it or it failed.
    const char* lossReason() const { return reason.load(); }

    virtual void connectionMade() = 0;
    virtual void connectionLost() = 0;
    virtual void messageReceived(const juce::MemoryBlock& data) = 0;

    struct SafeAction
    {
        juce::CriticalSection lock;
        TcpConnection* owner = nullptr;
        bool safe = false;
    };

protected:
    // True while disconnect() runs: a loss reported then was asked for, not suffered.
    bool isClosing() const { return closing.load(); }
    // Ends the connection from this side: the socket is shut down, so the reader reports the loss
    // as for any other. The first reason stays until the next connect.
    void abandon(const char* why);
    // Called when the connection is being closed or abandoned: whatever the subclass lets a thread
    // wait for on the connection must end now.
    virtual void abortWaits() {}

private:
    class ConnectionThread : public juce::Thread
    {
    public:
        explicit ConnectionThread(TcpConnection& owner);
        void run() override;

    private:
        TcpConnection& owner;
    };

    void runThread();
    bool readData();
    void deliverDataInt(juce::MemoryBlock block);
    void connectionMadeInt();
    void connectionLostInt();
    void dropSocket();
    void setSafe(bool on);

    juce::ReadWriteLock socketLock;
    std::atomic<bool> connectedState{false};
    const bool useMessageThread;
    std::unique_ptr<ConnectionThread> thread;
    std::atomic<bool> threadRunning{false};
    std::atomic<bool> closing{false};
    std::atomic<const char*> reason{nullptr};
    std::atomic<int> stallMs{writeStallMs};
    std::shared_ptr<SafeAction> safeAction;
    std::unique_ptr<juce::StreamingSocket> socket;
};
