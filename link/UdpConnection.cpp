#include "link/UdpConnection.h"

#include "link/MyMessage.h"

UdpConnection::UdpConnection(juce::MessageListener* messageListener, bool post)
    : juce::Thread("UDP connection"), listener(messageListener), postEnabled(post)
{
}

UdpConnection::~UdpConnection()
{
    disconnect();
}

void UdpConnection::initialiseSocket(const juce::String& host, int port)
{
    if (socket != nullptr) return;
    remoteHost = host;
    remotePort = port;
    socketFailed = false;
    socket = std::make_unique<juce::DatagramSocket>(true);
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
    if (socket == nullptr || socketFailed) return len == 0;
    return socket->write(host, remotePort, data, len) == len;
}

void UdpConnection::disconnect()
{
    stopThread(2000);
    socket.reset();
}

void UdpConnection::run()
{
    while (!threadShouldExit())
    {
        const int ready = socket->waitUntilReady(true, 0);
        if (ready < 0)
        {
            // The socket stays in place for the message thread until disconnect(), but counts as gone.
            socketFailed = true;
            return;
        }
        if (ready == 0)
        {
            sleep(2);
            continue;
        }
        juce::MemoryBlock block(maxDatagram);
        if (threadShouldExit()) return;
        juce::String sender;
        int senderPort = 0;
        const int count = socket->read(block.getData(), maxDatagram, false, sender, senderPort);
        if (count > 0 && postEnabled && listener != nullptr)
        {
            block.setSize(static_cast<size_t>(count));
            listener->postMessage(new MyMessage(MyMessage::datagram, std::move(block), sender));
        }
    }
}
