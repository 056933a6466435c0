// The UDP socket of the link, over loopback only.

#include "core/ncl_test_util.h"
#include "core/thread_wakeups.h"
#include "link/MyMessage.h"
#include "link/UdpConnection.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace
{

class Collector : public juce::MessageListener
{
public:
    void handleMessage(const juce::Message& message) override
    {
        const auto* m = dynamic_cast<const MyMessage*>(&message);
        ASSERT_NE(m, nullptr);
        types.push_back(m->type);
        data.emplace_back(static_cast<const char*>(m->data.getData()), m->data.getSize());
        senders.push_back(m->senderIP.toStdString());
        // The link decodes each one; a flood must not pile this up.
        if (workMs > 0) juce::Thread::sleep(workMs);
    }

    int workMs = 0;
    std::vector<int> types;
    std::vector<std::string> data;
    std::vector<std::string> senders;
};

class UdpLink : public ::testing::Test
{
protected:
    UdpLink()
    {
        ncltest::becomeMessageThread();
        peer.bindToPort(0, "127.0.0.1");
    }

    void fromPeer(const std::string& bytes)
    {
        ASSERT_EQ(peer.write("127.0.0.1", udp.getPortNumber(), bytes.data(), static_cast<int>(bytes.size())),
                  static_cast<int>(bytes.size()));
    }

    std::string atPeer()
    {
        char buffer[64] = {};
        if (peer.waitUntilReady(true, 2000) <= 0) return {};
        const int n = peer.read(buffer, sizeof buffer, false);
        return std::string(buffer, static_cast<size_t>(juce::jmax(n, 0)));
    }

    juce::DatagramSocket peer{false};
    Collector collector;
    UdpConnection udp{&collector, true};
};

TEST_F(UdpLink, WithoutASocketNothingIsSent)
{
    EXPECT_EQ(udp.getPortNumber(), -1);
    EXPECT_TRUE(udp.sendToIP("127.0.0.1", nullptr, 0));
    EXPECT_FALSE(udp.sendToIP("127.0.0.1", "VEXO?", 5));
}

TEST_F(UdpLink, DatagramsArePostedWholeWithTheirSender)
{
    udp.initialiseSocket("127.0.0.1", peer.getBoundPort());
    const int port = udp.getPortNumber();
    ASSERT_GT(port, 0);
    udp.initialiseSocket("127.0.0.1", peer.getBoundPort());
    EXPECT_EQ(udp.getPortNumber(), port);

    fromPeer("VEXO,127.0.0.1,a,b,c,d");
    const std::string largest(UdpConnection::maxDatagram, '\x5A');
    fromPeer(largest);
    ASSERT_TRUE(ncltest::pumpUntil([&] { return collector.data.size() == 2; }));
    EXPECT_EQ(collector.types, (std::vector<int>{MyMessage::datagram, MyMessage::datagram}));
    EXPECT_EQ(collector.data[0], "VEXO,127.0.0.1,a,b,c,d");
    EXPECT_EQ(collector.data[1], largest);
    EXPECT_EQ(collector.senders[0], "127.0.0.1");
}

TEST_F(UdpLink, SendsGoToTheStoredPort)
{
    udp.initialiseSocket("127.0.0.1", peer.getBoundPort());
    EXPECT_TRUE(udp.sendToIP("127.0.0.1", "VEXO?", 5));
    EXPECT_EQ(atPeer(), "VEXO?");
}

TEST_F(UdpLink, DisconnectClosesTheSocketAndANewOneWorks)
{
    udp.initialiseSocket("127.0.0.1", peer.getBoundPort());
    udp.disconnect();
    EXPECT_EQ(udp.getPortNumber(), -1);
    EXPECT_FALSE(udp.isThreadRunning());
    EXPECT_FALSE(udp.sendToIP("127.0.0.1", "VEXO?", 5));
    udp.initialiseSocket("127.0.0.1", peer.getBoundPort());
    EXPECT_GT(udp.getPortNumber(), 0);
    fromPeer("again");
    EXPECT_TRUE(ncltest::pumpUntil([&] { return collector.data.size() == 1; }));
}

// A flood of meter packets (with a discovery reply now and then) costs a bounded inbox: the message
// thread, which takes a millisecond over each datagram, still answers within 100 ms, and gets the
// newest packet of the subscription, not every one.
TEST_F(UdpLink, AFloodLeavesTheMessageThreadFreeAndDeliversTheNewest)
{
    udp.initialiseSocket("127.0.0.1", peer.getBoundPort());
    collector.workMs = 1;
    const int port = udp.getPortNumber();
    std::atomic<bool> flooding{true};
    std::atomic<int> sent{0};
    std::thread flood(
        [&]
        {
            juce::DatagramSocket source(false);
            source.bindToPort(0, "127.0.0.1");
            for (int i = 0; i < 20000; i++)
            {
                const std::string packet = i % 1000 == 999 ? "VEXO,127.0.0.1,flood,,," + std::to_string(i)
                                                           : std::string("\0\0\0\7", 4) + std::to_string(i);
                if (source.write("127.0.0.1", port, packet.data(), static_cast<int>(packet.size())) > 0)
                    sent++;
            }
            juce::Thread::sleep(50);
            const std::string last = std::string("\0\0\0\7", 4) + "last";
            source.write("127.0.0.1", port, last.data(), static_cast<int>(last.size()));
            flooding = false;
        });
    double worst = 0;
    const auto end = juce::Time::getMillisecondCounter() + 20000;
    while ((flooding || collector.data.empty() || collector.data.back().substr(4) != "last") &&
           juce::Time::getMillisecondCounter() < end)
    {
        const double posted = juce::Time::getMillisecondCounterHiRes();
        bool ran = false;
        juce::MessageManager::callAsync([&] { ran = true; });
        ASSERT_TRUE(ncltest::pumpUntil([&] { return ran; }, 5000));
        worst = std::max(worst, juce::Time::getMillisecondCounterHiRes() - posted);
    }
    flood.join();
    ASSERT_FALSE(collector.data.empty());
    EXPECT_EQ(collector.data.back().substr(4), "last");
    EXPECT_LT(worst, 100.0);
    EXPECT_LT(collector.data.size(), static_cast<size_t>(sent) / 4);
    int replies = 0;
    for (const auto& d : collector.data) replies += d.rfind("VEXO", 0) == 0 ? 1 : 0;
    EXPECT_GT(replies, 0);
}

// Nothing arriving, the reader sleeps.
TEST_F(UdpLink, AnIdleReaderStaysAsleep)
{
    udp.initialiseSocket("127.0.0.1", peer.getBoundPort());
    juce::Thread::sleep(100);
    const long long before = ncltest::wakeupsOf("UDP connection");
    juce::Thread::sleep(1000);
    EXPECT_LE(ncltest::wakeupsOf("UDP connection") - before, 2);
    fromPeer("wake");
    EXPECT_TRUE(ncltest::pumpUntil([&] { return collector.data.size() == 1; }));
}

TEST(UdpConnectionQuiet, NothingIsPostedWhenPostingIsOff)
{
    ncltest::becomeMessageThread();
    Collector collector;
    UdpConnection udp(&collector, false);
    udp.initialiseSocket("127.0.0.1", 9);
    juce::DatagramSocket peer(false);
    peer.bindToPort(0, "127.0.0.1");
    ASSERT_EQ(peer.write("127.0.0.1", udp.getPortNumber(), "abcd", 4), 4);
    ncltest::pump(50);
    EXPECT_TRUE(collector.data.empty());
}

} // namespace
