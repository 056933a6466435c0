// The UDP socket of the link, over loopback only.

#include "core/ncl_test_util.h"
#include "core/thread_wakeups.h"
#include "link/MyMessage.h"
#include "link/UdpConnection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <mutex>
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
        handled.fetch_add(1);
        // The link decodes each one; a flood must not pile this up.
        if (workMs > 0) juce::Thread::sleep(workMs);
    }

    int workMs = 0;
    // What was handled, readable from any thread.
    std::atomic<size_t> handled{0};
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
        if (peer.waitUntilReady(true, 30000) <= 0) return {};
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
// thread takes what waits in one delivery at a time, so a message posted to it meanwhile runs
// after at most one delivery, not after the flood; and of the packets of a subscription that
// arrive it gets the newest. The kernel may drop datagrams while the socket is full, so the test
// counts only what arrives: after the flood the last packet and a reply are sent until they have
// arrived, and nothing older may follow the newest.
TEST_F(UdpLink, AFloodLeavesTheMessageThreadFreeAndDeliversTheNewest)
{
    udp.initialiseSocket("127.0.0.1", peer.getBoundPort());
    collector.workMs = 1;
    const int port = udp.getPortNumber();
    juce::DatagramSocket source(false);
    source.bindToPort(0, "127.0.0.1");
    const auto send = [&](const std::string& packet)
    { source.write("127.0.0.1", port, packet.data(), static_cast<int>(packet.size())); };
    const std::string meterId("\0\0\0\7", 4);
    std::atomic<bool> flooding{true};
    std::thread flood(
        [&]
        {
            for (int i = 0; i < 20000; i++)
                send(i % 1000 == 999 ? "VEXO,127.0.0.1,flood,,," + std::to_string(i)
                                     : meterId + std::to_string(i));
            flooding = false;
        });
    // A delivery hands over at most the newest packets of four subscriptions and the replies that
    // fit. A message posted from another thread, one in flight at a time, waits for the delivery in
    // progress and one queued at most. What it waited for is counted from its posting to its run,
    // so that however late the prober thread gets a processor, only the message thread's order
    // counts; the count at posting is read after the post, under a lock the message runs behind.
    constexpr size_t mostWhileQueued = 2 * (DatagramInbox::meterIds + 21);
    size_t mostHandledWhileQueued = 0;
    std::mutex posting;
    auto inFlight = std::make_shared<std::atomic<bool>>(false);
    std::atomic<bool> probing{true};
    std::thread prober(
        [&]
        {
            while (probing)
            {
                if (!inFlight->exchange(true))
                {
                    auto handledAtPost = std::make_shared<size_t>(0);
                    const std::lock_guard<std::mutex> guard(posting);
                    juce::MessageManager::callAsync(
                        [&, inFlight, handledAtPost]
                        {
                            size_t before;
                            {
                                const std::lock_guard<std::mutex> g(posting);
                                before = *handledAtPost;
                            }
                            mostHandledWhileQueued =
                                std::max(mostHandledWhileQueued, collector.handled.load() - before);
                            inFlight->store(false);
                        });
                    *handledAtPost = collector.handled.load();
                }
                juce::Thread::sleep(1);
            }
        });
    // The probe runs while the flood is sent and until what it left has been delivered, which the
    // last packet and a reply, sent after the flood until they arrive, tell.
    const auto arrived = [&](const std::string& what)
    { return std::find(collector.data.begin(), collector.data.end(), what) != collector.data.end(); };
    const std::string last = meterId + "last", reply = "VEXO,127.0.0.1,final,,,";
    const auto end = juce::Time::getMillisecondCounter() + 60000;
    while ((flooding || !arrived(last) || !arrived(reply)) && juce::Time::getMillisecondCounter() < end)
    {
        if (!flooding)
        {
            if (!arrived(last)) send(last);
            if (!arrived(reply)) send(reply);
        }
        ncltest::pump(20);
    }
    probing = false;
    prober.join();
    ASSERT_TRUE(ncltest::pumpUntil([&] { return !inFlight->load(); }, 60000));
    flood.join();
    ASSERT_TRUE(arrived(last) && arrived(reply)) << "the flood was never delivered";
    EXPECT_LE(mostHandledWhileQueued, mostWhileQueued);
    ncltest::pump(50);
    const auto newest = std::find(collector.data.begin(), collector.data.end(), last);
    for (auto d = newest; d != collector.data.end(); ++d)
    {
        if (d->rfind("VEXO", 0) != 0)
        {
            EXPECT_EQ(*d, last) << "an older packet after the newest";
        }
    }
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
    EXPECT_TRUE(ncltest::pumpUntil([&] { return collector.data.size() == 1; }, 60000));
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
