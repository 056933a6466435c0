/*
 * Feeds received MIDI words to the editor's MIDI engine and checks what they do to the model and
 * what the engine sends back. Words go in through midi_rx together with a port number, the enable
 * for their purpose decides whether they are heard, and controllers, notes or SysEx commands then
 * set or read parameters of AE and CCE. Replies and dumps collect in the recording driver, where
 * sent and reply take them out, so the next look starts from an empty record.
 */
#include "core/console_identity.h"
#include "core/ncl_nodeexec.h"
#include "model/ae_instance.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_groups.h"
#include "model/audio/ae_insert.h"
#include "model/audio/ae_sysconfig.h"
#include "model/control/ce.h"
#include "model/control/ce_faderarea.h"
#include "model/fx/ae_fx.h"
#include "model/juce_shutdown.h"
#include "model/midi_test_util.h"
#include "model/recording_driver.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using ce::Cmidiengine;
using miditest::DIN;
using miditest::OFF;
using miditest::show;
using miditest::USB;
using miditest::W;

namespace
{
constexpr int PORT_DIN = 0;
// This is the number midi_rx gets for USB. Words sent out to USB are marked differently, with 4 as
// the first argument of W.
constexpr int PORT_USB = 1;

std::vector<unsigned char> request(int command, const std::string& argument)
{
    // The body is built without the framing 0xf0 and 0xf7: four prefix bytes, the command, then
    // the argument as plain characters.
    std::vector<unsigned char> body(Cmidiengine::sysexPrefix, Cmidiengine::sysexPrefix + 4);
    body.push_back(static_cast<unsigned char>(command));
    body.insert(body.end(), argument.begin(), argument.end());
    return body;
}
} // namespace

// What a MIDI peer sends to the editor's MIDI engine, fed from the test's thread.
class MidiRx : public testing::Test
{
protected:
    std::string sent() { return show(driver->takeMidi()); }
    void use(Cmidiengine::Eenable e, int port) { midi->enable[e]->setPos(port); }
    void rx(int port, std::initializer_list<unsigned> words)
    {
        for (unsigned w : words) midi->midi_rx(port, w);
    }
    void rxSysex(int port, const std::vector<unsigned char>& body)
    {
        for (unsigned w : miditest::sysexWords(body)) midi->midi_rx(port, w);
    }
    // The code and text of the one reply sent since the last look, or code -1.
    std::pair<int, std::string> reply()
    {
        const std::vector<unsigned char> bytes = miditest::sysexBytesOf(driver->takeMidi());
        // The shortest reply has 7 bytes: 0xf0, four prefix bytes, the code and 0xf7. Checking
        // this first also keeps the text's range, from byte 6 to the last one, from running
        // backwards; at 7 bytes it is empty.
        if (bytes.size() < 7 || bytes.front() != 0xf0 || bytes.back() != 0xf7) return {-1, ""};
        for (int k = 0; k < 4; k++)
            if (bytes[1 + static_cast<size_t>(k)] != Cmidiengine::sysexPrefix[k]) return {-2, ""};
        return {bytes[5], std::string(bytes.begin() + 6, bytes.end() - 1)};
    }

    // The order matters: members are built from top to bottom, so CE is set up when midi is read
    // from it, and destroyed in reverse, so the driver outlives the engine.
    vexotest::ScopedRecordingDriver driver;
    vexotest::ScopedEngine engine;
    Cmidiengine* midi = CE->midi;
};

TEST_F(MidiRx, EachEnableHearsOnlyItsPort)
{
    struct Case
    {
        int enable, port;
        bool heard;
    };
    // USB stands for port 1 alone, so 2 and 15 stay unheard, and -1 does not pass as DIN.
    static const Case cases[] = {{OFF, PORT_DIN, false}, {OFF, PORT_USB, false}, {DIN, PORT_DIN, true},
                                 {DIN, PORT_USB, false}, {USB, PORT_USB, true},  {USB, PORT_DIN, false},
                                 {USB, 2, false},        {DIN, -1, false},       {USB, 15, false}};
    ae::Cchannel* strip = AE->strips[0];
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.enable) + " port " + std::to_string(c.port));
        // Unmuted again, or a mute heard in an earlier case would pass for one heard now.
        strip->mute->setPos(0);
        use(Cmidiengine::ENCHCTL, c.enable);
        rx(c.port, {W(0, 0xb, 0xb1, 12, 127)});
        EXPECT_EQ(strip->mute->getPos(), c.heard ? 1 : 0);
    }
}

