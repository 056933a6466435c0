/*
 * Exercises the custom-control elements of both engine trees: which parts hang in the tree, how a
 * mode redefines an element's three slots, and what text, MIDI output and driven parameter follow
 * from them. The mode is set before the slots, because changing it defines them anew. With the
 * online fixture, tests wait for the update thread to go idle before they read text or MIDI. The
 * recording driver hands out what was sent and empties itself, so leftovers are taken before a
 * step whose output is compared.
 */
#include "model/ae_instance.h"
#include "model/ae_structure_text.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_chsend.h"
#include "model/audio/ae_groups.h"
#include "model/audio/ae_insert.h"
#include "model/control/ce.h"
#include "model/control/ce_faderarea.h"
#include "model/fx/ae_fx.h"
#include "model/juce_shutdown.h"
#include "model/midi_test_util.h"
#include "model/recording_driver.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using ce::CuserControlElement;
using ce::CuserControls;
using miditest::show;
using miditest::W;
using vexotest::ScopedEngine;

namespace
{

// These three values serve both as the index into a block's elements and as the kind passed to
// element().
constexpr int ENC = 0;
constexpr int BU = 1;
constexpr int BD = 2;

// Puts a slot's definition on one line for comparison: name, long name, range, update code, and
// "off" when it is disabled. A missing name becomes a dash. With minimum 1 and 16 steps the range
// reads "int 1..16"; types other than integer and enumeration get no range part.
std::string slotLine(ncl::Cpar* p)
{
    std::string s =
        std::string(p->name ? p->name.load() : "-") + "|" + (p->longName ? p->longName.load() : "-");
    if (p->getType() == ncl::T_INT)
        s += "|int " + std::to_string(static_cast<int>(p->minValue())) + ".." +
             std::to_string(static_cast<int>(p->minValue()) + p->steps() - 1);
    else if (p->getType() == ncl::T_ENUM)
        s += "|enum " + std::to_string(p->steps());
    s += "|" + std::to_string(p->getUpdateCode());
    if (!p->isEnabled()) s += "|off";
    return s;
}

} // namespace

// The custom controls of a tree, the parts kept outside it, and the three slots of every mode of an
// encoder and a button (as the editor's tree, which has no update thread, defines them), against
// the reviewed text.
TEST(UserControls, StructureAndSlotsOfEveryModeMatchTheGoldenText)
{
    ScopedEngine ae;
    vexotest::StructureText s;
    // The members and the tree come from CCE, while the modes further down are stepped through on
    // an element of CE.
    CuserControls* u = CCE->user;
    s.member("$daw", u->daw);
    s.member("sdIdx", u->sdIdx);
    s.member("sessionpos1", u->sessionpos[0]);
    s.member("sessionpos2", u->sessionpos[1]);
    s.member("markerpos1", u->markerpos[0]);
    s.member("markerpos2", u->markerpos[1]);
    s.member("fixfader", u->fixfader);
    s.member("program", u->pgm);
    s.member("gpio block 1 led", u->layer(0)->block(0)->led);
    s.member("gpio block 1 col", u->layer(0)->block(0)->col);
    s.member("gpio block 1 enc", u->layer(0)->block(0)->elements[ENC]);
    s.member("gpio block 1 bd", u->layer(0)->block(0)->elements[BD]);
    s.member("U1 block 4 bd", u->layer(22)->block(3)->elements[BD]);
    s.tree("user", u);
    for (int kind : {ENC, BU})
    {
        // Layer 6 is the first whose blocks have both an encoder and a button in the tree.
        CuserControlElement* e = CE->user->element(6, 0, kind);
        const int modes = kind == ENC ? CuserControlElement::encoderModes : CuserControlElement::buttonModes;
        for (int m = 0; m < modes; m++)
        {
            // Setting the mode redefines the slots, so it has to come before they are described.
            // The title takes the mode's own text, which lets a difference in the golden file name
            // the mode it belongs to.
            e->mode->setPos(m);
            const std::string title = std::string(kind == ENC ? "enc " : "bu ") + e->mode->getString(false);
            for (int k = 0; k < 3; k++)
                s.member((title + " slot " + std::to_string(k + 1)).c_str(), e->slot[k]);
        }
    }
    vexotest::expectGolden("user_structure.txt", s.finish());
}

