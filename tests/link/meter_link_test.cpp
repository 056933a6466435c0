// Meters and discovery against the simulated console in its own process, over loopback.

#include "core/ncl_listener.h"
#include "core/ncl_test_util.h"
#include "link/MyMessage.h"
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
#include "model/dynamics_eq/ae_dynamics.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <sstream>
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

// Counts the datagrams that reach the editor's socket on their way to the server; the test's own
// markers are counted apart and go no further.
class CountingListener : public juce::MessageListener
{
public:
    static constexpr char marker[4] = {'M', 'A', 'R', 'K'};

    explicit CountingListener(ruv::VexoServer& s) : server(s) {}
    void handleMessage(const juce::Message& message) override
    {
        const auto* m = dynamic_cast<const MyMessage*>(&message);
        if (m != nullptr && m->data.getSize() == sizeof marker &&
            std::memcmp(m->data.getData(), marker, sizeof marker) == 0)
        {
            ++markers;
            return;
        }
        ++count;
        server.handleMessage(message);
    }
    int count = 0;
    int markers = 0;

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
        30000);
    EXPECT_TRUE(arrived);
    // The gate's and the dynamics' key level, gain and state follow the levels; a bus has no gate,
    // so its dynamics values come after the three skipped ones.
    ae::Cdynamics* gate = engine->strips[0]->gate;
    ae::Cdynamics* dyn = engine->strips[0]->dyn;
    ae::Cdynamics* busDyn = engine->strips[49]->dyn;
    EXPECT_EQ(gate->getKeyLevel(), simMeterValue(0, 0, 4));
    EXPECT_FLOAT_EQ(gate->getGain(), simMeterValue(0, 0, 5) / 256.0f);
    EXPECT_EQ(gate->getState(), simMeterValue(0, 0, 6));
    EXPECT_EQ(dyn->getKeyLevel(), simMeterValue(0, 0, 7));
    EXPECT_FLOAT_EQ(dyn->getGain(), simMeterValue(0, 0, 8) / 256.0f);
    EXPECT_EQ(dyn->getState(), simMeterValue(0, 0, 9));
    EXPECT_EQ(busDyn->getKeyLevel(), simMeterValue(2, 1, 7));
    EXPECT_EQ(busDyn->getState(), simMeterValue(2, 1, 9));
    // Going offline lets every subscribed meter fall to its floor.
    CcontrolEngine::setOnline(false);
    ruv::disconnectConsole();
    EXPECT_EQ(engine->strips[0]->levels[0][0], -30720);
    EXPECT_EQ(engine->dcas[3]->levels[1][1], -30720);
}

// A strip's dynamics switched to the dual dynamic EQ, which reports raw values, and back while
// meters flow: each packet after a switch lands as the model then selected reads it.
TEST_F(LiveConsole, DynamicsMetersFollowAModelSwitch)
{
    ASSERT_TRUE(goOnline());
    ae::Cdynamics* dyn = engine->strips[0]->dyn;
    int rawModel = -1;
    for (int i = 0; i < ae::Cdynamics::nummodels[dyn->usage] && rawModel < 0; ++i)
        if (dyn->getModelCode(i) == 6) rawModel = i;
    ASSERT_GE(rawModel, 0);
    const float rawState = simMeterValue(0, 0, 8) / 256.0f;
    const float rawGain = simMeterValue(0, 0, 9) / 256.0f;
    struct Case
    {
        int model;
        bool raw;
    };
    for (const Case& c : {Case{rawModel, true}, Case{0, false}, Case{rawModel, true}})
    {
        SCOPED_TRACE(c.model);
        dyn->mdl->setPos(c.model);
        // Cleared so that only a packet read as the model reads it can set it again.
        dyn->setRawState(0.0f);
        dyn->setGain(0.0f);
        dyn->setState(0);
        const bool shown = ncltest::pumpUntil(
            [&]
            {
                if (c.raw) return dyn->getRawState() == rawState && dyn->getRawGain() == rawGain;
                return dyn->getGain() == simMeterValue(0, 0, 8) / 256.0f &&
                       dyn->getState() == simMeterValue(0, 0, 9);
            },
            30000);
        EXPECT_TRUE(shown) << "raw " << dyn->getRawState() << " " << dyn->getRawGain() << ", gain "
                           << dyn->getGain() << ", state " << dyn->getState();
        EXPECT_EQ(dyn->getKeyLevel(), simMeterValue(0, 0, 7));
    }
}

