// The MIDI device manager: its two slots, what a slot needs to be usable, where input goes, and its
// thread.

#include "tavix_fixture.h"

#include <thread>

namespace
{

using miditest::device;
using miditest::Surfaces;

TEST(MidiManager, WithoutDevicesNothingIsSentAndNoThreadRuns)
{
    Surfaces t;
    t.com->sendMessage(0, 0x90, 1, 127);
    const unsigned char sysex[3] = {0xF0, 0x01, 0xF7};
    t.com->sendSysExMessage(1, sysex, 3);
    t.surface(0).mc_activate(1, 0);
    t.surface(1).mc_activate(2, 2);
    t.settle();
    // The record gets a key when an output first sends, so an untouched map is accepted as well as
    // keys with nothing under them.
    EXPECT_TRUE(t.ports.sent.empty() || (t.ports.sent["out0"].empty() && t.ports.sent["out1"].empty()));
    EXPECT_FALSE(t.com->isThreadRunning());
    EXPECT_FALSE(t.com->getMidiDevice(0));
    EXPECT_FALSE(t.com->getMidiDevice(1));
}

TEST(MidiManager, SlotIsUsableOnlyWithItsInputOpenAndATavixOutput)
{
    struct Case
    {
        const char* name;
        const char* output;
        bool inputOpens;
        bool usable;
    };
    // The output's name decides, in any case and at any place in it; the last row has a good name,
    // so only the input can make it fail.
    const Case cases[] = {
        {"Tavix output", "Tavix Pro", true, true},
        {"name in capitals", "TAVIX EXTENDER", true, true},
        {"name in small letters inside", "usb midi tavix 2", true, true},
        {"another surface", "Mackie Control", true, false},
        {"input that fails to open", "Tavix Pro", false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Surfaces t;
        // Must come before the input is set, because the ports look at this list at the moment of
        // opening.
        if (!c.inputOpens) t.ports.unavailable.insert("in1");
        t.com->setMidiInputDevice(1, device(c.output, "in1"));
        t.com->setMidiOutputDevice(1, device(c.output, "out1"));
        EXPECT_EQ(t.com->getMidiDevice(1), c.usable);
        EXPECT_FALSE(t.com->getMidiDevice(0));
    }
}

TEST(MidiManager, TheSameInputAgainNeitherClosesNorReopensIt)
{
    Surfaces t;
    t.com->setMidiInputDevice(0, device("Tavix", "in0"));
    t.com->setMidiInputDevice(0, device("Tavix", "in0"));
    // The counter rises on each attempt to open, so 1 proves that the second call never reached
    // the ports.
    EXPECT_EQ(t.ports.inputOpens, 1);
    EXPECT_TRUE(t.ports.isOpen("in0"));
    t.com->setMidiInputDevice(0, device("Tavix", "in9"));
    EXPECT_EQ(t.ports.inputOpens, 2);
    EXPECT_FALSE(t.ports.isOpen("in0"));
    EXPECT_TRUE(t.ports.isOpen("in9"));
}

// The sends-on-fader button toggles the surface's own MIDI node, which tells the surfaces apart.
TEST(MidiManager, EachSlotsInputDrivesItsOwnSurfaceOnly)
{
    struct Case
    {
        const char* name;
        const char* input;
        bool surface0;
        bool surface1;
    };
    const Case cases[] = {
        {"slot 0's input", "in0", true, false},
        {"slot 1's input", "in1", false, true},
        {"an input of neither slot", "stray", false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Surfaces t;
        // init() leaves the input open while the slot forgets it.
        t.com->setMidiInputDevice(0, device("Tavix", "stray"));
        // Has to run before the two connects, or it would forget those devices too.
        t.com->init();
        t.connect(0);
        t.connect(1);
        ASSERT_TRUE(t.ports.isOpen("stray"));
        t.activate(0, 2);
        t.activate(1, 2);
        t.ports.feed(c.input, {0x90, 50, 0x7F});
        t.settle();
        // The node starts at 0 and one press toggles it to 1, so a press that reached the wrong
        // surface shows up in the other check.
        EXPECT_EQ(CE->local->midi[0]->sends2fdr->getPos(), c.surface0 ? 1 : 0);
        EXPECT_EQ(CE->local->midi[1]->sends2fdr->getPos(), c.surface1 ? 1 : 0);
    }
}

TEST(MidiManager, RemovingSlot1KeepsTheThreadAndRemovingSlot0StopsIt)
{
    Surfaces t;
    // Slot 1 goes first: with slot 0 connected already, the thread would be running and the check
    // could not tell which output started it.
    t.connect(1);
    EXPECT_FALSE(t.com->isThreadRunning()) << "only slot 0's output starts the thread";
    t.connect(0);
    EXPECT_TRUE(t.com->isThreadRunning());
    t.com->removeMidiDevice(1);
    EXPECT_TRUE(t.com->isThreadRunning());
    EXPECT_FALSE(t.com->hasOutput(1));
    t.com->removeMidiDevice(0);
    EXPECT_FALSE(t.com->isThreadRunning());
    EXPECT_FALSE(t.com->hasOutput(0));
}

TEST(MidiManager, RemovingASlotWhoseInputNeverOpenedStillDropsItsOutput)
{
    Surfaces t;
    // The slot then has an output but no input, so removal must not stop at the missing input.
    t.ports.unavailable.insert("in0");
    t.connect(0);
    t.com->removeMidiDevice(0);
    t.com->sendMessage(0, 0x90, 1, 127);
    EXPECT_TRUE(t.sent(0).empty());
}

TEST(MidiManager, InitForgetsTheDevicesAndTheStillOpenInputsDriveNothing)
{
    Surfaces t;
    t.connect(0);
    t.activate(0);
    // The result is dropped on purpose: this takes away what activation sent, so that the last
    // check sees later messages only.
    t.sent(0);
    t.com->init();
    EXPECT_TRUE(t.ports.isOpen("in0"));
    EXPECT_FALSE(t.com->getMidiDevice(0));
    t.press(0, 50);
    EXPECT_EQ(CE->local->midi[0]->sends2fdr->getPos(), 0);
    EXPECT_EQ(CE->local->midi[1]->sends2fdr->getPos(), 0);
    t.com->sendMessage(0, 0x90, 1, 127);
    EXPECT_TRUE(t.sent(0).empty());
}

TEST(MidiManager, OnlyThreeByteMessagesAreQueuedAndOnlySoMany)
{
    Surfaces t;
    t.connect(0);
    t.activate(0);
    // A flood from the input thread before the message thread gets to it: one press more than the
    // queue holds, and a long message.
    std::thread input(
        [&]
        {
            // Sent ahead of the presses: if it took a place in the queue, one press fewer would
            // fit and the odd number would leave the button on.
            t.ports.feed("in0", {0xF0, 0x00, 0x00, 0x66, 0x14, 0x00, 0xF7});
            // The bound is inclusive, which makes limit + 1 presses; the last must be dropped, or
            // the toggles would end at 1.
            for (int i = 0; i <= CMidiCom::inputQueueLimit; i++) t.ports.feed("in0", {0x90, 50, 0x7F});
        });
    // All input is in before the message thread drains any of it; draining in between would make
    // room for the surplus press.
    input.join();
    t.settle();
    // Each press toggles: the queue's even number of presses leaves it off.
    EXPECT_EQ(CE->local->midi[0]->sends2fdr->getPos(), 0);
    // A position of 0 would also result if no press had arrived at all, so one more press has to
    // turn the button on.
    t.feed(0, {0x90, 50, 0x7F});
    EXPECT_EQ(CE->local->midi[0]->sends2fdr->getPos(), 1) << "the queue drains and takes new input";
}

TEST(MidiManager, SendsGoOutWhole)
{
    Surfaces t;
    t.connect(0);
    t.com->sendMessage(0, 0xB0, 48, 7);
    const unsigned char sysex[4] = {0xF0, 0x7E, 0x01, 0xF7};
    t.com->sendSysExMessage(0, sysex, 4);
    // 48 is 0x30. The long message keeps its own F0 and F7: nothing is added around it or cut off.
    EXPECT_EQ(t.sentHex(0), (std::vector<std::string>{"B0 30 07", "F0 7E 01 F7"}));
}

} // namespace
