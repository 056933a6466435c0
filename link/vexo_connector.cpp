#include "link/vexo_connector.h"

#include "core/sdlconsole.h"
#include "core/textstream.h"

namespace ruv
{

VexoConnector::SenderThread::SenderThread(VexoConnector& o) : juce::Thread("VEXO RUV Sender"), owner(o) {}

void VexoConnector::SenderThread::run()
{
    while (!threadShouldExit())
        if (!owner.sendNext()) owner.queued.wait(100);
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
    sender.signalThreadShouldExit();
    queued.signal();
    sender.stopThread(4000);
}

void VexoConnector::data_rx(int, unsigned char) {}

int VexoConnector::writeSocket(const void* data, int size)
{
    return writeData(data, size);
}

void VexoConnector::data_tx(int channel, const void* data, int len)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    const juce::ScopedLock sl(txLock);
    if (txChannel != channel + 1)
    {
        txChannel = channel + 1;
        if (txLength > 0) writeBuffer();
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
}

void VexoConnector::data_tx_flush()
{
    const juce::ScopedLock sl(txLock);
    if (txLength > 0) writeBuffer();
}

void VexoConnector::append(unsigned char b)
{
    txBuffer[txLength++] = b;
    if (txLength == txBufferSize) writeBuffer();
}

void VexoConnector::writeBuffer()
{
    {
        const juce::ScopedLock ql(queueLock);
        queue.emplace_back(txBuffer, txBuffer + txLength);
    }
    txLength = 0;
    queued.signal();
}

bool VexoConnector::sendNext()
{
    const juce::ScopedLock sl(sendLock);
    std::vector<unsigned char> frame;
    {
        const juce::ScopedLock ql(queueLock);
        if (queue.empty()) return false;
        frame = std::move(queue.front());
        queue.pop_front();
    }
    const int result = writeSocket(frame.data(), static_cast<int>(frame.size()));
    if (result <= 0 && cns != nullptr) cns->fmt("SOCKET ERROR: %d!\n", result);
    juce::Thread::sleep(writePauseMs);
    return true;
}

void VexoConnector::dropQueued()
{
    const juce::ScopedLock sl(sendLock);
    const juce::ScopedLock ql(queueLock);
    queue.clear();
}

void VexoConnector::connectionMade()
{
    {
        const juce::ScopedLock sl(txLock);
        txChannel = 0;
        txLength = 0;
    }
    dropQueued();
    rxChannel = 0;
    rxEscape = false;
    connected();
}

void VexoConnector::connectionLost()
{
    {
        const juce::ScopedLock sl(txLock);
        txChannel = 0;
        txLength = 0;
    }
    dropQueued();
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
                rxEscape = true;
            else
                deliver(b);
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

} // namespace ruv
