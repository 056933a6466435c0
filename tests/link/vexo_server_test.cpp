// What the link's message-thread end does with each datagram.

#include "core/ncl_test_util.h"
#include "link/MyMessage.h"
#include "link/UdpConnection.h"
#include "link/meter_handler.h"
#include "link/vexo_server.h"
#include "model/audio/meter_requests.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

std::vector<std::vector<std::string>> serversFound;

void recordServer(const char* ip, const char* name, const char* model, const char* firmware)
{
    serversFound.push_back({ip, name, model, firmware});
}

class ServerMessages : public ::testing::Test
{
protected:
    ServerMessages()
    {
        serversFound.clear();
        ruv::setDiscoveryHook(&recordServer);
        ruv::mtr = &meters;
        meters.sendMeterRequest(0, true);
    }
    ~ServerMessages() override
    {
        ruv::setDiscoveryHook(nullptr);
        ruv::mtr = nullptr;
    }

    void deliver(const std::string& bytes, const char* sender = "127.0.0.1", int type = MyMessage::datagram)
    {
        server.handleMessage(MyMessage(type, juce::MemoryBlock(bytes.data(), bytes.size()), sender));
    }

    ruv::VexoServer server;
    ruv::MeterHandler meters{nullptr};
};

TEST_F(ServerMessages, RepliesReachTheConnectionPage)
{
    deliver("VEXO,127.0.0.1,Stage,vexo-full,x,1.0,1.1");
    ASSERT_EQ(serversFound.size(), 2u);
    EXPECT_EQ(serversFound[0], (std::vector<std::string>{"127.0.0.1", "Stage", "vexo-full", "1.0"}));
    EXPECT_EQ(serversFound[1][3], "1.1");
    EXPECT_EQ(meters.getRequestId(), 0u);
}

TEST_F(ServerMessages, AReplyMayOnlyAnnounceItsOwnAddress)
{
    deliver("VEXO,192.0.2.7,Elsewhere,vexo-full,x,1.0");
    deliver("VEXO,127.0.0.1,Stage,vexo-full,x,1.0", "127.0.0.2");
    EXPECT_TRUE(serversFound.empty());
}

TEST_F(ServerMessages, ShortAndForeignMessagesAreIgnored)
{
    deliver("VEX");
    deliver("VEXO");
    deliver("\0\0\0\0", "127.0.0.1", 2);
    EXPECT_TRUE(serversFound.empty());
    EXPECT_EQ(meters.getRequestId(), 0u);
    ruv::setDiscoveryHook(nullptr);
    deliver("VEXO,127.0.0.1,Stage,vexo-full,x,1.0");
}

TEST_F(ServerMessages, EverythingElseIsAMeterPacket)
{
    // A packet of the active subscription: the wanted set differs from the one sent, so the
    // handler moves on to a new subscription.
    deliver(std::string("\0\0\0\0VEXO", 8));
    EXPECT_EQ(meters.getRequestId(), 1u);
    ruv::mtr = nullptr;
    deliver(std::string("\0\0\0\1", 4));
}

int meterPacketsDone = 0;
unsigned requestIdAtHook = 0;

void recordMeterPacket()
{
    ++meterPacketsDone;
    requestIdAtHook = ruv::mtr->getRequestId();
}

// The hook comes once per meter packet, after the handler has taken it in, and never for a reply,
// a short message or a packet with no handler.
TEST_F(ServerMessages, AMeterPacketIsFollowedByItsHook)
{
    meterPacketsDone = 0;
    ruv::setMeterPacketHook(&recordMeterPacket);
    deliver("VEXO,127.0.0.1,Stage,vexo-full,x,1.0");
    deliver("VEX");
    EXPECT_EQ(meterPacketsDone, 0);
    deliver(std::string("\0\0\0\0VEXO", 8));
    EXPECT_EQ(meterPacketsDone, 1);
    EXPECT_EQ(requestIdAtHook, 1u);
    deliver(std::string("\0\0\0\1", 4));
    EXPECT_EQ(meterPacketsDone, 2);
    ruv::mtr = nullptr;
    deliver(std::string("\0\0\0\1", 4));
    EXPECT_EQ(meterPacketsDone, 2);
    ruv::setMeterPacketHook(nullptr);
}

} // namespace

namespace
{

TEST(LinkObjects, StartCreatesThemAndFindDeviceRenewsTheSocketOncePerAddress)
{
    ncltest::becomeMessageThread();
    ruv::startVexoServer();
    ASSERT_NE(ruv::svr, nullptr);
    ASSERT_NE(ruv::udp, nullptr);
    ASSERT_NE(ruv::mtr, nullptr);
    EXPECT_FALSE(ruv::svr->handler.isConnected());
    const int first = ruv::udp->getPortNumber();
    EXPECT_GT(first, 0);

    // The model's getters reach the meter handler.
    ruv::requestMeter(6, 2, false);
    EXPECT_EQ(ruv::mtr->getWanted(6), 4u);

    // A new socket (the system may hand out the same port number again).
    ruv::findDevice("127.0.0.1");
    const int second = ruv::udp->getPortNumber();
    EXPECT_GT(second, 0);
    EXPECT_TRUE(ruv::udp->isThreadRunning());
    EXPECT_EQ(ruv::remoteIP, "127.0.0.1");
    ruv::findDevice("127.0.0.1");
    EXPECT_EQ(ruv::udp->getPortNumber(), second);

    ruv::stopVexoServer();
    EXPECT_EQ(ruv::svr, nullptr);
    EXPECT_EQ(ruv::udp, nullptr);
    EXPECT_EQ(ruv::mtr, nullptr);
    ruv::requestMeter(6, 2, false);
    ruv::broadcastDevice("127.0.0.1");
    ruv::findDevice("127.0.0.2");
}

} // namespace
