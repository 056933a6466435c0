#include "link/vexo_connector.h"

#include "core/sdlconsole.h"
#include "core/textstream.h"

#include <algorithm>
#include <string>

#include <sys/prctl.h>

namespace ruv
{

namespace
{
// Taken bytes are cut from the front of the queue once this many have gone.
constexpr size_t compactAfter = 64u << 10;
// An empty queue gives its memory back when it held more than this.
constexpr size_t keepCapacity = 1u << 20;
// A sleeping thread wakes tens of microseconds after its time, and later under load: the sender
// sleeps until this long before a due write and waits out the rest awake, so that a long send
// keeps one write every 2 ms instead of every 2 ms and a wake-up.
constexpr auto wakeEarly = std::chrono::microseconds(250);

void relax()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}
} // namespace

VexoConnector::SenderThread::SenderThread(VexoConnector& o) : juce::Thread("VEXO RUV Sender"), owner(o) {}

void VexoConnector::SenderThread::run()
{
    owner.sendLoop();
}

VexoConnector::VexoConnector() : TcpConnection(false), sender(*this)
{
    sender.startThread();
}

VexoConnector::~VexoConnector()
{
    disconnect(4000, silently);
    stopSending();
}

void VexoConnector::stopSending()
{
    {
        const std::lock_guard<std::mutex> lock(txLock);
        senderExit = true;
    }
    txDue.notify_all();
    txTaken.notify_all();
    sender.stopThread(4000);
}

void VexoConnector::data_rx(int, unsigned char) {}

void VexoConnector::data_rx(int channel, const unsigned char* data, size_t size)
{
    for (size_t i = 0; i < size; i++) data_rx(channel, data[i]);
}

int VexoConnector::writeSocket(const void* data, int size)
{
    return writeData(data, size);
}

void VexoConnector::data_tx(int channel, const void* data, int len)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    size_t queued = 0;
    {
        const std::lock_guard<std::mutex> lock(txLock);
        if (txDropping) return;
        const bool wasDue = writeDue();
        if (txChannel != channel + 1)
        {
            txChannel = channel + 1;
            append(escape);
            append(static_cast<unsigned char>(selector + channel));
        }
        bool afterEscape = false;
        for (int i = 0; i < len; i++)
        {
            const unsigned char b = bytes[i];
            // A data DF before D0..DE would read as a selector or a literal: close it first.
            if (afterEscape && b >= selector && b <= literal) append(literal);
            append(b);
            afterEscape = b == escape;
        }
        if (afterEscape) append(literal);
        queued = txQueue.size() - txHead;
        if (queued <= txQueueLimit)
        {
            if (!wasDue && writeDue()) txDue.notify_one();
            return;
        }
        txDropping = true;
        std::vector<unsigned char>().swap(txQueue);
        txHead = 0;
        taken = flushedTo = appended;
    }
    if (cns != nullptr)
        cns->write(
            ("console link: " + std::to_string(queued) + " bytes queued for the console, connection ended\n")
                .c_str());
    abandon(queueFull);
}

void VexoConnector::data_tx_flush()
{
    const std::lock_guard<std::mutex> lock(txLock);
    const bool wasDue = writeDue();
    flushedTo = appended;
    if (!wasDue && writeDue()) txDue.notify_one();
}

bool VexoConnector::waitForRoom()
{
    std::unique_lock<std::mutex> lock(txLock);
    txTaken.wait(lock,
                 [this] {
                     return answersStopped || senderExit || txDropping || appended - taken <= answerRoom ||
                            !isConnected();
                 });
    return !answersStopped && !senderExit && !txDropping;
}

size_t VexoConnector::queuedBytes() const
{
    const std::lock_guard<std::mutex> lock(txLock);
    return txQueue.size() - txHead;
}

void VexoConnector::abortWaits()
{
    {
        const std::lock_guard<std::mutex> lock(txLock);
        answersStopped = true;
        std::vector<unsigned char>().swap(txQueue);
        txHead = 0;
        taken = flushedTo = appended;
    }
    txTaken.notify_all();
}

void VexoConnector::append(unsigned char b)
{
    txQueue.push_back(b);
    ++appended;
}

