/*
 * Checks which MIDI words the editor's engine sends for changes in the model, for custom controls,
 * scene changes and typed message texts. A test typically sets an enable to a port, changes a
 * parameter, calls the matching change or send function and compares what the recording driver
 * took. The engine remembers values it sent for faders and effect parameters, so the order of
 * calls within a test affects what goes out. The last test drives a console command that works the
 * other way and injects words as received.
 */
#include "core/capture_stream.h"
#include "core/strings.h"
#include "model/ae_instance.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_groups.h"
#include "model/audio/ae_insert.h"
#include "model/control/ce.h"
#include "model/control/ce_faderarea.h"
#include "model/control/midi_process.h"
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

// The editor's MIDI engine on a tree whose update thread is not running: the tests call the
// change functions themselves.
class Midi : public testing::Test
{
protected:
    std::string sent() { return show(driver->takeMidi()); }
    void use(Cmidiengine::Eenable e, int port) { midi->enable[e]->setPos(port); }

    vexotest::ScopedRecordingDriver driver;
    vexotest::ScopedEngine engine;
    Cmidiengine* midi = CE->midi;
};

TEST_F(Midi, EnablesStartOffWithTheirTexts)
{
    for (CcontrolEngine* e : {CE, CCE})
        for (int i = 0; i < Cmidiengine::numEnables; i++)
        {
            EXPECT_EQ(e->midi->enable[i]->getPos(), OFF);
            EXPECT_STREQ(e->midi->enable[i]->getEnum(2, true), "USB");
        }
    EXPECT_STREQ(midi->enable[Cmidiengine::ENSYSEX]->name, "ensysex");
    EXPECT_STREQ(midi->enable[Cmidiengine::ENSYSEX]->longName, "SYSEX CONTROL");
}

TEST(MidiPlan, StripIndexesSkipTheReservedControllers)
{
    struct Case
    {
        int index, controller;
    };
    // Four runs of controllers make up the plan: indexes 0..19 are 12..31, 20..39 are 44..63,
    // 40..65 are 70..95 and 66..83 are 102..119. The cases take both ends of each run and the
    // first index beyond either side.
    static const Case cases[] = {{0, 12},   {19, 31},  {20, 44},  {39, 63}, {40, 70}, {65, 95},
                                 {66, 102}, {75, 111}, {83, 119}, {84, -1}, {-1, -1}};
    for (const Case& c : cases) EXPECT_EQ(Cmidiengine::plan(c.index), c.controller) << c.index;
    int mapped = 0;
    for (int cc = 0; cc < 128; cc++)
    {
        const int i = Cmidiengine::planIndex(cc);
        const bool reserved =
            cc < 12 || (cc >= 32 && cc < 44) || (cc >= 64 && cc < 70) || (cc >= 96 && cc < 102) || cc >= 120;
        EXPECT_EQ(i < 0, reserved) << cc;
        if (i >= 0)
        {
            // The way back through plan gives the same controller, so no two controllers can share
            // an index.
            EXPECT_EQ(Cmidiengine::plan(i), cc);
            mapped++;
        }
    }
    // The lengths of the four runs: 20 + 20 + 26 + 18.
    EXPECT_EQ(mapped, 84);
}

TEST_F(Midi, FaderSendsItsStepOnceAndRemembersTheTopStep)
{
    use(Cmidiengine::ENCHCTL, DIN);
    struct Case
    {
        // Steps are 0..1023, eight to a controller value and rounded: (1012 + 4) / 8 = 127, (3 +
        // 4) / 8 = 0.
        int step;
        int sent; // -1: nothing
    };
    // Steps 1020..1023 give 128, which goes out as 127 but is remembered as 128.
    static const Case cases[] = {{1012, 127}, {1019, -1}, {1020, 127}, {1023, -1}, {1019, 127},
                                 {0, 0},      {4, 1},     {3, 0},      {3, -1}};
    ae::Cchannel* strip = AE->strips[20];
    // The cases form one sequence and cannot be reordered: 1019 sends nothing after 1012, as both
    // give 127, but does send after 1023, because 128 was remembered in between.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.step);
        strip->fdr->setPos(c.step);
        midi->fader_change(20);
        EXPECT_EQ(sent(), c.sent < 0 ? show({}) : show({W(0, 0xb, 0xb0, 44, static_cast<unsigned>(c.sent))}));
    }
}

