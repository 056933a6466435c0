// Meters and discovery against the simulated console in its own process, over loopback.

#include "core/ncl_test_util.h"
#include "link/UdpConnection.h"
#include "link/meter_handler.h"
#include "link/sim/sim_meter_values.h"
#include "link/sim/sim_process.h"
#include "link/sim/sim_udp_console.h"
#include "link/vexo_requests.h"
#include "link/vexo_server.h"
#include "model/ae_instance.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_groups.h"
#include "model/audio/meter_requests.h"
#include "model/control/ce.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using vexosim::simMeterValue;

std::vector<std::vector<std::string>> found;

void record(const char* ip, const char* name, const char* model, const char* firmware)
{
    found.push_back({ip, name, model, firmware});
}

// Counts the datagrams that reach the editor's socket on their way to the server.
class CountingListener : public juce::MessageListener
{
public:
    explicit CountingListener(ruv::VexoServer& s) : server(s) {}
    void handleMessage(const juce::Message& message) override
    {
        ++count;
        server.handleMessage(message);
    }
    int count = 0;

private:
    ruv::VexoServer& server;
};

class LiveConsole : public ::testing::Test
{
protected:
    LiveConsole()
    {
        ncltest::becomeMessageThread();
        ruv::svr = &server;
        ruv::udp = &udp;
        ruv::mtr = &meters;
        udp.initialiseSocket("127.0.0.1", sim.udpPort);
    }
    ~LiveConsole() override
    {
        CcontrolEngine::setOnline(false);
        ruv::disconnectConsole();
        ruv::setDiscoveryHook(nullptr);
        ruv::svr = nullptr;
        ruv::udp = nullptr;
        ruv::mtr = nullptr;
    }

    bool goOnline()
    {
        if (!sim.ok() || !server.handler.connectToSocket("127.0.0.1", sim.tcpPort, 500)) return false;
        CcontrolEngine::setOnline(true);
        ruv::setMeterUdpPort();
        ruv::subscribeDefaultMeters();
        return true;
    }

    bool stripShows(int index, int group, int member)
    {
        const auto& l = engine->strips[index]->levels;
        return l[0][0] == simMeterValue(group, member, 0) && l[0][1] == simMeterValue(group, member, 1) &&
               l[1][0] == simMeterValue(group, member, 2) && l[1][1] == simMeterValue(group, member, 3);
    }

    vexotest::ScopedEngine engine;
    vexotest::SimProcess sim;
    ruv::VexoServer server;
    CountingListener datagrams{server};
    UdpConnection udp{&datagrams, true};
    ruv::MeterHandler meters{&server};
};

TEST_F(LiveConsole, MeterPacketsLandInTheModelLevels)
{
    ASSERT_TRUE(goOnline());
    // The widgets on screen keep asking while they paint.
    const bool arrived = ncltest::pumpUntil(
        [&]
        {
            ruv::requestMeter(5, 3, false);
            ruv::requestMeter(2, 1, false);
            const auto& dca = engine->dcas[3]->levels;
            return stripShows(0, 0, 0) && stripShows(49, 2, 1) && dca[0][0] == simMeterValue(5, 3, 0) &&
                   dca[1][1] == simMeterValue(5, 3, 3);
        },
        5000);
    EXPECT_TRUE(arrived);
    // Going offline lets every subscribed meter fall to its floor.
    CcontrolEngine::setOnline(false);
    ruv::disconnectConsole();
    EXPECT_EQ(engine->strips[0]->levels[0][0], -30720);
    EXPECT_EQ(engine->dcas[3]->levels[1][1], -30720);
}

// An editor that has gone offline must not keep receiving meters: it would renew the
// subscription over its closed link every few seconds.
TEST_F(LiveConsole, MetersStopWhenTheConnectionCloses)
{
    ASSERT_TRUE(goOnline());
    ASSERT_TRUE(ncltest::pumpUntil(
        [&]
        {
            ruv::requestMeter(0, 0, false);
            return stripShows(0, 0, 0);
        },
        5000));
    CcontrolEngine::setOnline(false);
    ruv::disconnectConsole();
    // Packets already under way may still land.
    ncltest::pump(200);
    const int before = datagrams.count;
    ncltest::pump(500);
    EXPECT_EQ(datagrams.count, before);

    // A new connection gets meters again once it subscribes.
    ASSERT_TRUE(goOnline());
    EXPECT_TRUE(ncltest::pumpUntil([&] { return datagrams.count > before + 3; }, 5000));
}

TEST_F(LiveConsole, ANewMeterSocketIsAnnouncedToTheConsole)
{
    ASSERT_TRUE(goOnline());
    auto meterArrives = [&]
    {
        return ncltest::pumpUntil(
            [&]
            {
                ruv::requestMeter(0, 0, false);
                return stripShows(0, 0, 0);
            },
            5000);
    };
    ASSERT_TRUE(meterArrives());
    ruv::findDevice("127.0.0.1");
    ASSERT_GT(udp.getPortNumber(), 0);
    // Offline values first, so that only packets that reach the new socket can restore them.
    CcontrolEngine::setOnline(false);
    engine->strips[0]->setChLevels(0, 0, false);
    CcontrolEngine::setOnline(true);
    EXPECT_TRUE(meterArrives());
}

TEST_F(LiveConsole, DiscoveryFindsTheConsole)
{
    ASSERT_TRUE(sim.ok());
    found.clear();
    ruv::setDiscoveryHook(&record);
    ruv::broadcastDevice("127.0.0.1");
    ASSERT_TRUE(ncltest::pumpUntil([] { return !found.empty(); }, 3000));
    EXPECT_EQ(found[0],
              (std::vector<std::string>{"127.0.0.1", "VEXO-SIM", "vexo-fullsize", vexosim::simFirmware}));
}

} // namespace
