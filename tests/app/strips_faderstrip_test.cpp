/*
 * Checks how a FaderChannelStrip turns a slot, or a direct setChannel, setDca, setSend, setFx or
 * setMidiCC call, into a bound fader with its buttons, labels, meters and colours. The tests write
 * positions into the shared AE and CE models, attach a strip, then read its public members or
 * painted pixels. The fixture puts those models into a known state before each test, because they
 * live for the whole suite. Values set before attaching can be checked at once, while changes made
 * under a live strip are awaited with pumpUntil, since the strip catches up asynchronously.
 */
#include "app/FaderChannelStrip.h"
#include "core/ncl_par.h"
#include "gui/channel_strips_env.h"
#include "gui/dialogs/ChannelIcons.h"
#include "gui/routing/TagEditor.h"
#include "gui/strips/StripModel.h"
#include "gui/widget_test_env.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_chinput.h"
#include "model/audio/ae_chsend.h"
#include "model/audio/ae_groups.h"
#include "model/audio/ae_lookup.h"
#include "model/audio/ae_tagging.h"
#include "model/control/ce.h"
#include "model/control/ce_config.h"
#include "model/control/ce_fader.h"
#include "model/control/locals.h"
#include "model/fx/ae_fx.h"

#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace
{
using channeltest::strip;

using Type = ce::Cfader::Etype;

// The pixel positions and child bounds asserted below are taken on a strip of this size, so a
// change here means rechecking them.
constexpr int stripW = 64;
constexpr int stripH = 488;
// Fills expected for sends to matrices and for strips set up by setSend. Bus and main sends shown
// through busmaster take their fills from col_fixcol instead.
constexpr uint32_t preRed = 0xFFFF4343;
constexpr uint32_t postGreen = 0xFF00BF3F;
constexpr uint32_t groupBlue = 0xFF00A5FF;

// Gives the bound parameter itself, not its value. Comparing pointers tells which fader or send
// the strip picked even when several stand at the same position; null means the fader is unbound.
ncl::Cpar* level(const gui_modules::Fader& f)
{
    return f.param;
}

// Strip numbering used throughout: 0-39 channels, 40-47 auxes, 48-63 buses, 64-67 mains, 68-75
// matrices. Busmaster and send targets count from the first bus, so 0-15 are buses, 16-19 mains
// and 20-27 matrices, and the target's own strip is 48 plus that number.
class FaderStripTest : public widgettest::EngineTest
{
protected:
    // Static suite hooks are hidden rather than overridden, so the base version has to be called
    // explicitly, and first, because the lookups below need AE.
    static void SetUpTestSuite()
    {
        EngineTest::SetUpTestSuite();
        // The talkback assignment and the meter taps the strip reads by name.
        talkAssign = ae::parAt(AE, "cfg.talk.assign");
        ASSERT_NE(talkAssign, nullptr);
        // Pins position 1 of each tap as POST, since the meter test switches taps by number and
        // would otherwise check the wrong thing if the list changed.
        for (const char* kind : {"in", "bus", "main", "mtx", "dca"})
        {
            ncl::Cpar* tap = ae::parAt(AE, (std::string("cfg.mtr.mtrsfc.") + kind).c_str());
            ASSERT_NE(tap, nullptr) << kind;
            EXPECT_STREQ(tap->getEnum(1, true), "POST") << kind;
        }
        // The talkback test selects these two assignments by position and pairs them with strips
        // 39 and 47.
        EXPECT_STREQ(talkAssign->getEnum(1, true), "CH40");
        EXPECT_STREQ(talkAssign->getEnum(2, true), "AUX8");
    }

    // Resets what the tests in this suite change, as the model carries over from one test to the
    // next. A test that alters another parameter needs it added here, or its result may depend on
    // test order.
    void SetUp() override
    {
        EngineTest::SetUp();
        for (auto* s : AE->strips)
        {
            s->solo->setPos(0);
            s->fdr->setPos(0);
            s->efdr->setPos(0);
            s->mute->setPos(0);
            s->tags->setString("");
            s->col->setPos(0);
            // Not all strips own these parameters, so the ones that may be absent are tested for
            // null before they are reset.
            if (s->busmono != nullptr) s->busmono->setPos(0);
            // Position 1 gives an input two meters and position 0 a single one, as the meter
            // layout test shows.
            if (s->in->mode != nullptr) s->in->mode->setPos(1);
            if (s->ptap != nullptr) s->ptap->setPos(0);
            for (auto* send : s->sends)
                if (send != nullptr)
                {
                    // Sends start switched on, in mode 0 and with pon and pre off. Tests that set
                    // nothing themselves count on this, for example the pre-coloured channel rows
                    // of the send slot test.
                    send->on->setPos(1, true);
                    if (send->mode != nullptr) send->mode->setPos(0);
                    if (send->pon != nullptr) send->pon->setPos(0);
                    if (send->pre != nullptr) send->pre->setPos(0, true);
                }
            for (auto* m : s->mains)
                if (m != nullptr)
                {
                    m->on->setPos(1);
                    m->pre->setPos(0);
                }
        }
        for (auto* d : AE->dcas) d->solo->setPos(0);
        talkAssign->setPos(0);
        for (const char* kind : {"in", "bus", "main", "mtx", "dca"})
            ae::parAt(AE, (std::string("cfg.mtr.mtrsfc.") + kind).c_str())->setPos(0);
        // Position 28 targets the main fader, so strips begin with their plain fader. Lower
        // positions would put a send on it.
        CE->local->busmaster->setPos(28);
        CE->guiprefs->fdrfine->setPos(0);
        CE->cfg->soloexcl->setPos(0);
        CE->cfg->selfsolo->setPos(0);
        CE->selidx->setPos(0);
        CE->pageidx->setPos(24);
        guitest::settle();
    }

    // Modifiers and call-outs are global to the process, so they are cleared here even if a test
    // stopped early at a failed assertion. Settling lets the dismissed boxes close before the base
    // class tears down.
    void TearDown() override
    {
        juce::ModifierKeys::currentModifiers = juce::ModifierKeys();
        for (auto* box : widgettest::callOuts()) box->dismiss();
        guitest::settle();
        EngineTest::TearDown();
    }

    // A free-standing fader slot of the given type, index (step) and destination (step).
    static std::unique_ptr<ce::Cfader> makeSlot(Type type, int i, int dst = 0)
    {
        // For channels, buses and DCAs i counts from 1, while dst counts from 0: a SEND slot with
        // i 3 and dst 1 is channel 3 to bus 2. For a CH slot i 0 means the selected strip.
        auto s = std::make_unique<ce::Cfader>(7, 0, nullptr, 0, false);
        s->type->setPos(type);
        s->i->setPos(i);
        s->dst->setPos(dst);
        return s;
    }

    // Clicks a button as the framework does, with the given keys held.
    static void clickWith(juce::Button& b, juce::ModifierKeys mods = {})
    {
        // triggerClick() only queues the click, and the button reads the current modifiers when
        // the message is handled. They must therefore stay set until settle() has run, and are
        // cleared afterwards so that the next click starts plain.
        juce::ModifierKeys::currentModifiers = mods;
        b.triggerClick();
        guitest::settle();
        juce::ModifierKeys::currentModifiers = juce::ModifierKeys();
    }

    // Looked up once per suite and shared by the tests, which is possible because the model is not
    // rebuilt between them.
    static inline ncl::Cpar* talkAssign = nullptr;
};

// An OFF slot still shows its place on the surface. Labels count from 1, so position 5 reads "6".
TEST_F(FaderStripTest, EmptySlotShowsItsNumberAndAGreyUnboundFader)
{
    auto slot = makeSlot(ce::Cfader::OFF, 0);
    FaderChannelStrip s(stripW, stripH, 5, false);
    s.setNode(slot.get(), -1, 5);

    EXPECT_EQ(s.numberLabel.getText(), "6");
    EXPECT_EQ(s.routeLabel.getText(), "6");
    EXPECT_TRUE(s.emptyLabel.isVisible());
    EXPECT_EQ(s.emptyLabel.getText(), "EMPTY");
    EXPECT_TRUE(s.fader.isVisible());
    EXPECT_EQ(level(s.fader), nullptr);
    EXPECT_EQ(s.fader.boxColour, col_greyscale[4]);
    EXPECT_EQ(s.fader.fillColour, col_greyscale[0]);
    // The casts give the list one common element type, as the members belong to different
    // component classes.
    for (juce::Component* c :
         {static_cast<juce::Component*>(&s.solo), static_cast<juce::Component*>(&s.mute),
          static_cast<juce::Component*>(&s.onButton), static_cast<juce::Component*>(&s.chInfo),
          static_cast<juce::Component*>(&s.dcaArea), static_cast<juce::Component*>(&s.mgrpArea),
          static_cast<juce::Component*>(&s.sofLabel)})
        EXPECT_FALSE(c->isVisible());
    for (auto& d : s.dcaDots) EXPECT_FALSE(d->isVisible());
    for (auto& d : s.mgrpDots) EXPECT_FALSE(d->isVisible());
    EXPECT_FALSE(s.meters[0]->isVisible());
    EXPECT_FALSE(s.meters[1]->isVisible());
    EXPECT_EQ(s.getStripIndex(), -1);
    // Columns shade in groups of four.
    EXPECT_EQ(s.getBackground(), col_greyscale[2]);
    // The shade alternates with position / 4: position 5 is in group 1 and uses shade 2, while
    // positions 3 and 8 are in groups 0 and 2 and use shade 3. The pixel check confirms that the
    // shade is painted, not merely reported.
    s.setNode(slot.get(), -1, 3);
    EXPECT_EQ(s.getBackground(), col_greyscale[3]);
    EXPECT_EQ(juce::Colour(guitest::pixelAt(s, 60, 100)), juce::Colour(col_greyscale[3]));
    s.setNode(slot.get(), -1, 8);
    EXPECT_EQ(s.getBackground(), col_greyscale[3]);
}

// Table of slot type, i and dst against the four indices a strip reports, where -1 means not
// applicable. Out-of-range numbers differ by type: a channel or bus past the end gives an empty
// slot, but a DCA above 16 falls back to DCA 1 and a send source past the strips to strip 1.
TEST_F(FaderStripTest, SlotsResolveToTheirModesAndOutOfRangeNumbersShowAnEmptySlot)
{
    struct Case
    {
        const char* name;
        Type type;
        int i, dst;
        int strip, dca, target, unit;
    };
    // Gives the selection-following rows a strip that no fixed row uses, so strip 9 can only come
    // from selidx.
    CE->selidx->setPos(9);
    const Case cases[] = {
        {"channel 1", ce::Cfader::CH, 1, 0, 0, -1, -1, -1},
        {"aux 8", ce::Cfader::CH, 48, 0, 47, -1, -1, -1},
        {"channel follows selection", ce::Cfader::CH, 0, 0, 9, -1, -1, -1},
        {"channel number past the strips", ce::Cfader::CH, 100, 0, -1, -1, -1, -1},
        {"bus 1", ce::Cfader::BUS, 1, 0, 48, -1, -1, -1},
        {"matrix 8", ce::Cfader::BUS, 28, 0, 75, -1, -1, -1},
        {"bus number past the matrices", ce::Cfader::BUS, 29, 0, -1, -1, -1, -1},
        {"DCA 16", ce::Cfader::DCA, 16, 0, -1, 15, -1, -1},
        {"DCA 0 names none", ce::Cfader::DCA, 0, 0, -1, -1, -1, -1},
        {"DCA above 16 is DCA 1", ce::Cfader::DCA, 40, 0, -1, 0, -1, -1},
        {"send of channel 3 to bus 2", ce::Cfader::SEND, 3, 1, 2, -1, 1, -1},
        {"send of the selected strip", ce::Cfader::SENDS, 0, 20, 9, -1, 20, -1},
        {"send source past the strips is strip 1", ce::Cfader::SEND, 90, 3, 0, -1, 3, -1},
        {"fx mix of unit 3", ce::Cfader::FX, 0, 2, -1, -1, -1, 2},
        {"fx slot 40 of unit 16", ce::Cfader::FX, 40, 15, -1, -1, -1, 15},
        {"fx slot past the table", ce::Cfader::FX, 41, 0, -1, -1, -1, -1},
        {"fx unit past the units", ce::Cfader::FX, 1, 20, -1, -1, -1, -1},
        {"midi", ce::Cfader::MIDI, 7, 3, -1, -1, -1, -1},
    };
    // Slots are created before the strip and so destroyed after it, which keeps them alive for as
    // long as the strip may listen to them. One strip runs through all rows, so anything left
    // visible from the previous mode would fail the next row.
    std::vector<std::unique_ptr<ce::Cfader>> slots;
    for (const auto& c : cases) slots.push_back(makeSlot(c.type, c.i, c.dst));
    FaderChannelStrip s(stripW, stripH, 2, false);
    for (size_t k = 0; k < std::size(cases); ++k)
    {
        const Case& c = cases[k];
        SCOPED_TRACE(c.name);
        s.setNode(slots[k].get(), -1, 2);
        EXPECT_EQ(s.getStripIndex(), c.strip);
        EXPECT_EQ(s.getDcaIndex(), c.dca);
        EXPECT_EQ(s.getSendTarget(), c.target);
        EXPECT_EQ(s.getFxUnit(), c.unit);
        // MIDI reports none of the four indices yet is not an empty slot, hence the extra type
        // test.
        const bool empty = c.strip < 0 && c.dca < 0 && c.unit < 0 && c.type != ce::Cfader::MIDI;
        if (empty)
        {
            EXPECT_EQ(s.routeLabel.getText(), "3");
        }
        EXPECT_EQ(s.fxPar.isVisible(), c.unit >= 0);
        EXPECT_EQ(s.midiField.isVisible(), c.type == ce::Cfader::MIDI);
        EXPECT_EQ(s.midiFader.isVisible(), c.type == ce::Cfader::MIDI);
        EXPECT_EQ(s.dcaInfo.isVisible(), c.dca >= 0);
        EXPECT_EQ(s.sendInfo.isVisible(), c.target >= 0);
        // Passing null must keep the current binding, so the index from this row is expected
        // again.
        s.setNode(nullptr, -1, 2);
        EXPECT_EQ(s.getStripIndex(), c.strip) << "a null slot changes nothing";
    }
}

// With busmaster on a bus, main or matrix, a normal strip swaps its plain fader for the send to
// that target, and MUTE and the mute groups give way to ON. Where the strip has no such send, or
// is a master strip, the plain fader stays.
TEST_F(FaderStripTest, SendsOnFaderPutTheTargetSendOnTheFader)
{
    struct Case
    {
        const char* name;
        int strip;
        int busmaster;
        bool master;
        const char* route; // null: the plain fader
        int send;          // send slot, or 100 + main send
    };
    // In the send column, matrices follow the 16 bus sends, so matrix 2 (busmaster 21) is send 17.
    // Mains have their own array: 101 stands for mains[1].
    const Case cases[] = {
        {"bus 3 on channel 1", 0, 2, false, "Ch1>B3", 2},
        {"main 2 on aux 2", 41, 17, false, "A2 > M2", 101},
        {"matrix 2 on channel 1", 0, 21, false, "Ch1>MX2", 17},
        {"bus 16 on bus 1", 48, 15, false, "B1>B16", 15},
        {"matrix 1 on main 1", 64, 20, false, "M1>MX1", 16},
        {"bus 6 on a main", 64, 5, false, nullptr, 0},
        {"bus 6 on a matrix", 68, 5, false, nullptr, 0},
        {"main 1 on a matrix", 68, 16, false, nullptr, 0},
        {"main fader target", 0, 28, false, nullptr, 0},
        {"no target", 0, 29, false, nullptr, 0},
        {"master strip, bus 3", 0, 2, true, nullptr, 0},
        {"master strip, main 2", 41, 17, true, nullptr, 0},
        {"master strip, matrix 1", 64, 20, true, nullptr, 0},
    };
    guitest::Host host;
    // Gives the targets of the framed rows distinct colours, so the edge pixel shows which target
    // the frame was taken from.
    strip(50)->col->setPos(8);
    strip(65)->col->setPos(4);
    strip(69)->col->setPos(11);
    strip(63)->col->setPos(12);
    strip(68)->col->setPos(13);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CE->local->busmaster->setPos(c.busmaster);
        auto slot = makeSlot(ce::Cfader::CH, c.strip + 1);
        FaderChannelStrip s(stripW, stripH, 0, c.master);
        host.add(s);
        // The master flag is fixed at construction, and these strips are attached directly by
        // strip index. The slot route needs i one higher, because i 0 would follow the selection.
        if (c.master)
            s.setChannel(c.strip);
        else
            s.setNode(slot.get(), -1, 0);
        auto* st = strip(c.strip);
        EXPECT_EQ(s.getStripIndex(), c.strip);
        EXPECT_TRUE(s.chInfo.isVisible());
        EXPECT_TRUE(s.solo.isVisible());
        if (c.route == nullptr)
        {
            EXPECT_EQ(level(s.fader), st->fdr);
            EXPECT_EQ(s.routeLabel.getText(), "");
            EXPECT_TRUE(s.mute.isVisible());
            EXPECT_TRUE(s.mgrpArea.isVisible());
            EXPECT_FALSE(s.onButton.isVisible());
            EXPECT_FALSE(s.sofLabel.isVisible());
        }
        else
        {
            // Values from 100 up index mains, the rest index sends, so 101 becomes mains[1] and 17
            // becomes sends[17].
            ncl::Cpar* expected = c.send >= 100 ? st->mains[c.send - 100]->lvl : st->sends[c.send]->lvl;
            EXPECT_EQ(level(s.fader), expected);
            EXPECT_EQ(s.routeLabel.getText(), c.route);
            EXPECT_FALSE(s.mute.isVisible());
            EXPECT_FALSE(s.mgrpArea.isVisible());
            for (auto& d : s.mgrpDots) EXPECT_FALSE(d->isVisible());
            EXPECT_TRUE(s.onButton.isVisible());
            EXPECT_TRUE(s.sofLabel.isVisible());
        }
        // The frame follows the strip kind and the target, whatever the fader shows.
        const bool framed =
            c.busmaster <= 27 && (st->kind == ae::MAIN ? c.busmaster >= 20 : st->kind != ae::MTX);
        // Clamping keeps the lookup within the strips when busmaster is 28 or 29: 48 + 27 is 75,
        // the last matrix. The colour is not used in those rows, since framed is false.
        const juce::Colour frame(chColor(strip(48 + std::min(c.busmaster, 27))->col->getPos()));
        const juce::Colour px = guitest::pixelAt(s, 0, 300);
        // The frame does not depend on the master flag: the master row for bus 3 keeps its plain
        // fader, yet its edge takes the colour of strip 50.
        if (framed)
            EXPECT_EQ(px, frame);
        else
            EXPECT_EQ(px, juce::Colour(s.getBackground()));
    }
}

