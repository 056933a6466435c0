/*
 * Sends datagrams directly from the caller and receives them on a reader thread that passes them
 * to a listener on the message thread in batches. The reader pushes into an inbox;
 * scheduleDelivery() posts at most one delivery at a time and keeps a gap after the last one, and
 * deliver() empties the inbox. An eventfd wakes the reader's poll when it must stop or when
 * datagrams were left over. The delivery state is shared with the posted messages, so one still
 * queued can outlive the connection.
 */
#include "link/UdpConnection.h"

#include "link/MyMessage.h"

#include <cerrno>
#include <chrono>
#include <mutex>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

struct UdpConnection::Delivery
{
    using Clock = std::chrono::steady_clock;

    std::mutex lock;
    // Null once the connection is gone; messages still queued then deliver nothing.
    juce::MessageListener* listener = nullptr;
    // Set to -1 before the descriptor is closed, so that a late delivery does not write to a
    // number that may have been reused.
    int wakeFd = -1;
    // A delivery is posted and has not finished yet.
    bool scheduled = false;
    Clock::time_point lastDelivered{};
    DatagramInbox inbox;
};

class UdpConnection::DeliveryMessage : public juce::MessageManager::MessageBase
{
public:
    explicit DeliveryMessage(std::shared_ptr<Delivery> d) : delivery(std::move(d)) {}
    void messageCallback() override { UdpConnection::deliver(*delivery); }

private:
    std::shared_ptr<Delivery> delivery;
};

UdpConnection::UdpConnection(juce::MessageListener* messageListener, bool post)
    : juce::Thread("UDP connection"), postEnabled(post), delivery(std::make_shared<Delivery>()),
      wakeFd(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC))
{
    delivery->listener = messageListener;
    delivery->wakeFd = wakeFd;
}

UdpConnection::~UdpConnection()
{
    // The order matters: the reader polls wakeFd and must end first, then the shared state is cut
    // off under its lock, and only then is the descriptor closed.
    disconnect();
    {
        const std::lock_guard<std::mutex> guard(delivery->lock);
        delivery->listener = nullptr;
        delivery->wakeFd = -1;
    }
    if (wakeFd >= 0) ::close(wakeFd);
}

void UdpConnection::initialiseSocket(const juce::String& host, int port)
{
    // An open socket is kept with its old host and port; changing them takes a disconnect() first.
    if (socket != nullptr) return;
    remoteHost = host;
    remotePort = port;
    socketFailed = false;
    socket = std::make_unique<juce::DatagramSocket>(true);
    // Port 0 lets the system choose a free port, which getPortNumber() then reports.
    socket->bindToPort(0);
    startThread();
}

int UdpConnection::getPortNumber() const
{
    if (socket == nullptr || socketFailed) return -1;
    return socket->getBoundPort();
}

bool UdpConnection::sendToIP(const juce::String& host, const void* data, int len)
{
    // Without a usable socket only an empty send counts as done.
    if (socket == nullptr || socketFailed) return len == 0;
    return socket->write(host, remotePort, data, len) == len;
}

void UdpConnection::disconnect()
{
    // The exit flag comes before the wake-up: a reader woken first could find no flag and go back
    // into a poll without time-out. The socket goes last because run() uses it without a lock.
    signalThreadShouldExit();
    wakeReader();
    stopThread(2000);
    socket.reset();
}

void UdpConnection::wakeReader()
{
    if (wakeFd >= 0) ::eventfd_write(wakeFd, 1);
}

void UdpConnection::deliver(Delivery& d)
{
    juce::MessageListener* listener;
    {
        const std::lock_guard<std::mutex> guard(d.lock);
        // Copied under the lock but called outside it, so the reader is not held up while the
        // listener works.
        listener = d.listener;
    }
    for (auto& datagram : d.inbox.take())
    {
        if (listener == nullptr) break;
        const MyMessage message(MyMessage::datagram, std::move(datagram.bytes), std::move(datagram.sender));
        listener->handleMessage(message);
    }
    const std::lock_guard<std::mutex> guard(d.lock);
    // Cleared only after the whole batch, so the gap runs from the end of the listener's work.
    d.scheduled = false;
    d.lastDelivered = Delivery::Clock::now();
    // What arrived meanwhile is posted by the reader once the gap is over.
    if (!d.inbox.empty() && d.wakeFd >= 0) ::eventfd_write(d.wakeFd, 1);
}

// Returns the time-out for the reader's next poll: the rest of the gap, or -1 when only a datagram
// or a wake-up can bring new work.
int UdpConnection::scheduleDelivery()
{
    {
        const std::lock_guard<std::mutex> guard(delivery->lock);
        if (delivery->scheduled || delivery->inbox.empty()) return -1;
        // Rounded up: 0.4 ms left becomes 1, where rounding down would give 0 and post before the
        // gap is over.
        const auto wait = std::chrono::ceil<std::chrono::milliseconds>(
            delivery->lastDelivered + std::chrono::milliseconds(deliveryGapMs) - Delivery::Clock::now());
        if (wait.count() > 0) return static_cast<int>(wait.count());
        delivery->scheduled = true;
    }
    (new DeliveryMessage(delivery))->post();
    return -1;
}

void UdpConnection::run()
{
    unsigned char buffer[maxDatagram];
    while (!threadShouldExit())
    {
        pollfd fds[2] = {{socket->getRawSocketHandle(), POLLIN, 0}, {wakeFd, POLLIN, 0}};
        if (::poll(fds, 2, scheduleDelivery()) < 0 && errno != EINTR)
        {
            socketFailed = true;
            return;
        }
        if (threadShouldExit()) return;
        if ((fds[1].revents & POLLIN) != 0)
        {
            // Reading resets the counter; otherwise every later poll would return at once.
            eventfd_t count = 0;
            ::eventfd_read(wakeFd, &count);
        }
        if ((fds[0].revents & (POLLERR | POLLNVAL)) != 0)
        {
            // The socket stays in place for the message thread until disconnect(), but counts as gone.
            socketFailed = true;
            return;
        }
        // After a time-out or a wake-up the loop starts again, and scheduleDelivery() posts what
        // is waiting.
        if ((fds[0].revents & POLLIN) == 0) continue;
        juce::String sender;
        int senderPort = 0;
        const int count = socket->read(buffer, maxDatagram, false, sender, senderPort);
        // With posting disabled datagrams are still read, then dropped, so the socket does not
        // stay readable.
        if (count > 0 && postEnabled) delivery->inbox.push(buffer, count, sender);
    }
}