TEST_F(MidiRx, ChannelControlSetsStripsAndGroupsWithoutEcho)
{
    use(Cmidiengine::ENCHCTL, DIN);
    struct Case
    {
        unsigned status;
        int controller, value;
        std::function<float()> read;
        float expected;
        std::function<void()> change; // the model's report of the change
    };
    // The low digit of the status selects the row: 0 faders, 1 mutes, 2 pans, 3 DCAs, 4 group
    // mutes. The controller gives the item by the engine's plan, so 44 is strip 20. A fader takes
    // the value times 8 (100 gives 800), a mute is on from 64, and a pan is (value - 64) * 100 /
    // 63, so 127 gives 100.
    const Case cases[] = {
        {0xb0, 44, 100, [] { return static_cast<float>(AE->strips[20]->fdr->getPos()); }, 800,
         [this] { midi->fader_change(20); }},
        {0xb0, 44, 127, [] { return static_cast<float>(AE->strips[20]->fdr->getPos()); }, 1016,
         [this] { midi->fader_change(20); }},
        {0xb1, 111, 64, [] { return static_cast<float>(AE->strips[75]->mute->getPos()); }, 1,
         [this] { midi->mute_change(75); }},
        {0xb1, 111, 63, [] { return static_cast<float>(AE->strips[75]->mute->getPos()); }, 0,
         [this] { midi->mute_change(75); }},
        {0xb2, 12, 64, [] { return AE->strips[0]->pan->value.load(); }, 0, [this] { midi->pan_change(0); }},
        {0xb2, 12, 127, [] { return AE->strips[0]->pan->value.load(); }, 100,
         [this] { midi->pan_change(0); }},
        {0xb3, 27, 50, [] { return static_cast<float>(AE->dcas[15]->fdr->getPos()); }, 400,
         [this] { midi->dca_change(15); }},
        {0xb4, 47, 127, [] { return static_cast<float>(AE->groups[23]->mute->getPos()); }, 1,
         [this] { midi->group_mute_change(23); }},
        {0xb4, 31, 127, [] { return static_cast<float>(AE->groups[19]->mute->getPos()); }, 1,
         [this] { midi->group_mute_change(19); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.status) + " " + std::to_string(c.controller) + " " +
                     std::to_string(c.value));
        rx(PORT_DIN,
           {W(0, 0xb, c.status, static_cast<unsigned>(c.controller), static_cast<unsigned>(c.value))});
        EXPECT_FLOAT_EQ(c.read(), c.expected);
        // The engine remembers a received value as if it had sent it. The report of that same
        // change then finds nothing new and stays silent, which keeps two linked devices from
        // echoing each other.
        c.change();
        EXPECT_EQ(sent(), show({}));
    }
    // A pan of 0 asks for -101.6, which the parameter limits.
    rx(PORT_DIN, {W(0, 0xb, 0xb2, 12, 0)});
    EXPECT_FLOAT_EQ(AE->strips[0]->pan->value.load(), -100.0f);
    // Controllers beyond a row's items and data bytes with the top bit are read within range.
    rx(PORT_DIN, {W(0, 0xb, 0xb3, 44, 10), W(0, 0xb, 0xb4, 48, 127), W(0, 0xb, 0xb0, 0x80 | 44, 0x80 | 1)});
    // The last word is cut to controller 44 and value 1, hence step 8. The two before it name DCA
    // 20 of 16 and group 24 of 24, counted from 0, and have no item to set.
    EXPECT_EQ(AE->strips[20]->fdr->getPos(), 8);
}

