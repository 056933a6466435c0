#include "link/TcpConnection.h"

#include <cerrno>
#include <chrono>
#include <poll.h>
#include <sys/socket.h>

namespace
{
class ConnectionStateMessage : public juce::MessageManager::MessageBase
{
public:
    ConnectionStateMessage(std::shared_ptr<TcpConnection::SafeAction> s, bool madeState)
        : safe(std::move(s)), made(madeState)
    {
    }

    void messageCallback() override
    {
        const juce::ScopedLock sl(safe->lock);
        if (!safe->safe || safe->owner == nullptr) return;
        if (made)
            safe->owner->connectionMade();
        else
            safe->owner->connectionLost();
    }

private:
    std::shared_ptr<TcpConnection::SafeAction> safe;
    bool made;
};

class DataDeliveryMessage : public juce::MessageManager::MessageBase
{
public:
    DataDeliveryMessage(std::shared_ptr<TcpConnection::SafeAction> s, juce::MemoryBlock d)
        : safe(std::move(s)), data(std::move(d))
    {
    }

    void messageCallback() override
    {
        const juce::ScopedLock sl(safe->lock);
        if (safe->safe && safe->owner != nullptr) safe->owner->messageReceived(data);
    }

private:
    std::shared_ptr<TcpConnection::SafeAction> safe;
    juce::MemoryBlock data;
};
} // namespace

TcpConnection::ConnectionThread::ConnectionThread(TcpConnection& o)
    : juce::Thread("VEXO RUV Connection"), owner(o)
{
}

void TcpConnection::ConnectionThread::run()
{
    owner.runThread();
}

TcpConnection::TcpConnection(bool useMessageThreadForCallbacks)
    : useMessageThread(useMessageThreadForCallbacks), thread(std::make_unique<ConnectionThread>(*this)),
      safeAction(std::make_shared<SafeAction>())
{
    safeAction->owner = this;
}

TcpConnection::~TcpConnection()
{
    connectedState = false;
    disconnect(4000, silently);
    thread.reset();
    socket.reset();
    const juce::ScopedLock sl(safeAction->lock);
    safeAction->owner = nullptr;
    safeAction->safe = false;
}

bool TcpConnection::connectToSocket(const juce::String& host, int port, int timeOutMs)
{
    disconnect(-1, notifyLoss);

    auto s = std::make_unique<juce::StreamingSocket>();
    if (!s->connect(host, port, timeOutMs)) return false;

    {
        const juce::ScopedWriteLock sl(socketLock);
        socket = std::move(s);
        setSafe(true);
        threadRunning = true;
        reason = nullptr;
    }
    // Outside the socket lock: the subclass resets its send state under its own lock, which
    // senders hold while they take the socket lock.
    connectionMadeInt();
    thread->startThread();
    return true;
}

void TcpConnection::disconnect(int timeOutMs, Notify notify)
{
    closing = true;
    thread->signalThreadShouldExit();
    {
        // Shutting down (not closing) wakes the reader and any blocked writer while the
        // descriptor stays valid for those still holding the lock.
        const juce::ScopedReadLock sl(socketLock);
        if (socket != nullptr && socket->getRawSocketHandle() >= 0)
            ::shutdown(socket->getRawSocketHandle(), SHUT_RDWR);
    }
    abortWaits();
    thread->stopThread(timeOutMs);
    threadRunning = false;
    {
        const juce::ScopedWriteLock sl(socketLock);
        socket.reset();
    }
    if (notify == notifyLoss) connectionLostInt();
    connectedState = false;
    setSafe(false);
    closing = false;
}

int TcpConnection::writeData(const void* data, int size)
{
    int done = 0;
    bool stalled = false;
    {
        const juce::ScopedReadLock sl(socketLock);
        if (socket == nullptr) return 0;
        const int handle = socket->getRawSocketHandle();
        if (handle < 0 || !socket->isConnected()) return -1;
        // Never blocking in the send itself: a full send queue is waited out here, up to
        // the stall limit for the whole write (a console that takes a byte now and then is not
        // reading either); a shutdown by disconnect() ends the wait. No SIGPIPE when the console
        // has gone.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(stallMs.load());
        const auto* bytes = static_cast<const char*>(data);
        while (done < size)
        {
            const auto n =
                ::send(handle, bytes + done, static_cast<size_t>(size - done), MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n > 0)
            {
                done += static_cast<int>(n);
                continue;
            }
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
            {
                const auto left =
                    std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
                pollfd p{handle, POLLOUT, 0};
                const int ready = left.count() > 0 ? ::poll(&p, 1, static_cast<int>(left.count())) : 0;
                stalled = ready == 0;
                if (ready > 0 && (p.revents & (POLLERR | POLLHUP | POLLNVAL)) == 0) continue;
            }
            break;
        }
    }
    if (stalled) abandon(notReading);
    if (done == size) return done;
    return done > 0 ? done : -1;
}

void TcpConnection::abandon(const char* why)
{
    const char* none = nullptr;
    reason.compare_exchange_strong(none, why);
    {
        const juce::ScopedReadLock sl(socketLock);
        if (socket != nullptr && socket->getRawSocketHandle() >= 0)
            ::shutdown(socket->getRawSocketHandle(), SHUT_RDWR);
    }
    abortWaits();
}

void TcpConnection::runThread()
{
    while (!thread->threadShouldExit())
    {
        int ready = -1;
        {
            // Without a time-out: disconnect() and abandon() shut the socket down, which wakes it.
            const juce::ScopedReadLock sl(socketLock);
            if (socket == nullptr) break;
            ready = socket->waitUntilReady(true, -1);
        }
        if (thread->threadShouldExit()) break;
        if (ready < 0)
        {
            dropSocket();
            connectionLostInt();
            break;
        }
        if (ready > 0 && !readData()) break;
    }
    threadRunning = false;
}

bool TcpConnection::readData()
{
    juce::MemoryBlock block(readBlockSize);
    int count = 0;
    {
        const juce::ScopedReadLock sl(socketLock);
        if (socket == nullptr) return false;
        count = socket->read(block.getData(), readBlockSize, false);
    }
    if (count > 0)
    {
        block.setSize(static_cast<size_t>(count));
        deliverDataInt(std::move(block));
        return true;
    }
    if (thread->threadShouldExit()) return false;
    // Readable yet nothing read: the console closed the stream or it failed. Either way the
    // connection is gone and the owner must hear of it.
    dropSocket();
    connectionLostInt();
    return false;
}

void TcpConnection::deliverDataInt(juce::MemoryBlock block)
{
    if (useMessageThread)
        (new DataDeliveryMessage(safeAction, std::move(block)))->post();
    else
        messageReceived(block);
}

void TcpConnection::connectionMadeInt()
{
    if (connectedState.exchange(true)) return;
    if (useMessageThread)
        (new ConnectionStateMessage(safeAction, true))->post();
    else
        connectionMade();
}

void TcpConnection::connectionLostInt()
{
    if (!connectedState.exchange(false)) return;
    if (useMessageThread)
        (new ConnectionStateMessage(safeAction, false))->post();
    else
        connectionLost();
}

void TcpConnection::dropSocket()
{
    const juce::ScopedWriteLock sl(socketLock);
    socket.reset();
}

void TcpConnection::setSafe(bool on)
{
    const juce::ScopedLock sl(safeAction->lock);
    safeAction->safe = on;
}
