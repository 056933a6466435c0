#include "core/binarystream.h"
#include "core/byte_collector.h"
#include "core/ncl_par.h"
#include "core/ncl_test_util.h"
#include "link/sim/sim_framing.h"
#include "link/vexo_handler.h"
#include "link_test_util.h"
#include "model/ae_instance.h"
#include "model/audio/ae_audioplayer.h"
#include "model/audio/ae_cards.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_chinput.h"
#include "model/audio/ae_io.h"
#include "model/audio/ae_stat.h"
#include "model/control/ce.h"
#include "model/control/ce_faderarea.h"
#include "model/control/ce_library.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

using linktest::Bytes;

namespace
{
class RecordingHandler : public linktest::WriteRecorder<ruv::VexoHandler>
{
public:
    RecordingHandler() : WriteRecorder(nullptr) {}
    ~RecordingHandler() override { stopSending(); }

    // The channel-1 bytes of the socket writes, once at least `count` of them arrived (by default
    // the time only guards against a hang).
    Bytes channel1(size_t count, int timeoutMs = 30000)
    {
        for (int i = 0; i < timeoutMs; i++)
        {
            if (decoded().size() >= count) break;
            juce::Thread::sleep(1);
        }
        return decoded();
    }

    // Whether the channel-1 bytes come to hold the block whole, within the time.
    bool receivesWhole(const Bytes& block, int timeoutMs)
    {
        for (int i = 0; i < timeoutMs; i++)
        {
            const Bytes rx = decoded();
            if (std::search(rx.begin(), rx.end(), block.begin(), block.end()) != rx.end()) return true;
            juce::Thread::sleep(1);
        }
        return false;
    }

    size_t frameCount()
    {
        const juce::ScopedLock sl(lock);
        return frames.size();
    }

    Bytes firstFrame()
    {
        const juce::ScopedLock sl(lock);
        return frames.empty() ? Bytes() : frames.front();
    }

private:
    Bytes decoded()
    {
        Bytes out;
        vexosim::Deframer d(
            [&](int ch, unsigned char b)
            {
                if (ch == 1) out.push_back(b);
            });
        const juce::ScopedLock sl(lock);
        for (const auto& f : frames) d.feed(f.data(), static_cast<int>(f.size()));
        return out;
    }
};

Bytes packetOf(ncl::Cpar* par)
{
    ByteCollector c;
    c.putHash(par->hash);
    par->get(&c);
    return c.bytes;
}

Bytes dumpOf(ncl::Cnode* node, bool withNoStore)
{
    ByteCollector c;
    node->dump(&c, true, withNoStore);
    return c.bytes;
}

void feed(RecordingHandler& h, Bytes wire)
{
    h.receive(wire.data(), wire.size());
}

Bytes onChannel1(const Bytes& payload)
{
    Bytes wire;
    vexosim::Framer f;
    f.encode(1, payload.data(), static_cast<int>(payload.size()), wire);
    return wire;
}

class HandlerTest : public ::testing::Test
{
protected:
    vexotest::ScopedEngine engine{true};
    std::unique_ptr<RecordingHandler> handler = std::make_unique<RecordingHandler>();
    int markers = 0;

    void TearDown() override
    {
        handler.reset();
        engine->wait_idle();
        // A loss the test reported posts the going-offline step; run it here, not in a later test.
        ncltest::becomeMessageThread();
        ncltest::pump(0);
    }

    ncl::Cpar* fader() { return engine->strips[0]->fdr; }

    // The channel-1 bytes sent so far, once everything changed before the call has left: a change of
    // a fader no case touches, made now, leaves after it, so its packet's arrival is the event to
    // wait for (a loaded machine may hold the sender for any time). Each call sets a value of its own:
    // the wait looks through everything received, where an earlier call's packet would end it at once.
    Bytes sentSoFar()
    {
        ncl::Cpar* marker = engine->strips[7]->fdr;
        marker->set(-40.0f - static_cast<float>(++markers), false, 0);
        const Bytes packet = packetOf(marker);
        EXPECT_TRUE(handler->receivesWhole(packet, 30000)) << "the sender never sent the marker";
        return handler->channel1(0);
    }
};

TEST_F(HandlerTest, LocalChangeLeavesAsHashAndValueAtTheEndOfItsBatch)
{
    handler->connectionMade();
    fader()->set(-12.5f, false, 0);
    const Bytes expected = packetOf(fader());
    // The model's derived values of the same batch may follow the fader's own packet.
    const Bytes rx = handler->channel1(expected.size());
    ASSERT_GE(rx.size(), expected.size());
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), rx.begin()));
    const Bytes frame = handler->firstFrame();
    const Bytes head = onChannel1(expected);
    ASSERT_GE(frame.size(), head.size());
    EXPECT_TRUE(std::equal(head.begin(), head.end(), frame.begin()));
}

bool contains(const Bytes& stream, const Bytes& part)
{
    return std::search(stream.begin(), stream.end(), part.begin(), part.end()) != stream.end();
}

