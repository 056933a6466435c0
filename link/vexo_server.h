#pragma once

#include "link/vexo_handler.h"

#include <juce_events/juce_events.h>

class UdpConnection;

namespace ruv
{
class MeterHandler;

// The link's message-thread end: holds the console handler and receives every datagram that the
// UDP reader posts, telling discovery replies from meter packets.
class VexoServer : public juce::MessageListener
{
public:
    static constexpr int consolePort = 2222;

    VexoServer();
    ~VexoServer() override;

    void handleMessage(const juce::Message& message) override;
    // Sends a block on one channel and flushes it.
    void writeData(int channel, const void* data, int len);

    VexoHandler handler{this};
};

// Called on the message thread for each console that a discovery reply announces.
using DiscoveryHook = void (*)(const char* ip, const char* name, const char* model, const char* firmware);
// The connection page registers itself here; with none, replies are ignored.
void setDiscoveryHook(DiscoveryHook hook);

// Called on the message thread once a meter packet has been written into the model and announced
// to the meters (whose change messages are then queued); the application paints what they change.
using MeterPacketHook = void (*)();
void setMeterPacketHook(MeterPacketHook hook);

// The link objects, created once by startVexoServer.
extern VexoServer* svr;
extern UdpConnection* udp;
extern MeterHandler* mtr;
// The address last given to findDevice.
extern juce::String remoteIP;

// Creates the server with its console handler, the UDP socket and the meter handler; no TCP yet.
void startVexoServer();
// Releases what startVexoServer created, stopping the UDP reader and any TCP connection first.
void stopVexoServer();
// Sends "VEXO?" to port 2222 of ip.
void broadcastDevice(const char* ip);
// Re-creates the UDP socket when ip differs from the last one given.
void findDevice(const char* ip);

} // namespace ruv
