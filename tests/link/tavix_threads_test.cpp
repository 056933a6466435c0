// The surfaces under input from the MIDI threads and status calls from the model's threads: all
// their work and every send happen on the message thread. Run under ThreadSanitizer in CI.

#include "model/audio/ae_channel.h"
#include "model/audio/ae_groups.h"
#include "tavix_fixture.h"

#include <atomic>
#include <thread>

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

    std::atomic<bool> stop{false};
    std::atomic<int> rounds{0};
    // Surface 0 through its MIDI input, as the device's input thread delivers it.
    std::thread midiInput(
        [&]
        {
            for (int i = 0; !stop; i++)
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
        });
    // Surface 1 called straight from another thread.
    std::thread direct(
        [&]
        {
            for (int i = 0; !stop; i++)
            {
                const unsigned char button[3] = {0x90, static_cast<unsigned char>(16 + i % 8), 0x7F};
                t.surface(1).mc_message(button, 3);
                const unsigned char fader[3] = {0xE3, 0x00, static_cast<unsigned char>(i & 0x7F)};
                t.surface(1).mc_message(fader, 3);
                t.surface(1).check_player(0);
                t.surface(1).set_transportleds();
                std::this_thread::yield();
            }
        });
    // The model changes on a thread of its own; the update thread passes solos on to the surfaces.
    std::thread model(
        [&]
        {
            for (int i = 0; !stop; i++)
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
        });

    // The other threads keep the queue full: run messages one at a time and tick between them.
    const auto end = juce::Time::getMillisecondCounter() + 1500;
    auto nextTick = juce::Time::getMillisecondCounter();
    while (juce::Time::getMillisecondCounter() < end)
    {
        if (!juce::dispatchNextMessageOnSystemQueue(true)) juce::Thread::sleep(1);
        if (juce::Time::getMillisecondCounter() < nextTick) continue;
        nextTick += 50;
        t.clock(0).advance(50);
        t.clock(1).advance(50);
    }
    stop = true;
    midiInput.join();
    direct.join();
    model.join();
    t.engine->wait_idle();
    t.settle();

    EXPECT_GT(rounds.load(), 100);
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
