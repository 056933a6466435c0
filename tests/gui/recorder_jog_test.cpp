// The surface's jog wheel moves a standing SD card's position; the card's own time bar then
// locates the card there on its ticks, and listens to the tick only while a locate is owed.
#include "gui/recorder/TimeBar.h"
#include "link/MidiCom.h"
#include "link/midi_memory_ports.h"
#include "link/midi_remote_mc.h"
#include "recorder_test_env.h"

#include <memory>

namespace
{

using namespace rectest;
using miditest::Bytes;
using miditest::MemoryMidiPorts;
using recorder::ms;

constexpr int sessionLength = 60000;
constexpr int position = 10000;

class RecorderJogTest : public RecorderTest
{
protected:
    void SetUp() override
    {
        RecorderTest::SetUp();
        com = std::make_unique<CMidiCom>(ports, nullptr);
        midiCom.store(com.get());
        com->setMidiInputDevice(0, juce::MidiDeviceInfo("Tavix", "in0"));
        com->setMidiOutputDevice(0, juce::MidiDeviceInfo("Tavix", "out0"));
        com->surface(0).mc_activate(1, 0);
        CcontrolEngine::setOnline(true);
        CE->guiprefs->midiEnabled->setPos(1);
        // The recorder switch takes the transport from the USB player to card 1.
        feed({0x90, 53, 0x7F});
        feed({0x90, 53, 0x00});
        ASSERT_EQ(com->surface(0).getTransportSource(), 1);
        for (int slot : {0, 1})
        {
            setMs(card(slot).stat->sessionlen, sessionLength);
            card(slot).stat->sessionpos->setInt(1, true);
            setMs(card(slot).stat->etime, position);
        }
        guitest::pump();
    }
    void TearDown() override
    {
        com->surface(0).mc_activate(0, 0);
        CE->guiprefs->midiEnabled->setPos(0);
        CcontrolEngine::setOnline(false);
        midiCom.store(nullptr);
        com.reset();
        for (int slot : {0, 1}) card(slot).stat->pendingLocates = 0;
        RecorderTest::TearDown();
    }
    void feed(Bytes bytes)
    {
        ports.feed("in0", std::move(bytes));
        guitest::pump();
    }
    // Five detents forward.
    void jog() { feed({0xB0, 60, 0x05}); }
    // Long enough for any owed locate to be sent: the tick is left alone once none is owed.
    static void settle()
    {
        EXPECT_TRUE(guitest::pumpUntil([] { return !CE->tick->isListened(); }, 10000));
        guitest::pump();
    }

    MemoryMidiPorts ports;
    std::unique_ptr<CMidiCom> com;
};

TEST_F(RecorderJogTest, ACardsOwnBarLocatesWhereTheWheelLeftIt)
{
    struct Case
    {
        const char* name;
        int barSlot;
        bool midiEnabled;
        int state;
        int etimeAfter;
        bool locates;
        int pendingAfter;
    };
    const Case cases[] = {
        {"card 1's bar, stopped", 0, true, recorder::stateStop, position + 500, true, 0},
        {"card 1's bar, paused", 0, true, recorder::statePause, position + 500, true, 0},
        {"a playing card is not jogged", 0, true, recorder::statePlay, position, false, 0},
        {"the page's bar follows a card and sends nothing", -1, true, recorder::stateStop, position + 500,
         false, 2},
        {"card 2's bar leaves card 1 alone", 1, true, recorder::stateStop, position + 500, false, 2},
        {"MIDI switched off", 0, false, recorder::stateStop, position + 500, false, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Card first = card(0);
        first.stat->pendingLocates = 0;
        first.stat->state->setPos(c.state, true);
        setMs(first.stat->etime, position);
        first.ctl->gotomarker->setPos(0, true);
        setMs(first.ctl->stime, 0);
        CE->guiprefs->midiEnabled->setPos(c.midiEnabled ? 1 : 0);
        TimeBar bar(592, 64, c.barSlot);
        host.add(bar);
        guitest::pump();

        jog();
        EXPECT_EQ(ms(first.stat->etime), c.etimeAfter);
        settle();
        EXPECT_EQ(first.ctl->gotomarker->getPos(), c.locates ? 101 : 0);
        EXPECT_EQ(ms(first.ctl->stime), c.locates ? c.etimeAfter : 0);
        EXPECT_EQ(first.stat->pendingLocates, c.pendingAfter);
        EXPECT_EQ(card(1).ctl->gotomarker->getPos(), 0);
        host.window.removeChildComponent(&bar);
    }
}

// A locate still owed when the card has started lapses instead of moving the running card.
TEST_F(RecorderJogTest, OwedLocatesLapseOnceTheCardRuns)
{
    const Card first = card(0);
    TimeBar bar(592, 64, 0);
    host.add(bar);
    first.stat->state->setPos(recorder::statePlay, true);
    guitest::pump();
    first.stat->pendingLocates = 2;
    setMs(first.stat->etime, position + 500);
    guitest::pump();
    settle();
    EXPECT_EQ(first.stat->pendingLocates, 0);
    EXPECT_EQ(first.ctl->gotomarker->getPos(), 0);
}

} // namespace