TEST_F(MidiRx, DumpRequestsSendAWholeRow)
{
    use(Cmidiengine::ENCHCTL, USB);
    // 1023 rounds to 128 in controller steps, one more than a data byte can hold, so the dump has
    // to show 127.
    AE->strips[75]->fdr->setPos(1023);
    AE->strips[75]->mute->setPos(0);
    AE->strips[0]->pan->set(0.0f);
    AE->dcas[15]->fdr->setPos(0);
    AE->groups[22]->mute->setPos(1);
    struct Case
    {
        unsigned status;
        size_t count;
        // Position in the dump of the word that the setup above prepared; last is that word,
        // marked for USB.
        size_t index;
        unsigned last;
    };
    static const Case cases[] = {{0xb0, 76, 75, W(4, 0xb, 0xb0, 111, 127)},
                                 {0xb1, 76, 75, W(4, 0xb, 0xb1, 111, 0)},
                                 {0xb2, 76, 0, W(4, 0xb, 0xb2, 12, 64)},
                                 {0xb3, 16, 15, W(4, 0xb, 0xb3, 27, 0)},
                                 {0xb4, 24, 22, W(4, 0xb, 0xb4, 46, 127)}};
    for (const Case& c : cases)
    {
        // Controller 9 lies below the plan, which starts at 12, so it can serve as a request for
        // the whole row of its channel.
        rx(PORT_USB, {W(0, 0xb, c.status, 9, 0)});
        const std::vector<unsigned> words = driver->takeMidi();
        // An assert rather than an expect, because the next line indexes into words.
        ASSERT_EQ(words.size(), c.count) << c.status;
        EXPECT_EQ(words[c.index], c.last) << c.status;
    }
    // The dump leaves the memory: the fader's change still goes out.
    midi->fader_change(75);
    EXPECT_EQ(sent(), show({W(4, 0xb, 0xb0, 111, 127)}));
}

TEST_F(MidiRx, EffectControllersSetTheUnits)
{
    use(Cmidiengine::ENFXCTL, DIN);
    ae::Cfxunit* u1 = AE->fx->units[1];
    ae::Cfxunit* u9 = AE->fx->units[9];
    // Units 1 and 9 share channel 9 and differ by their half of the plan: mix and model are 13 and
    // 14 for unit 1, but 71 and 72 for unit 9. A mix value of 1 means 0 and 127 means 100.
    rx(PORT_DIN, {W(0, 0xb, 0xb9, 13, 127), W(0, 0xb, 0xb9, 71, 1), W(0, 0xb, 0xb9, 72, 2)});
    EXPECT_FLOAT_EQ(u1->fxmix->value.load(), 100.0f);
    EXPECT_FLOAT_EQ(u9->fxmix->value.load(), 0.0f);
    EXPECT_EQ(u9->mdl->getPos(), 2);
    rx(PORT_DIN, {W(0, 0xb, 0xb9, 15, 64)});
    // With 1 as the bottom and 127 as the top, 64 is the exact middle: (64 - 1) / 126 = 0.5.
    EXPECT_FLOAT_EQ(u1->slots[0]->position.load(), 0.5f);
    // What came in is not sent back.
    midi->fxpar_change(1, 1);
    midi->fxpar_change(9, 2);
    EXPECT_EQ(sent(), show({}));

    // a_chn counts strips from 1, so 3 means strips[2], and a_pos 0 selects its pre insert.
    // Controller 12 then switches that insert: 100 on, 10 off.
    u1->a_chn->setInt(3);
    u1->a_pos->setInt(0);
    rx(PORT_DIN, {W(0, 0xb, 0xb9, 12, 100)});
    EXPECT_EQ(AE->strips[2]->preins->on->getPos(), 1);
    rx(PORT_DIN, {W(0, 0xb, 0xb9, 12, 10)});
    EXPECT_EQ(AE->strips[2]->preins->on->getPos(), 0);

    // A dump request for unit 1: insert, mix, model, then the slots its model uses.
    rx(PORT_DIN, {W(0, 0xb, 0xb8, 9, 1)});
    std::vector<unsigned> words = driver->takeMidi();
    ASSERT_GE(words.size(), 3u);
    EXPECT_EQ(words[0], W(0, 0xb, 0xb9, 12, 0));
    EXPECT_EQ(words[1], W(0, 0xb, 0xb9, 13, 127));
    EXPECT_EQ(words[2], W(0, 0xb, 0xb9, 14, static_cast<unsigned>(u1->mdl->getPos())));
    // How many slots are enabled depends on the unit's model, so the expected length is counted
    // rather than fixed.
    size_t enabled = 0;
    for (ncl::Cpar* s : u1->slots) enabled += s->isEnabled() ? 1 : 0;
    EXPECT_EQ(words.size(), 3 + enabled);
    // Unit 16 is out of range, and the request for an effect unit is heard on channel 8 with the
    // unit as its value, not on channel 9.
    rx(PORT_DIN, {W(0, 0xb, 0xb8, 9, 16), W(0, 0xb, 0xb9, 9, 1)});
    EXPECT_EQ(sent(), show({}));
}