// The fill tells whether a send is off, pre, post or a group send, and the cap goes darker when it
// is off. Mode 0 is pre, 1 post and 2 group; a group send has no level to show, so its fader is
// hidden while ON remains.
TEST_F(FaderStripTest, SendLooksFollowOnModeAndTapPoint)
{
    struct Case
    {
        const char* name;
        int strip, busmaster;
        bool on;
        int mode; // -1: leave
        bool pon, pre;
        int ptap;
        uint32_t fill;
        uint32_t cap;
        bool faderShown;
    };
    // A strip tap point of 6 or 7 makes a pre send look post, whatever pon says, while 5 keeps the
    // pre look. The main to matrix rows vary pre instead of mode.
    const uint32_t g4 = col_greyscale[4], g5 = col_greyscale[5], g7 = col_greyscale[7];
    const Case cases[] = {
        {"bus send off", 0, 2, false, 0, false, false, 0, g4, g5, true},
        {"bus send pre", 0, 2, true, 0, false, false, 0, col_fixcol[8], g7, true},
        {"bus send pre on", 0, 2, true, 0, true, false, 0, col_fixcol[15], g7, true},
        {"bus send post", 0, 2, true, 1, false, false, 0, col_fixcol[4], g7, true},
        {"bus send pre, tap post fader", 0, 2, true, 0, false, false, 6, col_fixcol[4], g7, true},
        {"bus send pre, tap post", 0, 2, true, 0, true, false, 7, col_fixcol[4], g7, true},
        {"bus send pre, tap pfl", 0, 2, true, 0, true, false, 5, col_fixcol[15], g7, true},
        {"bus send of a bus", 48, 2, true, -1, false, false, 0, col_fixcol[1], g7, true},
        {"group send", 0, 2, true, 2, false, false, 0, col_fixcol[8], g7, false},
        {"main send on", 0, 17, true, -1, false, false, 0, col_fixcol[14], g7, true},
        {"main send off", 0, 17, false, -1, false, false, 0, g4, g5, true},
        {"matrix send pre", 0, 21, true, 0, false, false, 0, preRed, g7, true},
        {"matrix send post", 0, 21, true, 1, false, false, 0, postGreen, g7, true},
        {"matrix group send", 0, 21, true, 2, false, false, 0, groupBlue, g7, false},
        {"matrix send off", 0, 21, false, 1, false, false, 0, g4, g5, true},
        {"main to matrix pre", 64, 21, true, -1, false, true, 0, preRed, g7, true},
        {"main to matrix post", 64, 21, true, -1, false, false, 0, postGreen, g7, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto* st = strip(c.strip);
        const int b = c.busmaster;
        // Targets 16-19 use the main sends. Other targets index sends directly for buses and with
        // b - 4 for matrices, so 21 leads to sends[17]. The casts give both branches one pointer
        // type.
        ncl::Cpar* on = b >= 16 && b < 20 ? static_cast<ncl::Cpar*>(st->mains[b - 16]->on)
                                          : static_cast<ncl::Cpar*>(st->sends[b < 16 ? b : b - 4]->on);
        on->setPos(c.on ? 1 : 0);
        if (b < 16 || b >= 20)
        {
            auto* send = st->sends[b < 16 ? b : b - 4];
            // Which of mode, pon and pre a send has depends on its strip, so each is written only
            // where it exists. A mode of -1 leaves the current one alone.
            if (send->mode != nullptr && c.mode >= 0) send->mode->setPos(c.mode);
            if (send->pon != nullptr) send->pon->setPos(c.pon ? 1 : 0);
            if (send->pre != nullptr) send->pre->setPos(c.pre ? 1 : 0);
        }
        if (st->ptap != nullptr) st->ptap->setPos(c.ptap);
        CE->local->busmaster->setPos(b);
        // The strip is built after the model is set, so this covers the looks at attach time. Live
        // updates are covered by the next test.
        auto slot = makeSlot(ce::Cfader::CH, c.strip + 1);
        FaderChannelStrip s(stripW, stripH, 0, false);
        s.setNode(slot.get(), -1, 0);
        EXPECT_EQ(s.fader.fillColour, c.fill);
        EXPECT_EQ(s.fader.boxColour, c.cap);
        EXPECT_EQ(s.fader.isVisible(), c.faderShown);
        EXPECT_TRUE(s.onButton.isVisible());
        EXPECT_EQ(s.onButton.getToggleState(), c.on);
    }
}

// Changes the model under a live strip, one source at a time: busmaster, the shown send, the
// selection and then the slot itself. ASSERT ends the test at the first missed update, because the
// later steps build on the state reached before.
TEST_F(FaderStripTest, StripFollowsBusmasterAndTheShownSendsOnSwitch)
{
    // Slots outlive the strips that listen to them, as the layers' slots do.
    auto slot = makeSlot(ce::Cfader::CH, 1);
    auto follow = makeSlot(ce::Cfader::CH, 0);
    FaderChannelStrip s(stripW, stripH, 0, false);
    s.setNode(slot.get(), -1, 0);
    ASSERT_EQ(level(s.fader), strip(0)->fdr);

    CE->local->busmaster->setPos(2);
    ASSERT_TRUE(guitest::pumpUntil([&] { return level(s.fader) == strip(0)->sends[2]->lvl; }));
    EXPECT_EQ(s.fader.boxColour, col_greyscale[7]);

    strip(0)->sends[2]->on->setPos(0);
    ASSERT_TRUE(guitest::pumpUntil([&] { return s.fader.boxColour == col_greyscale[5]; }));
    EXPECT_EQ(s.fader.fillColour, col_greyscale[4]);

    // A slot that follows the selection moves with it.
    s.setNode(follow.get(), -1, 0);
    CE->selidx->setPos(6);
    ASSERT_TRUE(guitest::pumpUntil([&] { return s.getStripIndex() == 6; }));
    // Busmaster still stands at 2, so a change of selection must keep the same target and only
    // swap the source strip.
    EXPECT_EQ(level(s.fader), strip(6)->sends[2]->lvl);

    CE->local->busmaster->setPos(28);
    ASSERT_TRUE(guitest::pumpUntil([&] { return level(s.fader) == strip(6)->fdr; }));
    EXPECT_TRUE(s.mute.isVisible());

    // Editing the slot re-resolves it.
    follow->type->setPos(ce::Cfader::DCA);
    follow->i->setPos(3);
    ASSERT_TRUE(guitest::pumpUntil([&] { return s.getDcaIndex() == 2; }));
    EXPECT_EQ(s.routeLabel.getText(), "DCA 3");
    EXPECT_EQ(level(s.fader), AE->dcas[2]->fdr);
}

// Unlike sends on fader, a setSend strip does not fall back to the plain fader when the pair has
// no send: the fader, ON, SOLO and meters disappear, while the source index is still reported. The
// rows without a send are a bus to itself, a main to a bus or main, and a matrix as source.
TEST_F(FaderStripTest, SendSlotsShowOnlyCombinationsThatHaveASend)
{
    struct Case
    {
        const char* name;
        int source; // 1-based
        int target;
        bool targetSide;
        bool hasSend;
        int send;      // send slot, or 100 + main send
        int soloStrip; // the strip SOLO and the meters show
        uint32_t fill;
        bool faderShown;
    };
    // The target side shows SOLO and meters of strip 48 + target, so matrix 8 (27) gives 75. The
    // source side uses source - 1. Channel and aux sends are red because the fixture leaves them
    // in mode 0.
    const Case cases[] = {
        {"channel 1 to bus 3, target side", 1, 2, true, true, 2, 50, preRed, true},
        {"channel 1 to bus 3, source side", 1, 2, false, true, 2, 0, preRed, true},
        {"aux 2 to matrix 1", 42, 20, true, true, 16, 68, preRed, true},
        {"channel 1 to main 2", 1, 17, true, true, 101, 65, postGreen, true},
        {"bus 1 to bus 2", 49, 1, true, true, 1, 49, postGreen, true},
        {"bus 1 to main 1", 49, 16, true, true, 100, 64, postGreen, true},
        {"main 1 to matrix 8", 65, 27, true, true, 23, 75, postGreen, true},
        {"bus 1 to itself", 49, 0, true, false, 0, -1, 0, false},
        {"matrix 1 to bus 1", 69, 0, true, false, 0, -1, 0, false},
        {"main 1 to bus 1", 65, 0, true, false, 0, -1, 0, false},
        {"main 1 to main 2", 65, 17, true, false, 0, -1, 0, false},
        {"matrix 2 to main 1", 70, 16, true, false, 0, -1, 0, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        FaderChannelStrip s(stripW, stripH, 0, false);
        s.setSend(c.source, c.target, false, c.targetSide);
        EXPECT_TRUE(s.sendInfo.isVisible());
        EXPECT_FALSE(s.chInfo.isVisible());
        EXPECT_FALSE(s.mute.isVisible());
        EXPECT_FALSE(s.dcaArea.isVisible());
        EXPECT_FALSE(s.sofLabel.isVisible());
        EXPECT_EQ(s.getStripIndex(), c.source - 1);
        EXPECT_EQ(s.routeLabel.getText(), " ");
        EXPECT_EQ(s.onButton.isVisible(), c.hasSend);
        EXPECT_EQ(s.solo.isVisible(), c.hasSend);
        EXPECT_EQ(s.getMetersOn(), c.hasSend);
        EXPECT_EQ(s.meters[0]->isVisible(), c.hasSend);
        EXPECT_EQ(s.fader.isVisible(), c.faderShown);
        // A null solo target is what keeps a click from reaching either strip. The remaining
        // checks need an existing send, so the row ends here.
        if (!c.hasSend)
        {
            EXPECT_EQ(s.getSoloTarget(), nullptr);
            continue;
        }
        auto* src = strip(c.source - 1);
        EXPECT_EQ(level(s.fader), c.send >= 100 ? src->mains[c.send - 100]->lvl : src->sends[c.send]->lvl);
        EXPECT_EQ(s.fader.fillColour, c.fill);
        EXPECT_EQ(s.getSoloTarget(), strip(c.soloStrip)->solo);
        EXPECT_EQ(s.meters[0]->index, c.soloStrip);
    }
}

TEST_F(FaderStripTest, GroupSendOnASendSlotHidesTheFaderButKeepsOn)
{
    // setSend takes the source from 1 and the target from 0, so (5, 5) is strip 4 to bus 6, which
    // is sends[5].
    strip(4)->sends[5]->mode->setPos(2);
    FaderChannelStrip s(stripW, stripH, 0, false);
    s.setSend(5, 5, false, true);
    EXPECT_FALSE(s.fader.isVisible());
    EXPECT_TRUE(s.onButton.isVisible());
    EXPECT_EQ(s.fader.fillColour, groupBlue);
}

// Two settings act on a solo click independently: soloexcl clears the other solos, and selfsolo
// moves the selection to the soloed strip. Strip 2 stands for the other solos.
TEST_F(FaderStripTest, SoloFollowsExclusiveSoloAndSoloSelects)
{
    struct Case
    {
        const char* name;
        bool exclusive, selects;
        bool ch3Stays;
        int selected;
    };
    const Case cases[] = {
        {"plain", false, false, true, 0},
        {"exclusive", true, false, false, 0},
        {"exclusive and select", true, true, false, 4},
        {"select", false, true, true, 4},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CE->selidx->setPos(0);
        CE->cfg->soloexcl->setPos(c.exclusive ? 1 : 0);
        CE->cfg->selfsolo->setPos(c.selects ? 1 : 0);
        // Solos and selection carry over between rows, so each row sets its own starting point.
        strip(2)->solo->setPos(1);
        strip(4)->solo->setPos(0);
        FaderChannelStrip s(stripW, stripH, 0, false);
        s.setChannel(4);
        clickWith(s.solo);
        EXPECT_TRUE(strips::isOn(strip(4)->solo));
        EXPECT_EQ(strips::isOn(strip(2)->solo), c.ch3Stays);
        EXPECT_EQ(CE->selidx->getPos(), c.selected);
        clickWith(s.solo);
        EXPECT_FALSE(strips::isOn(strip(4)->solo));
        EXPECT_EQ(CE->selidx->getPos(), c.selected) << "unsoloing selects nothing";
    }
}

// A click on the strip assigned to talkback can clear its solo but not set it. The first click
// starts from off and must leave it off; the second starts from on.
TEST_F(FaderStripTest, TalkbackChannelSoloOnlyEverSwitchesOff)
{
    struct Case
    {
        int assign;
        int stripIndex;
    };
    for (const Case c : {Case{1, 39}, Case{2, 47}})
    {
        SCOPED_TRACE(c.assign);
        talkAssign->setPos(c.assign);
        FaderChannelStrip s(stripW, stripH, 0, false);
        s.setChannel(c.stripIndex);
        clickWith(s.solo);
        EXPECT_FALSE(strips::isOn(strip(c.stripIndex)->solo));
        strip(c.stripIndex)->solo->setPos(1);
        clickWith(s.solo);
        EXPECT_FALSE(strips::isOn(strip(c.stripIndex)->solo));

        // Exclusive solo still clears the others first.
        CE->cfg->soloexcl->setPos(1);
        strip(2)->solo->setPos(1);
        // Both solos are set again because the clicks above left this strip off. The click must
        // clear strip 2 and still switch its own strip off.
        strip(c.stripIndex)->solo->setPos(1);
        clickWith(s.solo);
        EXPECT_FALSE(strips::isOn(strip(2)->solo));
        EXPECT_FALSE(strips::isOn(strip(c.stripIndex)->solo));
        CE->cfg->soloexcl->setPos(0);
    }
    // With the talkback on CH40, AUX8 solos like any other strip.
    talkAssign->setPos(1);
    FaderChannelStrip s(stripW, stripH, 0, false);
    s.setChannel(47);
    clickWith(s.solo);
    EXPECT_TRUE(strips::isOn(strip(47)->solo));
}

// Without exclusive solo, soloing a DCA leaves strip solos alone. With it, the click that switches
// the DCA off also clears strip 1, so clearing does not depend on the direction of the click.
TEST_F(FaderStripTest, DcaAndSendSoloClicks)
{
    FaderChannelStrip s(stripW, stripH, 0, false);
    s.setDca(3);
    strip(1)->solo->setPos(1);
    clickWith(s.solo);
    EXPECT_TRUE(strips::isOn(AE->dcas[3]->solo));
    EXPECT_TRUE(strips::isOn(strip(1)->solo));
    CE->cfg->soloexcl->setPos(1);
    clickWith(s.solo);
    EXPECT_FALSE(strips::isOn(AE->dcas[3]->solo));
    EXPECT_FALSE(strips::isOn(strip(1)->solo));
    CE->cfg->soloexcl->setPos(0);

    // In a SEND slot SOLO shows the target bus and the click switches what it shows.
    s.setSend(1, 2, false, true);
    clickWith(s.solo);
    EXPECT_TRUE(strips::isOn(strip(50)->solo));
    EXPECT_FALSE(strips::isOn(strip(0)->solo));
    // In a SENDS slot it is the source's.
    s.setSend(1, 2, false, false);
    clickWith(s.solo);
    EXPECT_TRUE(strips::isOn(strip(0)->solo));
    // No send: SOLO is hidden and a click does nothing.
    s.setSend(49, 0, false, true);
    // Calls the handler directly, so the result rests on its own check for a solo target and not
    // on the button being hidden.
    s.buttonClicked(&s.solo);
    EXPECT_FALSE(strips::isOn(strip(48)->solo));
}

// Membership is stored as a tag hash on the strip, so the model is checked through findhash right
// after the click, while the dot lights later through the strip's own update and needs pumping.
// The right button counts the same as ctrl.
TEST_F(FaderStripTest, CtrlClickOnADotTogglesTheMembershipAndLightsIt)
{
    struct Case
    {
        const char* name;
        bool dca;
        int dot;
        juce::ModifierKeys mods;
    };
    const Case cases[] = {
        {"DCA 4, ctrl", true, 3, juce::ModifierKeys(juce::ModifierKeys::ctrlModifier)},
        {"DCA 16, right button", true, 15, juce::ModifierKeys(juce::ModifierKeys::rightButtonModifier)},
        {"mute group 2, ctrl", false, 1, juce::ModifierKeys(juce::ModifierKeys::ctrlModifier)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto slot = makeSlot(ce::Cfader::CH, 2);
        FaderChannelStrip s(stripW, stripH, 0, false);
        s.setNode(slot.get(), -1, 0);
        auto& dot = c.dca ? *s.dcaDots[static_cast<size_t>(c.dot)] : *s.mgrpDots[static_cast<size_t>(c.dot)];
        const uint32_t hash = (c.dca ? AE->dcas[c.dot] : AE->mgrps[c.dot])->tagHash;
        EXPECT_FALSE(dot.getToggleState());

        clickWith(dot, c.mods);
        EXPECT_TRUE(strip(1)->tags->findhash(hash));
        EXPECT_TRUE(guitest::pumpUntil([&] { return dot.getToggleState(); }));
        EXPECT_EQ(CE->selidx->getPos(), 0) << "a toggle selects nothing";

        clickWith(dot, c.mods);
        EXPECT_FALSE(strip(1)->tags->findhash(hash));
        EXPECT_TRUE(guitest::pumpUntil([&] { return !dot.getToggleState(); }));
        // The same dots open the tag editor on a plain click, so the absence of call-outs shows
        // that the modifier took the other path.
        EXPECT_TRUE(widgettest::callOuts().empty());
    }
}

// The areas and the dots lead to the same action: select the strip, then open a call-out holding a
// TagEditor.
TEST_F(FaderStripTest, PlainClicksOnTheAssignmentsSelectAndOpenTheTagEditor)
{
    guitest::Host host;
    FaderChannelStrip s(stripW, stripH, 0, false);
    host.add(s);
    s.setChannel(6);
    juce::Button* buttons[] = {&s.dcaArea, &s.mgrpArea, s.dcaDots[5].get(), s.mgrpDots[7].get()};
    for (juce::Button* b : buttons)
    {
        // Resetting the selection makes each button prove that it selects strip 6, rather than
        // inheriting that from the one before.
        CE->selidx->setPos(0);
        clickWith(*b);
        EXPECT_EQ(CE->selidx->getPos(), 6);
        ASSERT_TRUE(guitest::pumpUntil([] { return widgettest::callOuts().size() == 1; }));
        bool editor = false;
        for (auto* child : widgettest::callOuts()[0]->getChildren())
            editor = editor || dynamic_cast<TagEditor*>(child) != nullptr;
        EXPECT_TRUE(editor);
        // The box has to be gone before the next button is clicked, or the wait for exactly one
        // call-out could be met by the old one.
        for (auto* box : widgettest::callOuts()) box->dismiss();
        ASSERT_TRUE(guitest::pumpUntil([] { return widgettest::callOuts().empty(); }));
    }
    EXPECT_EQ(strip(6)->tags->gethash(0), 0u) << "plain clicks change no membership";

    // Without a channel the assignment areas do nothing.
    s.setDca(1);
    CE->selidx->setPos(0);
    // These controls are hidden in DCA mode, so the handler is called directly to show that it
    // ignores them when no strip is attached.
    s.buttonClicked(&s.dcaArea);
    s.buttonClicked(s.dcaDots[0].get());
    guitest::settle();
    EXPECT_EQ(CE->selidx->getPos(), 0);
    EXPECT_TRUE(widgettest::callOuts().empty());
}

TEST_F(FaderStripTest, DotsShowTheMembershipsAndDcaColours)
{
    strip(10)->tags->toggle(AE->dcas[2], true, true);
    strip(10)->tags->toggle(AE->mgrps[5], true, true);
    FaderChannelStrip s(stripW, stripH, 0, false);
    s.setChannel(10);
    for (int j = 0; j < 16; ++j) EXPECT_EQ(s.dcaDots[static_cast<size_t>(j)]->getToggleState(), j == 2) << j;
    for (int j = 0; j < 8; ++j) EXPECT_EQ(s.mgrpDots[static_cast<size_t>(j)]->getToggleState(), j == 5) << j;

    // The colour is changed on a DCA the strip does not belong to: dots follow their DCA's colour
    // regardless of membership.
    AE->dcas[7]->col->setPos(9);
    ASSERT_TRUE(guitest::pumpUntil(
        [&] {
            return s.dcaDots[7]->findColour(juce::TextButton::buttonOnColourId) ==
                   juce::Colour(cc_chcolors[9]);
        }));
    // Dots run four to a row at a 14 pixel pitch. DCA dot 7 is row 1, column 3, and mute group dot
    // 5 is row 1, column 1.
    EXPECT_EQ(s.dcaDots[7]->getBounds(), juce::Rectangle<int>(5 + 14 * 3, 86 + 13, 12, 11));
    EXPECT_EQ(s.mgrpDots[5]->getBounds(), juce::Rectangle<int>(5 + 14, 280 + 144 + 14, 12, 12));
}

// The meters' source follows the tap chosen for the kind of strip, and DCA sources are the tap
// plus 10. A single meter is 4 pixels wide; a pair is two of 3 pixels, and both layouts are
// centred on x 57.
TEST_F(FaderStripTest, MeterLayoutFollowsMonoStereoAndTheTaps)
{
    // Declared before the strip so that it is destroyed after it, since the strip is attached to
    // this slot at the end.
    auto midi = makeSlot(ce::Cfader::MIDI, 1, 0);
    FaderChannelStrip s(stripW, stripH, 0, false);
    auto& m1 = *s.meters[0];
    auto& m2 = *s.meters[1];
    strip(4)->in->mode->setPos(0);
    s.setChannel(4);
    EXPECT_EQ(m1.getBounds(), juce::Rectangle<int>(55, 216, 4, 200));
    EXPECT_TRUE(m1.isVisible());
    EXPECT_FALSE(m2.isVisible());
    EXPECT_EQ(m1.index, 4);
    EXPECT_EQ(m1.source, 0);

    strip(4)->in->mode->setPos(1);
    ASSERT_TRUE(guitest::pumpUntil([&] { return m2.isVisible(); }));
    EXPECT_EQ(m1.getBounds(), juce::Rectangle<int>(53, 216, 3, 200));
    EXPECT_EQ(m2.getBounds(), juce::Rectangle<int>(58, 216, 3, 200));
    EXPECT_FALSE(m1.side);
    EXPECT_TRUE(m2.side);

    ae::parAt(AE, "cfg.mtr.mtrsfc.in")->setPos(1);
    ASSERT_TRUE(guitest::pumpUntil([&] { return m1.source == 1 && m2.source == 1; }));

    // Buses, mains and matrices follow their mono switch and their own tap.
    struct Case
    {
        int strip;
        const char* tap;
    };
    for (const Case c : {Case{50, "bus"}, Case{65, "main"}, Case{70, "mtx"}})
    {
        SCOPED_TRACE(c.tap);
        // busmono works the other way round from the input mode: 1 gives one meter and 0 the pair.
        // The tap is set before attaching, so source can be checked without pumping.
        strip(c.strip)->busmono->setPos(1);
        ae::parAt(AE, (std::string("cfg.mtr.mtrsfc.") + c.tap).c_str())->setPos(1);
        s.setChannel(c.strip);
        EXPECT_EQ(m1.getBounds(), juce::Rectangle<int>(55, 216, 4, 200));
        EXPECT_FALSE(m2.isVisible());
        EXPECT_EQ(m1.source, 1);
        strip(c.strip)->busmono->setPos(0);
        ASSERT_TRUE(guitest::pumpUntil([&] { return m2.isVisible(); }));
    }

    // DCAs: the DCA meter pair at the DCA tap.
    s.setDca(5);
    EXPECT_EQ(m1.source, 10);
    EXPECT_EQ(m1.index, 5);
    EXPECT_TRUE(m1.isVisible() && m2.isVisible());
    ae::parAt(AE, "cfg.mtr.mtrsfc.dca")->setPos(1);
    ASSERT_TRUE(guitest::pumpUntil([&] { return m1.source == 11; }));

    // Effect and MIDI slots show no meters.
    s.setFx(0, 0);
    EXPECT_FALSE(m1.isVisible() || m2.isVisible());
    s.setMidiCC(midi.get());
    EXPECT_FALSE(m1.isVisible() || m2.isVisible());
}

// The sensitivity is the number of pixels for the full range. A 70 pixel drag covers a quarter of
// it at 280 and an eighth at 560.
TEST_F(FaderStripTest, FineFaderModeDoublesTheDragDistance)
{
    FaderChannelStrip s(stripW, stripH, 0, false);
    s.setChannel(0);
    EXPECT_EQ(s.fader.getMouseDragSensitivity(), 280);
    // Both drags start from 300, which leaves room above, so neither is cut off at the top and the
    // two distances can be compared.
    strip(0)->fdr->setPos(300);
    guitest::settle();
    widgettest::dragBy(s.fader, 0, -70);
    const int coarse = strip(0)->fdr->getPos() - 300;

    CE->guiprefs->fdrfine->setPos(1);
    ASSERT_TRUE(guitest::pumpUntil([&] { return s.fader.getMouseDragSensitivity() == 560; }));
    strip(0)->fdr->setPos(300);
    guitest::settle();
    widgettest::dragBy(s.fader, 0, -70);
    const int fine = strip(0)->fdr->getPos() - 300;
    EXPECT_GT(coarse, 200);
    // Positions are whole steps, and doubling the fine result doubles its rounding too, hence the
    // tolerance of 2.
    EXPECT_NEAR(fine * 2, coarse, 2);
}

// A drag must reach the model, and a model write from another thread must reach the fader.
TEST_F(FaderStripTest, FaderAndModelStayBoundBothWays)
{
    guitest::Host host;
    auto slot = makeSlot(ce::Cfader::CH, 3);
    FaderChannelStrip s(stripW, stripH, 0, false);
    host.add(s);
    s.setNode(slot.get(), -1, 0);

    strip(2)->fdr->setPos(500);
    guitest::settle();
    widgettest::dragBy(s.fader, 0, -20);
    EXPECT_GT(strip(2)->fdr->getPos(), 500);

    // Joining at once means the write is complete before pumping starts, so what is awaited is
    // only the fader catching up on this thread.
    std::thread writer([] { strip(2)->fdr->setPos(700); });
    writer.join();
    ASSERT_TRUE(guitest::pumpUntil([&] { return static_cast<int>(s.fader.getValue()) == 700; }));
    EXPECT_EQ(s.fader.capPos, static_cast<float>(strip(2)->fdr->getPos(s.fader.travel + 1)));

    // The same for a send on the fader.
    CE->local->busmaster->setPos(4);
    // Waits until the fader is bound to the send, because a write made earlier would not exercise
    // the new binding.
    ASSERT_TRUE(guitest::pumpUntil([&] { return level(s.fader) == strip(2)->sends[4]->lvl; }));
    std::thread sendWriter([] { strip(2)->sends[4]->lvl->setPos(321); });
    sendWriter.join();
    ASSERT_TRUE(guitest::pumpUntil([&] { return static_cast<int>(s.fader.getValue()) == 321; }));
}

// The mark is painted by the strip beside the fader and shows efdr, which can differ from the
// fader's own position.
TEST_F(FaderStripTest, EffectiveLevelMarkSitsBesideThePlainFader)
{
    guitest::Host host;
    FaderChannelStrip s(stripW, stripH, 1, false);
    host.add(s);
    s.setChannel(3);
    const int fh = s.fader.getHeight();
    for (int pos : {0, 512, 1023})
    {
        SCOPED_TRACE(pos);
        strip(3)->efdr->setPos(pos);
        // The scaled level is subtracted, so a higher level lies further up. The scale uses fh -
        // 25 and the base line sits 15 above the fader's bottom, with 140 as its top; sampling at
        // y + 1 reads just below the computed row.
        const int y = 140 + fh - 15 - strip(3)->efdr->getPos(fh - 25);
        ASSERT_TRUE(guitest::pumpUntil(
            [&] { return guitest::pixelAt(s, 50, y + 1) == juce::Colour(col_fixcol[14]); }));
    }
}

TEST_F(FaderStripTest, DcaModeBindsTheDcaAndHidesTheAssignments)
{
    FaderChannelStrip s(stripW, stripH, 0, false);
    // setDca counts from 0, and 20 is past the last DCA, so it falls back to the first. The valid
    // call that follows must replace that binding.
    s.setDca(20);
    EXPECT_EQ(s.getDcaIndex(), 0);
    s.setDca(6);
    auto* dca = AE->dcas[6];
    EXPECT_EQ(s.routeLabel.getText(), "DCA 7");
    EXPECT_EQ(level(s.fader), dca->fdr);
    EXPECT_EQ(s.mute.clickPar, dca->mute);
    // SOLO shows one parameter and switches another: its light follows sololed, while the click
    // goes to solo.
    EXPECT_EQ(s.solo.shownPar, dca->sololed);
    EXPECT_EQ(s.getSoloTarget(), dca->solo);
    EXPECT_TRUE(s.dcaInfo.isVisible());
    EXPECT_FALSE(s.chInfo.isVisible());
    EXPECT_FALSE(s.dcaArea.isVisible());
    EXPECT_FALSE(s.mgrpArea.isVisible());
    for (auto& d : s.dcaDots) EXPECT_FALSE(d->isVisible());
}

} // namespace