TEST(UserControls, LayersHoldTheirPartsAndKeepTheRestOutsideTheTree)
{
    struct Layer
    {
        int first, last;
        const char* parts; // in the tree, of every block
    };
    // The ranges follow each other without a gap from 0 to 30, so every entry of the two name
    // tables below is visited.
    static const Layer layers[] = {
        {0, 0, "bu"},           {1, 5, "bu bd"},        {6, 21, "led col enc bu bd"},
        {22, 26, "led col bu"}, {27, 30, "led col bu"},
    };
    // Indexed by layer number, as the next table is: layer 22 is found as "U1".
    static const char* const names[31] = {"gpio", "user", "daw1", "daw2", "daw3", "daw4", "1",  "2",
                                          "3",    "4",    "5",    "6",    "7",    "8",    "9",  "10",
                                          "11",   "12",   "13",   "14",   "15",   "16",   "U1", "U2",
                                          "U3",   "U4",   "MM",   "D1",   "D2",   "D3",   "D4"};
    // A null entry expects a layer without a long name; the string comparison accepts null only
    // against null.
    static const char* const longNames[31] = {
        "GPIO",  "USER",  "DAW 1", "DAW 2", "DAW 3", "DAW 4", nullptr, nullptr, nullptr, nullptr, nullptr,
        nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
        "U1",    "U2",    "U3",    "U4",    "M/M",   "D1",    "D2",    "D3",    "D4"};
    ScopedEngine ae;
    for (CcontrolEngine* engine : {CE, CCE})
        for (const Layer& row : layers)
            for (int l = row.first; l <= row.last; l++)
            {
                SCOPED_TRACE(std::string(engine == CE ? "CE " : "CCE ") + names[l]);
                ce::CuserControlLayer* layer = engine->user->layer(l);
                ASSERT_EQ(engine->user->seek(names[l]), layer);
                EXPECT_EQ(layer->number, l);
                EXPECT_STREQ(layer->longName, longNames[l]);
                // Blanks at both ends let the search below look for a key with a blank on each
                // side, so it matches whole words and also finds the first and last one.
                const std::string parts = std::string(" ") + row.parts + " ";
                for (int b = 0; b < 4; b++)
                {
                    ce::CuserControlBlock* block = layer->block(b);
                    // Blocks are numbered from 1 when searched for in the tree but from 0 in
                    // block(), hence the added one.
                    ASSERT_EQ(layer->find(b + 1), block);
                    // The order must match the keys below, since both arrays are read with the
                    // same index.
                    ncl::Cnode* members[5] = {block->led, block->col, block->elements[ENC],
                                              block->elements[BU], block->elements[BD]};
                    const char* keys[5] = {"led", "col", "enc", "bu", "bd"};
                    for (int k = 0; k < 5; k++)
                    {
                        const bool inTree = parts.find(std::string(" ") + keys[k] + " ") != std::string::npos;
                        // A part kept outside the tree still has to exist: its member is set, but
                        // the block cannot find it and it has no parent.
                        ASSERT_NE(members[k], nullptr) << keys[k];
                        EXPECT_EQ(block->find(keys[k]), inTree ? members[k] : nullptr) << keys[k];
                        EXPECT_EQ(members[k]->parent, inTree ? block : nullptr) << keys[k];
                    }
                    for (int e = 0; e < 3; e++)
                    {
                        // An element knows its layer and block even when it is not in the tree.
                        EXPECT_EQ(block->elements[e]->layer, l);
                        EXPECT_EQ(block->elements[e]->block, b);
                    }
                }
            }
}

TEST(UserControls, ModeDefinesTheSlotsAndOffDisablesThem)
{
    struct Case
    {
        int kind;
        int mode;
        int slot1; // -1: left as the mode set it
        const char* slots[3];
    };
    // The pairs for button modes 13 and 16 sit on both sides of a limit: page 13 enables a send as
    // the second slot while page 12 leaves it off, and choice 27 enables the bank slot while 26
    // does not.
    static const Case cases[] = {
        {ENC,
         10,
         -1,
         {"ch|MIDI CH|int 1..16|2", "cc|MIDI CC|int 0..127|4", "val|MIDI CC VALUE|int 0..127|8"}},
        {ENC, 0, -1, {"n/a|-|int 0..0|0|off", "n/a|-|int 0..0|0|off", "n/a|-|int 0..0|0|off"}},
        {ENC, 4, -1, {"send|SEND TO |enum 28|4", "n/a|-|int 0..0|0|off", "n/a|-|int 0..0|0|off"}},
        {BU,
         23,
         -1,
         {"ch|MIDI CH|int 1..16|2", "note|MIDI NOTE|int 0..127|4", "val|MIDI CC VALUE|int 0..127|8"}},
        {BU, 25, -1, {"ch|MIDI CH|int 1..16|2", "pgm|MIDI PROGRAM|int 1..128|4", "n/a|-|int 0..0|0|off"}},
        {BU, 13, 13, {"pg|PAGE|enum 16|2", "send|SEND|int 1..28|4", "n/a|-|int 0..0|0|off"}},
        {BU, 13, 12, {"pg|PAGE|enum 16|2", "n/a|-|int 0..0|0|off", "n/a|-|int 0..0|0|off"}},
        {BU, 16, 27, {"other|OTHER|enum 28|2", "CCBK|CC BANK|enum 18|4", "n/a|-|int 0..0|0|off"}},
        {BU, 16, 26, {"other|OTHER|enum 28|2", "n/a|-|int 0..0|0|off", "n/a|-|int 0..0|0|off"}},
    };
    ScopedEngine ae;
    for (CcontrolEngine* engine : {CE, CCE})
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::to_string(c.kind) + " mode " + std::to_string(c.mode) + " " +
                         std::to_string(c.slot1));
            CuserControlElement* e = engine->user->element(7, 1, c.kind);
            // The order matters: the mode defines the first slot, and that slot's position may
            // then redefine the second.
            e->mode->setPos(c.mode);
            if (c.slot1 >= 0) e->slot[0]->setPos(c.slot1);
            for (int k = 0; k < 3; k++)
            {
                EXPECT_EQ(slotLine(e->slot[k]), c.slots[k]) << k;
                // A disabled slot cannot be reached by its number.
                EXPECT_EQ(e->find(k + 1), e->slot[k]->isEnabled() ? e->slot[k] : nullptr);
            }
            // Returning to mode 0 makes the next row's mode write a real change, even when two
            // rows in sequence use the same mode on the same element, as those for mode 13 do.
            e->mode->setPos(0);
        }
}

