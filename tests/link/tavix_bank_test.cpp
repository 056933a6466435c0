// Fader banks, channel strips and the V-pots of a Tavix surface.

#include "model/audio/ae_channel.h"
#include "model/audio/ae_chinput.h"
#include "model/audio/ae_chsend.h"
#include "model/audio/ae_groups.h"
#include "tavix_fixture.h"

#include <algorithm>

namespace
{

using miditest::Bytes;
using miditest::has;
using miditest::hex;
using miditest::lcdLine;
using miditest::Surfaces;
using Messages = std::vector<std::string>;

// Collects the strip index that each of the surface's strips shows, -1 where it shows none.
std::vector<int> shown(Tavix& t)
{
    std::vector<int> out;
    for (int s = 0; s < Tavix::stripCount; s++) out.push_back(t.shownStrip(s));
    return out;
}

// The messages that clear strip s.
void expectCleared(const Messages& m, int s)
{
    // The cast is needed because an int computed at run time may not narrow to a byte inside
    // braces. For strip 4 the bytes are B0 34 0F and E4 00 00, and the LEDs are notes 4, 12 and
    // 20.
    const auto n = [](int v) { return static_cast<unsigned char>(v); };
    EXPECT_TRUE(has(m, lcdLine(s, false, "       "))) << s;
    EXPECT_TRUE(has(m, lcdLine(s, true, "       "))) << s;
    EXPECT_TRUE(has(m, hex({0xB0, n(48 + s), 0x0F}))) << "ring dark, strip " << s;
    EXPECT_TRUE(has(m, hex({n(0xE0 + s), 0x00, 0x00}))) << "fader down, strip " << s;
    for (int led : {s, 8 + s, 16 + s}) EXPECT_TRUE(has(m, hex({0x90, n(led), 0x00}))) << "LED " << led;
}

TEST(TavixBank, SlotTablesAndLayerChoice)
{
    struct Slot
    {
        ce::Cfader::Etype type;
        int i;
        int strip;
    };
    // Slot numbers count from 1, strip indexes from 0 and across the types: input 48 is strip 47,
    // bus 1 follows at 48, bus 28 is 75 and DCA 16 is 91. A number past its type's end must give
    // -1 and not run on into the next type, so input 49 is not bus 1.
    const Slot slots[] = {{ce::Cfader::CH, 1, 0},    {ce::Cfader::CH, 48, 47},  {ce::Cfader::CH, 49, -1},
                          {ce::Cfader::CH, 0, -1},   {ce::Cfader::BUS, 1, 48},  {ce::Cfader::BUS, 28, 75},
                          {ce::Cfader::BUS, 29, -1}, {ce::Cfader::DCA, 16, 91}, {ce::Cfader::DCA, 17, -1},
                          {ce::Cfader::MIDI, 5, -1}, {ce::Cfader::FX, 1, -1},   {ce::Cfader::OFF, 3, -1}};
    for (const Slot& s : slots) EXPECT_EQ(Tavix::stripOfSlot(s.type, s.i), s.strip) << s.type << " " << s.i;

    // (preference, editor's layer) -> layer; 0 follows the editor, which shows at most layer 10.
    const int layers[][3] = {{0, 0, 0},   {0, 10, 10}, {0, 20, 10}, {1, 5, 0},
                             {11, 0, 10}, {12, 0, -1}, {13, 0, -1}, {-1, 0, -1}};
    // A fixed preference is one more than the layer it picks, whatever the editor shows: 1 gives 0
    // and 11 gives 10. Numbers outside that range give -1.
    for (const auto& l : layers) EXPECT_EQ(Tavix::layerIndex(l[0], l[1]), l[2]) << l[0] << " " << l[1];
}

TEST(TavixBank, TwelveSlotsAtOffsetEightClearTheLastFourStripsAndDarkenBankRight)
{
    Surfaces t;
    t.connect(0);
    t.fill(0, 12, ce::Cfader::CH, 1);
    t.showLayer(0);
    t.activate(0);
    EXPECT_TRUE(has(t.sentHex(0), "90 2F 7F")) << "slots 8..11 make a next bank";
    CE->local->midi[0]->channel->setInt(8);
    t.settle();
    // sentHex() hands over only what was sent since the call before. The check above has already
    // taken the "90 2F 7F" of offset 0, so the last check here sees only what the new offset
    // caused.
    const Messages m = t.sentHex(0);
    EXPECT_EQ(shown(t.surface(0)), (std::vector<int>{8, 9, 10, 11, -1, -1, -1, -1}));
    EXPECT_TRUE(has(m, lcdLine(0, false, "9      ")));
    EXPECT_TRUE(has(m, lcdLine(3, false, "12     ")));
    // Strips 4 to 7 stand for slots 12 to 15, which hold nothing; they must be cleared actively,
    // since the surface keeps its last text, lights and fader positions.
    for (int s = 4; s < 8; s++) expectCleared(m, s);
    EXPECT_TRUE(has(m, "90 2E 7F")) << "bank left lit";
    EXPECT_TRUE(has(m, "90 2F 00")) << "bank right dark";
    EXPECT_FALSE(has(m, "90 2F 7F"));
}

TEST(TavixBank, OffsetsReachTheLayersEndAndNoFurther)
{
    struct Case
    {
        const char* name;
        int surface;
        int offset;
        bool twoSurfaces;
        // On the second surface a shift of 2 adds eight slots: offset 16 shows slots 24..31, and
        // offset 88 would need 96..103, past the layer's 96. The first surface ignores the shift.
        int shift;
        std::vector<int> strips;
    };
    // Slot j holds input j % 48 + 1, so slot j shows strip j % 48.
    const Case cases[] = {
        {"offset 88 shows slots 88..95", 0, 88, false, 0, {40, 41, 42, 43, 44, 45, 46, 47}},
        {"the second surface follows the first", 1, 16, true, 2, {24, 25, 26, 27, 28, 29, 30, 31}},
        {"the second surface past the last slot", 1, 88, true, 2, {-1, -1, -1, -1, -1, -1, -1, -1}},
        {"the first surface keeps its offset", 0, 16, true, 2, {16, 17, 18, 19, 20, 21, 22, 23}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Surfaces t;
        t.connect(c.surface);
        CCE->clearFaderLayer(0);
        // Every slot is filled, so a strip that shows -1 can only lie beyond the layer's end.
        for (int j = 0; j < 96; j++) t.slot(0, j)->assign(ce::Cfader::CH, j % 48 + 1);
        t.showLayer(0);
        CE->guiprefs->midiTvk2act->setInt(c.twoSurfaces ? 1 : 0);
        CE->guiprefs->midiFdrOffs->setInt(c.shift);
        t.activate(c.surface);
        CE->local->midi[c.surface]->channel->setInt(c.offset);
        t.settle();
        EXPECT_EQ(shown(t.surface(c.surface)), c.strips);
    }
}

TEST(TavixBank, SendsOnFaderToMain2ShowsEachInputsSendAndLeavesMatricesAlone)
{
    Surfaces t;
    t.connect(0);
    t.fill(0, 7, ce::Cfader::CH, 1);
    t.slot(0, 7)->assign(ce::Cfader::BUS, 21);
    t.showLayer(0);
    t.activate(0);
    Cmidinode* midi = CE->local->midi[0];
    // The destination counts buses from 0, so 17 is strip 48 + 17 = 65, one after main 1 at strip
    // 64. The inputs reach it through mains[1].
    midi->sofmaster->setInt(17);
    midi->sends2fdr->setInt(1);
    t.settle();
    const Messages m = t.sentHex(0);
    EXPECT_TRUE(has(m, lcdLine(2, false, "3 > M2 ")));
    EXPECT_TRUE(has(m, lcdLine(7, false, "MX1    "))) << "a matrix has no send to a main";
    EXPECT_TRUE(has(m, "90 47 7F")) << "the main 2 destination button lights";
    EXPECT_TRUE(has(m, "90 32 7F")) << "flip lights";

    ae::Cchannel* ch3 = CaudioEngine::stripAt(2);
    const int mainSend = ch3->mains[1]->lvl->getPos();
    const int fader = ch3->fdr->getPos();
    t.feed(0, {0xE2, 0x00, 0x40}); // half way: 8192 x 1024 / 16384 = 512
    EXPECT_EQ(ch3->mains[1]->lvl->getPos(), 512);
    EXPECT_NE(mainSend, 512);
    EXPECT_EQ(ch3->fdr->getPos(), fader) << "the channel's own fader stays";
    // The comparison is with the whole list, so any further message, such as one for the channel's
    // own fader, would fail it.
    EXPECT_EQ(t.sentHex(0), Messages{"E2 00 40"}) << "the motor fader follows the send";

    // The send's on switch lights MUTE while it is off.
    EXPECT_TRUE(has(m, "90 12 7F")) << "the send starts off";
    // Note 0x12 is 18 = 16 + 2, the MUTE of strip 2, for the LED as for the button pressed below.
    // The LED shows the inverse of the send's switch: on gives 00, off gives 7F.
    ch3->mains[1]->on->setInt(1);
    t.settle();
    EXPECT_EQ(t.sentHex(0), Messages{"90 12 00"});
    t.press(0, 18);
    EXPECT_EQ(ch3->mains[1]->on->getPos(), 0) << "MUTE switches the send";
    EXPECT_EQ(ch3->mute->getPos(), 0);
    EXPECT_EQ(t.sentHex(0), Messages{"90 12 7F"});
}

TEST(TavixBank, MidiSlotShowsChannelAndController)
{
    struct Case
    {
        int dst;
        int cc;
        const char* bottom;
    };
    // The destination counts MIDI channels from 0, so 9 reads as CH10. The line has seven
    // characters: "CH10 99" just fits, while "CH10 100" would need eight, so the H is dropped
    // there.
    const Case cases[] = {
        {9, 7, "CH10  7"}, {0, 7, "CH1   7"}, {0, 127, "CH1 127"}, {9, 99, "CH10 99"}, {9, 100, "C10 100"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.bottom);
        Surfaces t;
        t.connect(0);
        t.fill(0, 8, ce::Cfader::CH, 1);
        t.slot(0, 4)->assign(ce::Cfader::MIDI, c.cc);
        t.slot(0, 4)->dst->setPos(c.dst, true);
        t.showLayer(0);
        t.activate(0);
        const Messages m = t.sentHex(0);
        EXPECT_TRUE(has(m, lcdLine(4, false, "MIDI CC")));
        EXPECT_TRUE(has(m, lcdLine(4, true, c.bottom)));
        // The strip shows text and yet has no strip of the console behind it, so -1 does not mean
        // a blank display.
        EXPECT_EQ(t.surface(0).shownStrip(4), -1);
    }
}

TEST(TavixBank, SlotsOutsideTheTablesShowAnEmptyStrip)
{
    struct Case
    {
        const char* name;
        ce::Cfader::Etype type;
        int i;
        int dst;
    };
    const Case cases[] = {
        {"input 49", ce::Cfader::CH, 49, 0},
        {"bus 29", ce::Cfader::BUS, 29, 0},
        {"DCA 17", ce::Cfader::DCA, 17, 0},
        {"effect unit 17", ce::Cfader::FX, 1, 16},
        {"effect unit 28", ce::Cfader::FX, 0, 27},
        {"effect slot 41", ce::Cfader::FX, 41, 0},
        {"send from strip 78", ce::Cfader::SEND, 78, 0},
        {"sends from strip 127", ce::Cfader::SENDS, 127, 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Surfaces t;
        t.connect(0);
        t.fill(0, 8, ce::Cfader::CH, 1);
        t.slot(0, 6)->assign(c.type, c.i);
        t.slot(0, 6)->dst->setPos(c.dst, true);
        t.showLayer(0);
        t.activate(0);
        const Messages m = t.sentHex(0);
        expectCleared(m, 6);
        EXPECT_EQ(t.surface(0).shownStrip(6), -1);
        // No value is checked after these steps: notes 22, 14 and 6 are the strip's buttons in the
        // rows from 16, 8 and 0, and they and the fader must be handled without a crash while no
        // strip is shown.
        t.press(0, 22);
        t.press(0, 14);
        t.press(0, 6);
        t.feed(0, {0xE6, 0x00, 0x40});
    }
}

TEST(TavixBank, SendsOnFaderWithoutADestinationSolosNothingAndLeavesTheMasterFader)
{
    Surfaces t;
    t.connect(0);
    t.fill(0, 8, ce::Cfader::CH, 1);
    t.showLayer(0);
    CE->cfg->sof2solo->setInt(1);
    t.activate(0);
    CaudioEngine::stripAt(5)->solo->setInt(1);
    Cmidinode* midi = CE->local->midi[0];
    // Buses count from 0 to 27 here, so 28 is the first value that names none.
    midi->sofmaster->setInt(28);
    midi->sends2fdr->setInt(1);
    t.settle();
    EXPECT_EQ(CaudioEngine::stripAt(5)->solo->getPos(), 1) << "no destination: no solo is cleared";
    // Strip 48 + 28 = 76 would be the first DCA, so a missing range check would show up as a DCA
    // solo.
    for (int g = 0; g < 16; g++) EXPECT_EQ(CaudioEngine::dcaAt(g)->solo->getPos(), 0);
    // Throws away what was sent so far, so that the next check sees only the answer to the master
    // fader. A fader that works something gets its position sent back.
    t.sent(0);
    t.feed(0, {0xE8, 0x00, 0x40});
    EXPECT_TRUE(t.sent(0).empty()) << "the master fader works nothing";
    EXPECT_EQ(CE->local->busmaster->getPos(), 28);

    midi->sofmaster->setInt(3);
    t.settle();
    EXPECT_EQ(CaudioEngine::stripAt(5)->solo->getPos(), 0) << "a destination clears the solos";
    // Destination 3 is strip 48 + 3 = 51, counted from 0.
    EXPECT_EQ(CaudioEngine::stripAt(51)->solo->getPos(), 1) << "and solos bus 4";
    t.feed(0, {0xE8, 0x00, 0x40});
    EXPECT_EQ(CaudioEngine::stripAt(51)->fdr->getPos(), 512) << "the master fader is bus 4's";
}

TEST(TavixBank, MasterFaderFollowsTheMainFaderChoice)
{
    struct Case
    {
        const char* name;
        int choice;
        std::function<ncl::Cpar*()> fader;
    };
    // The choices run in an order of their own, unlike the strip indexes: matrix 1 is choice 5 but
    // strip 68, and input 1 is choice 29 but strip 0. Each fader is given as a function so that it
    // is looked up within the loop, once that case's Surfaces exists.
    const Case cases[] = {
        {"OFF is main 1", 0, [] { return CaudioEngine::stripAt(64)->fdr; }},
        {"MTX.1", 5, [] { return CaudioEngine::stripAt(68)->fdr; }},
        {"DCA.3", 15, [] { return CaudioEngine::dcaAt(2)->fdr; }},
        {"CH.1", 29, [] { return CaudioEngine::stripAt(0)->fdr; }},
        {"BUS 16", 92, [] { return CaudioEngine::stripAt(63)->fdr; }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Surfaces t;
        t.connect(0);
        CCE->cfg->mfdr->setPos(c.choice);
        t.activate(0);
        t.feed(0, {0xE8, 0x00, 0x20}); // 4096 -> index 256
        EXPECT_EQ(c.fader()->getPos(), 256);
        // Now the other way, from parameter to motor: each position is 16 fader units, and the
        // message carries the low seven bits first.
        c.fader()->setPos(1000);
        t.settle();
        EXPECT_TRUE(has(t.sentHex(0), "E8 00 7D")) << "16000 = 125 x 128";
    }
}

TEST(TavixEncoder, AccelerationByStepCountAndSpeed)
{
    // (steps, delta) -> step
    const int cases[][3] = {{2, 3, 1},       {20, -2, -1},  {21, 2, 2},    {199, -3, -3},   {201, 1, 1},
                            {201, 2, 6},     {999, -3, -6}, {1024, 1, 1},  {1024, 2, 16},   {1024, 3, 12},
                            {1024, -2, -16}, {1999, 3, 12}, {2000, 2, 30}, {2000, -3, -15}, {5000, 7, 15},
                            {1024, -9, -12}, {100, 0, 0}};
    // The table gives the step count first, the function takes the delta first. Up to 20 steps a
    // turn moves by one, and from 21 to 199 by the delta itself. Beyond that speeds 2 and 3 have
    // factors of their own: 3 and 2 at 201, 8 and 4 at 1024, 15 and 5 at 2000. Speed 1 stays at
    // one step, and faster deltas count as 3, so 7 at 5000 steps gives 3 x 5 = 15.
    for (const auto& c : cases) EXPECT_EQ(Tavix::acceleratedStep(c[1], c[0]), c[2]) << c[0] << " " << c[1];
}

TEST(TavixEncoder, AFaderOnAVpotTurnsSixteenStepsAtSpeedTwoAndTwelveAtThree)
{
    Surfaces t;
    t.connect(0);
    t.showLayer(0);
    auto& controls = *t.host.made[0];
    controls.controls[0][0].mode = 1; // FDR of strip G
    controls.controls[0][0].g = 4;
    t.activate(0);
    t.press(0, 43); // custom controls
    ncl::Cpar* fdr = CaudioEngine::stripAt(4)->fdr;
    fdr->setPos(500);
    // Controller 0x10 is the first V-pot. The low bits of the value are the speed, and 0x40 added
    // to them turns down: 500 + 16 = 516, + 12 = 528, - 12 = 516, - 1 = 515.
    t.feed(0, {0xB0, 0x10, 0x02});
    EXPECT_EQ(fdr->getPos(), 516);
    t.feed(0, {0xB0, 0x10, 0x03});
    EXPECT_EQ(fdr->getPos(), 528);
    t.feed(0, {0xB0, 0x10, 0x43});
    EXPECT_EQ(fdr->getPos(), 516);
    t.feed(0, {0xB0, 0x10, 0x41});
    EXPECT_EQ(fdr->getPos(), 515);
}

TEST(TavixEncoder, ModesBindGainTrimOrPan)
{
    struct Case
    {
        const char* name;
        int button;
        std::function<ncl::Cpar*()> vpot;
    };
    const Case cases[] = {
        {"GAIN", 40, [] { return CaudioEngine::stripAt(1)->in->g; }},
        {"TRIM", 41, [] { return CaudioEngine::stripAt(1)->in->trim; }},
        {"PAN", 42, [] { return CaudioEngine::stripAt(1)->pan; }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Surfaces t;
        t.connect(0);
        t.fill(0, 8, ce::Cfader::CH, 1);
        t.showLayer(0);
        t.activate(0);
        t.press(0, c.button);
        ncl::Cpar* p = c.vpot();
        const int before = p->getPos();
        // Controller 0x11 is the second V-pot, hence strip 1 in the table. Speed 1 is not
        // accelerated, so one position is right for all three parameters, however many steps each
        // has.
        t.feed(0, {0xB0, 0x11, 0x01});
        EXPECT_EQ(p->getPos(), before + 1);
    }
}

} // namespace
