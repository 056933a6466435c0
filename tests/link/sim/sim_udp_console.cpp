#include "link/sim/sim_udp_console.h"

#include "link/meter_layout.h"
#include "link/sim/sim_console.h"
#include "link/sim/sim_meter_values.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

namespace vexosim
{

namespace
{
std::atomic<int> boundPort{0};
std::atomic<int> packetPeriodMs{20};
std::atomic<int> packetBurst{1};
// Millisecond counter until which no meter packet is sent.
std::atomic<juce::uint32> silentUntil{0};
std::atomic<bool> movingLevels{false};

// Reads the editor's channel-3 messages ("D3 port DE", "D4 id [DC members DE]") and keeps the
// subscription they describe.
class Subscription
{
public:
    void byte(unsigned char b, const juce::String& peer)
    {
        const juce::ScopedLock sl(lock);
        // A message is read by its length, since port and id bytes may take any value: D3 and two
        // port bytes and DE; D4 and four id bytes, then either the end (a renewal) or DC, the
        // members and DE.
        if (!message.empty() && message[0] == 0xD4 && message.size() == 5 && b != 0xDC) message.clear();
        if (message.empty())
        {
            if (b == 0xD3 || b == 0xD4) message.push_back(b);
            return;
        }
        message.push_back(b);
        if (message[0] == 0xD4 && message.size() == 5) logRequest("renew");
        if (message[0] == 0xD4 && message.size() == 6 && b == 0xDC)
            log.back().replace(log.back().find("renew"), 5, "full");
        if (message[0] == 0xD3 && message.size() == 4)
        {
            if (b == 0xDE)
            {
                editorPort = message[1] << 8 | message[2];
                editorAddress = peer;
            }
            message.clear();
        }
        else if (message[0] == 0xD4 && message.size() > 6 && b == 0xDE)
        {
            takeEntries();
            message.clear();
        }
    }

    std::string requests()
    {
        const juce::ScopedLock sl(lock);
        std::string all;
        for (const auto& line : log) all += line + "\n";
        return all;
    }

    bool isSubscribed()
    {
        const juce::ScopedLock sl(lock);
        return subscribed;
    }

    // The editor has gone: nothing more is sent until the next subscription.
    void reset()
    {
        const juce::ScopedLock sl(lock);
        message.clear();
        entries.clear();
        editorPort = 0;
        editorAddress.clear();
        subscribed = false;
    }

    // The packet for the active subscription, or empty while there is none.
    std::vector<unsigned char> packet(juce::String& address, int& port)
    {
        const juce::ScopedLock sl(lock);
        address = editorAddress;
        port = editorPort;
        std::vector<unsigned char> p;
        if (!subscribed) return p;
        for (int shift = 24; shift >= 0; shift -= 8) p.push_back(static_cast<unsigned char>(id >> shift));
        const bool moving = movingLevels.load();
        ++packets;
        for (auto [group, member] : entries)
            for (int i = 0; i < ruv::meterBlockLength(group, member); ++i)
            {
                const int v = moving && i < simLevelCount(group) ? simMovingLevel(packets, group, member, i)
                                                                 : simMeterValue(group, member, i);
                p.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
                p.push_back(static_cast<unsigned char>(v & 0xFF));
            }
        return p;
    }

private:
    void logRequest(const char* kind)
    {
        const unsigned requested = static_cast<unsigned>(message[1]) << 24 |
                                   static_cast<unsigned>(message[2]) << 16 |
                                   static_cast<unsigned>(message[3]) << 8 | message[4];
        log.push_back(std::to_string(juce::Time::getMillisecondCounter() - started) + " " + kind + " " +
                      std::to_string(requested));
    }

    void takeEntries()
    {
        if (message.size() < 7 || message[5] != 0xDC) return;
        // A renewal names the id in use; only a full subscription changes it, with its layout.
        id = static_cast<unsigned>(message[1]) << 24 | static_cast<unsigned>(message[2]) << 16 |
             static_cast<unsigned>(message[3]) << 8 | message[4];
        entries.clear();
        int group = -1;
        for (size_t k = 6; k + 1 < message.size(); ++k)
        {
            const unsigned char b = message[k];
            if (b >= 0xA5 && b <= 0xAF)
            {
                group = b >= 0xAB ? b - 0xAB : b - 0xA0;
                if (ruv::meterGroupSize(group) == 0) entries.emplace_back(group, 0);
            }
            else if (group >= 0)
                entries.emplace_back(group, b);
        }
        subscribed = true;
    }

