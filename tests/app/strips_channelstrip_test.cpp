/*
 * Drives a ChannelStrip against the engine's real model and checks where its fields lie, which of
 * them show, and what clicks on its rows do to the open page, the selection and the switches. A
 * strip is pointed at something with setChannel, setDca, setS2Bus or setNode, and its layout is
 * read straight after. A later change to a model parameter reaches it through the event loop, so
 * those checks pump or settle first. Tests share the global model, so the fixture puts processing
 * orders, switches, page and selection back to known values before each one.
 */
#include "core/colors.h"
#include "core/ncl_par.h"
#include "gui/strips/ChannelStrip.h"
#include "gui/strips/DcaAssignField.h"
#include "gui/strips/DynField.h"
#include "gui/strips/EqField.h"
#include "gui/strips/FaderField.h"
#include "gui/strips/HomeField.h"
#include "gui/strips/InField.h"
#include "gui/strips/InsField.h"
#include "gui/strips/MainField.h"
#include "gui/strips/SendField.h"
#include "gui/strips/SourceField.h"
#include "gui/widget_test_env.h"
#include "gui/widgets/VexoButton.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_equalizer.h"
#include "model/audio/ae_insert.h"
#include "model/control/ce.h"
#include "model/control/ce_fader.h"
#include "model/dynamics_eq/ae_dynamics.h"
#include "model/fx/ae_fx.h"

#include <memory>

namespace
{

constexpr int width = 64;
// Nine rows at a pitch of 48 fill this height: the last starts at 2 + 48 * 8 = 386 and ends 42
// lower at 428.
constexpr int height = 432;
// Indices into AE->strips: 0 to 39 are input channels, 40 to 47 auxes, 48 to 63 buses, 64 to 67
// mains and 68 to 75 matrices. These samples lie inside their ranges, so a mix-up between the
// index and the number within a kind would show.
constexpr int aux = 42;
constexpr int bus = 50;
constexpr int mainStrip = 65;
constexpr int matrix = 70;

// Turns an order such as "GDEI" into the position that a strip's proc parameter takes, by
// searching the model's own table of names. The letters stand for gate, dynamics, EQ and insert 1,
// from the top row down.
int procStep(const char* order)
{
    // Four letters can be arranged in 4 * 3 * 2 * 1 = 24 ways, which bounds the search.
    for (int k = 0; k < 24; k++)
        if (juce::String(ae::Cchannel::seqstrings[k]) == order) return k;
    // The callers pass the result straight to setPos, so a misspelt order in a test table would
    // arrive there as -1.
    return -1;
}

// Gives each test the same starting model: standard order, processing switched off, nothing
// opened, strip 0 selected. Expected values in the tables, such as "unchanged" for page 24 and
// selection 0, rest on it.
class ChannelStripTest : public widgettest::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        for (auto* s : AE->strips)
        {
            // Strips differ in what they own: proc, the inserts, the gate and the dynamics may
            // each be null, so they are tested first. The EQ is used without a test, as each strip
            // has one.
            if (s->proc != nullptr) s->proc->setPos(procStep("GDEI"));
            for (auto* ins : {s->preins, s->postins})
                if (ins != nullptr) ins->on->setPos(0);
            for (auto* unit : {s->gate, s->dyn})
                if (unit != nullptr) unit->on->setPos(0);
            s->eq->on->setPos(0);
        }
        // The rows open pages 0 to 8, so page 24 is a value no row click can produce: finding it
        // afterwards proves that nothing was opened.
        CE->pageidx->setPos(24);
        CE->selidx->setPos(0);
        CE->sendpage->setPos(0);
        // Comes last so that the changes made above are dealt with before a test builds its strip,
        // and do not arrive in the middle of its checks.
        guitest::settle();
    }
    void TearDown() override
    {
        // The held keys are global to the process. Clearing them here keeps a test that ended
        // early from leaving Ctrl pressed for the next one.
        juce::ModifierKeys::currentModifiers = juce::ModifierKeys();
        EngineTest::TearDown();
    }

    // A click on a row's click area with the given buttons and keys held.
    static void clickRow(ChannelStrip& strip, int row, juce::ModifierKeys mods)
    {
        // The keys go into the global state as well as into the click itself, so that a handler
        // sees the same keys whichever of the two it asks.
        juce::ModifierKeys::currentModifiers = mods;
        guitest::click(*strip.getClickArea(row), mods);
        juce::ModifierKeys::currentModifiers = juce::ModifierKeys();
    }

    // The order is indexed by field and holds rows, not the reverse. With "DIGE" the gate (field
    // 2) comes third of the four, so its entry is 4. Fields count 0 source or home, 1 input, 2
    // gate, 3 dynamics, 4 EQ, 5 insert 1, 6 insert 2, 7 main, 8 sends.
    static int rowOf(const ChannelStrip& strip, int field)
    {
        return strip.getFieldOrder()[static_cast<size_t>(field)];
    }
};