// With moving levels the strips' and DCAs' levels change from packet to packet, within -64..0 dB,
// while the other values of a block stay as they were.
TEST_F(LiveConsole, MovingLevelsChangeEveryPacket)
{
    sim.cmd("meters 20 1 1");
    ASSERT_TRUE(goOnline());
    std::set<int> seen;
    const bool moved = ncltest::pumpUntil(
        [&]
        {
            ruv::requestMeter(5, 3, false);
            // Before the first packet: the model's initial level or the floor.
            const int level = engine->strips[0]->levels[0][0];
            if (level != -32768 && level != -30720) seen.insert(level);
            return seen.size() >= 4 && engine->dcas[3]->levels[1][1] != simMeterValue(5, 3, 3);
        },
        30000);
    EXPECT_TRUE(moved) << seen.size() << " levels seen";
    for (int level : seen)
    {
        EXPECT_GE(level, -64 * 256);
        EXPECT_LE(level, 0);
    }
    EXPECT_EQ(engine->strips[0]->gate->getKeyLevel(), simMeterValue(0, 0, 4));
    EXPECT_EQ(engine->strips[0]->dyn->getState(), simMeterValue(0, 0, 9));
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
        30000));
    CcontrolEngine::setOnline(false);
    ruv::disconnectConsole();
    // A console that has seen the connection close sends nothing more, and what it sent before lies
    // in the editor's socket ahead of a marker sent after that (sent again while it may be lost):
    // once the marker has arrived, no packet may follow.
    const auto end = juce::Time::getMillisecondCounter() + 60000;
    while (sim.cmd("metering").find("metering=0") == std::string::npos &&
           juce::Time::getMillisecondCounter() < end)
        ncltest::pump(20);
    ASSERT_NE(sim.cmd("metering").find("metering=0"), std::string::npos) << "the console kept sending";
    juce::DatagramSocket markerSource(false);
    while (datagrams.markers == 0 && juce::Time::getMillisecondCounter() < end)
    {
        markerSource.write("127.0.0.1", udp.getPortNumber(), CountingListener::marker,
                           sizeof CountingListener::marker);
        ncltest::pump(50);
    }
    ASSERT_GT(datagrams.markers, 0);
    const int before = datagrams.count;
    ncltest::pump(500);
    EXPECT_EQ(datagrams.count, before);

    // A new connection gets meters again once it subscribes.
    ASSERT_TRUE(goOnline());
    EXPECT_TRUE(ncltest::pumpUntil([&] { return datagrams.count > before + 3; }, 30000));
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
            30000);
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

struct PacingCase
{
    const char* name;
    int periodMs;
    int burst;
};

class LivePacing : public LiveConsole, public ::testing::WithParamInterface<PacingCase>
{
};

// The meters of a screen that does not change, and levels that do not change either (the console
// sends the same values): one subscription when going online, one when the first packet comes,
// then only renewals, every 4 s, whether packets come steadily or in bursts.
TEST_P(LivePacing, AnUnchangingScreenIsRenewedEvery4sAndNeverResubscribed)
{
    struct Screen : ncl::ClistenCallbackHandler
    {
        Screen() : listener(this, AE->meterTrigger, 0) {}
        void listener_callback(int, ncl::Cnode*) override { paint(); }
        void paint()
        {
            for (int i = 0; i < 8; i++) ruv::requestMeter(0, i, false);
            ruv::requestMeter(5, 3, false);
        }
        ncl::Clistener listener;
    };
    const PacingCase& c = GetParam();
    sim.cmd("meters " + std::to_string(c.periodMs) + " " + std::to_string(c.burst));
    Screen screen;
    screen.paint();
    ASSERT_TRUE(goOnline());
    std::vector<std::string> requests;
    std::vector<unsigned> times;
    // The console's log, read until it holds the two subscriptions and the first renewal (the
    // deadline only guards against a hang).
    const auto end = juce::Time::getMillisecondCounter() + 60000;
    while (requests.size() < 3 && juce::Time::getMillisecondCounter() < end)
    {
        ncltest::pump(250);
        std::istringstream log(sim.cmd("meterlog"));
        requests.clear();
        times.clear();
        unsigned at = 0, id = 0;
        std::string kind;
        while (log >> at >> kind >> id)
        {
            times.push_back(at);
            requests.push_back(kind + " " + std::to_string(id));
        }
    }
    ASSERT_GE(requests.size(), 3u);
    EXPECT_EQ(requests[0], "full 0");
    EXPECT_EQ(requests[1], "full 1");
    for (size_t k = 2; k < requests.size(); k++)
    {
        EXPECT_EQ(requests[k], "renew 1") << k;
        EXPECT_GE(times[k] - times[k - 1], 3900u) << k;
    }
    EXPECT_EQ(meters.getEntryCount(), 9);
}

INSTANTIATE_TEST_SUITE_P(Pacing, LivePacing,
                         ::testing::Values(PacingCase{"steady", 20, 1}, PacingCase{"bursts", 100, 5}),
                         [](const ::testing::TestParamInfo<PacingCase>& i)
                         { return std::string(i.param.name); });

TEST_F(LiveConsole, DiscoveryFindsTheConsole)
{
    ASSERT_TRUE(sim.ok());
    found.clear();
    ruv::setDiscoveryHook(&record);
    ruv::broadcastDevice("127.0.0.1");
    ASSERT_TRUE(ncltest::pumpUntil([] { return !found.empty(); }));
    EXPECT_EQ(found[0],
              (std::vector<std::string>{"127.0.0.1", "VEXO-SIM", "vexo-fullsize", vexosim::simFirmware}));
}

} // namespace
