// The surfaces under input from the MIDI threads and status calls from the model's threads: all
// their work and every send happen on the message thread. Run under ThreadSanitizer in CI.

#include "model/audio/ae_channel.h"
#include "model/audio/ae_groups.h"
#include "tavix_fixture.h"

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace
{

using miditest::Bytes;
using miditest::Surfaces;

// Publishes the manager to the model for the test's duration, as the main component does.
struct Published
{
    explicit Published(CMidiCom* com) { midiCom.store(com); }
    ~Published() { midiCom.store(nullptr); }
};

// Status calls that wait for the message thread only bring the surface up to date: however many
// come, each kind runs once with the newest values. Input calls all run, in their order.
TEST(TavixThreads, WaitingStatusCallsCollapseToTheNewestWhileInputCallsAllRun)
{
    Surfaces t(true);
    t.connect(0);
    t.fill(0, 8, ce::Cfader::CH, 1);
    t.showLayer(0);
    t.activate(0);
    t.sent(0);
    ae::Cchannel* first = CaudioEngine::stripAt(0);
    ae::Cchannel* second = CaudioEngine::stripAt(1);
    const int firstBefore = first->mute->getPos();
    const int secondBefore = second->mute->getPos();

    std::thread other(
        [&]
        {
            for (int i = 0; i < 3 * Tavix::postedLimit; i++)
            {
                t.surface(0).check_player(0);
                t.surface(0).check_clrsolo(i % 2 == 1);
            }
            // MUTE on strips 1, 2, 1: a lost press leaves strip 2 alone, a collapsed one strip 1.
            for (const unsigned char note : {16, 17, 16})
            {
                const unsigned char press[3] = {0x90, note, 0x7F};
                const unsigned char release[3] = {0x90, note, 0x00};
                t.surface(0).mc_message(press, 3);
                t.surface(0).mc_message(release, 3);
            }
        });
    other.join();
    t.settle();

    int digits = 0;
    std::vector<int> clearSolo;
    for (const miditest::Bytes& b : t.sent(0))
    {
        if (b.size() == 3 && b[0] == 0xB0 && b[1] >= 64 && b[1] <= 75) digits++;
        if (b.size() == 3 && b[0] == 0x90 && b[1] == 115) clearSolo.push_back(b[2]);
    }
    EXPECT_EQ(digits, 12) << "one display refresh";
    EXPECT_EQ(clearSolo, std::vector<int>{1}) << "one CLEAR SOLO light, from the last call";
    EXPECT_EQ(first->mute->getPos(), firstBefore);
    EXPECT_NE(second->mute->getPos(), secondBefore);
}

TEST(TavixThreads, InputAndStatusCallsFromOtherThreadsRunOnTheMessageThread)
{
    Surfaces t(true);
    t.connect(0);
    t.connect(1);
    t.fill(0, 16, ce::Cfader::CH, 1);
    t.showLayer(0);
    CE->guiprefs->midiTvk2act->setInt(1);
    CE->guiprefs->midiFdrOffs->setInt(2);
    t.activate(0, 2);
    t.activate(1, 2);
    const Published published(t.com.get());
    const auto messageThread = juce::Thread::getCurrentThreadId();

    // The other threads stop at a time of their own: the framework's message loop runs every message
    // that arrives while it drains its queue, so under a flood the message thread cannot stop them.
    // They run for a while and until the MIDI input has delivered enough rounds, however busy the
    // machine is.
    constexpr int minimumRounds = 200;
    std::atomic<int> finished{0};
    std::atomic<int> rounds{0};
    const auto end = juce::Time::getMillisecondCounter() + 1500;
    const auto running = [end, &rounds]
    { return juce::Time::getMillisecondCounter() < end || rounds.load() < minimumRounds; };
    // Surface 0 through its MIDI input, as the device's input thread delivers it.
    std::thread midiInput(
        [&]
        {
            for (int i = 0; running(); i++)
            {
                const auto v = static_cast<unsigned char>(i & 0x7F);
                t.ports.feed("in0", {static_cast<unsigned char>(0xE0 + i % 9), v, v});
                t.ports.feed("in0", {0x90, static_cast<unsigned char>(8 + i % 24), 0x7F});
                t.ports.feed("in0", {0x90, static_cast<unsigned char>(8 + i % 24), 0x00});
                t.ports.feed("in0", {0xB0, static_cast<unsigned char>(16 + i % 8), 0x41});
                if (i % 50 == 0)
                    t.ports.feed("in0", {0x90, static_cast<unsigned char>(46 + i / 50 % 2), 0x7F});
                rounds++;
                std::this_thread::yield();
            }
            finished++;
        });
    // Surface 1 called straight from another thread.
    std::thread direct(
        [&]
        {
            for (int i = 0; running(); i++)
            {
                const unsigned char button[3] = {0x90, static_cast<unsigned char>(16 + i % 8), 0x7F};
                t.surface(1).mc_message(button, 3);
                const unsigned char fader[3] = {0xE3, 0x00, static_cast<unsigned char>(i & 0x7F)};
                t.surface(1).mc_message(fader, 3);
                t.surface(1).check_player(0);
                t.surface(1).set_transportleds();
                std::this_thread::yield();
            }
            finished++;
        });
    // The model changes on a thread of its own; the update thread passes solos on to the surfaces.
    std::thread model(
        [&]
        {
            for (int i = 0; running(); i++)
            {
                ae::Cchannel* ch = CaudioEngine::stripAt(i % 16);
                ch->solo->setInt(i & 1);
                ch->fdr->setPos(i % 1024);
                ch->emute->setInt(i % 3);
                CaudioEngine::dcaAt(i % 16)->solo->setInt(i & 1);
                for (TavixStatus* s : t.com->tavix)
                {
                    if (s->check_channel(i % 16) >= 0) s->check_solo(i % 16, i & 1);
                    s->set_phantom(i % 16);
                    s->check_clrsolo((i & 2) != 0);
                }
                std::this_thread::yield();
            }
            finished++;
        });
    // The surfaces' clocks tick among the other messages, posted as a timer's are.
    std::atomic<int> ticksPosted{0};
    std::atomic<int> ticksRun{0};
    std::thread ticker(
        [&]
        {
            while (running())
            {
                ticksPosted++;
                juce::MessageManager::callAsync(
                    [&]
                    {
                        t.clock(0).advance(50);
                        t.clock(1).advance(50);
                        ticksRun++;
                    });
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
            finished++;
        });

    EXPECT_TRUE(ncltest::pumpUntil([&] { return finished == 4; }, 60000));
    midiInput.join();
    direct.join();
    model.join();
    ticker.join();
    // The update thread's backlog can outlast one wait under load; it must be gone before teardown.
    EXPECT_TRUE(ncltest::pumpUntil([&] { return t.engine->wait_idle(); }, 60000));
    t.settle();

    EXPECT_EQ(ticksRun.load(), ticksPosted.load());
    EXPECT_GE(rounds.load(), minimumRounds);
    size_t sends = 0;
    for (const char* out : {"out0", "out1"})
        for (const miditest::Sent& s : t.ports.take(out))
        {
            sends++;
            ASSERT_EQ(s.thread, messageThread) << miditest::hex(s.bytes);
        }
    EXPECT_GT(sends, 1000u);
}

} // namespace