TEST(UserControls, SendSelectorOfThePageButtonKeepsItsStep)
{
    ScopedEngine ae;
    CuserControlElement* e = CE->user->element(8, 2, BD);
    // Mode 13 with page 13 turns the second slot into the send selector, which is then moved to 9.
    e->mode->setPos(13);
    e->slot[0]->setPos(13);
    e->slot[1]->setPos(9);
    // Choosing the send does not redefine it, and a new page turns it off.
    EXPECT_EQ(e->slot[1]->getPos(), 9);
    // Page 2 has no send, so the slot goes off. Coming back to page 13 defines it afresh: it
    // starts at 0 and the earlier 9 is gone.
    e->slot[0]->setPos(2);
    EXPECT_FALSE(e->slot[1]->isEnabled());
    e->slot[0]->setPos(13);
    EXPECT_STREQ(e->slot[1]->name, "send");
    EXPECT_EQ(e->slot[1]->getPos(), 0);
}

class UserControlsOnline : public testing::Test
{
protected:
    // An element of the console tree with its mode and first two selectors, settled on the update
    // thread.
    CuserControlElement* element(int kind, int mode, int s1, int s2 = -1, int l = 9, int b = 2)
    {
        // A selector of -1 is left as the mode set it. Calls that keep the default layer and block
        // reuse the same element for each kind, so such a test also covers the change from one
        // mode to the next.
        CuserControlElement* e = CCE->user->element(l, b, kind);
        e->mode->setPos(mode);
        if (s1 >= 0) e->slot[0]->setPos(s1);
        if (s2 >= 0) e->slot[1]->setPos(s2);
        // Function text and MIDI follow on the update thread, so the element is handed back only
        // once that thread has nothing left to do.
        engine->wait_idle();
        return e;
    }

    // Makes the writes with the update thread kept out, then hands the updates they queued for `e`
    // to it in pieces, as drains between the notifications would: a write that takes a value over
    // queues the value slot's bit before its own. Bit i of `cuts` ends a drain after the i-th piece.
    static void writeDrained(CuserControlElement* e, std::initializer_list<std::function<void()>> writes,
                             unsigned cuts)
    {
        // Held until the function returns, so all the drains made by hand are over before the
        // update thread gets its turn.
        const juce::ScopedLock noDrain(ncl::eventLock);
        // Bits that were queued but not yet handed over. They carry across writes, so one drain
        // can cover several of them.
        unsigned pending = 0;
        int piece = 0;
        for (const auto& write : writes)
        {
            // Reads the queued update bits and clears them in one step, leaving the element's
            // other bits alone.
            write();
            // The element stays queued without bits: the update thread's turn later does nothing.
            const unsigned bits = e->updBits.fetch_and(~ncl::F_UPDATE) & ncl::F_UPDATE;
            // Read anew after each write, because a mode change may have redefined the value slot
            // and its update code.
            const unsigned value = e->slot[2]->getUpdateCode();
            // Splits the bits into the value slot's part and the rest, in that order.
            for (const unsigned part : {bits & value, bits & ~value})
            {
                // An empty part is not counted, so the bits of `cuts` refer to pieces that really
                // hold an update.
                if (part == 0) continue;
                pending |= part;
                // With cuts 5, binary 101, the first piece is handed over alone, the second is
                // held back, and the third goes out together with it.
                if (((cuts >> piece++) & 1) == 0) continue;
                e->update(pending);
                pending = 0;
            }
        }
        // Whatever no cut released is delivered here, so no update is lost.
        if (pending != 0) e->update(pending);
    }

    // Declared before the engine, so the driver is built first and destroyed last, and is there
    // for the engine's whole life.
    vexotest::ScopedRecordingDriver driver;
    ScopedEngine engine{true};
};