TEST_F(MidiRx, ExternalControllersAndNotesReachTheConsoleControls)
{
    use(Cmidiengine::ENMIDICC, USB);
    // Both controls sit on channel 4, number 1. The 10 makes the first follow controllers and the
    // 23 makes the second follow notes, so the shared number does not mix them up.
    ce::CuserControlElement* enc = miditest::assign(CCE->user->element(6, 1, 0), 10, 4, 1);
    ce::CuserControlElement* note = miditest::assign(CCE->user->element(6, 1, 1), 23, 4, 1);
    rx(PORT_USB, {W(0, 0xb, 0xb4, 1, 99), W(0, 9, 0x94, 1, 88)});
    EXPECT_EQ(enc->slot[2]->getPos(), 99);
    EXPECT_EQ(note->slot[2]->getPos(), 88);
    // A note-off is a note-on of velocity 0.
    rx(PORT_USB, {W(0, 8, 0x84, 1, 64)});
    EXPECT_EQ(note->slot[2]->getPos(), 0);
    rx(PORT_DIN, {W(0, 0xb, 0xb4, 1, 5)});
    EXPECT_EQ(enc->slot[2]->getPos(), 99);
    EXPECT_EQ(sent(), show({}));
}

TEST_F(MidiRx, SysexCommandsStayOffUntilEnabled)
{
    rxSysex(PORT_DIN, request(0x00, ""));
    rxSysex(PORT_DIN, request(0x02, "ch.1.mute=ON"));
    // Neither an answer nor an effect: while the enable is off, the command is not executed
    // either.
    EXPECT_EQ(sent(), show({}));
    EXPECT_EQ(AE->strips[0]->mute->getPos(), 0);
}