const juce::ModifierKeys plain(juce::ModifierKeys::leftButtonModifier);

TEST_F(ChannelStripTest, MixRowsFollowTheProcessingOrder)
{
    struct Case
    {
        int strip;
        const char* proc;
        // Expected y of each field. For "DIGE" dynamics take row 2 (98), insert 1 row 3 (146), the
        // gate row 4 (194) and the EQ row 5 (242). Buses, mains and matrices have a fixed order
        // with insert 1 above the EQ, auxes one with insert 1 below it.
        int gate, dyn, eq, ins1;
    };
    // Row r lies at y = 2 + 48 r.
    const Case cases[] = {
        {3, "GDEI", 98, 146, 194, 242},         {3, "IEDG", 242, 194, 146, 98},
        {3, "EGDI", 146, 194, 98, 242},         {39, "DIGE", 194, 98, 242, 146},
        {aux, "IEDG", 98, 146, 194, 242},       {bus, "IEDG", 98, 146, 242, 194},
        {mainStrip, "GDEI", 98, 146, 242, 194}, {matrix, "GDEI", 98, 146, 242, 194},
    };
    ChannelStrip strip(width, height, 0, false);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(juce::String(c.strip) + " " + c.proc);
        // Only input channels carry a processing order; the others ignore it.
        if (auto* proc = AE->strips[3]->proc) proc->setPos(procStep(c.proc));
        if (auto* proc = AE->strips[39]->proc) proc->setPos(procStep(c.proc));
        // One strip object runs through all cases, so each call also has to undo the layout left
        // by the kind shown before.
        strip.setChannel(c.strip);
        guitest::settle();
        EXPECT_EQ(2 + 48 * rowOf(strip, 2), c.gate);
        EXPECT_EQ(2 + 48 * rowOf(strip, 3), c.dyn);
        EXPECT_EQ(2 + 48 * rowOf(strip, 4), c.eq);
        EXPECT_EQ(strip.getInsField(0)->getY(), c.ins1);
        EXPECT_EQ(strip.getSourceField()->getY(), 2);
        EXPECT_EQ(strip.getInField()->getY(), 50);
        EXPECT_EQ(strip.getInsField(1)->getY(), 290);
        EXPECT_EQ(strip.getMainField()->getY(), 338);
        EXPECT_EQ(strip.getSendField()->getY(), 386);
        // Click areas belong to rows, not fields: they keep their places whatever the order, and
        // the field now in the row decides what a click does. At 42 high they leave gaps of 6
        // between rows.
        for (int r = 0; r < ChannelStrip::rowCount; r++)
            EXPECT_EQ(strip.getClickArea(r)->getBounds(), juce::Rectangle<int>(0, 2 + 48 * r, width, 42));
    }
}