TEST_F(UserControlsOnline, FunctionTextFollowsModeAndSelectors)
{
    struct Case
    {
        int kind, mode, s1, s2;
        const char* text;
    };
    // Selectors are given as positions from 0, while the text may count from 1. Button mode 24
    // with 0 and 60 reads "NOTE 1:60", because channels start at 1 and notes at 0; mode 25 with 2
    // and 127 reads "PGM 3:128", because programs start at 1 as well.
    static const Case cases[] = {
        {ENC, 0, -1, -1, ""},
        {ENC, 1, 0, -1, "|1 FDR"},
        {ENC, 2, 40, -1, "|A1 PAN"},
        {ENC, 3, 1, -1, "|DCA ABCDEFGHIJ"},
        {ENC, 4, 20, -1, "SEND |MX1"},
        {ENC, 5, 64, 5, "N/A"},
        {ENC, 5, 64, 20, "|M1 -> MX1"},
        {ENC, 5, 2, 16, "|3 -> M1"},
        {ENC, 6, 2, 40, "|FX3 MIX"},
        {ENC, 7, 24, -1, "|DAW JOG"},
        {ENC, 8, 2, -1, "TALKBACK"},
        {ENC, 9, 1, -1, "GLOW"},
        {ENC, 10, 0, 7, "CC 1:7"},
        {ENC, 12, 2, -1, "|SD-2 SESSION"},
        {BU, 1, 75, -1, "|MX8 MUTE"},
        {BU, 4, 47, -1, "|A8 INS2"},
        {BU, 5, 0, -1, "|MGRP DRUMS"},
        {BU, 7, 0, -1, "|1 |SOF"},
        {BU, 8, 7, 63, "|ACTCH > VEDIT"},
        {BU, 10, 12, -1, "|DAW RTZ"},
        {BU, 10, 96, -1, "|DAW FSW A"},
        {BU, 10, 0, -1, "|DAW STOP"},
        {BU, 11, 48, -1, "|DAW JOG"},
        {BU, 12, 1, 10, "|2 |SND.EQ"},
        {BU, 13, 13, 2, "|B3 SENDS"},
        {BU, 13, 0, -1, "|FX"},
        {BU, 14, 3, 20, "|FDR CMPCT/21"},
        {BU, 15, 3, 0, "|VIEW CMPCT/1"},
        {BU, 16, 12, -1, "FDR -10 dB"},
        {BU, 16, 27, 15, "CC 16"},
        {BU, 16, 27, 16, "CC -1"},
        {BU, 16, 27, 17, "CC +1"},
        {BU, 17, 2, -1, "GPIO C"},
        {BU, 17, 5, -1, "GPIO *B"},
        {BU, 17, 14, -1, "DLY 30S"},
        {BU, 18, 63, -1, "|B16 START"},
        {BU, 19, 4, -1, "|SCN GONEXT"},
        {BU, 20, 127, -1, "|SCENE 128"},
        {BU, 21, 15, 127, "CC 16:127"},
        {BU, 24, 0, 60, "NOTE 1:60"},
        {BU, 25, 2, 127, "PGM 3:128"},
        {BU, 26, 10, -1, "|REC NEW"},
        {BU, 30, 13, -1, "|SD-2 NEXT S"},
        {BU, 28, 19, -1, "|SD-1 S20"},
        {BU, 32, 0, -1, "|SD-2 RTZ"},
        {BU, 29, 20, -1, "|SD-1 M20"},
    };
    // Set before the elements make their text. The first name has 16 letters, of which the
    // expected text shows ten; the short one appears whole.
    AE->dcas[1]->namePar->setString("ABCDEFGHIJKLMNOP");
    AE->mgrps[0]->namePar->setString("DRUMS");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        CuserControlElement* e = element(c.kind, c.mode, c.s1, c.s2);
        EXPECT_EQ(std::string(e->fname->getString(false)), c.text);
        // Only the element writes its function text.
        EXPECT_TRUE(e->fname->isRO());
    }
}

TEST_F(UserControlsOnline, MidiControllerSendsEachNewValueOnce)
{
    // Position 1 of this setting goes with the first argument 0 in the expected words; the note
    // test below uses position 2 and expects 4 there.
    CE->midi->enable[ce::Cmidiengine::ENMIDICC]->setPos(1);
    CuserControlElement* e = element(ENC, 10, 0, 7);
    EXPECT_STREQ(e->fname->getString(false), "CC 1:7");
    // Drops whatever the setup sent, so the next comparison sees the new value alone.
    driver->takeMidi();

    e->slot[2]->setPos(100);
    engine->wait_idle();
    // 0xb0 is a control change on the first MIDI channel, matching channel position 0; 7 is the
    // controller and 0x64 is the 100 just written.
    EXPECT_EQ(driver->takeMidi(), std::vector<unsigned>{W(0, 0xb, 0xb0, 0x07, 0x64)});
    e->slot[2]->setPos(100);
    engine->wait_idle();
    EXPECT_TRUE(driver->takeMidi().empty());

    // A new controller forgets the value: the same value goes out again on it.
    e->slot[1]->setPos(8);
    // Lets the controller change finish by itself, so the value written next belongs to the new
    // controller.
    engine->wait_idle();
    e->slot[2]->setPos(100);
    engine->wait_idle();
    EXPECT_EQ(show(driver->takeMidi()), show({W(0, 0xb, 0xb0, 0x08, 0x64)}));

    // A button joining the controller takes its value over and sends it once for its new controller;
    // the controller's values then go out once, whoever changes them.
    CuserControlElement* b = element(BD, 22, 0, 8, 12, 3);
    // The value was never written to the button; it comes from the encoder already on the same
    // channel and controller.
    EXPECT_EQ(b->slot[2]->getPos(), 100);
    EXPECT_EQ(show(driver->takeMidi()), show({W(0, 0xb, 0xb0, 0x08, 0x64)}));
    e->slot[2]->setPos(5);
    engine->wait_idle();
    // The values stay tied in both directions: the encoder's change reaches the button, yet a
    // single message goes out for the two.
    EXPECT_EQ(b->slot[2]->getPos(), 5);
    EXPECT_EQ(show(driver->takeMidi()), show({W(0, 0xb, 0xb0, 0x08, 0x05)}));
}

