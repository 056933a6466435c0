#include "link/vexo_server.h"

#include "link/MyMessage.h"
#include "link/UdpConnection.h"
#include "link/discovery_reply.h"
#include "link/meter_handler.h"
#include "link/vexo_requests.h"
#include "model/audio/meter_requests.h"
#include "model/control/ce.h"

#include <csignal>

namespace ruv
{

VexoServer* svr = nullptr;
UdpConnection* udp = nullptr;
MeterHandler* mtr = nullptr;
juce::String remoteIP;

namespace
{
DiscoveryHook discoveryHook = nullptr;
MeterPacketHook meterPacketHook = nullptr;
} // namespace

void setDiscoveryHook(DiscoveryHook hook)
{
    discoveryHook = hook;
}

void setMeterPacketHook(MeterPacketHook hook)
{
    meterPacketHook = hook;
}

VexoServer::VexoServer() = default;

VexoServer::~VexoServer() = default;

void VexoServer::writeData(int channel, const void* data, int len)
{
    handler.data_tx(channel, data, len);
    handler.data_tx_flush();
}

void VexoServer::handleMessage(const juce::Message& message)
{
    const auto* datagram = dynamic_cast<const MyMessage*>(&message);
    if (datagram == nullptr || datagram->type != MyMessage::datagram) return;
    const auto* bytes = static_cast<const unsigned char*>(datagram->data.getData());
    const int length = static_cast<int>(datagram->data.getSize());
    if (length < 4) return;

    if (isDiscoveryReply(bytes, length))
    {
        for (const DiscoveredDevice& device : parseDiscoveryReply(bytes, length))
        {
            // A reply may only announce the address it came from, so that no host on the network
            // can point the editor at another one.
            if (device.ip != datagram->senderIP.toStdString()) continue;
            if (discoveryHook != nullptr)
                discoveryHook(device.ip.c_str(), device.name.c_str(), device.model.c_str(),
                              device.firmware.c_str());
        }
        return;
    }
    // Online, only the connected console may drive the meters and the subscription.
    if (CcontrolEngine::isOnline())
    {
        const juce::String console = connectedAddress();
        if (console.isNotEmpty() && datagram->senderIP.isNotEmpty() && datagram->senderIP != console) return;
    }
    if (mtr == nullptr) return;
    mtr->rxMeters(bytes, length);
    if (meterPacketHook != nullptr) meterPacketHook();
}

void startVexoServer()
{
    // A console that closes its end must never end the editor: writes to it fail instead.
    std::signal(SIGPIPE, SIG_IGN);
    svr = new VexoServer();
    udp = new UdpConnection(svr, true);
    udp->initialiseSocket("255.255.255.255", VexoServer::consolePort);
    mtr = new MeterHandler(svr);
    setNodeRequestHook(&sendNodeRequest);
}

void stopVexoServer()
{
    setNodeRequestHook(nullptr);
    delete udp;
    udp = nullptr;
    delete mtr;
    mtr = nullptr;
    delete svr;
    svr = nullptr;
    remoteIP = juce::String();
}

void broadcastDevice(const char* ip)
{
    if (udp == nullptr || ip == nullptr) return;
    udp->sendToIP(juce::String::fromUTF8(ip), "VEXO?", 5);
}

void findDevice(const char* ip)
{
    if (udp == nullptr || ip == nullptr) return;
    const juce::String address = juce::String::fromUTF8(ip);
    if (address == remoteIP) return;
    remoteIP = address;
    udp->disconnect();
    udp->initialiseSocket(remoteIP, VexoServer::consolePort);
    // The console sends its meters to the port it was told; a new socket has a new port.
    if (CcontrolEngine::isOnline()) setMeterUdpPort();
}

} // namespace ruv