TEST_F(ChannelStripTest, ProcessingOrderChangeMovesTheFieldsAtOnce)
{
    ChannelStrip strip(width, height, 0, false);
    strip.setChannel(5);
    EXPECT_EQ(strip.getInsField(0)->getY(), 242);
    AE->strips[5]->proc->setPos(procStep("IEDG"));
    // setChannel is not called again here: the strip has to notice the change of the parameter by
    // itself, and that notice comes through the event loop.
    ASSERT_TRUE(guitest::pumpUntil([&] { return strip.getInsField(0)->getY() == 98; }));
    EXPECT_EQ(rowOf(strip, 4), 3);
    EXPECT_EQ(rowOf(strip, 3), 4);
    EXPECT_EQ(rowOf(strip, 2), 5);

    // Once another strip is shown, the old one's order no longer moves anything.
    strip.setChannel(6);
    // Strip 5 already stands at "IEDG", so it goes to "GDEI" first to make the second step a real
    // change. Strip 6 keeps "GDEI" with insert 1 at 242; a value of 98 would mean that strip 5's
    // order was still being applied.
    AE->strips[5]->proc->setPos(procStep("GDEI"));
    guitest::settle();
    EXPECT_EQ(strip.getInsField(0)->getY(), 242);
    AE->strips[5]->proc->setPos(procStep("IEDG"));
    guitest::settle();
    EXPECT_EQ(strip.getInsField(0)->getY(), 242);
}

// A home strip has a lower first row (26 instead of 42) and a narrow fader slot of 16 directly
// below insert 1. On a channel the slot starts at 274 and insert 2 follows at 290; on a bus it
// starts at 226 and pushes the EQ to 242.
TEST_F(ChannelStripTest, HomeModeRowsAndHighlight)
{
    struct Case
    {
        int strip;
        int ins1, fader, ins2, main, sends;
        // Highlight y for pages 0..8.
        int highlight[9];
    };
    const Case cases[] = {
        {3, 226, 274, 290, 338, 386, {0, 34, 82, 130, 178, 226, 290, 338, 386}},
        {aux, 226, 274, 290, 338, 386, {0, 34, 82, 130, 178, 226, 290, 338, 386}},
        {bus, 178, 226, 290, 338, 386, {0, 34, 82, 130, 242, 178, 290, 338, 386}},
        {matrix, 178, 226, 290, 338, 386, {0, 34, 82, 130, 242, 178, 290, 338, 386}},
    };
    ChannelStrip strip(width, height, 0, true);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.strip);
        strip.setChannel(c.strip);
        EXPECT_EQ(strip.getHomeField()->getPosition(), juce::Point<int>(0, 2));
        EXPECT_EQ(strip.getInField()->getY(), 34);
        EXPECT_EQ(strip.getInsField(0)->getY(), c.ins1);
        EXPECT_EQ(strip.getFaderField()->getY(), c.fader);
        EXPECT_EQ(strip.getFaderField()->getHeight(), 10);
        EXPECT_EQ(strip.getInsField(1)->getY(), c.ins2);
        EXPECT_EQ(strip.getMainField()->getY(), c.main);
        EXPECT_EQ(strip.getSendField()->getY(), c.sends);
        for (int page = 0; page < 9; page++)
        {
            SCOPED_TRACE(page);
            strip.setActField(page);
            EXPECT_EQ(strip.getActiveField()->getBounds(),
                      juce::Rectangle<int>(0, c.highlight[page], width, page == 0 ? 26 : 42));
        }
        // The fader field's slot between insert 1 and insert 2 has no click area.
        const int y[9] = {0, 34, 82, 130, 178, strip.hasBusRows() ? 242 : 226, 290, 338, 386};
        for (int j = 0; j < ChannelStrip::rowCount; j++)
            EXPECT_EQ(strip.getClickArea(j)->getBounds(),
                      juce::Rectangle<int>(0, y[j], width, j == 0 ? 26 : 42));
    }
}

TEST_F(ChannelStripTest, HighlightIgnoresPagesWithoutAField)
{
    ChannelStrip strip(width, height, 0, true);
    strip.setChannel(bus);
    // Page 4 of a bus puts the highlight at 242, so a later jump to the top or to a default place
    // could not pass unseen. Pages outside 0 to 8 must leave it there.
    strip.setActField(4);
    const auto placed = strip.getActiveField()->getBounds();
    for (int page : {9, 13, 24, -1})
    {
        SCOPED_TRACE(page);
        strip.setActField(page);
        EXPECT_EQ(strip.getActiveField()->getBounds(), placed);
    }
}