// However the update thread's drains fall between the notifications of a controller change: a
// control joining a controller sends the value it takes over once, and a value written after a
// change to an unused controller goes out once even when the slot held it already.
TEST_F(UserControlsOnline, ControllerChangesSendOnceWhereverTheUpdatesAreDrained)
{
    const auto cc = [](int number, int value) { return W(0, 0xb, 0xb0, number, value); };
    CE->midi->enable[ce::Cmidiengine::ENMIDICC]->setPos(1);
    // This encoder stays on controller 8 throughout and supplies the value that the others take
    // over.
    CuserControlElement* e = element(ENC, 10, 0, 8);
    // Eight rounds cover every combination of cutting or not cutting after the first three pieces.
    // Later pieces have no bit set and go out with the final drain.
    for (unsigned cuts = 0; cuts < 8; cuts++)
    {
        SCOPED_TRACE("cuts " + std::to_string(cuts));
        // Runs from 100 to 107, so each round starts with a real change and the joining control
        // has a new value to pick up.
        const int v = 100 + static_cast<int>(cuts);
        e->slot[2]->setPos(v);
        engine->wait_idle();
        EXPECT_EQ(show(driver->takeMidi()), show({cc(8, v)}));

        // Each round takes elements from another layer, 10 to 17, so the joining control has not
        // been used by an earlier round.
        CuserControlElement* b = CCE->user->element(10 + static_cast<int>(cuts), 3, BD);
        writeDrained(
            b, {[&] { b->mode->setPos(22); }, [&] { b->slot[0]->setPos(0); }, [&] { b->slot[1]->setPos(8); }},
            cuts);
        engine->wait_idle();
        // Whichever way the updates were cut, the control must hold the value taken over and a
        // single message must have gone out.
        EXPECT_EQ(b->slot[2]->getPos(), v);
        EXPECT_EQ(show(driver->takeMidi()), show({cc(8, v)}));
        // A new mode joins anew; the redefined selectors' first writes notify without changing
        // anything, and must not send the value again.
        writeDrained(
            b, {[&] { b->mode->setPos(21); }, [&] { b->slot[0]->setPos(0); }, [&] { b->slot[1]->setPos(8); }},
            cuts);
        engine->wait_idle();
        EXPECT_EQ(show(driver->takeMidi()), show({cc(8, v)}));

        // Holding the value already on another controller does not keep it from going out.
        CuserControlElement* u = element(BU, 22, 0, 9, 10 + static_cast<int>(cuts), 3);
        u->slot[2]->setPos(v);
        engine->wait_idle();
        // The messages for controller 9 are not under test and are dropped before the move.
        driver->takeMidi();
        writeDrained(u, {[&] { u->slot[1]->setPos(8); }}, cuts);
        engine->wait_idle();
        EXPECT_EQ(show(driver->takeMidi()), show({cc(8, v)}));

        // The controller's values go out once, whoever changes them.
        const int w = static_cast<int>(cuts);
        // Controls from earlier rounds are still on controller 8 as well, so one message is
        // expected however many share it.
        b->slot[2]->setPos(w);
        engine->wait_idle();
        EXPECT_EQ(e->slot[2]->getPos(), w);
        EXPECT_EQ(u->slot[2]->getPos(), w);
        EXPECT_EQ(show(driver->takeMidi()), show({cc(8, w)}));

        // Gives 20 to 27, a different controller in each round, so no control left over from an
        // earlier round shares it. The slot already holds w when w is written again, and that
        // write must still go out once.
        const int unused = 20 + w;
        writeDrained(u, {[&] { u->slot[1]->setPos(unused); }, [&] { u->slot[2]->setPos(w); }}, cuts);
        engine->wait_idle();
        EXPECT_EQ(show(driver->takeMidi()), show({cc(unused, w)}));
    }
}