TEST_F(Midi, StripsAndGroupsGoOutOnTheirChannels)
{
    struct Case
    {
        const char* what;
        int port;
        std::function<void()> change;
        std::vector<unsigned> words;
    };
    // The pan rows give 1, 64 and 127, which leaves 63 steps on either side of the centre.
    // Controller 102 is strip 66 by the plan. groups[20] is mute group 5 because the first 16
    // groups are the mutes of the DCAs.
    const Case cases[] = {
        {"pan -100",
         DIN,
         [this]
         {
             AE->strips[66]->pan->set(-100.0f);
             midi->pan_change(66);
         },
         {W(0, 0xb, 0xb2, 102, 1)}},
        {"pan 0",
         DIN,
         [this]
         {
             AE->strips[66]->pan->set(0.0f);
             midi->pan_change(66);
         },
         {W(0, 0xb, 0xb2, 102, 64)}},
        {"pan +100",
         USB,
         [this]
         {
             AE->strips[66]->pan->set(100.0f);
             midi->pan_change(66);
         },
         {W(4, 0xb, 0xb2, 102, 127)}},
        {"mute 40",
         DIN,
         [this]
         {
             AE->strips[40]->mute->setPos(1);
             midi->mute_change(40);
         },
         {W(0, 0xb, 0xb1, 70, 127)}},
        {"dca 3",
         DIN,
         [this]
         {
             AE->dcas[3]->fdr->setPos(800);
             midi->dca_change(3);
         },
         {W(0, 0xb, 0xb3, 15, 100)}},
        {"mute group 5",
         DIN,
         [this]
         {
             AE->groups[20]->mute->setPos(1);
             midi->group_mute_change(20);
         },
         {W(0, 0xb, 0xb4, 44, 127)}},
        {"dca 1 mute",
         DIN,
         [this]
         {
             AE->groups[0]->mute->setPos(1);
             midi->group_mute_change(0);
         },
         {W(0, 0xb, 0xb4, 12, 127)}},
        {"off",
         OFF,
         [this]
         {
             AE->strips[1]->mute->setPos(1);
             midi->mute_change(1);
         },
         {}},
        {"out of range",
         DIN,
         [this]
         {
             // These numbers lie just outside their rows, whose last indexes are 75 for strips, 15
             // for DCAs and 23 for groups.
             midi->fader_change(76);
             midi->pan_change(-1);
             midi->dca_change(16);
             midi->group_mute_change(24);
         },
         {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        use(Cmidiengine::ENCHCTL, c.port);
        c.change();
        EXPECT_EQ(sent(), show(c.words));
    }
}

TEST_F(Midi, EffectUnitsUseTheirChannelAndHalfOfThePlan)
{
    use(Cmidiengine::ENFXCTL, DIN);
    // Unit 8 is the first of the second half. Channels 8..15 serve units 0..7 and again 8..15, and
    // the second half's controllers start at plan index 40, so its mix is index 41, controller 71.
    ae::Cfxunit* u8 = AE->fx->units[8];
    u8->fxmix->set(100.0f);
    midi->fxpar_change(8, 1);
    EXPECT_EQ(sent(), show({W(0, 0xb, 0xb8, 71, 127)}));
    midi->fxpar_change(8, 1);
    EXPECT_EQ(sent(), show({}));
    u8->fxmix->set(0.0f);
    midi->fxpar_change(8, 1);
    u8->fxmix->set(1.0f);
    midi->fxpar_change(8, 1);
    EXPECT_EQ(sent(), show({W(0, 0xb, 0xb8, 71, 0), W(0, 0xb, 0xb8, 71, 2)}));

    ae::Cfxunit* u2 = AE->fx->units[2];
    u2->mdl->setPos(3);
    midi->fxpar_change(2, 2);
    EXPECT_EQ(sent(), show({W(0, 0xb, 0xba, 14, 3)}));

    // The parameters go out together; slot 37 of a first-half unit shares controller 70.
    midi->fxpar_change(15, 3);
    std::vector<unsigned> words = driver->takeMidi();
    // Slots start at index 3 of a unit's half. For unit 15 that is plan index 43, controller 73;
    // 40 slots then reach index 82, still inside the plan.
    ASSERT_EQ(words.size(), 40u);
    // W puts its first two arguments in the top byte and the second data byte lowest. Without the
    // low byte, 0x0b, 0xbf and 0x49 remain: controller 73 on channel 15, whatever the slot's value
    // is.
    EXPECT_EQ(words[0] >> 8 & 0xffffff, 0xbbf49u);
    u2->slots[37]->setRaw(0.5f);
    // The number only has to be that of a slot: 39 sends all 40 words, just as 3 did for unit 15.
    midi->fxpar_change(2, 39);
    words = driver->takeMidi();
    ASSERT_EQ(words.size(), 40u);
    EXPECT_EQ(words[37], W(0, 0xb, 0xba, 70, 64));
    midi->fxpar_change(2, 3);
    // Nothing has changed since the last call, so the memory holds back all 40.
    EXPECT_EQ(sent(), show({}));
    midi->fxpar_change(2, 40);
    midi->fxpar_change(16, 1);
    EXPECT_EQ(sent(), show({}));
}

TEST_F(Midi, InsertStateGoesOutEveryTime)
{
    use(Cmidiengine::ENFXCTL, USB);
    ae::Cfxunit* u = AE->fx->units[4];
    // a_chn has not been set yet, and without a strip there is no insert state to send.
    midi->fxpar_change(4, 0);
    EXPECT_EQ(sent(), show({}));
    // a_chn counts from 1, so 6 is strips[5]; a_pos 1 selects the post insert.
    u->a_chn->setInt(6);
    u->a_pos->setInt(1);
    AE->strips[5]->postins->on->setPos(1);
    midi->fxpar_change(4, 0);
    // The same state again: the insert is not held back as a repeated mix would be.
    midi->fxpar_change(4, 0);
    EXPECT_EQ(sent(), show({W(4, 0xb, 0xbc, 12, 127), W(4, 0xb, 0xbc, 12, 127)}));
    // An aux strip has no post insert.
    u->a_chn->setInt(41);
    midi->fxpar_change(4, 0);
    EXPECT_EQ(sent(), show({}));
}

TEST_F(Midi, ControllersNotesAndProgramsOfTheCustomControls)
{
    midi->send_cc(2, 7, 100);
    EXPECT_EQ(sent(), show({}));
    use(Cmidiengine::ENMIDICC, USB);
    midi->send_cc(2, 7, 100);
    // Numbers and values are cut to seven bits, 0x87 to 7 and 0x1ff to 0x7f. A channel outside
    // 0..15 drops the message instead, as the calls with 16 and -1 below show.
    midi->send_cc(15, 0x87, 0x1ff);
    midi->send_note(0, 60, 127);
    midi->send_pgmchg(6, 5);
    midi->send_cc(16, 7, 100);
    midi->send_note(-1, 60, 1);
    midi->send_pgmchg(16, 5);
    EXPECT_EQ(sent(), show({W(4, 0xb, 0xb2, 7, 100), W(4, 0xb, 0xbf, 7, 0x7f), W(4, 9, 0x90, 60, 127),
                            W(4, 0xc, 0xc6, 5, 0)}));
}

TEST_F(Midi, ControllersAreMirroredIntoControlsAndFaderSlots)
{
    // All three listen to number 20 on channel 3: one control as controller, one as note, and the
    // fader slot through dst, i and type. The test sets no enable, since mirroring into the
    // console's controls does not need an output port.
    ce::CuserControlElement* enc = miditest::assign(CCE->user->element(6, 0, 0), 10, 3, 20);
    ce::CuserControlElement* note = miditest::assign(CCE->user->element(21, 3, 2), 24, 3, 20);
    ce::Cfader* slot = CCE->faderareas[1]->layer(2)->fader(5);
    slot->dst->setPos(3);
    slot->i->setInt(20);
    slot->type->setPos(ce::Cfader::MIDI);

    midi->send_cc(3, 20, 77);
    EXPECT_EQ(enc->slot[2]->getPos(), 77);
    EXPECT_EQ(enc->lastMidi(), 77);
    EXPECT_EQ(slot->value->getPos(), 77);
    EXPECT_EQ(note->slot[2]->getPos(), 0);
    midi->send_note(3, 20, 9);
    EXPECT_EQ(note->slot[2]->getPos(), 9);
    EXPECT_EQ(enc->slot[2]->getPos(), 77);
    // The editor's own controls are not mirrors.
    ce::CuserControlElement* own = miditest::assign(CE->user->element(6, 0, 0), 10, 3, 20);
    midi->send_cc(3, 20, 12);
    EXPECT_NE(own->slot[2]->getPos(), 12);

    // Another user of the controller gives its value; a control is not its own source, and the
    // custom controls come before the fader slots.
    EXPECT_EQ(midi->find_cc_cc(6, 0, 0, 3, 20), 12);
    // The slot now holds 50 while enc still holds 12, so a result tells which of the two was
    // found.
    slot->value->setPos(50);
    EXPECT_EQ(midi->find_cc_cc(6, 0, 0, 3, 20), 50);
    EXPECT_EQ(midi->find_cc_fdr(1, 2, 5, 3, 20), 12);
    // Mode 0 takes enc out of the search. The slot does not count when it asks for itself, so -1
    // remains, while a question from slot 0 of area 0 finds its 50.
    enc->mode->setPos(0);
    EXPECT_EQ(midi->find_cc_fdr(1, 2, 5, 3, 20), -1);
    EXPECT_EQ(midi->find_cc_fdr(0, 0, 0, 3, 20), 50);
    EXPECT_EQ(midi->find_cc_cc(6, 0, 0, 3, 21), -1);
}

TEST_F(Midi, SceneChangesUseBankSelectBeyondOneBank)
{
    struct Case
    {
        int scenes, scene, port;
        std::vector<unsigned> words;
    };
    const Case cases[] = {
        {200, 130, DIN, {W(0, 0xb, 0xb6, 0, 1), W(0, 0xc, 0xc6, 2, 0)}},
        {129, 0, USB, {W(4, 0xb, 0xb6, 0, 0), W(4, 0xc, 0xc6, 0, 0)}},
        {128, 127, DIN, {W(0, 0xc, 0xc6, 127, 0)}},
        {1000, 999, DIN, {W(0, 0xb, 0xb6, 0, 7), W(0, 0xc, 0xc6, 0x67, 0)}},
        {200, 200, DIN, {}},
        {200, -1, DIN, {}},
        {200, 5, OFF, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.scenes) + " " + std::to_string(c.scene));
        // The number of scenes decides the form: up to 128 a program change is enough, from 129 a
        // bank select goes first, even for scene 0. Scene 130 is bank 1, program 2; 999 is 7 * 128
        // + 103, and 103 is 0x67.
        CE->lib->sceneCount = c.scenes;
        use(Cmidiengine::ENSCENES, c.port);
        midi->send_scene_change(c.scene);
        EXPECT_EQ(sent(), show(c.words));
    }
}

TEST_F(Midi, SceneIdsOfOneToSixteenThousand)
{
    struct Case
    {
        int id, port;
        std::vector<unsigned> words;
    };
    // Ids count from 1, so id - 1 is what gets split: 130 gives 129, bank 1 and program 1. The
    // bank goes out even when it is 0, and the highest id, 16384, fills both with 127.
    const Case cases[] = {
        {1, DIN, {W(0, 0xb, 0xb7, 0, 0), W(0, 0xc, 0xc7, 0, 0)}},
        {16384, USB, {W(4, 0xb, 0xb7, 0, 127), W(4, 0xc, 0xc7, 127, 0)}},
        {130, DIN, {W(0, 0xb, 0xb7, 0, 1), W(0, 0xc, 0xc7, 1, 0)}},
        {0, DIN, {}},
        {16385, DIN, {}},
        {5, OFF, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.id);
        use(Cmidiengine::ENSHOWCTL, c.port);
        midi->send_scene_id(c.id);
        EXPECT_EQ(sent(), show(c.words));
    }
}

TEST_F(Midi, SceneTextsBecomeMessages)
{
    struct Case
    {
        const char* text;
        // Holds until a prefix in the text names another port: U: and 7: select USB, D: selects
        // DIN.
        int port;
        std::vector<unsigned> words;
    };
    // A channel status stays in force for further data, even across a port prefix, until F7 or F6
    // ends it. Data without a status and incomplete channel messages are dropped. An open F0 is
    // closed with an added F7 when a status such as 90 or F6 arrives, whereas F8 goes out at once
    // and leaves the message open. FE is not sent.
    const Case cases[] = {
        {"U:B0 07 64 08 7F", DIN, {W(4, 0xb, 0xb0, 0x07, 0x64), W(4, 0xb, 0xb0, 0x08, 0x7f)}},
        {"F0 01 02 03 04 F7", DIN, {W(0, 4, 0xf0, 0x01, 0x02), W(0, 7, 0x03, 0x04, 0xf7)}},
        {"F0 01 F7", DIN, {W(0, 7, 0xf0, 0x01, 0xf7)}},
        {"F0 F7", DIN, {W(0, 6, 0xf0, 0xf7)}},
        {"F0 01 02 F7", DIN, {W(0, 4, 0xf0, 0x01, 0x02), W(0, 5, 0xf7)}},
        {"F0 01 02 03 90 3C 40", DIN, {W(0, 4, 0xf0, 1, 2), W(0, 6, 3, 0xf7), W(0, 9, 0x90, 0x3c, 0x40)}},
        {"F0 01 F6", DIN, {W(0, 7, 0xf0, 1, 0xf7), W(0, 5, 0xf6)}},
        {"F0 01 F8 02 F7", DIN, {W(0, 0xf, 0xf8), W(0, 4, 0xf0, 1, 2), W(0, 5, 0xf7)}},
        {"C0 5 6", DIN, {W(0, 0xc, 0xc0, 5), W(0, 0xc, 0xc0, 6)}},
        {"d0 7f", DIN, {W(0, 0xd, 0xd0, 0x7f)}},
        {"903C7F", DIN, {W(0, 9, 0x90, 0x3c, 0x7f)}},
        {"E0 00 40 00", DIN, {W(0, 0xe, 0xe0, 0, 0x40)}},
        {"F8 90 3C FE 7F FF", DIN, {W(0, 0xf, 0xf8), W(0, 9, 0x90, 0x3c, 0x7f), W(0, 0xf, 0xff)}},
        {"F1 10 20", DIN, {W(0, 2, 0xf1, 0x10), W(0, 2, 0xf1, 0x20)}},
        {"F2 01 02", DIN, {W(0, 3, 0xf2, 1, 2)}},
        {"B0 07 64 F7 08 7F", DIN, {W(0, 0xb, 0xb0, 7, 0x64)}},
        {"B0 07 64 F6 08 7F", DIN, {W(0, 0xb, 0xb0, 7, 0x64), W(0, 5, 0xf6)}},
        {"3C 40 90 3C", DIN, {}},
        {"D:90 3C 40", USB, {W(0, 9, 0x90, 0x3c, 0x40)}},
        {"7:90 3C 40", USB, {W(4, 9, 0x90, 0x3c, 0x40)}},
        {"90 3C 40 U:3D 41 D:3E 42",
         DIN,
         {W(0, 9, 0x90, 0x3c, 0x40), W(4, 9, 0x90, 0x3d, 0x41), W(0, 9, 0x90, 0x3e, 0x42)}},
        {"90 3C 40", OFF, {}},
        {"", DIN, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        use(Cmidiengine::ENSCENETX, c.port);
        midi->send_midi_string(c.text);
        EXPECT_EQ(sent(), show(c.words));
    }
    // A null text is accepted and sends nothing, like the empty one.
    midi->send_midi_string(nullptr);
    EXPECT_EQ(sent(), show({}));
}

TEST_F(Midi, ConsoleCommandInjectsReceivedMidi)
{
    struct Case
    {
        const char* line;
        bool taken;
        const char* output;
        std::vector<unsigned> words;
    };
    // The port must be 0..4 and becomes the first argument of W. Text that is not hex ends the
    // data, so the 8 7f after zz is lost. The help request returns false although it writes its
    // line, and a longer word such as midix is not taken.
    const Case cases[] = {
        {"midi", true, "Missing port\n", {}},
        {"midi 5,90 3C 7F", true, "Invalid port\n", {}},
        {"midi x", true, "Invalid port\n", {}},
        {"midi 1,90 3C 7F 3C 00", true, "", {W(1, 9, 0x90, 0x3c, 0x7f), W(1, 9, 0x90, 0x3c, 0x00)}},
        {"midi 0,F0 01 F7", true, "", {W(0, 7, 0xf0, 0x01, 0xf7)}},
        {"midi 4,b0 7 64 zz 8 7f", true, "", {W(4, 0xb, 0xb0, 0x07, 0x64)}},
        {"midi 2", true, "", {}},
        {"?",
         false,
         "  midi port,[DD]*                         insert midi rx data (0: DIN, 1..4: USB)\n",
         {}},
        {"midix 1,90 3C 7F", false, "", {}},
    };
    ce::Cmidiprocess handler;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.line);
        Cstrref args(c.line);
        Cstr<256> out;
        EXPECT_EQ(handler.cmd_handler(args, &out), c.taken);
        EXPECT_EQ(std::string(out.c_str()), c.output);
        EXPECT_EQ(show(driver->takeInjected()), show(c.words));
    }
    // The injected words are recorded apart from the sent ones; the output side must have seen
    // none of them.
    EXPECT_EQ(sent(), show({}));
}