TEST_F(ChannelStripTest, HighlightFollowsThePageOnSelectionAndOrderChanges)
{
    ChannelStrip strip(width, height, 0, true);
    CE->pageidx->setPos(5);
    strip.setChannel(7);
    // Read without pumping: setChannel itself places the highlight from the page open at that
    // moment.
    EXPECT_EQ(strip.getActiveField()->getY(), 226);
    // A new selection places the highlight for the current page.
    CE->pageidx->setPos(1);
    CE->selidx->setPos(7);
    ASSERT_TRUE(guitest::pumpUntil([&] { return strip.getActiveField()->getY() == 34; }));
    // Insert 1 moves to the top of the processing rows; the highlight stays on it.
    CE->pageidx->setPos(5);
    strip.setActField(5);
    AE->strips[7]->proc->setPos(procStep("IEDG"));
    ASSERT_TRUE(guitest::pumpUntil([&] { return strip.getInsField(0)->getY() == 82; }));
    // Checked right after insert 1 has moved, with no further wait, so the highlight has to move
    // in the same pass as the fields.
    EXPECT_EQ(strip.getActiveField()->getY(), 82);
}

TEST_F(ChannelStripTest, FieldsShownByStripKind)
{
    struct Case
    {
        int strip;
        bool ins2, sends;
    };
    // The same two strips go through all kinds, so a field hidden for one kind must come back for
    // the next: insert 2 vanishes for the aux and shows again for the bus.
    ChannelStrip mix(width, height, 0, false);
    ChannelStrip home(width, height, 0, true);
    for (const Case& c : {Case{0, true, true}, Case{aux, false, true}, Case{bus, true, true},
                          Case{mainStrip, true, true}, Case{matrix, true, false}})
    {
        SCOPED_TRACE(c.strip);
        for (ChannelStrip* strip : {&mix, &home})
        {
            strip->setChannel(c.strip);
            guitest::settle();
            EXPECT_EQ(strip->getStripIndex(), c.strip);
            EXPECT_TRUE(strip->isVisible());
            EXPECT_TRUE(strip->getInField()->isVisible());
            EXPECT_TRUE(strip->getInsField(0)->isVisible());
            EXPECT_EQ(strip->getInsField(1)->isVisible(), c.ins2);
            EXPECT_TRUE(strip->getMainField()->isVisible());
            EXPECT_EQ(strip->getSendField()->isVisible(), c.sends);
            EXPECT_FALSE(strip->getDcaField()->isVisible());
            // Only input channels have a gate; every strip has dynamics and an EQ.
            EXPECT_EQ(strip->fieldFor(2)->isVisible(), c.strip < 40);
            EXPECT_TRUE(strip->fieldFor(3)->isVisible());
            EXPECT_TRUE(strip->fieldFor(4)->isVisible());
        }
        EXPECT_TRUE(mix.getSourceField()->isVisible());
        // The two modes build different fields, and the getter of a field that the mode lacks
        // returns null. Code that handles both kinds of strip has to test for it.
        EXPECT_EQ(mix.getHomeField(), nullptr);
        EXPECT_EQ(mix.getFaderField(), nullptr);
        EXPECT_TRUE(home.getHomeField()->isVisible());
        EXPECT_TRUE(home.getFaderField()->isVisible());
        EXPECT_EQ(home.getSourceField(), nullptr);
    }
}