TEST_F(UserControlsOnline, NoteButtonsSendNotes)
{
    CE->midi->enable[ce::Cmidiengine::ENMIDICC]->setPos(2);
    // Channel position 3 is the fourth channel, which gives the status byte 0x93, a note-on; 60 is
    // the note and the value 127 its velocity.
    CuserControlElement* e = element(BU, 23, 3, 60);
    driver->takeMidi();
    e->slot[2]->setPos(127);
    engine->wait_idle();
    EXPECT_EQ(show(driver->takeMidi()), show({W(4, 9, 0x93, 60, 127)}));
    // Program changes are not sent by the element.
    CuserControlElement* p = element(BU, 25, 3, 60, 13, 0);
    // Moves the program selector of a button in mode 25, whose third slot is off.
    p->slot[1]->setPos(4);
    engine->wait_idle();
    EXPECT_TRUE(driver->takeMidi().empty());
}

TEST_F(UserControlsOnline, ElementsDriveTheirTargets)
{
    using Target = std::function<ncl::Cpar*(CuserControlElement*)>;
    // The target is a function of the element, because some expected parameters are the element's
    // own slot or belong to its owner, and the rest depend on the running engine.
    struct Case
    {
        int kind, mode, s1, s2;
        Target target;
    };
    auto strip = [](int s) { return AE->strips[s]; };
    // Sends of a strip are numbered in three groups. Positions 0 to 15 are its first sends, 16 to
    // 19 its mains and the rest continue the sends: 17 means mains[1] and 21 means sends[17].
    // Strip 64 drives nothing at 3 but reaches sends[16] at 20. Rows expecting null are functions
    // without a parameter to drive.
    const Case cases[] = {
        {ENC, 0, -1, -1, [](auto*) { return nullptr; }},
        {ENC, 1, 5, -1, [&](auto*) { return strip(5)->fdr; }},
        {ENC, 2, 75, -1, [&](auto*) { return strip(75)->pan; }},
        {ENC, 3, 3, -1, [](auto*) { return AE->dcas[3]->fdr; }},
        {ENC, 5, 2, 3, [&](auto*) { return strip(2)->sends[3]->lvl; }},
        {ENC, 5, 2, 17, [&](auto*) { return strip(2)->mains[1]->lvl; }},
        {ENC, 5, 2, 21, [&](auto*) { return strip(2)->sends[17]->lvl; }},
        {ENC, 5, 64, 3, [](auto*) { return nullptr; }},
        {ENC, 5, 64, 20, [&](auto*) { return strip(64)->sends[16]->lvl; }},
        {ENC, 6, 2, 40, [](auto*) { return AE->fx->units[2]->fxmix; }},
        {ENC, 6, 15, 5, [](auto*) { return AE->fx->units[15]->slots[5]; }},
        {ENC, 7, 3, -1, [](auto*) { return nullptr; }},
        {ENC, 9, 0, -1, [](auto*) { return CE->cfg->lights->lamp; }},
        {ENC, 10, 0, 7, [](auto* e) { return e->slot[2]; }},
        {ENC, 11, 1, -1, [](auto* e) { return e->owner->markerpos[0]; }},
        {ENC, 12, 2, -1, [](auto* e) { return e->owner->sessionpos[1]; }},
        {BU, 1, 3, -1, [&](auto*) { return strip(3)->emute; }},
        {BU, 2, 3, -1, [&](auto*) { return strip(3)->sololed; }},
        {BU, 3, 41, -1, [&](auto*) { return strip(41)->preins->on; }},
        {BU, 4, 41, -1, [](auto*) { return nullptr; }},
        {BU, 4, 50, -1, [&](auto*) { return strip(50)->postins->on; }},
        {BU, 5, 7, -1, [](auto*) { return AE->mgrps[7]->mute; }},
        {BU, 6, 15, -1, [](auto*) { return AE->dcas[15]->mute; }},
        {BU, 7, 9, -1, [](auto*) { return CE->sof; }},
        {BU, 8, 2, 0, [](auto*) { return CE->faderareas[2]->spidx; }},
        {BU, 11, 30, -1, [](auto*) { return CE->daw->channels[6]->ringdot; }},
        {BU, 11, 5, -1, [](auto*) { return CE->daw->freeint2; }},
        {BU, 12, 1, 1, [](auto*) { return CE->pageidx; }},
        {BU, 16, 3, -1, [](auto*) { return CE->daw->dawon; }},
        {BU, 16, 12, -1, [](auto* e) { return e->owner->fixfader; }},
        {BU, 16, 17, -1, [](auto*) { return CE->selidx; }},
        {BU, 16, 27, -1, [](auto* e) { return e->owner->sel; }},
        {BU, 17, 5, -1, [](auto*) { return CE->gpiocfg[1]->gpstate; }},
        {BU, 18, 6, -1, [&](auto*) { return strip(6)->efdr; }},
        {BU, 20, 6, -1, [](auto*) { return CE->lib->activeid; }},
        {BU, 24, 0, 60, [](auto* e) { return e->slot[2]; }},
        {BU, 25, 0, 60, [](auto* e) { return e->owner->pgm; }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.kind) + " mode " + std::to_string(c.mode) + " " + std::to_string(c.s1) +
                     " " + std::to_string(c.s2));
        CuserControlElement* e = element(c.kind, c.mode, c.s1, c.s2);
        // The outputs start as null and -1, so a mode or slot the call leaves untouched shows up
        // in the checks.
        ncl::Cpar* target = nullptr;
        int mode = -1;
        ncl::Cpar* slots[3] = {};
        CuserControlElement::setControlData(e, target, mode, slots);
        EXPECT_EQ(target, c.target(e));
        EXPECT_EQ(mode, c.mode);
        for (int k = 0; k < 3; k++) EXPECT_EQ(slots[k], e->slot[k]);
    }
}

