// Meter packets written into the model, and how they drive the subscription.

#include "core/ncl_listener.h"
#include "core/ncl_test_util.h"
#include "link/meter_handler.h"
#include "model/ae_instance.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_config.h"
#include "model/audio/ae_groups.h"
#include "model/audio/ae_insert.h"
#include "model/audio/ae_io.h"
#include "model/audio/ae_solocfg.h"
#include "model/audio/ae_source.h"
#include "model/audio/meter_requests.h"
#include "model/control/ce.h"
#include "model/fx/ae_fx.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace
{

using Bytes = std::vector<unsigned char>;

Bytes packet(unsigned id, const std::vector<int>& values)
{
    Bytes b = {static_cast<unsigned char>(id >> 24), static_cast<unsigned char>(id >> 16),
               static_cast<unsigned char>(id >> 8), static_cast<unsigned char>(id)};
    for (int v : values)
    {
        b.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
        b.push_back(static_cast<unsigned char>(v & 0xFF));
    }
    return b;
}

std::vector<int> counting(int from, int count)
{
    std::vector<int> v;
    for (int i = 0; i < count; ++i) v.push_back(from + i);
    return v;
}

// Meters on screen: whenever a packet is announced they read their levels, which asks for them.
class Screen : public ncl::ClistenCallbackHandler
{
public:
    Screen() : listener(this, AE->meterTrigger, 0) {}
    void listener_callback(int, ncl::Cnode*) override { paint(); }
    void paint()
    {
        for (auto [group, index] : meters) ruv::requestMeter(group, index, false);
    }

    std::vector<std::pair<int, int>> meters;
    ncl::Clistener listener;
};

// The handler's clock, moved by the tests alone.
juce::uint32 clockNow = 100000;
juce::uint32 testClock()
{
    return clockNow;
}

class MeterPacket : public ::testing::Test
{
protected:
    MeterPacket()
    {
        ncltest::becomeMessageThread();
        handler.setClock(&testClock);
        CcontrolEngine::setOnline(true);
    }
    ~MeterPacket() override { CcontrolEngine::setOnline(false); }

    // Subscribes what is wanted now under id 0, as going online does.
    void subscribe() { handler.sendMeterRequest(0, true); }
    void receive(const Bytes& b) { handler.rxMeters(b.data(), static_cast<int>(b.size())); }

    std::pair<int, int> strip(int index, bool second)
    {
        const auto& l = engine->strips[index]->levels[second];
        return {l[0], l[1]};
    }
    std::pair<int, int> dca(int index, bool second)
    {
        const auto& l = engine->dcas[index]->levels[second];
        return {l[0], l[1]};
    }

    vexotest::ScopedEngine engine;
    ruv::MeterHandler handler{nullptr};
};

TEST_F(MeterPacket, ValuesGoToTheSubscribedMetersInOrder)
{
    ruv::requestMeter(5, 3, false);
    subscribe();
    std::vector<int> values = counting(100, 11);
    values.push_back(0xF800);
    values.push_back(-256);
    values.push_back(7);
    values.push_back(8);
    const Bytes b = packet(0, values);
    ASSERT_EQ(b.size(), 4u + 2u * 15u);
    receive(b);
    EXPECT_EQ(strip(0, false), std::make_pair(100, 101));
    EXPECT_EQ(strip(0, true), std::make_pair(102, 103));
    // 0xF800 is -2048/256 dB = -8 dB.
    EXPECT_EQ(dca(3, false), std::make_pair(-2048, -256));
    EXPECT_EQ(dca(3, true), std::make_pair(7, 8));
}

TEST_F(MeterPacket, StripGroupsAndEffectUnitsFindTheirObjects)
{
    ruv::requestMeter(1, 7, false);  // aux 8: strip 47
    ruv::requestMeter(2, 15, false); // bus 16: strip 63
    ruv::requestMeter(3, 0, false);  // main 1: strip 64
    ruv::requestMeter(4, 7, false);  // matrix 8: strip 75
    ruv::requestMeter(6, 15, false); // effect unit 16
    subscribe();
    std::vector<int> values = counting(0, 11); // channel 1
    for (int s : {47, 63, 64, 75})
    {
        std::vector<int> block = counting(s * 10, 11);
        values.insert(values.end(), block.begin(), block.end());
    }
    std::vector<int> fx = counting(-500, 10);
    values.insert(values.end(), fx.begin(), fx.end());
    receive(packet(0, values));
    for (int s : {47, 63, 64, 75})
    {
        SCOPED_TRACE(s);
        EXPECT_EQ(strip(s, false), std::make_pair(s * 10, s * 10 + 1));
        EXPECT_EQ(strip(s, true), std::make_pair(s * 10 + 2, s * 10 + 3));
    }
    ae::Cfxunit* unit = engine->fx->units[15];
    EXPECT_EQ(unit->inLevel[0], -500);
    EXPECT_EQ(unit->inLevel[1], -499);
    EXPECT_EQ(unit->outLevel[0], -498);
    EXPECT_EQ(unit->outLevel[1], -497);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(unit->getRtnValue(i), -496 + i);
}

TEST_F(MeterPacket, SourceOutputMonitorAndAnalyserBlocksKeepTheWalkInStep)
{
    ruv::requestMeter(7, 8, false);  // MOD: 64 sources
    ruv::requestMeter(8, 10, false); // AES: 2 outputs
    ruv::requestMeter(9, 0, false);  // 6 values
    ruv::requestMeter(10, 0, false); // 120 bands
    ruv::requestMeter(5, 0, false);  // comes before them: 4 values
    subscribe();
    std::vector<int> values = counting(0, 11);
    std::vector<int> dcaBlock = {11, 12, 13, 14};
    values.insert(values.end(), dcaBlock.begin(), dcaBlock.end());
    values.resize(values.size() + 64 + 2 + 6 + 120, 0);
    receive(packet(0, values));
    EXPECT_EQ(dca(0, false), std::make_pair(11, 12));
    EXPECT_EQ(dca(0, true), std::make_pair(13, 14));
}

// The strip block's last value is the automix gain, kept by the strip's automix insert; offline
// the insert keeps 0.
TEST_F(MeterPacket, TheStripBlocksLastValueIsTheAutomixGain)
{
    ruv::requestMeter(0, 4, false); // channel 5
    ruv::requestMeter(2, 0, false); // bus 1: strip 48
    subscribe();
    std::vector<int> values = counting(0, 11);
    for (int gain : {-2560, -512})
    {
        std::vector<int> block = counting(0, 10);
        block.push_back(gain);
        values.insert(values.end(), block.begin(), block.end());
    }
    receive(packet(0, values));
    EXPECT_EQ(engine->strips[4]->automixInsert()->getAutomixGain(), -2560);
    EXPECT_EQ(engine->strips[48]->automixInsert()->getAutomixGain(), -512);
    CcontrolEngine::setOnline(false);
    receive(packet(handler.getRequestId(), values));
    EXPECT_EQ(engine->strips[4]->automixInsert()->getAutomixGain(), 0);
}

TEST_F(MeterPacket, SourceOutputAndMonitorBlocksReachTheirMeters)
{
    engine->wait_idle();
    ruv::requestMeter(7, 0, false); // LCL: sources 1..24
    ruv::requestMeter(8, 9, false); // REC: router outputs 368..371
    ruv::requestMeter(9, 0, false); // solo bus, monitor 1, monitor 2
    subscribe();
    std::vector<int> values = counting(0, 11);
    const std::vector<int> sources = counting(-3000, 24), outputs = counting(-2000, 4),
                           monitors = counting(-100, 6);
    for (const auto* block : {&sources, &outputs, &monitors})
        values.insert(values.end(), block->begin(), block->end());
    receive(packet(0, values));
    ae::Cio& io = *engine->io;
    // Sources this console model lacks share one router input; each of the others has its own.
    std::map<int, int> holders;
    for (int i = 0; i < 24; ++i) ++holders[io.source(1 + i)->rtrIn];
    int checked = 0;
    for (int i = 0; i < 24; ++i)
    {
        const int input = io.source(1 + i)->rtrIn;
        if (holders[input] > 1) continue;
        ++checked;
        EXPECT_EQ(io.inLevels[static_cast<size_t>(input)], -3000 + i)
            << "LOCAL IN " << i + 1 << " at input " << input;
    }
    EXPECT_GE(checked, 8);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(io.outLevels[static_cast<size_t>(368 + i)], -2000 + i) << i;
    EXPECT_EQ(engine->cfg->solo->levels[0], -100);
    EXPECT_EQ(engine->cfg->solo->levels[1], -99);
    for (int m = 0; m < 2; ++m)
    {
        EXPECT_EQ(engine->cfg->mon[m]->levels[0], -98 + 2 * m) << m;
        EXPECT_EQ(engine->cfg->mon[m]->levels[1], -97 + 2 * m) << m;
    }
}

// The analyser block fills the raw band words, doubled with 16-bit wrap under the RMS detector, and
// turns them into display values at once.
TEST_F(MeterPacket, TheAnalyserBlockFillsTheBandWordsAndTheDisplay)
{
    ae::Crtacfg* rta = engine->cfg->rta;
    rta->rtadet->setPos(0); // peak scale
    rta->rtaauto->setPos(0);
    rta->rtagain->set(0.0f);
    rta->rtarange->setPos(0); // 30 dB
    ruv::requestMeter(10, 0, false);
    subscribe();
    std::vector<int> values = counting(0, 11);
    values.resize(11 + 120, -3840); // -30 dB at peak scale
    values[11] = 0;
    values[12] = 0x4001;
    const struct
    {
        int det;
        int16_t band1;
        int16_t band2;
        int display119;
    } cases[] = {{0, 0x4001, -3840, 819}, {1, static_cast<int16_t>(0x8002), -7680, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.det);
        rta->det->setPos(c.det);
        receive(packet(handler.getRequestId(), values));
        const int16_t* words = engine->fx->getRtaLevels();
        EXPECT_EQ(words[0], 0);
        EXPECT_EQ(words[1], c.band1);
        EXPECT_EQ(words[2], c.band2);
        EXPECT_EQ(engine->fx->rta[0], 4096);
        EXPECT_EQ(engine->fx->rta[119], c.display119);
    }
}

TEST_F(MeterPacket, StalePacketsChangeNoMeter)
{
    subscribe();
    receive(packet(0, counting(10, 11)));
    receive(packet(7, counting(500, 11)));
    EXPECT_EQ(strip(0, false), std::make_pair(10, 11));
    // A short packet of the active subscription leaves the meters with what its own
    // packets brought, never with values of a stale one.
    receive(packet(0, {}));
    EXPECT_EQ(strip(0, false), std::make_pair(10, 11));
    EXPECT_EQ(strip(0, true), std::make_pair(12, 13));
}

TEST_F(MeterPacket, ShortPacketsFillOnlyWholeBlocks)
{
    ruv::requestMeter(5, 1, false);
    subscribe();
    receive(packet(0, counting(0, 15)));
    // The first packet moved on to id 1 with the same layout. Room for the strip block but not
    // the DCA's: the DCA keeps its earlier values.
    std::vector<int> shorter = counting(1000, 11);
    shorter.push_back(77);
    receive(packet(1, shorter));
    EXPECT_EQ(strip(0, false), std::make_pair(1000, 1001));
    EXPECT_EQ(dca(1, false), std::make_pair(11, 12));
    EXPECT_EQ(dca(1, true), std::make_pair(13, 14));
}

TEST_F(MeterPacket, MalformedDatagramsAreHarmless)
{
    subscribe();
    receive(packet(0, counting(10, 11)));
    const unsigned char bytes[] = {0, 0, 0, 0, 1, 2, 3};
    for (int n = 0; n < 4; ++n) handler.rxMeters(bytes, n);
    handler.rxMeters(nullptr, 40);
    EXPECT_EQ(strip(0, false), std::make_pair(10, 11));
    // An odd trailing byte is not a value.
    handler.rxMeters(bytes, 7);
    EXPECT_EQ(strip(0, false), std::make_pair(10, 11));
    // The largest datagram carries more values than the store holds.
    Bytes huge = packet(handler.getRequestId(), std::vector<int>(2017, 5));
    receive(huge);
    EXPECT_EQ(strip(0, false), std::make_pair(5, 5));
}

TEST_F(MeterPacket, OfflineThePacketOfTheCurrentIdDropsEveryMeterToItsFloor)
{
    ruv::requestMeter(5, 3, false);
    subscribe();
    receive(packet(0, counting(10, 15)));
    CcontrolEngine::setOnline(false);
    const unsigned id = handler.getRequestId();
    const unsigned char idOnly[] = {static_cast<unsigned char>(id >> 24),
                                    static_cast<unsigned char>(id >> 16), static_cast<unsigned char>(id >> 8),
                                    static_cast<unsigned char>(id)};
    handler.rxMeters(idOnly, 4);
    EXPECT_EQ(strip(0, false), std::make_pair(-30720, -30720));
    EXPECT_EQ(dca(3, true), std::make_pair(-30720, -30720));
}

// Between two packets the meters on screen read the first (ncltest::pump runs them).
TEST_F(MeterPacket, AChangedWantedSetIsSubscribedWithTheNextPacket)
{
    subscribe();
    receive(packet(0, counting(0, 11)));
    // The first packet finds the set different from the (empty) one sent: id 1.
    EXPECT_EQ(handler.getRequestId(), 1u);
    EXPECT_EQ(handler.getWanted(0), 1u);
    ncltest::pump();
    // Unchanged: no new subscription.
    ruv::requestMeter(0, 0, false);
    receive(packet(1, counting(0, 11)));
    EXPECT_EQ(handler.getRequestId(), 1u);
    ncltest::pump();
    // A widget appears.
    ruv::requestMeter(5, 2, false);
    receive(packet(1, counting(0, 11)));
    EXPECT_EQ(handler.getRequestId(), 2u);
    EXPECT_EQ(handler.getEntryCount(), 2);
    EXPECT_EQ(handler.getWanted(5), 0u);
}

// The wanted set starts afresh only when a subscription is sent: a meter that leaves the screen
// stays subscribed until something new is asked for, instead of a new subscription each time.
TEST_F(MeterPacket, AShrunkWantedSetKeepsItsSubscription)
{
    subscribe();
    ruv::requestMeter(0, 5, false);
    ruv::requestMeter(0, 6, false);
    receive(packet(0, {}));
    ncltest::pump();
    ruv::requestMeter(0, 5, false);
    ruv::requestMeter(0, 6, false);
    receive(packet(1, {}));
    ncltest::pump();
    ruv::requestMeter(0, 5, false);
    receive(packet(1, {}));
    EXPECT_EQ(handler.getRequestId(), 1u);
    EXPECT_EQ(handler.getEntryCount(), 3);
}

// Packets that come in bursts reach the handler before the meters have read the first of them;
// the subscription neither shrinks to what was asked so far nor flips back, whatever the
// levels. A change of what the screen shows is still followed.
TEST_F(MeterPacket, BurstsOfPacketsKeepTheSubscriptionAndAChangedScreenIsFollowed)
{
    Screen screen;
    screen.meters = {{0, 0}, {0, 3}, {2, 1}, {5, 3}};
    screen.paint();
    subscribe();
    auto bursts = [&](int count)
    {
        for (int round = 0; round < count; round++)
        {
            for (int k = 0; k < 3; k++) receive(packet(handler.getRequestId(), counting(0, 37)));
            ncltest::pump();
        }
    };
    bursts(10);
    EXPECT_EQ(handler.getRequestId(), 1u);
    EXPECT_EQ(handler.getEntryCount(), 4);
    // A layer change: the next subscription holds both layers, the one after only the new one.
    screen.meters = {{0, 8}, {0, 9}};
    bursts(10);
    EXPECT_EQ(handler.getRequestId(), 3u);
    EXPECT_EQ(handler.getEntryCount(), 3);
}

TEST_F(MeterPacket, ReducedAnnouncementsDoNotMakeTheSubscriptionFlipFlop)
{
    CE->guiprefs->reducemeter->setPos(1);
    subscribe();
    // The meters on screen ask for their values whenever an announced packet is painted; with
    // "reducemeter" on, that is the 1st, 3rd, 5th ... packet.
    auto paint = []
    {
        for (int i = 0; i < 8; ++i) ruv::requestMeter(0, i, false);
    };
    for (int k = 1; k <= 12; ++k)
    {
        receive(packet(handler.getRequestId(), counting(0, 88)));
        ncltest::pump();
        if (k % 2 == 1) paint();
    }
    // Packet 1 subscribes what was wanted before anything was painted, packet 3 the painted set;
    // from then on the set stays.
    EXPECT_EQ(handler.getRequestId(), 2u);
    EXPECT_EQ(handler.getEntryCount(), 8);
    CE->guiprefs->reducemeter->setPos(0);
}

TEST_F(MeterPacket, TimeOutMarksTheLinkOutOfSyncOnlyWhileOnline)
{
    Csetnetwork* network = CE->local->setup->network;
    network->sync->setPos(1);
    network->status->setPos(0);
    handler.startTimeOut();
    clockNow += ruv::MeterHandler::timeoutMs;
    CcontrolEngine::setOnline(false);
    handler.timerCallback();
    EXPECT_EQ(network->sync->getPos(), 1);
    EXPECT_EQ(network->status->getPos(), 0);
    CcontrolEngine::setOnline(true);
    handler.startTimer(ruv::MeterHandler::timeoutMs);
    handler.timerCallback();
    EXPECT_FALSE(handler.isTimerRunning());
    EXPECT_EQ(network->sync->getPos(), 0);
    EXPECT_EQ(network->status->getPos(), 1);
}

// A packet since the time-out started moves it on: the link stays in sync, and the timer runs on
// for what is left of the 4000 ms after that packet.
TEST_F(MeterPacket, APacketMovesTheTimeOutOn)
{
    Csetnetwork* network = CE->local->setup->network;
    network->sync->setPos(1);
    network->status->setPos(2);
    subscribe();
    handler.startTimeOut();
    clockNow += 3000;
    receive(packet(handler.getRequestId(), counting(0, 11)));
    EXPECT_TRUE(handler.isTimerRunning());
    clockNow += 1000;
    handler.timerCallback();
    EXPECT_EQ(network->sync->getPos(), 1);
    EXPECT_EQ(network->status->getPos(), 2);
    EXPECT_TRUE(handler.isTimerRunning());
    EXPECT_EQ(handler.getTimerInterval(), ruv::MeterHandler::timeoutMs - 1000);
    handler.stopTimer();
}

} // namespace