// Checks how the type and numbers of a fader slot are turned into a strip, a DCA group or an
// effect unit. Slot numbers count from 1 and the results from 0: channel 5 gives strip 4, and bus
// 3 gives 47 + 3 = 50, as buses, mains and matrices are numbered on in one row.
TEST_F(ChannelStripTest, SlotResolution)
{
    // What the strip shows: nothing at all, the fields of a model strip, only the DCA matrix, or a
    // visible strip with its fields hidden.
    enum Shows
    {
        hidden,
        fields,
        dcaOnly,
        empty
    };
    struct Case
    {
        const char* name;
        int type, i, dst;
        Shows shows;
        int strip, dca, fx;
    };
    // Number 0 stands for the selected strip. Selecting 12 tells that apart from a fall back to
    // strip 0, and shows that bus 0 takes the selection even when it is an input channel.
    CE->selidx->setPos(12);
    const Case cases[] = {
        {"off", ce::Cfader::OFF, 3, 1, hidden, -1, -1, -1},
        {"channel 5", ce::Cfader::CH, 5, 1, fields, 4, -1, -1},
        {"channel 0 = selected", ce::Cfader::CH, 0, 1, fields, 12, -1, -1},
        {"channel 48 = aux 8", ce::Cfader::CH, 48, 1, fields, 47, -1, -1},
        {"bus 3", ce::Cfader::BUS, 3, 1, fields, 50, -1, -1},
        {"bus 0 = selected", ce::Cfader::BUS, 0, 1, fields, 12, -1, -1},
        {"bus 28 = matrix 8", ce::Cfader::BUS, 28, 1, fields, 75, -1, -1},
        {"dca 4", ce::Cfader::DCA, 4, 1, dcaOnly, -1, 3, -1},
        {"send", ce::Cfader::SEND, 2, 5, empty, -1, -1, -1},
        {"fx", ce::Cfader::FX, 2, 6, empty, -1, -1, 5},
        {"midi", ce::Cfader::MIDI, 7, 1, hidden, -1, -1, -1},
        {"sends", ce::Cfader::SENDS, 1, 2, hidden, -1, -1, -1},
        // Numbers beyond the tables.
        {"channel 77", ce::Cfader::CH, 77, 1, hidden, -1, -1, -1},
        {"bus 29", ce::Cfader::BUS, 29, 1, hidden, -1, -1, -1},
        {"dca 0", ce::Cfader::DCA, 0, 1, dcaOnly, -1, 0, -1},
        {"dca 17", ce::Cfader::DCA, 17, 1, dcaOnly, -1, 0, -1},
        {"fx 17", ce::Cfader::FX, 1, 17, empty, -1, -1, -1},
    };
    // Declared before the strip, so it is destroyed after it: the strip is still attached to the
    // slot when the test ends.
    ce::Cfader slot(7, 9, nullptr, 0, false);
    ChannelStrip strip(width, height, 0, false);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        slot.type->setPos(c.type);
        slot.i->setPos(c.i);
        // The table counts dst from 1 like the other numbers, while the parameter's position
        // counts from 0. For effects this is the number that picks the unit: 6 becomes position 5
        // and unit 5.
        slot.dst->setPos(c.dst - 1);
        strip.setNode(&slot);
        EXPECT_EQ(strip.isVisible(), c.shows != hidden);
        EXPECT_EQ(strip.getStripIndex(), c.strip);
        EXPECT_EQ(strip.getDcaIndex(), c.dca);
        EXPECT_EQ(strip.getFxUnit(), c.fx);
        EXPECT_EQ(strip.getDcaField()->isVisible(), c.shows == dcaOnly);
        // A hidden strip leaves its fields as they were.
        for (int field = 0; field < ChannelStrip::rowCount; field++)
        {
            auto* f = strip.fieldFor(field);
            if (f == nullptr || c.shows == hidden) continue;
            // Cases without a model strip have no kind to look up. CH is only a filler there,
            // since their fields are expected hidden anyway.
            const auto kind = c.strip >= 0 ? AE->strips[c.strip]->kind : ae::CH;
            // The gate exists on input channels only, auxes have no insert 2 and matrices no
            // sends. For channel 48, which is an aux, fields 2 and 6 are therefore expected
            // hidden.
            const bool lacking = (field == 2 && kind != ae::CH) || (field == 6 && kind == ae::AUX) ||
                                 (field == 8 && kind == ae::MTX);
            EXPECT_EQ(f->isVisible(), c.shows == fields && !lacking) << "field " << field;
        }
    }
}