TEST_F(UserControlsOnline, SelectedBusSendFollowsTheSelectedStrip)
{
    CuserControlElement* e = element(ENC, 4, 0);
    struct Case
    {
        int selected;
        // A first above the last, as in 28 to 27, stands for a strip on which no target drives a
        // level.
        int first, last; // targets that drive a send level
    };
    static const Case cases[] = {{0, 0, 27},   {63, 0, 27},  {64, 20, 27},
                                 {67, 20, 27}, {68, 28, 27}, {75, 28, 27}};
    for (const Case& c : cases)
        for (int t = 0; t < 28; t++)
        {
            SCOPED_TRACE(std::to_string(c.selected) + " target " + std::to_string(t));
            // Positions count from 0, so 63 selects strips[63] although the parameter's own values
            // start at 1.
            CE->selidx->setPos(c.selected);
            e->slot[0]->setPos(t);
            ncl::Cpar* target = nullptr;
            int mode = 0;
            ncl::Cpar* slots[3] = {};
            // The target is worked out at the time of the call from the current selection and
            // slot, so there is no wait after the two writes.
            CuserControlElement::setControlData(e, target, mode, slots);
            const bool drives = t >= c.first && t <= c.last;
            EXPECT_EQ(target != nullptr, drives);
            if (!drives) continue;
            ae::Cchannel* s = AE->strips[c.selected];
            // Target 17 leads to mains[1], target 20 to sends[16] and the last one, 27, to
            // sends[23].
            ncl::Cpar* expected =
                t < 16 ? s->sends[t]->lvl : (t < 20 ? s->mains[t - 16]->lvl : s->sends[t - 4]->lvl);
            EXPECT_EQ(target, expected);
        }
}

TEST_F(UserControlsOnline, ShowButtonsDriveTheLibraryThePageShows)
{
    CuserControlElement* e = element(BU, 19, 0);
    ncl::CparInt* shown = ce::Clibrary::mediaswitch();
    // The switch comes from a static function and not through an engine, so its position is kept
    // and put back at the end for later tests.
    const int saved = shown->getPos();
    for (int sw : {0, 1, 2})
    {
        shown->setPos(sw);
        ncl::Cpar* target = nullptr;
        int mode = 0;
        ncl::Cpar* slots[3] = {};
        CuserControlElement::setControlData(e, target, mode, slots);
        // Position 0 selects the show of CCE's library, while 1 and 2 both select that of CE's.
        EXPECT_EQ(target, sw == 0 ? CCE->lib->actshow : CE->lib->actshow) << sw;
    }
    shown->setPos(saved);
}

// Runs on an engine built without the argument the online fixture passes. Buttons are sent through
// static functions, and the recorded MIDI is read straight after, without waiting for an update
// thread.
class DawButtons : public testing::Test
{
protected:
    // Each test starts with the DAW part on and emulation 0. The driver is emptied last, so
    // anything these two writes send is not taken for a button's output.
    void SetUp() override
    {
        CE->daw->on->setPos(1);
        CE->daw->emul->setPos(0);
        driver->takeMidi();
    }
    // Button mode 10 takes the DAW button as its first selector; the result is the parameter the
    // element would drive, or null if there is none.
    ncl::Cpar* target(int button)
    {
        CuserControlElement* e = CE->user->element(10, 0, BU);
        e->mode->setPos(10);
        e->slot[0]->setPos(button);
        ncl::Cpar* t = nullptr;
        int mode = 0;
        ncl::Cpar* slots[3] = {};
        CuserControlElement::setControlData(e, t, mode, slots);
        return t;
    }

    vexotest::ScopedRecordingDriver driver;
    ScopedEngine engine;
};

