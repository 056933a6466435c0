// The link against the simulated console, a process of its own on loopback.
#include "core/binarystream.h"
#include "core/byte_collector.h"
#include "core/ncl_codec.h"
#include "core/ncl_par.h"
#include "core/ncl_test_util.h"
#include "core/textstream.h"
#include "core/ui_recorder.h"
#include "core/user_notice.h"
#include "link/TcpConnection.h"
#include "link/UdpConnection.h"
#include "link/meter_handler.h"
#include "link/sim/sim_framing.h"
#include "link/sim/sim_hex.h"
#include "link/sim/sim_process.h"
#include "link/vexo_requests.h"
#include "link/vexo_server.h"
#include "link_test_util.h"
#include "model/ae_instance.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_equalizer.h"
#include "model/audio/ae_stat.h"
#include "model/audio/meter_requests.h"
#include "model/control/ce.h"
#include "model/control/ce_config.h"
#include "model/control/ce_faderarea.h"
#include "model/control/locals.h"
#include "model/stored_params.h"
#include "sim_console_test.h"
#include "tree_dump.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <thread>

namespace
{
using Bytes = std::vector<unsigned char>;

using treedump::hexDump;
using treedump::pathOf;
using treedump::trimmed;

// The notices the user is shown, while it lives, as their two lines.
class Notices : public vexotest::UiRecorder
{
public:
    void notify(Box type, const Lines& lines) override
    {
        UiRecorder::notify(type, lines);
        said.push_back((lines.line1 + " " + lines.line2).toStdString());
    }
    std::vector<std::string> said;
};

// How many messages posted to the message thread, one in flight at a time, it ran while `done` did
// not hold (or for `ms`, a guard against a hang only).
int messagesRun(const std::function<bool()>& done, int ms)
{
    auto inFlight = std::make_shared<std::atomic<bool>>(false);
    auto run = std::make_shared<std::atomic<int>>(0);
    const auto end = juce::Time::getMillisecondCounterHiRes() + ms;
    while (!done() && juce::Time::getMillisecondCounterHiRes() < end)
    {
        if (!inFlight->exchange(true))
            juce::MessageManager::callAsync(
                [inFlight, run]
                {
                    run->fetch_add(1);
                    inFlight->store(false);
                });
        ncltest::pump(1);
    }
    return run->load();
}

class ConsoleLink : public vexotest::SimConsoleTest
{
protected:
    ruv::VexoHandler& handler() { return ruv::svr->handler; }

    // As sameAsConsole, and names the first parameter that stays different.
    void expectSameAsConsole(const std::string& path, ncl::Cnode* node, int timeoutMs = 60000)
    {
        if (sameAsConsole(path, node, timeoutMs)) return;
        ADD_FAILURE() << treedump::firstDifference(trimmed(sim.cmd("bindump " + path)), node);
    }