TEST_F(ChannelStripTest, SlotChangesAreFollowed)
{
    ce::Cfader slot(7, 9, nullptr, 0, false);
    slot.type->setPos(ce::Cfader::CH);
    slot.i->setPos(2);
    ChannelStrip strip(width, height, 0, false);
    strip.setNode(&slot);
    EXPECT_EQ(strip.getStripIndex(), 1);
    slot.i->setPos(9);
    ASSERT_TRUE(guitest::pumpUntil([&] { return strip.getStripIndex() == 8; }));
    slot.type->setPos(ce::Cfader::DCA);
    // The number 9 stays in the slot while its type changes, so the same number now means DCA
    // index 8 instead of strip 8.
    ASSERT_TRUE(guitest::pumpUntil([&] { return strip.getDcaIndex() == 8; }));
    EXPECT_TRUE(strip.getDcaField()->isVisible());
    slot.type->setPos(ce::Cfader::OFF);
    ASSERT_TRUE(guitest::pumpUntil([&] { return !strip.isVisible(); }));

    // Detached, the slot no longer drives the strip.
    strip.setNode(nullptr);
    // Were the strip still listening, this would bring strip 8 back into view.
    slot.type->setPos(ce::Cfader::CH);
    guitest::settle();
    EXPECT_FALSE(strip.isVisible());
}

TEST_F(ChannelStripTest, DcaSlotPutsTheMatrixOnTop)
{
    ChannelStrip strip(width, height, 0, false);
    strip.setDca(5);
    auto* matrixField = strip.getDcaField();
    EXPECT_EQ(matrixField->getBounds(), strip.getLocalBounds());
    // The last child is drawn in front and is hit first by the mouse, so the matrix covers the
    // click areas of the rows beneath it.
    EXPECT_EQ(strip.getIndexOfChildComponent(matrixField), strip.getNumChildComponents() - 1);
    EXPECT_EQ(matrixField->getGroup(), AE->dcas[5]);
}

// A plain click selects the strip and opens the page of the field in that row. With Ctrl or the
// right button it switches the field's unit instead and leaves page and selection alone.
TEST_F(ChannelStripTest, ClicksOnRows)
{
    const juce::ModifierKeys ctrl(juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier);
    const juce::ModifierKeys right(juce::ModifierKeys::rightButtonModifier);
    struct Case
    {
        const char* name;
        int strip;
        const char* proc;
        int row;
        juce::ModifierKeys mods;
        int page;     // page afterwards (24 = unchanged)
        int selected; // selection afterwards (0 = unchanged)
        bool preOn, postOn;
    };
    // The page follows the field and not the row: insert 1 opens page 5 from row 5 under "GDEI"
    // and from row 2 under "IEDG". Where the strip lacks the field, the page stays at 24 but the
    // selection still moves.
    const Case cases[] = {
        {"source row", 9, "GDEI", 0, plain, 0, 9, false, false},
        {"input row", 9, "GDEI", 1, plain, 1, 9, false, false},
        {"insert 1 in row 5", 9, "GDEI", 5, plain, 5, 9, false, false},
        {"insert 1 in row 2", 9, "IEDG", 2, plain, 5, 9, false, false},
        {"insert 2", 9, "GDEI", 6, plain, 6, 9, false, false},
        {"main sends", 9, "GDEI", 7, plain, 7, 9, false, false},
        {"sends", 9, "GDEI", 8, plain, 8, 9, false, false},
        {"gate row", 9, "GDEI", 2, plain, 2, 9, false, false},
        {"EQ row", 9, "IEDG", 3, plain, 4, 9, false, false},
        // An aux has no gate to open, but the strip is still selected.
        {"aux gate row", aux, "GDEI", 2, plain, 24, aux, false, false},
        {"aux insert 2", aux, "GDEI", 6, plain, 24, aux, false, false},
        {"matrix sends", matrix, "GDEI", 8, plain, 24, matrix, false, false},
        {"ctrl insert 1", 9, "GDEI", 5, ctrl, 24, 0, true, false},
        {"right insert 1 moved", 9, "IEDG", 2, right, 24, 0, true, false},
        {"ctrl insert 2", 9, "GDEI", 6, ctrl, 24, 0, false, true},
        {"ctrl aux insert 2", aux, "GDEI", 6, ctrl, 24, 0, false, false},
        {"ctrl gate", 9, "GDEI", 2, ctrl, 24, 0, false, false},
        {"ctrl source", 9, "GDEI", 0, ctrl, 24, 0, false, false},
        {"ctrl input", 9, "GDEI", 1, right, 24, 0, false, false},
        {"ctrl main", 9, "GDEI", 7, ctrl, 24, 0, false, false},
        {"ctrl sends", 9, "GDEI", 8, ctrl, 24, 0, false, false},
    };
    ChannelStrip strip(width, height, 0, false);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Set back on each pass, because a plain click in the case before has moved both.
        CE->pageidx->setPos(24);
        CE->selidx->setPos(0);
        for (auto* s : {AE->strips[9], AE->strips[aux], AE->strips[matrix]})
        {
            if (s->proc != nullptr) s->proc->setPos(procStep(c.proc));
            s->preins->on->setPos(0);
            if (s->postins != nullptr) s->postins->on->setPos(0);
        }
        // Called again even for the strip already shown, so that the rows have taken up the order
        // just set when the click comes.
        strip.setChannel(c.strip);
        clickRow(strip, c.row, c.mods);
        EXPECT_EQ(CE->pageidx->getPos(), c.page);
        EXPECT_EQ(CE->selidx->getPos(), c.selected);
        auto* s = AE->strips[c.strip];
        EXPECT_EQ(s->preins->on->getPos() > 0, c.preOn);
        if (s->postins != nullptr)
        {
            EXPECT_EQ(s->postins->on->getPos() > 0, c.postOn);
        }
    }
}