TEST_F(MidiRx, SysexCommandsAnswerWithTheirCode)
{
    use(Cmidiengine::ENSYSEX, USB);
    AE->syscfg->consolename->setString("Stage");
    // Gives the four spare parameters 127, 1, 2 and 3, which the identity shows joined by dots.
    for (int k = 0; k < 4; k++) AE->syscfg->spare[k]->setPos(k == 0 ? 127 : k);
    const std::string identity = std::string("VEXO,127.1.2.3,Stage,") + console_model + "," +
                                 console_serial_number + "," + git_tag.fullText;
    struct Case
    {
        int command;
        std::string argument;
        int code;
        std::string text;
    };
    // An answer's code is the request's plus one, and 0x07 reports an error with its text. A
    // successful 0x02 and the command 0x04 stay unanswered, shown as -1. The order counts: the
    // first 0x02 sets the mute that a later 0x03 reads as 1.
    const Case cases[] = {
        {0x00, "", 0x01, identity},
        {0x02, "ch.2.mute=ON", -1, ""},
        {0x02, "ch.99.mute=ON", 0x07, ncl::Cnodeexec::errorString(1)},
        {0x03, "ch.2.mute", 0x04, "1"},
        {0x03, "ch.77", 0x07, "NODE NOT FOUND"},
        {0x03, "$syscfg.consolename", 0x04, "Stage"},
        {0x05, "ch.2.mute", 0x06, ""},
        {0x04, "ch.2", -1, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.command) + " " + c.argument);
        rxSysex(PORT_USB, request(c.command, c.argument));
        const auto r = reply();
        EXPECT_EQ(r.first, c.code);
        if (c.command != 0x05)
        {
            EXPECT_EQ(r.second, c.text);
        }
    }
    EXPECT_EQ(AE->strips[1]->mute->getPos(), 1);
    // The reply's words: header, groups of three, then the end with what remains.
    rxSysex(PORT_USB, request(0x03, "ch.2.mute"));
    // The second argument of W tells how the word ends: 4 carries three bytes of an open message,
    // while 5, 6 and 7 finish it with one, two or three. The text 1 plus 0xf7 makes two bytes,
    // hence 6.
    EXPECT_EQ(sent(), show({W(4, 4, 0xf0, 0x00, 0x7e), W(4, 4, 0x56, 0x45, 0x04), W(4, 6, '1', 0xf7)}));
    rxSysex(PORT_USB, request(0x03, "ch.2.icon"));
    EXPECT_EQ(sent(), show({W(4, 4, 0xf0, 0x00, 0x7e), W(4, 4, 0x56, 0x45, 0x04), W(4, 6, '0', 0xf7)}));
    AE->strips[1]->namePar->setString("Lead");
    rxSysex(PORT_USB, request(0x03, "ch.2.name"));
    // Lead fills one more whole word and leaves d with 0xf7; the empty name below leaves 0xf7
    // alone, hence 5.
    EXPECT_EQ(sent(), show({W(4, 4, 0xf0, 0x00, 0x7e), W(4, 4, 0x56, 0x45, 0x04), W(4, 4, 'L', 'e', 'a'),
                            W(4, 6, 'd', 0xf7)}));
    AE->strips[1]->namePar->setString("");
    rxSysex(PORT_USB, request(0x03, "ch.2.name"));
    EXPECT_EQ(sent(), show({W(4, 4, 0xf0, 0x00, 0x7e), W(4, 4, 0x56, 0x45, 0x04), W(4, 5, 0xf7)}));
    // A node's description names its parameters.
    rxSysex(PORT_USB, request(0x05, "ch.2"));
    EXPECT_NE(reply().second.find("mute"), std::string::npos);
}

TEST_F(MidiRx, LongRepliesBecomeAnOverflow)
{
    use(Cmidiengine::ENSYSEX, DIN);
    rxSysex(PORT_DIN, request(0x03, ""));
    // The answer to an empty path does not fit, and the reply is then an error instead of a cut
    // text.
    EXPECT_EQ(reply(), std::make_pair(0x07, std::string("BUFFER OVERFLOW")));
    rxSysex(PORT_DIN, request(0x03, "ch.1"));
    const auto r = reply();
    EXPECT_EQ(r.first, 0x04);
    EXPECT_GT(r.second.size(), 100u);
    EXPECT_LE(r.second.size(), 32766u);
}

TEST_F(MidiRx, ShortForeignAndOversizedMessagesAreContained)
{
    use(Cmidiengine::ENSYSEX, DIN);
    // Four bytes are not a command; a foreign prefix leaves the message open until the next start.
    rxSysex(PORT_DIN, {0x00, 0x7e, 0x56, 0x45});
    rxSysex(PORT_DIN, {0x00, 0x7e, 0x56, 0x46, 0x00});
    EXPECT_EQ(sent(), show({}));
    rx(PORT_DIN, {W(0, 5, 0xf7)});
    EXPECT_EQ(sent(), show({}));
    // Bytes beyond the text's capacity are lost; the command runs on what was kept.
    rxSysex(PORT_DIN, request(0x03, std::string(40000, 'x')));
    EXPECT_EQ(reply(), std::make_pair(0x07, std::string("NODE NOT FOUND")));
    // Words that are not SysEx leave an open message alone.
    std::vector<unsigned> words = miditest::sysexWords(request(0x03, "ch.3.mute"));
    // Position 2 is in the middle of the message. ENCHCTL is not enabled in this test, so the
    // controller changes no strip either.
    words.insert(words.begin() + 2, W(0, 0xb, 0xb0, 1, 2));
    for (unsigned w : words) midi->midi_rx(PORT_DIN, w);
    EXPECT_EQ(reply(), std::make_pair(0x04, std::string("0")));
}
