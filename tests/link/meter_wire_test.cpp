// Subscriptions as they leave on the console link: channel 3, renewed at most every 4000 ms.

#include "core/ncl_test_util.h"
#include "link/meter_handler.h"
#include "link/vexo_server.h"
#include "model/ae_instance.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

namespace
{

using Bytes = std::vector<unsigned char>;

// The handler's clock, moved by the test alone.
std::atomic<juce::uint32> now{100000};
juce::uint32 testClock()
{
    return now.load();
}

class MeterWire : public ::testing::Test
{
protected:
    MeterWire()
    {
        ncltest::becomeMessageThread();
        meters.setClock(&testClock);
        listener.createListener(0, "127.0.0.1");
        if (server.handler.connectToSocket("127.0.0.1", listener.getBoundPort(), 500))
            console.reset(listener.waitForNextConnection());
    }
    ~MeterWire() override { server.handler.disconnect(1000, TcpConnection::silently); }

    // What the console has received once `count` bytes are there, or after `ms` milliseconds (by
    // default a guard against a hang only).
    Bytes received(size_t count, int ms = 30000)
    {
        Bytes got;
        const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32>(ms);
        while (got.size() < count && juce::Time::getMillisecondCounter() < end)
        {
            if (console->waitUntilReady(true, 10) <= 0) continue;
            unsigned char buffer[256];
            const int n = console->read(buffer, sizeof buffer, false);
            if (n <= 0) break;
            got.insert(got.end(), buffer, buffer + n);
        }
        return got;
    }

    void packet(unsigned id)
    {
        const unsigned char p[] = {static_cast<unsigned char>(id >> 24),
                                   static_cast<unsigned char>(id >> 16),
                                   static_cast<unsigned char>(id >> 8),
                                   static_cast<unsigned char>(id),
                                   0,
                                   0};
        meters.rxMeters(p, sizeof p);
    }

    vexotest::ScopedEngine engine;
    juce::StreamingSocket listener;
    std::unique_ptr<juce::StreamingSocket> console;
    ruv::VexoServer server;
    ruv::MeterHandler meters{&server};
};

TEST_F(MeterWire, SubscriptionsAndRenewalsGoOutOnChannelThree)
{
    ASSERT_NE(console, nullptr);
    meters.sendMeterRequest(0, true);
    EXPECT_EQ(received(11), (Bytes{0xDF, 0xD3, 0xD4, 0, 0, 0, 0, 0xDC, 0xAB, 0x00, 0xDE}));

    // The first packet finds the set changed: a full subscription with id 1.
    packet(0);
    EXPECT_EQ(received(9), (Bytes{0xD4, 0, 0, 0, 1, 0xDC, 0xAB, 0x00, 0xDE}));

    // Unchanged and within 4000 ms of the last request: nothing.
    now += ruv::MeterHandler::timeoutMs;
    packet(1);
    EXPECT_TRUE(received(1, 300).empty());

    // The first packet more than 4000 ms after the last request renews it, and the next one does
    // not.
    now += 1;
    packet(1);
    packet(1);
    EXPECT_EQ(received(5), (Bytes{0xD4, 0, 0, 0, 1}));
    EXPECT_TRUE(received(1, 300).empty());
}

} // namespace