TEST_F(HandlerTest, ValueFromTheConsoleIsAppliedAndNotEchoed)
{
    handler->connectionMade();
    ncl::Cpar* p = fader();
    // The console's packet: the fader's hash and a value token for -20 dB.
    ByteCollector packet;
    packet.putHash(p->hash);
    packet.putFloat(-20.0f);
    feed(*handler, onChannel1(packet.bytes));
    engine->wait_idle();
    EXPECT_NEAR(static_cast<float>(p->value), -20.0f, 0.01f);
    ByteCollector hash;
    hash.putHash(p->hash);
    EXPECT_FALSE(contains(sentSoFar(), hash.bytes));
}

TEST_F(HandlerTest, OtherChannelsAndOtherTreesSendOrChangeNothing)
{
    handler->connectionMade();
    ncl::Cpar* p = fader();
    const float before = p->value;
    ByteCollector packet;
    packet.putHash(p->hash);
    packet.putFloat(-30.0f);
    Bytes wire{0xDF, 0xD3};
    wire.insert(wire.end(), packet.bytes.begin(), packet.bytes.end());
    feed(*handler, wire);
    engine->wait_idle();
    EXPECT_EQ(static_cast<float>(p->value), before);

    // The editor's own control engine has no root: its changes stay local.
    ncl::Cnode* own = CE->firstChild;
    ASSERT_NE(own, nullptr);
    CE->exec("$stat.pageidx=3");
    engine->wait_idle();
    juce::Thread::sleep(30);
    EXPECT_EQ(handler->frameCount(), 0u);
}

TEST_F(HandlerTest, NothingIsSentWhileDisconnectedAndTheSelectorComesAgainAfter)
{
    handler->connectionMade();
    handler->connectionLost();
    fader()->set(-3.0f, false, 0);
    engine->wait_idle();
    juce::Thread::sleep(30);
    EXPECT_EQ(handler->frameCount(), 0u);

    handler->connectionMade();
    fader()->set(-4.0f, false, 0);
    const Bytes head = onChannel1(packetOf(fader()));
    for (int i = 0; i < 30000 && handler->frameCount() == 0; i++) juce::Thread::sleep(1);
    const Bytes frame = handler->firstFrame();
    ASSERT_GE(frame.size(), head.size());
    EXPECT_TRUE(std::equal(head.begin(), head.end(), frame.begin()));
}

TEST_F(HandlerTest, LongTextLeavesWhole)
{
    handler->connectionMade();
    ncl::Cpar* text = CCE->lib->actshow;
    const std::string value(200, 'x');
    text->setString(value.c_str());
    const Bytes expected = packetOf(text);
    ASSERT_GT(expected.size(), 200u);
    EXPECT_EQ(handler->channel1(expected.size()), expected);
}

TEST_F(HandlerTest, DisabledParameterSendsItsHashAlone)
{
    handler->connectionMade();
    ncl::Cpar* p = fader();
    p->enable(false);
    handler->ncl_cb(p);
    handler->ncl_cb(reinterpret_cast<ncl::Cpar*>(static_cast<ncl::Cnode*>(engine.get())));
    p->enable(true);
    ByteCollector hashOnly;
    hashOnly.putHash(p->hash);
    EXPECT_EQ(handler->channel1(hashOnly.bytes.size()), hashOnly.bytes);
}

TEST_F(HandlerTest, DataRequestOfTheConsoleIsAnsweredInOneBlock)
{
    handler->connectionMade();
    feed(*handler, onChannel1({Cbinarystream::T_ROOT, Cbinarystream::T_DATAREQ}));
    Bytes expected = dumpOf(engine.get(), true);
    expected.push_back(Cbinarystream::T_END);
    EXPECT_EQ(handler->channel1(expected.size()), expected);
}

// Requests for the whole tree from a console that reads nothing: once the queue overflows and the
// connection is given up, the rest of the block is neither answered nor applied.
TEST_F(HandlerTest, ABlockIsLeftWhenItsConnectionIsGivenUp)
{
    handler->connectionMade();
    handler->hold();
    const size_t answers = ruv::VexoConnector::txQueueLimit / dumpOf(engine.get(), true).size() + 2;
    Bytes block;
    for (size_t i = 0; i < answers * 4; i++)
    {
        block.push_back(Cbinarystream::T_ROOT);
        block.push_back(Cbinarystream::T_DATAREQ);
    }
    ncl::Cpar* p = fader();
    const float before = p->value;
    ASSERT_GT(std::abs(before + 20.0f), 1.0f);
    ByteCollector packet;
    packet.putHash(p->hash);
    packet.putFloat(-20.0f);
    block.insert(block.end(), packet.bytes.begin(), packet.bytes.end());
    feed(*handler, onChannel1(block));
    EXPECT_STREQ(handler->lossReason(), ruv::VexoConnector::queueFull);
    engine->wait_idle();
    EXPECT_EQ(static_cast<float>(p->value), before);
    handler->release();
}