    juce::CriticalSection lock;
    std::vector<unsigned char> message;
    std::vector<std::pair<int, int>> entries;
    unsigned packets = 0;
    unsigned id = 0;
    int editorPort = 0;
    juce::String editorAddress;
    bool subscribed = false;
    std::vector<std::string> log;
    const juce::uint32 started = juce::Time::getMillisecondCounter();
};

class UdpConsole : public juce::Thread
{
public:
    UdpConsole() : juce::Thread("sim UDP") {}
    ~UdpConsole() override { stopThread(2000); }

    bool open(SimConsole& console, int port)
    {
        // Bound to every address so that the editor's broadcasts arrive too; only loopback
        // senders are answered.
        if (!socket.bindToPort(port)) return false;
        boundPort = socket.getBoundPort();
        // The receiver runs while the editor is connected, so the console is asked for the
        // editor's address there; the thread itself never touches the console, which may be gone
        // before the thread is stopped at exit.
        console.setChannelReceiver(3,
                                   [this, &c = console](const unsigned char* data, int size)
                                   {
                                       const juce::String peer = c.peerAddress();
                                       for (int i = 0; i < size; ++i) subscription.byte(data[i], peer);
                                   });
        // Taken with the sending lock: once the reset is done, every packet made before it has been
        // written.
        console.setClosedReceiver(
            [this]
            {
                const std::lock_guard<std::mutex> guard(sending);
                subscription.reset();
            });
        startThread();
        return true;
    }

    void run() override
    {
        juce::uint32 nextPacket = juce::Time::getMillisecondCounter();
        while (!threadShouldExit())
        {
            if (socket.waitUntilReady(true, 2) > 0) answerDiscovery();
            const juce::uint32 now = juce::Time::getMillisecondCounter();
            if (now < silentUntil.load())
                nextPacket = now;
            else if (now >= nextPacket)
            {
                nextPacket =
                    juce::Time::getMillisecondCounter() + static_cast<juce::uint32>(packetPeriodMs.load());
                for (int i = packetBurst; i > 0; --i) sendMeters();
            }
        }
    }

private:
    void answerDiscovery()
    {
        char buffer[64];
        juce::String sender;
        int senderPort = 0;
        const int n = socket.read(buffer, sizeof buffer, false, sender, senderPort);
        if (n != 5 || std::memcmp(buffer, "VEXO?", 5) != 0 || !sender.startsWith("127.")) return;
        const juce::String reply = juce::String("VEXO,127.0.0.1,VEXO-SIM,vexo-fullsize,0,") + simFirmware;
        socket.write(sender, senderPort, reply.toRawUTF8(), reply.getNumBytesAsUTF8());
    }

    void sendMeters()
    {
        const std::lock_guard<std::mutex> guard(sending);
        int port = 0;
        juce::String editor;
        const std::vector<unsigned char> p = subscription.packet(editor, port);
        if (p.empty() || port <= 0 || editor.isEmpty()) return;
        socket.write(editor, port, p.data(), static_cast<int>(p.size()));
    }

    juce::DatagramSocket socket{false};
    std::mutex sending;

public:
    Subscription subscription;
};

std::unique_ptr<UdpConsole> udpConsole;

void startUdp(SimConsole& console)
{
    udpConsole = std::make_unique<UdpConsole>();
    if (!udpConsole->open(console, console.options().udpPort)) udpConsole.reset();
}

const Extension registration(&startUdp);
} // namespace

int simUdpPort()
{
    return boundPort;
}

void pauseMeters(int ms)
{
    silentUntil = juce::Time::getMillisecondCounter() + static_cast<juce::uint32>(std::max(0, ms));
}

void setMeterPacing(int periodMs, int burst, bool moving)
{
    packetPeriodMs = std::max(1, periodMs);
    packetBurst = std::max(1, burst);
    movingLevels = moving;
}

std::string meterRequestLog()
{
    return udpConsole != nullptr ? udpConsole->subscription.requests() : std::string();
}

bool metersSubscribed()
{
    return udpConsole != nullptr && udpConsole->subscription.isSubscribed();
}

} // namespace vexosim