TEST_F(ChannelStripTest, CtrlClicksSwitchGateDynamicsAndEq)
{
    const juce::ModifierKeys ctrl(juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier);
    struct Case
    {
        int strip;
        const char* proc;
        int row;
        bool gate, dyn, eq;
    };
    // Row 5 is the EQ on a bus, since insert 1 sits above it in row 4. Row 2 of an aux has no gate
    // behind it, so Ctrl there must switch nothing.
    const Case cases[] = {{9, "GDEI", 2, true, false, false},
                          {9, "GDEI", 3, false, true, false},
                          {9, "IEDG", 3, false, false, true},
                          {bus, "GDEI", 5, false, false, true},
                          {aux, "GDEI", 2, false, false, false}};
    ChannelStrip strip(width, height, 0, false);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.strip << " row " << c.row);
        auto* s = AE->strips[c.strip];
        if (s->proc != nullptr) s->proc->setPos(procStep(c.proc));
        strip.setChannel(c.strip);
        clickRow(strip, c.row, ctrl);
        EXPECT_EQ(s->gate != nullptr && s->gate->on->getPos() > 0, c.gate);
        EXPECT_EQ(s->dyn->on->getPos() > 0, c.dyn);
        EXPECT_EQ(s->eq->on->getPos() > 0, c.eq);
        EXPECT_EQ(CE->pageidx->getPos(), 24);
        // Switched off again so that the next case, often on the same strip, starts from all off.
        for (auto* unit : {s->gate, s->dyn})
            if (unit != nullptr) unit->on->setPos(0);
        s->eq->on->setPos(0);
    }
}

TEST_F(ChannelStripTest, HomeModeClicksDoNotSelect)
{
    ChannelStrip strip(width, height, 0, true);
    // The selection differs from the strip shown on purpose: a mix strip would select the bus
    // here, and only with two different numbers can the test see that a home strip does not.
    CE->selidx->setPos(3);
    strip.setChannel(bus);
    clickRow(strip, 4, plain); // insert 1 of a bus
    EXPECT_EQ(CE->pageidx->getPos(), 5);
    EXPECT_EQ(CE->selidx->getPos(), 3);
}