TEST_F(HandlerTest, DumpIsFlushedAndNeverSplitByChanges)
{
    handler->connectionMade();
    const Bytes tree = dumpOf(engine.get(), false);
    std::atomic<bool> stop{false};
    // "$stat" is not part of the dump, but its changes are sent.
    std::thread changer(
        [&]
        {
            for (int i = 0; !stop; i++) engine->stat->ppm->set(static_cast<float>(i % 50), true, 0);
        });
    handler->data_dump();
    stop = true;
    changer.join();
    engine->wait_idle();
    EXPECT_TRUE(handler->receivesWhole(tree, 30000));
}

// The console's custom controls follow the fader areas in the dump, child by child of "user".
TEST_F(HandlerTest, DumpCarriesTheCustomControls)
{
    ce::CuserControlElement* e = CCE->user->element(9, 2, 1);
    e->mode->setPos(21);
    e->slot[1]->setPos(33);
    CCE->user->sel->setPos(7);
    engine->wait_idle();
    handler->connectionMade();
    Bytes areas;
    for (auto* area : CCE->faderareas)
    {
        const Bytes a = dumpOf(area, false);
        areas.insert(areas.end(), a.begin(), a.end());
    }
    Bytes user;
    int children = 0;
    ncl::Cnode* c = CCE->user->firstChild;
    do
    {
        const Bytes d = dumpOf(c, false);
        user.insert(user.end(), d.begin(), d.end());
        children++;
        c = c->next;
    } while (c != CCE->user->firstChild);
    EXPECT_EQ(children, 3 + 31 + 1);
    Bytes expected = areas;
    expected.insert(expected.end(), user.begin(), user.end());
    const Bytes element = dumpOf(e, false);
    ASSERT_NE(std::search(user.begin(), user.end(), element.begin(), element.end()), user.end());
    handler->data_dump();
    EXPECT_TRUE(handler->receivesWhole(expected, 30000));
}

// The configuration, I/O and media nodes travel in the full dump with what the editor set in them.
TEST_F(HandlerTest, DumpCarriesConfigurationIoAndMediaNodes)
{
    engine->cards->vmadi->rxclock->setPos(1);
    engine->cards->config[1]->playmode->setPos(2);
    engine->player->repeat->setPos(1);
    engine->recorder->path->setString("SHOW");
    engine->wait_idle();
    handler->connectionMade();
    handler->data_dump();
    for (const char* name : {"cfg", "io", "cards", "play", "rec"})
    {
        ncl::Cnode* node = engine->find(name);
        ASSERT_NE(node, nullptr) << name;
        EXPECT_TRUE(handler->receivesWhole(dumpOf(node, false), 30000)) << name;
    }
}

TEST_F(HandlerTest, TextForChannel14IsNotSent)
{
    handler->connectionMade();
    handler->fmt("hello\n");
    juce::Thread::sleep(30);
    EXPECT_EQ(handler->frameCount(), 0u);
}

// The console's values for the alternative inputs stand as they come, in one block after the
// switch they follow: an input that follows the switch is set at once, not after the console's
// later value for it, and an input the editor holds read-only takes the console's value. What the
// switch sets is the console's own, and is not sent back.
TEST_F(HandlerTest, TheConsolesAlternativeInputsStandInTheOrderTheyCame)
{
    struct Write
    {
        int strip; // -1: the alternative-input switch
        int value;
    };
    struct Case
    {
        const char* what;
        std::vector<Write> block;
        int expected[3]; // "altsrc" of strips 1 to 3
    };
    const Case cases[] = {
        {"a read-only input", {{0, 1}}, {1, 0, 0}},
        {"the switch alone", {{-1, 1}}, {1, 1, 0}},
        {"the switch, then a read-only input", {{-1, 1}, {0, 0}}, {0, 1, 0}},
        {"the switch, then an input that does not follow it", {{-1, 1}, {2, 1}}, {1, 1, 1}},
    };
    handler->connectionMade();
    ae::Cio* io = engine->io;
    const auto altsrc = [this](int strip) { return engine->strips[strip]->in->altsrc; };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Strips 1 and 2 follow the switch, read-only; strip 3 does not.
        io->autoaltovr->setPos(0);
        io->altsw->setPos(0);
        for (int strip = 0; strip < 3; strip++)
        {
            engine->strips[strip]->in->srcauto->setPos(strip < 2 ? 1 : 0);
            altsrc(strip)->setPos(0);
        }
        engine->wait_idle();
        ASSERT_TRUE(altsrc(0)->isRO());
        const size_t before = sentSoFar().size();

        ByteCollector block;
        for (const Write& w : c.block)
        {
            block.putHash(w.strip < 0 ? io->altsw->hash : altsrc(w.strip)->hash);
            block.putInt(w.value);
        }
        feed(*handler, onChannel1(block.bytes));
        engine->wait_idle();
        for (int strip = 0; strip < 3; strip++)
            EXPECT_EQ(altsrc(strip)->getPos(), c.expected[strip]) << "strip " << strip + 1;
        if (c.expected[1] == 0) continue;
        const Bytes sent = sentSoFar();
        EXPECT_FALSE(contains(Bytes(sent.begin() + static_cast<std::ptrdiff_t>(before), sent.end()),
                              packetOf(altsrc(1))))
            << "the switch's own setting went back to the console";
    }
}

} // namespace