// A write is due when a whole write is waiting or a sender flushed; the caller holds txLock.
bool VexoConnector::writeDue() const
{
    const uint64_t waiting = appended - taken;
    return waiting > 0 && (waiting >= static_cast<uint64_t>(txBufferSize) || flushedTo > taken);
}

void VexoConnector::sendLoop()
{
    // The default slack lets the kernel end a sleep up to 50 us late.
    prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
    std::vector<unsigned char> frame(txBufferSize);
    Clock::time_point nextWrite{};
    std::unique_lock<std::mutex> lock(txLock);
    for (;;)
    {
        txDue.wait(lock, [this] { return senderExit || writeDue(); });
        if (senderExit) return;
        // Paced from the start of the previous write: what is queued meanwhile goes with this one.
        const auto now = Clock::now();
        if (now < nextWrite)
        {
            if (nextWrite - now > wakeEarly)
                txDue.wait_until(lock, nextWrite - wakeEarly, [this] { return senderExit; });
            else
            {
                lock.unlock();
                while (Clock::now() < nextWrite) relax();
                lock.lock();
            }
            continue;
        }
        const size_t n = std::min(static_cast<size_t>(txBufferSize), txQueue.size() - txHead);
        std::copy_n(txQueue.begin() + static_cast<std::ptrdiff_t>(txHead), n, frame.begin());
        txHead += n;
        taken += n;
        if (txHead == txQueue.size())
        {
            txQueue.clear();
            txHead = 0;
            if (txQueue.capacity() > keepCapacity) std::vector<unsigned char>().swap(txQueue);
        }
        else if (txHead >= compactAfter)
        {
            txQueue.erase(txQueue.begin(), txQueue.begin() + static_cast<std::ptrdiff_t>(txHead));
            txHead = 0;
        }
        txWriting = true;
        lock.unlock();
        txTaken.notify_all();
        // Taken last, so that a pause of this thread before the write cannot shorten the next gap.
        nextWrite = Clock::now() + std::chrono::milliseconds(writePauseMs);
        const int result = writeSocket(frame.data(), static_cast<int>(n));
        if (result <= 0 && cns != nullptr) cns->fmt("SOCKET ERROR: %d!\n", result);
        lock.lock();
        txWriting = false;
        txTaken.notify_all();
    }
}

// A write in progress finishes first, so a new connection never gets bytes of the old one.
void VexoConnector::resetSending()
{
    {
        std::unique_lock<std::mutex> lock(txLock);
        txTaken.wait(lock, [this] { return !txWriting; });
        std::vector<unsigned char>().swap(txQueue);
        txHead = 0;
        appended = taken = flushedTo = 0;
        txChannel = 0;
        txDropping = false;
        answersStopped = false;
    }
    txTaken.notify_all();
}

void VexoConnector::connectionMade()
{
    resetSending();
    rxChannel = 0;
    rxEscape = false;
    connected();
}

void VexoConnector::connectionLost()
{
    resetSending();
    rxChannel = 0;
    disconnected();
}

void VexoConnector::messageReceived(const juce::MemoryBlock& block)
{
    receive(static_cast<const unsigned char*>(block.getData()), block.getSize());
}

void VexoConnector::receive(const unsigned char* data, size_t size)
{
    for (size_t i = 0; i < size; i++)
    {
        const unsigned char b = data[i];
        if (!rxEscape)
        {
            if (b == escape)
            {
                rxEscape = true;
                continue;
            }
            // The bytes up to the next escape go on in one run.
            size_t end = i + 1;
            while (end < size && data[end] != escape) end++;
            deliver(data + i, end - i);
            i = end - 1;
            continue;
        }
        if (b == escape)
        {
            // The second DF is data and opens a new escape.
            deliver(escape);
            continue;
        }
        rxEscape = false;
        if (b == literal)
            deliver(escape);
        else if (b >= selector && b < literal)
            rxChannel = b - selector + 1;
        else
        {
            deliver(escape);
            deliver(b);
        }
    }
}

void VexoConnector::deliver(unsigned char b)
{
    if (rxChannel > 0) data_rx(rxChannel - 1, b);
}

void VexoConnector::deliver(const unsigned char* data, size_t size)
{
    if (rxChannel > 0) data_rx(rxChannel - 1, data, size);
}

} // namespace ruv