    Bytes consoleReceived() { return vexosim::fromHex(trimmed(sim.cmd("rx1"))); }
};

// The editor asks for the console's data only online, as going online does: offline, a model
// switch the dump carries would load the model's defaults in the editor and send them back.
TEST_F(ConsoleLink, DataRequestMakesTheEditorEqualToTheConsole)
{
    ASSERT_EQ(trimmed(sim.cmd("scramble 7 ch")).empty(), false);
    ncl::Cnode* channels = engine->find("ch");
    ASSERT_NE(channels, nullptr);
    ASSERT_NE(trimmed(sim.cmd("bindump ch")), hexDump(channels));
    ASSERT_TRUE(goOnline());
    ruv::requestData();
    expectSameAsConsole("ch", channels);
    expectSameAsConsole("", engine.get());
}

TEST_F(ConsoleLink, LocalChangeReachesTheConsoleAsHashAndValue)
{
    ASSERT_TRUE(connect());
    ncl::Cpar* fader = engine->strips[3]->fdr;
    fader->set(-17.5f, false, 0);
    ByteCollector packet;
    packet.putHash(fader->hash);
    fader->get(&packet);
    ASSERT_TRUE(ncltest::pumpUntil(
        [&]
        {
            const Bytes rx = consoleReceived();
            return std::search(rx.begin(), rx.end(), packet.bytes.begin(), packet.bytes.end()) != rx.end();
        },
        30000));
    EXPECT_TRUE(sameAsConsole(pathOf(fader), fader));
}

TEST_F(ConsoleLink, ConsoleChangeUpdatesTheEditorWithoutAnEcho)
{
    ASSERT_TRUE(connect());
    ncl::Cpar* fader = engine->strips[5]->fdr;
    const std::string path = pathOf(fader);
    sim.cmd("clear");
    ASSERT_EQ(trimmed(sim.cmd("exec " + path + "=-21")), "rc=0");
    ASSERT_TRUE(ncltest::pumpUntil([&] { return std::abs(fader->value - -21.0f) < 0.01f; }, 30000));
    engine->wait_idle();
    juce::Thread::sleep(50);
    ByteCollector hash;
    hash.putHash(fader->hash);
    const Bytes rx = consoleReceived();
    EXPECT_EQ(std::search(rx.begin(), rx.end(), hash.bytes.begin(), hash.bytes.end()), rx.end());
}

TEST_F(ConsoleLink, FullDumpMakesTheConsoleEqualWithNoChangePacketInside)
{
    std::mt19937 rng(11);
    // Start the tree as the editor and the console do, so that every EQ and dynamics model has
    // defined its parameters: the console's are dumped whether the editor defined them or not.
    engine->exec("@");
    engine->wait_idle();
    treedump::scramble(engine->find("ch"), rng, treedump::Texts::kept);
    // Console nodes under "$ctl" that the dump adds to the tree.
    ncl::Cnode* area = CCE->faderareas[7];
    ASSERT_NE(area, nullptr);
    // (Not at random: a layer's offset is clamped by its slots, so the order of arrival would
    // decide some values.)
    ncl::Cnode* layerName = CCE->faderareas[7]->layer(0)->find("name");
    ASSERT_NE(layerName, nullptr);
    static_cast<ncl::Cpar*>(layerName)->setString("DUMPED");
    CCE->cfg->mfdr->setPos(5, false, 0);
    engine->wait_idle();
    ASSERT_TRUE(connect());
    ByteCollector tree;
    engine->dump(&tree, true, false);
    sim.cmd("clear");

    std::atomic<bool> stop{false};
    // "$stat" is not dumped, but its changes are sent while the dump runs.
    std::thread changer(
        [&]
        {
            for (int i = 0; !stop; i++)
            {
                engine->stat->ppm->set(static_cast<float>(i % 50), true, 0);
                juce::Thread::sleep(1);
            }
        });
    ruv::dumpAllData();
    stop = true;
    changer.join();

    expectSameAsConsole("", engine.get());
    EXPECT_TRUE(sameAsConsole(pathOf(area), area));
    EXPECT_TRUE(sameAsConsole(pathOf(CCE->cfg->mfdr), CCE->cfg->mfdr));
    const Bytes rx = consoleReceived();
    EXPECT_NE(std::search(rx.begin(), rx.end(), tree.bytes.begin(), tree.bytes.end()), rx.end());
}

TEST_F(ConsoleLink, TheMessageThreadNeverWaitsForAConsoleThatDoesNotRead)
{
    ASSERT_TRUE(connect());
    // A console that reads nothing for the write-stall limit is given up, and the equality check
    // after the rounds would then fail: the limit is made longer than any load can stretch them.
    constexpr int stallMs = 120000;
    struct StallLimit
    {
        ruv::VexoHandler& link;
        ~StallLimit() { link.setWriteStallMs(TcpConnection::writeStallMs); }
    } limit{handler()};
    limit.link.setWriteStallMs(stallMs);
    sim.cmd("pause");
    ByteCollector tree;
    engine->dump(&tree, true, false);
    const auto paused = juce::Time::getMillisecondCounterHiRes();
    for (int i = 0; i < 8 && juce::Time::getMillisecondCounterHiRes() - paused < stallMs / 2; i++)
    {
        ruv::dumpAllData();
        ruv::requestData();
        // A call that waited for the console, once the sockets are full, would wait out the stall
        // limit and lose the connection.
        EXPECT_TRUE(handler().isConnected()) << "round " << i;
    }
    sim.cmd("resume");
    // Eight whole trees each way: the wait is as long as the stall limit.
    expectSameAsConsole("", engine.get(), stallMs);
    // Disconnecting while a write may still be blocked ends it, rather than waiting until the
    // write gives the console up as one that does not read.
    Notices notices;
    sim.cmd("pause");
    ruv::dumpAllData();
    ruv::disconnectConsole();
    EXPECT_FALSE(handler().isConnected());
    EXPECT_TRUE(notices.shown.empty());
}

TEST_F(ConsoleLink, ConsoleClosingTakesTheEditorOffline)
{
    ASSERT_TRUE(goOnline());
    ncl::Cpar* status = CE->local->setup->network->status;
    ncl::Cpar* sync = CE->local->setup->network->sync;
    sim.cmd("close");
    ASSERT_TRUE(ncltest::pumpUntil([&] { return !CcontrolEngine::isOnline(); }, 30000));
    EXPECT_FALSE(handler().isConnected());
    EXPECT_EQ(status->getPos(), 1);
    EXPECT_EQ(sync->getPos(), 0);
    EXPECT_TRUE(ruv::connectedAddress().isEmpty());
    // Nothing is written any more, and a new connection works as before.
    ASSERT_TRUE(connect());
    ncl::Cpar* fader = engine->strips[1]->fdr;
    fader->set(-9.0f, false, 0);
    EXPECT_TRUE(sameAsConsole(pathOf(fader), fader));
}

TEST_F(ConsoleLink, ConsoleGoingSilentIsNoticedByTheMeterTimeOut)
{
    ASSERT_TRUE(goOnline());
    ncl::Cpar* status = CE->local->setup->network->status;
    ncl::Cpar* sync = CE->local->setup->network->sync;
    ruv::setMeterUdpPort();
    ruv::subscribeDefaultMeters();
    // Past the 4000 ms time-out: the meter packets that the subscription brings keep it off.
    ncltest::pump(4500);
    EXPECT_EQ(status->getPos(), 2);
    sim.freeze(true);
    const bool noticed = ncltest::pumpUntil([&] { return status->getPos() == 1; }, 30000);
    sim.freeze(false);
    EXPECT_TRUE(noticed);
    EXPECT_EQ(sync->getPos(), 0);
}

struct HostileCase
{
    const char* name;
    Bytes raw;
};

TEST_F(ConsoleLink, HostileBytesNeitherCrashNorStallTheEditor)
{
    std::mt19937 rng(5);
    Bytes garbage(20000);
    for (auto& b : garbage)
        b = rng() % 3 ? static_cast<unsigned char>(0xD0 + rng() % 0x30) : static_cast<unsigned char>(rng());
    Bytes longString{0xDF, 0xD1, 0xDA, 0xD1, 0x7F, 0xFF, 0xFF, 0xFF};
    longString.resize(longString.size() + 5000, 0x41);
    const HostileCase cases[] = {
        {"random bytes rich in escapes", garbage},
        {"truncated hash token", {0xDF, 0xD1, 0xD7, 0x01, 0x02}},
        {"value token without a hash", {0xDF, 0xD1, 0xD5, 0x00}},
        {"string far longer than announced room", longString},
        {"definition record of 4 GiB announced", {0xDF, 0xD1, 0xDF, 0xDF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00}},
        {"selectors only", {0xDF, 0xD0, 0xDF, 0xDD, 0xDF, 0xDE, 0xDF, 0xD1, 0xDF}},
        {"requests of unknown hashes",
         {0xDF, 0xD1, 0xD7, 0xDE, 0xAD, 0xBE, 0xEF, 0xDC, 0xD7, 0x00, 0x00, 0x00, 0x01, 0xDE, 0xDD}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(connect());
        ASSERT_EQ(trimmed(sim.cmd("send " + vexosim::toHex(c.raw))), "");
        // The reader goes on reading: the console's next change still arrives after a new
        // connection resets the decoder, and the editor's changes still leave.
        juce::Thread::sleep(20);
        ASSERT_TRUE(connect());
        ncl::Cpar* fader = engine->strips[7]->fdr;
        const std::string path = pathOf(fader);
        ASSERT_EQ(trimmed(sim.cmd("exec " + path + "=-33")), "rc=0");
        EXPECT_TRUE(ncltest::pumpUntil([&] { return std::abs(fader->value - -33.0f) < 0.01f; }, 30000));
        fader->set(-2.0f, false, 0);
        EXPECT_TRUE(sameAsConsole(path, fader));
        sim.cmd("exec " + path + "=0");
        ncltest::pumpUntil([&] { return std::abs(fader->value) < 0.01f; }, 30000);
    }
}

// A console that stops reading is given up once a write has waited 5 s: the editor goes offline
// as on any loss, tells the user why once, and frees what waited for the console.
TEST_F(ConsoleLink, AConsoleThatStopsReadingIsGivenUpAndTheUserToldWhy)
{
    Notices notices;
    ASSERT_TRUE(goOnline());
    sim.cmd("pause");
    // More than the sockets on both sides hold.
    for (int i = 0; i < 6; i++) ruv::dumpAllData();
    ASSERT_TRUE(ncltest::pumpUntil([] { return !CcontrolEngine::isOnline(); }, 60000));
    EXPECT_FALSE(handler().isConnected());
    EXPECT_EQ(handler().queuedBytes(), 0u);
    EXPECT_EQ(notices.said, std::vector<std::string>{std::string("Connection to the console lost. ") +
                                                     TcpConnection::notReading});
    sim.cmd("resume");
    ASSERT_TRUE(connect());
    ncl::Cpar* fader = engine->strips[1]->fdr;
    fader->set(-9.0f, false, 0);
    EXPECT_TRUE(sameAsConsole(pathOf(fader), fader));
}

// 2,000 requests for the whole tree from a console that reads none of the answers: the answers
// wait for room instead of piling up, the message thread stays free, and the connection is given
// up as one that does not read, once the socket buffers of loopback (megabytes) are full and a
// write has waited 5 s.
TEST_F(ConsoleLink, ADataRequestFloodCostsBoundedMemoryAndEndsTheConnection)
{
    Notices notices;
    ASSERT_TRUE(goOnline());
    sim.cmd("pause");
    Bytes requests{0xDF, 0xD1};
    for (int i = 0; i < 2000; i++)
    {
        requests.push_back(0xDA);
        requests.push_back(0xDC);
    }
    ASSERT_EQ(trimmed(sim.cmd("send " + vexosim::toHex(requests))), "");
    size_t mostQueued = 0;
    const int run = messagesRun(
        [&]
        {
            mostQueued = std::max(mostQueued, handler().queuedBytes());
            return !CcontrolEngine::isOnline();
        },
        60000);
    EXPECT_FALSE(CcontrolEngine::isOnline());
    // The flood lasts at least the 5 s of the stalled write that ends it; a message thread that
    // waited for it would run one message at the end at most.
    EXPECT_GE(run, 2);
    // Room for answers, and one answer (the whole tree, with its framing) beyond it.
    ByteCollector tree;
    engine->dump(&tree, true, true);
    EXPECT_LT(mostQueued, ruv::VexoConnector::answerRoom + tree.bytes.size() * 11 / 10);
    ASSERT_EQ(notices.said.size(), 1u);
    sim.cmd("resume");
}

// A definition record longer than any the console makes means the stream is out of step: the
// connection ends with a log line, rather than the decoder swallowing everything after it.
TEST_F(ConsoleLink, ARecordLongerThanAnyEndsTheConnection)
{
    Notices notices;
    linktest::LockedCapture log;
    ASSERT_TRUE(goOnline());
    ASSERT_EQ(trimmed(sim.cmd("send dfd1df00007fffffff0102030405")), "");
    ASSERT_TRUE(ncltest::pumpUntil([] { return !CcontrolEngine::isOnline(); }, 30000));
    EXPECT_NE(log.get().find("definition record of 2147483647 bytes"), std::string::npos) << log.get();
    EXPECT_EQ(notices.said, std::vector<std::string>{std::string("Connection to the console lost. ") +
                                                     ruv::VexoHandler::unreadable});
    // The link's threads write to the capture: they stop before it goes.
    ruv::stopVexoServer();
}

struct RequestCase
{
    const char* name;
    std::function<void()> send;
    int channel;
    Bytes payload;
};

// The console's end of one connection: everything that arrives on it, deframed by the
// console's own reading of the framing.
TEST_F(ConsoleLink, RequestsCarryTheirBytesOnTheirChannels)
{
    ncl::Cpar* fader = engine->strips[0]->fdr;
    ncl::Cnode* strip = engine->strips[0];
    auto be32 = [](uint32_t h)
    {
        return Bytes{Bytes::value_type(h >> 24), Bytes::value_type(h >> 16), Bytes::value_type(h >> 8),
                     Bytes::value_type(h)};
    };
    Bytes param{0xD7};
    for (auto b : be32(fader->hash)) param.push_back(b);
    param.push_back(0xDC);
    Bytes node{0xD7};
    for (auto b : be32(strip->hash)) node.push_back(b);
    node.push_back(0xDE);
    node.push_back(0xDD);
    const int port = ruv::udp->getPortNumber();
    ASSERT_GT(port, 0);
    const RequestCase cases[] = {
        {"requestData", [] { ruv::requestData(); }, 1, {0xDA, 0xDC}},
        {"requestParam", [&] { ruv::requestParam(fader); }, 1, param},
        {"requestNode", [&] { ruv::requestNode(strip); }, 1, node},
        {"setMeterUdpPort",
         [] { ruv::setMeterUdpPort(); },
         3,
         {0xD3, Bytes::value_type(port >> 8), Bytes::value_type(port), 0xDE}},
    };
    juce::StreamingSocket listener;
    ASSERT_TRUE(listener.createListener(0, "127.0.0.1"));
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(handler().connectToSocket("127.0.0.1", listener.getBoundPort(), 500));
        std::unique_ptr<juce::StreamingSocket> peer(listener.waitForNextConnection());
        ASSERT_NE(peer, nullptr);
        c.send();
        Bytes expected;
        vexosim::Framer framer;
        framer.encode(c.channel, c.payload.data(), static_cast<int>(c.payload.size()), expected);
        Bytes wire;
        unsigned char buffer[256];
        for (int i = 0; i < 1500 && wire.size() < expected.size(); i++)
        {
            if (peer->waitUntilReady(true, 20) <= 0) continue;
            const int n = peer->read(buffer, sizeof(buffer), false);
            if (n <= 0) break;
            wire.insert(wire.end(), buffer, buffer + n);
        }
        EXPECT_EQ(wire, expected);
        handler().disconnect(1000, TcpConnection::silently);
    }
    // The literal forms, for the two requests without a hash.
    EXPECT_EQ(cases[0].payload, (Bytes{0xDA, 0xDC}));
}

} // namespace