TEST_F(DawButtons, EachEmulationSendsItsCodeAndDrivesItsState)
{
    // The press lists the words expected when the button goes down, and the state names the
    // parameter that shows it; either can be missing.
    struct Case
    {
        int emulation, button;
        std::vector<unsigned> press;
        std::function<ncl::Cpar*()> state;
    };
    // Emulation 0 sends a note, and its state sits at the note minus 40: 93 gives entry 53.
    // Emulation 1 sends a zone and then a port with 0x40 added for a press, and the state sits at
    // zone times 8 plus port minus 64: zone 14 and port 3 give 51, sent as 14 and 0x43.
    const Case cases[] = {
        {0, 0, {W(0, 9, 0x90, 93, 0x7f)}, [] { return CE->daw->buttons[93 - 40]; }},
        {1,
         0,
         {W(0, 0xb, 0xb0, 0x0f, 14), W(0, 0xb, 0xb0, 0x2f, 0x43)},
         [] { return CE->daw->buttons[14 * 8 + 3 - 64]; }},
        {0, 96, {W(0, 9, 0x90, 102, 0x7f)}, [] { return CE->daw->buttons[102 - 40]; }},
        // The foot switches lie beyond the HUI state table: sent, but nothing shows their state.
        {1, 96, {W(0, 0xb, 0xb0, 0x0f, 29), W(0, 0xb, 0xb0, 0x2f, 0x40)}, [] { return nullptr; }},
        {1, 97, {W(0, 0xb, 0xb0, 0x0f, 29), W(0, 0xb, 0xb0, 0x2f, 0x41)}, [] { return nullptr; }},
        {0, 5, {W(0, 9, 0x90, 84, 0x7f)}, [] { return CE->daw->buttons[84 - 40]; }},
        {1, 5, {}, [] { return nullptr; }},
        {0, 11, {}, [] { return nullptr; }},
        {0, 112, {}, [] { return CE->daw->btntouch; }},
        {1, 117, {}, [] { return CE->daw->btninsert; }},
        {1,
         52,
         {W(0, 0xb, 0xb0, 0x0f, 27), W(0, 0xb, 0xb0, 0x2f, 0x47)},
         [] { return CE->daw->buttons[27 * 8 + 7 - 64]; }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.emulation) + " button " + std::to_string(c.button));
        // Changing the emulation may itself send something, so the driver is emptied before the
        // button is pressed.
        CE->daw->emul->setPos(c.emulation);
        driver->takeMidi();
        // A button counts as existing when it sends something or has a state to show; one of the
        // two is enough.
        EXPECT_EQ(CuserControls::is_daw_button(c.button), !c.press.empty() || c.state() != nullptr);
        CuserControls::send_daw_button(c.button, true);
        EXPECT_EQ(show(driver->takeMidi()), show(c.press));
        EXPECT_EQ(target(c.button), c.state());
        // Releases the button so that it is not held into the next row; what the release sends is
        // dropped unchecked.
        CuserControls::send_daw_button(c.button, false);
        driver->takeMidi();
    }
}

TEST_F(DawButtons, SelectButtonsClickOrFollowThePress)
{
    ce::Cdawengine* daw = CE->daw;
    // Button 112 changes on each press and ignores the release: the first click leaves it at 1 and
    // the next press takes it back to 0.
    CuserControls::send_daw_button(112, true);
    CuserControls::send_daw_button(112, false);
    EXPECT_EQ(daw->btntouch->getPos(), 1);
    CuserControls::send_daw_button(112, true);
    EXPECT_EQ(daw->btntouch->getPos(), 0);
    // Button 114 follows the finger instead: 1 while held and 0 once released.
    CuserControls::send_daw_button(114, true);
    EXPECT_EQ(daw->btnrecrdy->getPos(), 1);
    CuserControls::send_daw_button(114, false);
    EXPECT_EQ(daw->btnrecrdy->getPos(), 0);
    daw->emul->setPos(1);
    // With emulation 1, four buttons are pressed together and all four states must be on at once;
    // releasing 116 then clears its own.
    for (int b = 114; b <= 117; b++) CuserControls::send_daw_button(b, true);
    for (ncl::Cpar* p : {daw->btnrecrdy, daw->btnauto, daw->btnvsel, daw->btninsert})
        EXPECT_EQ(p->getPos(), 1);
    CuserControls::send_daw_button(116, false);
    EXPECT_EQ(daw->btnvsel->getPos(), 0);
    // The presses and releases since the setup have changed states alone, without sending
    // anything.
    EXPECT_TRUE(driver->takeMidi().empty());
}

TEST_F(DawButtons, NothingExistsWhileTheEmulationIsOffOrTheButtonUnknown)
{
    // Shows that button 0 exists while the DAW part is on, which gives its absence further down a
    // meaning.
    EXPECT_TRUE(CuserControls::is_daw_button(0));
    // The first number past the end is 118, as 117 is still a button in the cases above.
    for (int b : {-1, 118, 1000}) EXPECT_FALSE(CuserControls::is_daw_button(b)) << b;
    CuserControls::send_daw_button(118, true);
    CuserControls::send_daw_button(-1, true);
    // With the DAW part off even a known button is gone, and sending it has no effect. The final
    // check covers this press and the two unknown ones before it.
    CE->daw->on->setPos(0);
    EXPECT_FALSE(CuserControls::is_daw_button(0));
    CuserControls::send_daw_button(0, true);
    EXPECT_TRUE(driver->takeMidi().empty());
}
