// The UDP socket of the link, over loopback only.

#include "core/ncl_test_util.h"
#include "link/MyMessage.h"
#include "link/UdpConnection.h"

#include <gtest/gtest.h>

#include <string>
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
    }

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
