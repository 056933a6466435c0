/*
 * Checks how the main window's fader section turns the slots of a layer into columns, and how
 * selection, solo and stepping commands act on them. A test writes slots into the two scratch
 * layers, shows one, lets the queued messages run and then reads back columns, geometry, pixels or
 * model values. Slot numbers count from 1 and strip indices from 0: channel n is strip n - 1 and
 * bus n is strip n + 47, so bus 2 is strip 49. Column updates can arrive through the message
 * thread, so a test has to drain or pump messages between a model change and a check that depends
 * on it.
 */
#include "fader_layer_fixture.h"

#include "app/FaderChannelStrip.h"
#include "core/colors.h"
#include "gui/strips/ChannelStrip.h"

#include <algorithm>
#include <string>
#include <utility>

using guitest::pumpUntil;
using shelltest::bus;
using shelltest::ch;
using shelltest::dca;
using shelltest::drainMessages;
using shelltest::midi;
using shelltest::SlotValue;

namespace
{

// Adds visibility, geometry and pixel queries to the fixture. Saving and restoring the scratch
// layers, the selection and the solo settings is left to the base class, so a test may overwrite
// layerA and layerB freely.
class FaderSectionTest : public shelltest::FaderLayerTest
{
protected:
    // A pair that no layer has needed yet is not built, and so not shown.
    static bool shows(const juce::Component* c) { return c != nullptr && c->isVisible(); }
    static bool pairShown(int j)
    {
        return shows(faders().getFaderStrip(j)) && shows(faders().getChannelStrip(j));
    }
    // Not the negation of pairShown: a pair with just one half visible satisfies neither, so a
    // half-hidden column fails both kinds of check.
    static bool pairHidden(int j)
    {
        return !shows(faders().getFaderStrip(j)) && !shows(faders().getChannelStrip(j));
    }
    // Anti-aliased edges round differently between renderers: allow a few steps per channel.
    static bool near(juce::Colour a, juce::Colour b) { return guitest::nearColour(a, b, 4); }
    // Where a column's top-left corner lies in the section.
    static juce::Point<int> inSection(const juce::Component& c)
    {
        // A column's own position is relative to the block it sits in, so its local origin is
        // converted to section coordinates instead.
        return faders().getLocalPoint(&c, juce::Point<int>());
    }
    static juce::Colour pixel(int x, int y)
    {
        // Only the wanted pixel is rendered, children included. The snapshot's origin is the
        // corner of the requested area, hence the read at (0, 0).
        return faders().createComponentSnapshot({x, y, 1, 1}, false).getPixelAt(0, 0);
    }
};

// One layer and the layout it must give; the slots go in from column 0 and the rest of the layer
// is off.
struct LayoutCase
{
    const char* name;
    std::vector<SlotValue> slots;
    // Runs up to the last assigned slot, gaps included, but a trailing slot that follows the
    // selection does not extend it: channel 1, off, channel 3, channel 0 counts 3.
    int count;
    // 69 pixels per counted column plus 4: 5 columns give 349, 3 give 211, and an empty layer
    // still has 4.
    int width;
    // Can name a column beyond the count, as column 3 in the last case, so visibility and count
    // are checked separately.
    std::vector<int> shown;
};

TEST_F(FaderSectionTest, ALayerSizesTheSectionAndShowsItsAssignedSlots)
{
    const LayoutCase cases[] = {
        {"five faders", {ch(1), ch(2), ch(3), bus(1), dca(2)}, 5, 349, {0, 1, 2, 3, 4}},
        {"all off", {}, 0, 4, {}},
        {"a gap and a trailing slot that follows the selection",
         {ch(1), {}, ch(3), ch(0)},
         3,
         211,
         {0, 2, 3}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        fill(layerA, c.slots);
        // Going by way of the other layer makes the next call a real layer switch, even though the
        // previous case left layerA on screen.
        show(layerB);
        show(layerA);
        EXPECT_EQ(faders().getCount(), c.count);
        EXPECT_EQ(faders().getWidth(), c.width);
        EXPECT_EQ(faders().getHeight(), 952);
        int shown = 0;
        for (int j = 0; j < FaderSection::numSlots; j++)
        {
            const bool expected = std::find(c.shown.begin(), c.shown.end(), j) != c.shown.end();
            EXPECT_EQ(shows(faders().getFaderStrip(j)), expected) << "fader strip " << j;
            shown += shows(faders().getFaderStrip(j)) ? 1 : 0;
        }
        EXPECT_EQ(shown, static_cast<int>(c.shown.size()));
        // Covers gaps too: column 1 of the last case is hidden, yet its pair must keep its place
        // at x 75.
        for (int j = 0; j < c.count; j++)
        {
            EXPECT_EQ(inSection(*faders().getChannelStrip(j)), juce::Point<int>(6 + 69 * j, 6));
            EXPECT_EQ(inSection(*faders().getFaderStrip(j)), juce::Point<int>(6 + 69 * j, 444));
        }
    }
}

TEST_F(FaderSectionTest, FiveFadersLeaveNinetyOnePairsHidden)
{
    fill(layerA, {ch(1), ch(2), ch(3), bus(1), dca(2)});
    show(layerA);
    int hidden = 0;
    // Pairs that were not built count as hidden, so the result is 96 - 5 = 91 whichever layers
    // were shown before.
    for (int j = 0; j < FaderSection::numSlots; j++) hidden += pairHidden(j) ? 1 : 0;
    EXPECT_EQ(hidden, 91);
    for (int j = 0; j < 5; j++) EXPECT_TRUE(pairShown(j)) << j;
}

// Pairs are built as layers need them and kept: a layer of five builds five, a full one the rest.
TEST_F(FaderSectionTest, PairsAreBuiltWhenALayerFirstNeedsThem)
{
    fill(layerA, {ch(1), ch(2), ch(3), bus(1), dca(2)});
    fill(layerB, std::vector<SlotValue>(FaderSection::numSlots, ch(1)));
    show(layerA);
    // A section of its own is needed, since the main window's one may already hold pairs built for
    // earlier layers.
    FaderSection fresh;
    auto built = [&fresh]
    {
        int n = 0;
        for (int j = 0; j < FaderSection::numSlots; j++)
        {
            const bool pair = fresh.getFaderStrip(j) != nullptr;
            // Both halves of a pair must come into being together.
            EXPECT_EQ(pair, fresh.getChannelStrip(j) != nullptr) << j;
            n += pair ? 1 : 0;
        }
        return n;
    };
    EXPECT_EQ(built(), 0) << "nothing is built before a layer shows";
    fresh.initFaderSection();
    EXPECT_EQ(built(), 5);
    for (int j = 0; j < 5; j++) EXPECT_NE(fresh.getFaderStrip(j), nullptr) << j;
    FaderChannelStrip* first = fresh.getFaderStrip(0);

    // The new section is not told about the switch; it has to follow the shown layer by itself
    // once initialised.
    show(layerB);
    EXPECT_EQ(built(), FaderSection::numSlots);
    for (int j = 0; j < FaderSection::numSlots; j++) EXPECT_TRUE(shows(fresh.getFaderStrip(j))) << j;
    show(layerA);
    EXPECT_EQ(fresh.getFaderStrip(0), first);
    EXPECT_EQ(built(), FaderSection::numSlots) << "a pair once built is kept";
    // Pair 95 still exists after the return to five faders, but must be hidden.
    EXPECT_FALSE(shows(fresh.getFaderStrip(95)));
}

// The main window gives the section a provisional width before the first layer shows; a full layer
// with the count the section started with must still get every column.
TEST_F(FaderSectionTest, AFullLayerWidensTheSectionEvenWhenTheCountIsUnchanged)
{
    std::vector<SlotValue> full;
    // Channel numbers wrap after 48, so slot 47 holds channel 48 and slot 48 holds channel 1
    // again.
    for (int j = 0; j < FaderSection::numSlots; j++) full.push_back(ch(j % 48 + 1));
    fill(layerA, full);
    show(layerA);
    // 6336 is narrower than the 69 * 96 + 4 = 6628 that 96 columns need, while the count is
    // already 96. A resize made only when the count changes would leave the last columns cut off.
    faders().setSize(6336, 952);
    faders().initFaderSection();
    EXPECT_EQ(faders().getCount(), 96);
    EXPECT_EQ(faders().getWidth(), 69 * 96 + 4);
    EXPECT_TRUE(faders().getLocalBounds().contains(faders().getFaderStrip(95)->getBounds()));
}

// The columns sit in blocks that take no clicks of their own: a click between two columns reaches
// the section, one on a column reaches that column.
TEST_F(FaderSectionTest, ClicksBetweenColumnsReachTheSection)
{
    std::vector<SlotValue> full;
    for (int j = 0; j < FaderSection::numSlots; j++) full.push_back(ch(j % 48 + 1));
    fill(layerA, full);
    show(layerA);
    for (int j : {0, 7, 8, 50, 95})
    {
        SCOPED_TRACE(j);
        // A column is 64 wide in a pitch of 69, so x + 66 falls in the gap after it and x + 2 just
        // inside it. Height 200 lies in the channel strip and 700 in the fader strip, which starts
        // at 444.
        const int x = 6 + 69 * j;
        EXPECT_EQ(faders().getComponentAt(x + 66, 200), &faders());
        EXPECT_EQ(faders().getComponentAt(x + 66, 700), &faders());
        for (auto [column, y] : {std::pair<juce::Component*, int>{faders().getChannelStrip(j), 200},
                                 std::pair<juce::Component*, int>{faders().getFaderStrip(j), 700}})
        {
            juce::Component* hit = faders().getComponentAt(x + 2, y);
            // The click may land on a control nested in the column, so any descendant counts as a
            // hit.
            EXPECT_TRUE(hit == column || column->isParentOf(hit));
        }
    }
}

TEST_F(FaderSectionTest, ColumnsFollowTheirSlots)
{
    fill(layerA, {ch(3), bus(2), dca(4)});
    show(layerA);
    // Binding to a strip can lag behind the layer switch, so this waits for it before the other
    // columns are read.
    ASSERT_TRUE(pumpUntil([] { return faders().getFaderStrip(1)->getStripIndex() == 49; }));
    EXPECT_EQ(faders().getFaderStrip(0)->getStripIndex(), 2);
    EXPECT_EQ(faders().getChannelStrip(0)->getStripIndex(), 2);
    EXPECT_EQ(faders().getChannelStrip(1)->getStripIndex(), 49);
    EXPECT_EQ(faders().getFaderStrip(2)->getDcaIndex(), 3);

    // The same strips are rebound, never rebuilt, when the layer changes.
    FaderChannelStrip* first = faders().getFaderStrip(0);
    fill(layerB, {ch(7)});
    show(layerB);
    EXPECT_EQ(faders().getFaderStrip(0), first);
    ASSERT_TRUE(pumpUntil([] { return faders().getFaderStrip(0)->getStripIndex() == 6; }));
    EXPECT_EQ(faders().getCount(), 1);
}

TEST_F(FaderSectionTest, RebuildsOnTheShownLayersCountTheEditFlagAndALayerSwitch)
{
    // Slot 1 is switched off behind the section's back; only a rebuild hides its pair.
    struct Trigger
    {
        const char* name;
        // A plain function pointer suffices because the triggers capture nothing; they reach the
        // model through globals and static members.
        void (*fire)();
    };
    const Trigger triggers[] = {
        {"count of the shown layer", [] { CE->local->count[layerA]->notify(); }},
        {"layer edit flag", [] { CE->layeredit->setPos(CE->layeredit->getPos() > 0 ? 0 : 1); }},
        {"layer switch", [] { mainLayer()->setPos(layerA); }},
    };
    for (const auto& t : triggers)
    {
        SCOPED_TRACE(t.name);
        fill(layerA, {ch(1), ch(2), ch(3)});
        fill(layerB, {ch(4), ch(5), ch(6)});
        show(layerB);
        // For the layer switch case layerB stays on screen, so that firing the trigger really
        // changes the layer. Slot 1 is assigned in both layers, so column 1 starts out visible
        // either way.
        if (std::string(t.name) != "layer switch") show(layerA);
        ASSERT_TRUE(faders().getFaderStrip(1)->isVisible());
        // Written straight to the slot without resetLayerCount, which would announce the count and
        // cause the rebuild too early.
        FaderSection::slot(layerA, 1)->type->setPos(ce::Cfader::OFF);
        drainMessages();
        EXPECT_TRUE(faders().getFaderStrip(1)->isVisible()) << "a slot change alone rebuilds nothing";
        t.fire();
        EXPECT_TRUE(pumpUntil([] { return !faders().getFaderStrip(1)->isVisible(); }));
    }
}

TEST_F(FaderSectionTest, ALayerSwitchMovesTheCountListenerToTheNewLayer)
{
    fill(layerA, {ch(1), ch(2), ch(3), ch(4), ch(5)});
    fill(layerB, {ch(6), ch(7), ch(8)});
    show(layerA);
    show(layerB);
    ASSERT_EQ(faders().getCount(), 3);

    // Switched off without a rebuild of its own; a rebuild would hide the pair.
    FaderSection::slot(layerB, 1)->type->setPos(ce::Cfader::OFF);
    drainMessages();
    ASSERT_TRUE(faders().getFaderStrip(1)->isVisible());

    // Slot 6 becomes the last assigned one, so the old layer's count goes from 5 to 7 although
    // slot 5 is off. That gives a leftover listener a real change to react to.
    put(layerA, 6, ch(9));
    CE->local->resetLayerCount(layerA);
    ASSERT_EQ(CE->local->count[layerA]->getPos(), 7);
    drainMessages();
    EXPECT_TRUE(faders().getFaderStrip(1)->isVisible()) << "the old layer's count still rebuilds";
    EXPECT_EQ(faders().getCount(), 3);

    // Slot 2 is still assigned, so the count remains 3; the recount itself has to bring the
    // rebuild, not a new number.
    CE->local->resetLayerCount(layerB);
    EXPECT_TRUE(pumpUntil([] { return !faders().getFaderStrip(1)->isVisible(); }));
}

TEST_F(FaderSectionTest, TheSelectedChannelsColumnIsFramed)
{
    const juce::Colour frame(0xFFFAC536);
    const juce::Colour plain(col_greyscale[3]);
    fill(layerA, {ch(1), ch(2), bus(3), ch(2)});
    show(layerA);

    struct Case
    {
        const char* name;
        int selected;
        int column;
    };
    // Selected values are strip indices: 50 is bus 3 in column 2. Strip 1 is in columns 1 and 3,
    // and only the first may be framed; -1 means that no column is.
    const Case cases[] = {
        {"a channel", 0, 0},
        {"the first of two columns of one channel", 1, 1},
        {"a bus", 50, 2},
        {"a channel outside the layer", 30, -1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CE->selidx->setPos(c.selected);
        drainMessages();
        EXPECT_EQ(faders().selectedColumn(), c.column);
        for (int j = 0; j < 4; j++)
        {
            // Neighbouring frames share a pixel: the left edge alone covers x 69j + 4, the right
            // edge alone 69j + 71.
            EXPECT_TRUE(near(pixel(69 * j + 4, 300), j == c.column ? frame : plain)) << "column " << j;
            EXPECT_TRUE(near(pixel(69 * j + 71, 300), j == c.column ? frame : plain)) << "column " << j;
        }
    }
}

TEST_F(FaderSectionTest, SelectingSolosTheNewChannelWhenSelToSoloAsks)
{
    struct Case
    {
        const char* name;
        bool selToSolo;
        bool exclusive;
        bool soloActive;
        bool expectOld;
        bool expectNew;
    };
    const Case cases[] = {
        {"SEL->SOLO with EXCL moves the solo", true, true, true, false, true},
        {"SEL->SOLO without EXCL adds the solo", true, false, true, true, true},
        {"no solo active: nothing is soloed", true, true, false, false, false},
        {"SEL->SOLO off: the solo stays", false, true, true, true, false},
    };
    constexpr int oldCh = 2;
    constexpr int newCh = 4;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Must come before the old channel is selected: with SEL->SOLO left on by the previous
        // case, that selection could itself set a solo.
        resetSolo();
        CE->selidx->setPos(oldCh);
        drainMessages();
        // The solo logic derives the console's solo state.
        if (c.soloActive) AE->strips[oldCh]->solo->setPos(1);
        // Lets the solo state be derived from the strip's solo before the next selection depends
        // on it.
        vexotest::settleTree(AE);
        CE->cfg->solofsel->setPos(c.selToSolo ? 1 : 0);
        CE->cfg->soloexcl->setPos(c.exclusive ? 1 : 0);
        CE->selidx->setPos(newCh);
        drainMessages();
        EXPECT_EQ(AE->strips[oldCh]->solo->getPos() > 0, c.expectOld);
        EXPECT_EQ(AE->strips[newCh]->solo->getPos() > 0, c.expectNew);
    }
    // A solo in place (sip) counts as an active solo too.
    resetSolo();
    CE->cfg->solofsel->setPos(1);
    AE->cfg->solo->mode->setPos(ae::Csolocfg::SIP);
    AE->strips[2]->solo->setPos(1);
    vexotest::settleTree(AE);
    // Makes sure the solo in place is really active, as otherwise the check below would not be
    // testing that case.
    ASSERT_EQ(AE->stat->sip->getPos(), 1);
    CE->selidx->setPos(7);
    drainMessages();
    EXPECT_GT(AE->strips[7]->solo->getPos(), 0);
}

struct StepCase
{
    const char* name;
    std::vector<SlotValue> slots;
    int selected;
    // 1 and -1 go to the next and previous selectable column, 0 to the first and 96 to the last.
    int step;
    int expectSelected;
    // The column reached, or where a fruitless search ended: the layer's count going up, 0 going
    // down. With two DCAs, first gives 2 and last gives 0.
    int expectActive;
};

TEST_F(FaderSectionTest, StripSelectionCommandsStepThroughTheLayer)
{
    // Columns 0, 2 and 3 hold strips 0, 4 and 49; the DCA and the MIDI slot cannot be selected. A
    // selected channel outside the layer acts as if it stood after the last column: next ends at
    // 5, while previous passes the MIDI slot and finds the bus in column 3.
    const std::vector<SlotValue> mixed = {ch(1), dca(1), ch(5), bus(2), midi(7)};
    const StepCase cases[] = {
        {"next skips a DCA", mixed, 0, 1, 4, 2},
        {"next reaches a bus", mixed, 4, 1, 49, 3},
        {"next finds nothing selectable after", mixed, 49, 1, 49, 5},
        {"previous from a bus", mixed, 49, -1, 4, 2},
        {"previous skips a DCA", mixed, 4, -1, 0, 0},
        {"previous on column 0 stays", mixed, 0, -1, 0, 0},
        {"first", mixed, 49, 0, 0, 0},
        {"last skips a MIDI slot", mixed, 0, 96, 49, 3},
        {"next with the channel outside the layer", mixed, 20, 1, 20, 5},
        {"previous with the channel outside the layer", mixed, 20, -1, 49, 3},
        {"next on the last column stays", {ch(1), ch(2)}, 1, 1, 1, 1},
        {"a step past the last column", {ch(1), ch(2), ch(3)}, 0, 5, 0, 5},
        {"first on a layer of one channel", {ch(10)}, 30, 0, 9, 0},
        {"first with nothing selectable", {dca(1), dca(2)}, 3, 0, 3, 2},
        {"last with nothing selectable", {dca(1), dca(2)}, 3, 96, 3, 0},
        {"previous with nothing selectable", {dca(1), dca(2)}, 3, -1, 3, 0},
        {"first on an empty layer", {}, 3, 0, 3, 0},
        {"last on an empty layer", {}, 3, 96, 3, 0},
        {"next on an empty layer", {}, 3, 1, 3, 0},
        {"previous on an empty layer", {}, 3, -1, 3, 0},
        {"a slot that follows the selection keeps it", {ch(0), ch(3)}, 2, -1, 2, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        fill(layerA, c.slots);
        show(layerA);
        CE->selidx->setPos(c.selected);
        // No case expects 17, so a command that leaves the active strip untouched fails.
        CE->local->activestrip->setPos(17);
        faders().setActiveChannelStrip(c.step);
        // Read without draining messages, so the command has to write both values before it
        // returns.
        EXPECT_EQ(CE->selidx->getPos(), c.expectSelected);
        EXPECT_EQ(CE->local->activestrip->getPos(), c.expectActive);
    }
}

TEST_F(FaderSectionTest, SelectionCommandsActOnTheShownLayer)
{
    fill(layerA, {ch(1), ch(2)});
    fill(layerB, {ch(11), ch(12)});
    show(layerB);
    // Strip 10 is channel 11, found only in the shown layer. Stepping on from it must give strip
    // 11 in column 1; a search through layerA would not find it.
    CE->selidx->setPos(10);
    faders().setActiveChannelStrip(1);
    EXPECT_EQ(CE->selidx->getPos(), 11);
    EXPECT_EQ(CE->local->activestrip->getPos(), 1);
}

TEST_F(FaderSectionTest, AStoredLayerBeyondTheAreaShowsTheLastLayer)
{
    // layerB is index 10, the last layer of the area, so its two channels show which layer the
    // out-of-range value 15 ends up on.
    fill(layerB, {ch(1), ch(2)});
    show(15);
    EXPECT_EQ(FaderSection::currentLayer(), 10);
    EXPECT_EQ(faders().getCount(), 2);
}

} // namespace