// The send page flips only when both conditions hold: page 8 is already open and the clicked strip
// is the selected one. If either fails, the click merely opens page 8 and selects, and sendpage
// keeps its value.
TEST_F(ChannelStripTest, SendsRowTogglesTheSendPageOfTheSelectedStrip)
{
    ChannelStrip strip(width, height, 0, false);
    strip.setChannel(4);
    CE->selidx->setPos(4);
    CE->pageidx->setPos(8);
    clickRow(strip, 8, plain);
    EXPECT_EQ(CE->sendpage->getPos(), 1);
    EXPECT_EQ(CE->pageidx->getPos(), 8);
    clickRow(strip, 8, plain);
    EXPECT_EQ(CE->sendpage->getPos(), 0);

    // Another strip on the send page: it is opened and selected, the send page stays.
    CE->selidx->setPos(2);
    clickRow(strip, 8, plain);
    EXPECT_EQ(CE->sendpage->getPos(), 0);
    EXPECT_EQ(CE->selidx->getPos(), 4);
    // The selected strip from another page: the send page opens.
    CE->pageidx->setPos(1);
    clickRow(strip, 8, plain);
    EXPECT_EQ(CE->pageidx->getPos(), 8);
    EXPECT_EQ(CE->sendpage->getPos(), 0);
}

TEST_F(ChannelStripTest, EmptyStripsOnlyOpenTheFirstPage)
{
    ChannelStrip strip(width, height, 0, false);
    strip.setS2Bus(1, 3);
    EXPECT_TRUE(strip.isVisible());
    // Starts at row 1: these are the rows that must do nothing on a strip with no model strip
    // behind it, neither opening a page nor moving the selection.
    for (int row = 1; row < ChannelStrip::rowCount; row++)
    {
        SCOPED_TRACE(row);
        clickRow(strip, row, plain);
        EXPECT_EQ(CE->pageidx->getPos(), 24);
        EXPECT_EQ(CE->selidx->getPos(), 0);
    }
}

TEST_F(ChannelStripTest, PaintFillsOnlyInMixMode)
{
    guitest::Host host;
    ChannelStrip mix(width, height, 0, false);
    ChannelStrip home(width, height, 0, true);
    host.add(mix, 0, 0);
    host.add(home, 100, 0);
    mix.setS2Bus(0, 0);
    home.setChannel(3);
    // Height 200 lies inside row 4 (194 to 236), so the strip's own fill can be seen there only
    // because this strip shows no field in it.
    EXPECT_EQ(guitest::pixelAt(mix, 10, 200).getARGB(), col_greyscale[3]);
    // Where no field lies (between the gate and dynamics rows) a home strip lets its parent show.
    EXPECT_EQ(guitest::pixelAt(home, 10, 127).getAlpha(), 0);
}

// homeFieldOrder is static, so it can be asked without a strip at hand. A home strip puts its
// order there while it lives, a mix strip never does, and with no home strip the standard order
// holds.
TEST_F(ChannelStripTest, HomeStripLendsItsOrderToPageStepping)
{
    const std::array<int, 10> standard{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    EXPECT_EQ(ChannelStrip::homeFieldOrder(), standard);
    AE->strips[2]->proc->setPos(procStep("IEDG"));
    {
        ChannelStrip mix(width, height, 0, false);
        mix.setChannel(2);
        EXPECT_EQ(ChannelStrip::homeFieldOrder(), standard);
        ChannelStrip home(width, height, 0, true);
        home.setChannel(2);
        // Under "IEDG" places 2 to 5 hold insert 1, EQ, dynamics and gate, so stepping through
        // pages runs down the strip as it is seen. The other places stay fixed.
        const std::array<int, 10> swapped{0, 1, 5, 4, 3, 2, 6, 7, 8, 9};
        EXPECT_EQ(ChannelStrip::homeFieldOrder(), swapped);
    }
    // The block above has ended and destroyed the home strip, which must take its order back with
    // it.
    EXPECT_EQ(ChannelStrip::homeFieldOrder(), standard);
}

} // namespace
