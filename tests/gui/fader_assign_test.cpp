/*
 * Tests the fader assignment page bottom up. Plain tests first check how an entry's type, index
 * and destination become something to show, how a drag position becomes a tile or a gap, and how
 * the bank frame becomes a range of faders. The later tests drive a whole FaderAssign page on a
 * running engine: they set parameters through the CE, CCE and AE globals, let the message loop
 * settle, then read back tiles, pickers and layer entries. The engine state is shared with the
 * page, so the fixture prepares one editor layer and resets it afterwards, and tests that change
 * other engine state mostly put it back themselves. Distances in the drag tests are pixels
 * relative to the tile row at y 356.
 */
#include "gui/assign/FaderAssign.h"
#include "gui/assign/FaderBank.h"
#include "gui/assign/FaderDrop.h"
#include "gui/assign/FaderPickers.h"
#include "gui/assign/SlotContent.h"
#include "gui/dialogs/NameEditor.h"
#include "gui/widgets/VexoListBox.h"

#include "core/ncl_par.h"
#include "model/audio/ae.h"
#include "model/audio/ae_groups.h"
#include "model/control/ce.h"
#include "model/control/ce_faderarea.h"
#include "model/control/locals.h"
#include "model/fx/ae_fx.h"
#include "widget_test_env.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

namespace
{
using ce::CfaderEntry;

// Entry type numbers for the plain initialisers below; contents() prints them as C and B.
constexpr int CH = 1;
constexpr int BUS = 2;

// Flattens a layer into one line so that a whole edit can be compared at once: a dash for type 0,
// otherwise the first letter of the type's name and the index, so {2, 7, 0} becomes B7. The
// destination is not printed, so a wrong dst would go unnoticed here.
std::string contents(const ce::ClayerEdit& edit)
{
    std::ostringstream out;
    for (int e = 0; e < edit.count(); ++e)
    {
        const CfaderEntry v = edit.get(e);
        out << (e > 0 ? " " : "");
        if (v.type == 0)
            out << '-';
        else
            out << ce::Cfader::typestrings[v.type][0] << v.i;
    }
    return out.str();
}

// Checks the mapping from a stored entry to what a tile shows, first at the edges of each table
// and then by brute force over the value ranges. Stored indexes count from 1 for strips, DCAs and
// send sources, while the shown index counts from 0.
TEST(SlotContent, EveryTypeReadsItsIndexesInsideTheirTables)
{
    using K = SlotContent;
    struct Case
    {
        CfaderEntry entry;
        SlotContent shown;
    };
    // Type 2 shares the channel table with type 1 but starts at 48, so bus 1 gives 48 and bus 28
    // gives 75. A strip or send source out of range becomes -1, meaning no fixed strip, whereas a
    // DCA, effect slot, effect unit, MIDI channel or send destination out of range falls back to
    // 0. Types 5 and 7 differ just in the final flag, and an unknown type such as 8 gives the
    // empty content.
    const Case cases[] = {
        {{0, 5, 3}, {}},
        {{1, 1, 0}, {K::channel, 0}},
        {{1, 76, 0}, {K::channel, 75}},
        {{1, 0, 0}, {K::channel, -1}},
        {{1, 77, 0}, {K::channel, -1}},
        {{2, 1, 0}, {K::channel, 48}},
        {{2, 28, 0}, {K::channel, 75}},
        {{2, 29, 0}, {K::channel, -1}},
        {{2, 0, 0}, {K::channel, -1}},
        {{3, 5, 0}, {K::dca, 4}},
        {{3, 16, 0}, {K::dca, 15}},
        {{3, 0, 0}, {K::dca, 0}},
        {{3, 17, 0}, {K::dca, 0}},
        {{4, 127, 15}, {K::midi, 127, 15}},
        {{4, 7, 16}, {K::midi, 7, 0}},
        {{5, 5, 2}, {K::send, 4, 2, true}},
        {{5, 0, 27}, {K::send, -1, 27, true}},
        {{5, 80, 28}, {K::send, -1, 0, true}},
        {{7, 76, 3}, {K::send, 75, 3, false}},
        {{6, 0, 2}, {K::fx, 0, 2}},
        {{6, 40, 15}, {K::fx, 40, 15}},
        {{6, 41, 20}, {K::fx, 0, 0}},
        {{8, 1, 1}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << "type " << c.entry.type << " i " << c.entry.i << " dst " << c.entry.dst);
        EXPECT_EQ(slotContent(c.entry), c.shown);
    }
    // Whatever a file or the console holds, every index stays inside the table it picks from.
    const int last[] = {0, 75, 15, 127, 75, 40};
    // The limits in last are looked up by kind, so its order has to match the order of the kinds
    // in SlotContent. A kind inserted in the middle shifts the limits after it.
    for (int type = 0; type < 8; ++type)
        for (int i = 0; i < 128; ++i)
            for (int dst = 0; dst < 28; ++dst)
            {
                const SlotContent v = slotContent({type, i, dst});
                // Channels and sends may return -1 for no strip; for the other kinds an index
                // below 0 would reach outside their table.
                ASSERT_GE(v.index, v.kind == K::channel || v.kind == K::send ? -1 : 0) << type << " " << i;
                ASSERT_LE(v.index, last[v.kind]) << type << " " << i;
                ASSERT_GE(v.dst, 0);
                // Sends have 28 destinations, 0 to 27. The remaining kinds stay within 0 to 15,
                // which covers both the 16 MIDI channels and the 16 effect units.
                ASSERT_LE(v.dst, v.kind == K::send ? 27 : 15) << type << " " << dst;
            }
}

TEST(FaderDrop, TilesSitInGroupsOfFour)
{
    // Tiles are 84 px apart, with 14 px more after each fourth one: position 3 is at 48 + 3 * 84 =
    // 300, and position 4 at 48 + 4 * 84 + 14 = 398.
    const int xs[] = {48, 132, 216, 300, 398, 482, 566, 650, 748, 832, 916, 1000};
    for (int p = 0; p < 12; ++p) EXPECT_EQ(FaderDrop::tileX(p), xs[p]) << p;
}

// track() turns the position of a dragged component into either a tile to overwrite or a gap to
// insert at. At most one of gap and target is set, and -1 in both means the position hits nothing.
TEST(FaderDrop, PositionPicksATileOrAnInsertGap)
{
    struct Case
    {
        int x;
        int y;
        int tiles;
        int gap;
        int target;
    };
    // The vertical band runs from y 341 to 399, so 340 and 400 miss. Horizontally x 48 is exactly
    // tile 0, while x 67, 19 px further right, already counts as gap 1 between tiles 0 and 1. Far
    // left still gives gap 0, but right of the last tile there is no gap to append at. With 8
    // tiles, x 1000 hits nothing because position 11 does not exist.
    const Case cases[] = {
        {0, 356, 12, 0, -1},    {-30, 356, 12, 0, -1},   {30, 356, 12, -1, 0},    {48, 341, 12, -1, 0},
        {48, 399, 12, -1, 0},   {48, 340, 12, -1, -1},   {48, 400, 12, -1, -1},   {67, 356, 12, 1, -1},
        {117, 356, 12, -1, 1},  {900, 356, 12, -1, 10},  {1000, 356, 12, -1, 11}, {1000, 356, 8, -1, -1},
        {950, 356, 12, 11, -1}, {1030, 356, 12, -1, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "x " << c.x << " y " << c.y << " tiles " << c.tiles);
        // A new object for each case, so that a gap or target left from the previous position
        // cannot hide a miss.
        FaderDrop drop;
        drop.track(c.x, c.y, c.tiles);
        EXPECT_EQ(drop.gap, c.gap);
        EXPECT_EQ(drop.target, c.target);
    }
}

// The editor on a 16-entry layer of CH 1..16 with the second group of four first on screen.
struct DropOnLayer : testing::Test
{
    DropOnLayer()
    {
        for (int e = 0; e < 16; ++e) edit.set(e, {CH, e + 1, 0});
        // Screen position p now stands for entry 4 + p, so the cases can tell positions from entry
        // indexes: tile position 1 is entry 5, which holds C6.
        drop.group = 1;
    }

    // Must be declared before edit, which is given its address when the members are constructed in
    // order of declaration.
    ce::CfaderLayer layer{1, nullptr, 0, 16, false};
    ce::ClayerEdit edit{&layer, {}};
    FaderDrop drop;
};

// Releasing a tile has four outcomes: back to its place, cleared, swapped or moved. dropTile()
// reads the gap and target found by track(), so track() has to run first with the same position,
// and its result tells whether the layer was edited.
TEST_F(DropOnLayer, TileReleasesByHeight)
{
    struct Case
    {
        const char* what;
        int from;
        int x;
        int y;
        const char* after;
        bool done;
    };
    // Heights count from the tile row at 356, so y 320 is 36 px up and clears while 321 does not.
    // Position 5 is entry 9, so the swap exchanges C6 and C10. The gap at position 5 lies before
    // entry 9; taking C6 out first shifts the entries after it down by one, so C6 ends at entry 8,
    // just before C10.
    const Case cases[] = {
        {"16 px up does nothing", 5, FaderDrop::tileX(1), 340,
         "C1 C2 C3 C4 C5 C6 C7 C8 C9 C10 C11 C12 C13 C14 C15 C16", false},
        {"35 px up does nothing", 5, FaderDrop::tileX(1), 321,
         "C1 C2 C3 C4 C5 C6 C7 C8 C9 C10 C11 C12 C13 C14 C15 C16", false},
        {"36 px up clears", 5, FaderDrop::tileX(1), 320,
         "C1 C2 C3 C4 C5 - C7 C8 C9 C10 C11 C12 C13 C14 C15 C16", true},
        {"44 px down clears", 5, FaderDrop::tileX(1), 400,
         "C1 C2 C3 C4 C5 - C7 C8 C9 C10 C11 C12 C13 C14 C15 C16", true},
        {"dropped on another tile swaps", 5, FaderDrop::tileX(5), 360,
         "C1 C2 C3 C4 C5 C10 C7 C8 C9 C6 C11 C12 C13 C14 C15 C16", true},
        {"dropped in a gap moves", 5, FaderDrop::tileX(5) - 30, 360,
         "C1 C2 C3 C4 C5 C7 C8 C9 C6 C10 C11 C12 C13 C14 C15 C16", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Each case edits the same layer, so it is filled afresh before the next one.
        for (int e = 0; e < 16; ++e) edit.set(e, {CH, e + 1, 0});
        drop.track(c.x, c.y, 12);
        EXPECT_EQ(drop.dropTile(edit, c.y, edit.get(c.from), c.from), c.done);
        EXPECT_EQ(contents(edit), c.after);
    }
}

// A filled tile dragged off leaves an empty entry behind, but an entry that is already empty is
// taken out instead: the later entries close up by one and the free place appears at the end of
// the layer.
TEST_F(DropOnLayer, EmptyTileDraggedOffIsRemoved)
{
    edit.clear(5);
    drop.track(FaderDrop::tileX(1), 310, 12);
    EXPECT_TRUE(drop.dropTile(edit, 310, edit.get(5), 5));
    EXPECT_EQ(contents(edit), "C1 C2 C3 C4 C5 C7 C8 C9 C10 C11 C12 C13 C14 C15 C16 -");
}

// Picker elements overwrite from a tile onwards or are inserted at a gap. The layer keeps its 16
// entries, so inserting three elements pushes C14, C15 and C16 out at the end.
TEST_F(DropOnLayer, ElementsLandAtTheDropPosition)
{
    struct Case
    {
        const char* what;
        int x;
        std::vector<int> elements;
        bool inBand;
        const char* after;
    };
    const Case cases[] = {
        {"the gap left of tile 0 inserts at the first visible entry",
         0,
         {7},
         true,
         "C1 C2 C3 C4 B7 C5 C6 C7 C8 C9 C10 C11 C12 C13 C14 C15"},
        {"a tile is overwritten",
         FaderDrop::tileX(2),
         {7},
         true,
         "C1 C2 C3 C4 C5 C6 B7 C8 C9 C10 C11 C12 C13 C14 C15 C16"},
        {"selected elements go in ascending order",
         0,
         {2, 9, 20},
         true,
         "C1 C2 C3 C4 B2 B9 B20 C5 C6 C7 C8 C9 C10 C11 C12 C13"},
        {"out of the band nothing is written",
         0,
         {7},
         false,
         "C1 C2 C3 C4 C5 C6 C7 C8 C9 C10 C11 C12 C13 C14 C15 C16"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        for (int e = 0; e < 16; ++e) edit.set(e, {CH, e + 1, 0});
        drop.track(c.x, 356, 12);
        // The element numbers become entries of the given type and destination, here buses with
        // destination 0. The flag tells whether the release was inside the tile band; when it is
        // false the gap tracked at x 0 must be ignored.
        drop.dropSelected(edit, c.inBand, c.elements, BUS, 0);
        EXPECT_EQ(contents(edit), c.after);
        // The drop position is used up by the drop even when nothing was written, so a later
        // release cannot act on an old one.
        EXPECT_EQ(drop.gap, -1);
        EXPECT_EQ(drop.target, -1);
    }
}

// The bank shows a run of strips beginning at a group of four. Both the frame and the toggle
// choose that group, and both must stop where the strips would run past the layer's last fader.
TEST(FaderBank, FrameAndToggleSelectTheGroupShown)
{
    struct Case
    {
        const char* what;
        int strips;
        int count;
        int frame;
        bool toggle;
        bool upper;
        int group;
        bool shifted;
        int frameX;
    };
    // Groups are 88 px wide and the frame starts at x 9. Dragged to 224, it snaps to the nearest
    // group, 3, and lands at 9 + 3 * 88 = 273. With 24 faders and 12 strips the last group is (24
    // - 12) / 4 = 3, so 900 ends there too. With 40 faders and 4 strips the toggle reaches group 9
    // instead of 12, the view is not shifted, and the frame sits at 9 + 9 * 88 = 801.
    const Case cases[] = {
        {"frame at the strip's start", 12, 96, 0, false, false, 0, false, 9},
        {"frame on group 3", 12, 96, 3 * 88 - 40, false, false, 3, false, 273},
        {"frame past the end of a small layer", 12, 24, 900, false, false, 3, false, 273},
        {"frame left of the strip", 12, 96, -300, false, false, 0, false, 9},
        {"toggle on selects faders 49 on", 12, 96, 0, true, true, 12, true, 9},
        {"toggle off goes back to faders 1 on", 12, 96, 0, true, false, 0, false, 9},
        {"toggle on a 4-strip 40-fader layer", 4, 40, 0, true, true, 9, false, 801},
        {"layer shorter than the strips", 12, 8, 500, false, false, 0, false, 9},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        FaderBank bank;
        bank.load(c.strips, c.count);
        if (c.toggle)
        {
            // Going back is tested from the upper half, so the bank is switched up first and then
            // down again.
            bank.showUpper(true);
            if (!c.upper) bank.showUpper(false);
        }
        else
            bank.moveFrame(c.frame);
        EXPECT_EQ(bank.group(), c.group);
        EXPECT_EQ(bank.isShifted(), c.shifted);
        EXPECT_EQ(bank.frameX(), c.frameX);
    }
}

// With the upper half on, the row of small slots starts at fader 49, so its positions are counted
// from entry 48, while the entry indexes themselves still run from 0 to 95.
TEST(FaderBank, UpperHalfShowsTilesAndSmallSlots49On)
{
    FaderBank bank;
    bank.load(12, 96);
    bank.showUpper(true);
    for (int j = 0; j < 96; ++j)
    {
        SCOPED_TRACE(j);
        EXPECT_EQ(bank.tileShown(j), j >= 48 && j < 60);
        EXPECT_EQ(bank.smallSlotShown(j), j >= 48);
    }
    EXPECT_EQ(bank.tilePosition(48), 0);
    EXPECT_EQ(bank.tilePosition(59), 11);
    EXPECT_EQ(bank.smallSlotX(48), 17);
    // Small slots are 20 px apart with 8 px more after each group of four. Entry 95 is the 48th
    // slot of the upper half, so 47 steps and 11 group gaps lie before it.
    EXPECT_EQ(bank.smallSlotX(95), 17 + 20 * 47 + 8 * 11);
    // Within the upper half a frame move stays there; re-loading keeps the group.
    bank.moveFrame(88);
    // The frame position is relative to the half shown: one group of 88 px to the right gives
    // group 12 + 1 = 13.
    EXPECT_EQ(bank.group(), 13);
    bank.load(12, 96);
    EXPECT_EQ(bank.group(), 13);
    EXPECT_TRUE(bank.isShifted());
    bank.showUpper(false);
    // Back in the lower half, entry 48 is again placed from entry 0, with 48 steps and 12 group
    // gaps before it.
    EXPECT_EQ(bank.smallSlotX(48), 17 + 20 * 48 + 8 * 12);
}

// Sweeps the frame across and beyond the strip for combinations of strip and fader counts. Steps
// of 22 px, a quarter of a group, also cover positions between two groups, where rounding decides.
TEST(FaderBank, NoTileShowsAnEntryPastTheLayer)
{
    const int strips[] = {4, 8, 12};
    const int counts[] = {8, 16, 24, 40, 96};
    for (int s : strips)
        for (int n : counts)
            for (int x = -100; x < 1200; x += 22)
            {
                SCOPED_TRACE(testing::Message() << s << " strips, " << n << " faders, frame " << x);
                FaderBank bank;
                bank.load(s, n);
                bank.moveFrame(x);
                int shown = 0;
                for (int j = 0; j < 96; ++j)
                    if (bank.tileShown(j))
                    {
                        ++shown;
                        EXPECT_LT(j, n);
                    }
                // A layer shorter than the strips shows all its faders; otherwise the strips must
                // be filled completely, so the frame may not stop so far right that some stay
                // unused.
                EXPECT_EQ(shown, std::min(s, n));
            }
}

TEST(FaderAssignSections, ModelsGreyTheAreasTheyLack)
{
    struct Case
    {
        int model;
        const char* greyed;
    };
    // One letter per area L, C, R, CMP, RCK, EXT, VRT, EDIT: g greyed, - offered.
    const Case cases[] = {{0, "---gggg-"}, {1, "gggg----"}, {2, "ggg-g---"}};
    for (const Case& c : cases)
        for (int a = 0; a < 8; ++a)
        {
            SCOPED_TRACE(testing::Message() << "model " << c.model << " area " << a);
            EXPECT_EQ(FaderAssign::areaOnModel(c.model, a), c.greyed[a] == '-');
        }
}

// Runs the real page against the engine, working on one layer of the editor area whose first 16
// entries are channels 1 to 16. Entry e therefore starts with index e + 1, which makes moved,
// swapped and overwritten entries easy to recognise.
class FaderAssignPage : public widgettest::EngineTest
{
protected:
    static constexpr int userLayer = 9;

    void SetUp() override
    {
        widgettest::EngineTest::SetUp();
        // The layer is selected and filled before the page is initialised, so that init() finds
        // the finished layer. The layer's count is reset after the assignments, so that it can
        // take them into account.
        select(ce::CfaderAreas::veditArea, userLayer);
        for (int e = 0; e < 16; ++e) layer()->fader(e)->assign(ce::Cfader::CH, e + 1);
        CE->local->resetLayerCount(userLayer);
        page.setSize(1240, 440);
        page.init(true);
        guitest::settle();
    }
    void TearDown() override
    {
        // Undoes the edits and selects layer 0 again before the base class tears down, while the
        // engine globals are still in use.
        CCE->initVEditFaderLayer(userLayer);
        CE->local->resetLayerCount(userLayer);
        select(ce::CfaderAreas::veditArea, 0);
        widgettest::EngineTest::TearDown();
    }

    static void select(int area, int layer)
    {
        CE->local->areaid->setPos(area);
        // The surface list is offset by one against the area numbers, so area 7 uses surface 8.
        // The area's own layer and the current layer are set together so that they agree.
        CE->guiprefs->surface[area + 1]->layer->setPos(layer);
        CE->local->layerid->setPos(layer);
        guitest::settle();
    }
    // Refers to the fixture's editor layer whichever area is selected, so put() and entry() work
    // on that layer too.
    static ce::CfaderLayer* layer() { return CCE->faderareas[ce::CfaderAreas::veditArea]->layer(userLayer); }
    // Lists the visible large tiles by their fader numbers counted from 1, each followed by a
    // blank, which is why the expected strings end in one.
    std::string shown()
    {
        std::string out;
        for (int j = 0; j < 96; ++j)
            if (page.tile(j).isVisible()) out += std::to_string(j + 1) + " ";
        return out;
    }

    // Drags a picker element of the active picker by its element index onto tile position p.
    void dropElement(int k, int p)
    {
        PickerElement& e = element(k);
        widgettest::dragBy(e, FaderDrop::tileX(p) - e.getX(), FaderDrop::tileY - e.getY());
    }
    // Settles first, because a change of picker type or effect model may still be on its way to
    // the components. The result belongs to the picker chosen by fdrtypidx at the time of the
    // call.
    PickerElement& element(int k)
    {
        guitest::settle();
        FaderPicker* picker = page.picker(page.fdrtypidx->getPos());
        EXPECT_NE(picker, nullptr);
        EXPECT_NE(picker->element(k), nullptr) << k;
        return *picker->element(k);
    }
    // Writes an entry straight into the layer, past the pickers, so values can be set that no
    // picker offers. The listeners are notified once after all three parts have been set.
    static void put(int e, int type, int i, int dst)
    {
        ce::Cfader* f = layer()->fader(e);
        f->type->setPos(type);
        f->i->setPos(i);
        f->dst->setPos(dst);
        f->notify();
        guitest::settle();
    }
    // The list a button opened in a call-out box, once it is there.
    static gui_modules::VexoListBox* openedList()
    {
        gui_modules::VexoListBox* list = nullptr;
        guitest::pumpUntil(
            [&]
            {
                for (juce::CallOutBox* box : guitest::callOuts())
                    for (auto* child : box->getChildren())
                        if (list == nullptr) list = dynamic_cast<gui_modules::VexoListBox*>(child);
                return list != nullptr;
            },
            30000);
        return list;
    }
    static void closeLists()
    {
        // Dismissing a call-out box takes effect through the message queue, so the settling
        // afterwards is what lets the boxes go before the next one is looked for.
        for (juce::CallOutBox* box : guitest::callOuts()) box->dismiss();
        guitest::settle();
    }
    // The step of an effect model by its short name.
    static int modelStep(ncl::Cpar* mdl, const char* name)
    {
        for (int k = 0; k < mdl->steps(); ++k)
            if (juce::String(mdl->getEnum(k, true)) == name) return k;
        // Records the failure without stopping the test, which then goes on with step 0.
        ADD_FAILURE() << "no model " << name;
        return 0;
    }
    // Reads the three stored parameter positions back, so tests compare what was really written to
    // the layer and not what a tile displays.
    static CfaderEntry entry(int e)
    {
        const ce::Cfader* f = layer()->fader(e);
        return {f->type->getPos(), f->i->getPos(), f->dst->getPos()};
    }

    FaderAssign page;
};

TEST_F(FaderAssignPage, TilesShowTheBankAndFollowTheLayer)
{
    const std::string lower = "1 2 3 4 5 6 7 8 9 10 11 12 ";
    EXPECT_EQ(shown(), lower);
    for (int p = 0; p < 12; ++p)
        EXPECT_EQ(page.tile(p).getPosition(), juce::Point<int>(FaderDrop::tileX(p), 356));
    // Tile 0 shows its channel. Entry 20 lies behind the 16 entries that SetUp assigned, so its
    // tile shows the number instead.
    EXPECT_FALSE(page.tile(0).numberShown());
    EXPECT_TRUE(page.tile(20).numberShown());
    EXPECT_TRUE(page.bankToggle().isVisible());
    EXPECT_EQ(page.bankToggle().getButtonText(), "1.. 56");

    // The synchronous notification runs the toggle's handler inside this call, so the tiles can be
    // checked straight away.
    page.bankToggle().setToggleState(true, juce::sendNotificationSync);
    EXPECT_EQ(shown(), "49 50 51 52 53 54 55 56 57 58 59 60 ");
    EXPECT_EQ(page.tile(48).getPosition(), juce::Point<int>(FaderDrop::tileX(0), 356));
    EXPECT_EQ(page.smallSlot(48).getPosition(), juce::Point<int>(17, 420));
    EXPECT_TRUE(page.smallSlot(95).isVisible());
    EXPECT_FALSE(page.smallSlot(0).isVisible());
    EXPECT_EQ(page.bankToggle().getButtonText(), "49.. 96");
    // Coming back to the page keeps the upper half.
    page.init(false);
    EXPECT_EQ(shown(), "49 50 51 52 53 54 55 56 57 58 59 60 ");
    page.bankToggle().setToggleState(false, juce::sendNotificationSync);
    EXPECT_EQ(shown(), lower);
    EXPECT_EQ(page.bankToggle().getButtonText(), "1.. 56");
}

TEST_F(FaderAssignPage, DraggedTilesEditTheLayerAndItsCount)
{
    // Tile 5 dragged 40 px up is cleared; tile 3 dropped on tile 9 swaps with it.
    widgettest::dragBy(page.tile(4), 0, -40);
    EXPECT_EQ(layer()->fader(4)->type->getPos(), ce::Cfader::OFF);
    widgettest::dragBy(page.tile(2), FaderDrop::tileX(8) - FaderDrop::tileX(2), 0);
    EXPECT_EQ(layer()->fader(2)->i->getPos(), 9);
    EXPECT_EQ(layer()->fader(8)->i->getPos(), 3);
    // The last entry dragged off is cleared and the layer's count follows.
    widgettest::dragBy(page.tile(15), 0, 50);
    // The earlier clearing of entry 4 left the count alone because later entries were still in
    // use. With entry 15 gone, entry 14 is the last one used, which makes 15.
    EXPECT_EQ(CE->local->count[userLayer]->getPos(), 15);
    // A click changes nothing.
    widgettest::dragBy(page.tile(0), 0, 0);
    EXPECT_EQ(layer()->fader(0)->i->getPos(), 1);
    // After its swap the tile component is back at its own place: the entries change their
    // contents, the tiles do not trade positions.
    EXPECT_EQ(page.tile(2).getPosition(), juce::Point<int>(FaderDrop::tileX(2), 356));
}

TEST_F(FaderAssignPage, SmallerAreasShowOnlyTheirFaders)
{
    struct Case
    {
        int area;
        int layer;
        int faders;
        int tiles;
    };
    // The number of large tiles depends on the area, 12, 8 or 4, and not on the layer's length:
    // the 40-fader layers show 4 tiles. None of these layers has more than 48 faders, so the bank
    // toggle stays hidden.
    const Case cases[] = {{0, 0, 24, 12}, {1, 0, 16, 8}, {2, 2, 40, 4}, {4, 0, 40, 4}, {5, 1, 16, 8}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "area " << c.area << " layer " << c.layer);
        select(c.area, c.layer);
        page.init(true);
        int small = 0;
        for (int j = 0; j < 96; ++j) small += page.smallSlot(j).isVisible() ? 1 : 0;
        EXPECT_EQ(small, std::min(c.faders, 48));
        int tiles = 0;
        for (int j = 0; j < 96; ++j)
            if (page.tile(j).isVisible())
            {
                ++tiles;
                EXPECT_LT(j, c.faders);
            }
        EXPECT_EQ(tiles, c.tiles);
        EXPECT_FALSE(page.bankToggle().isVisible());
    }
}

TEST_F(FaderAssignPage, PickerClicksSelectAndADropPlacesTheSelectionInOrder)
{
    page.fdrtypidx->setPos(FaderAssign::channels);
    // A move of up to 31 px is a click and toggles; a second click clears again; 32 px is a drag.
    struct Click
    {
        int element;
        int dx;
        int dy;
        bool selected;
    };
    // The order matters: 20 is selected and then cleared again, while 7, 3 and 5 stay selected for
    // the drop below, picked out of order on purpose. The limit applies to each axis, as 31 px on
    // both together still counts as a click.
    const Click clicks[] = {{20, 0, 0, true}, {20, 31, -31, false}, {7, 31, 31, true}, {3, -31, 0, true},
                            {5, 0, 31, true}, {9, 32, 0, false},    {9, 0, -32, false}};
    for (const Click& c : clicks)
    {
        SCOPED_TRACE(testing::Message() << "element " << c.element << " by " << c.dx << ", " << c.dy);
        const juce::Point<int> home = element(c.element).getPosition();
        widgettest::dragBy(element(c.element), c.dx, c.dy);
        EXPECT_EQ(page.isSelected(c.element), c.selected);
        // Whether click or drag, the element returns to its place in the picker after the release.
        EXPECT_EQ(element(c.element).getPosition(), home);
    }
    for (int e = 0; e < 16; ++e) ASSERT_EQ(entry(e), (CfaderEntry{CH, e + 1, 0})) << "clicks place nothing";
    // Dropping the selected 5 on tile 2 writes 3, 5, 7 from entry 2 on and clears the selection.
    dropElement(5, 2);
    EXPECT_EQ(entry(2), (CfaderEntry{CH, 3, 0}));
    EXPECT_EQ(entry(3), (CfaderEntry{CH, 5, 0}));
    EXPECT_EQ(entry(4), (CfaderEntry{CH, 7, 0}));
    // Three selected elements overwrite three entries, 2 to 4; entry 5 keeps its channel, which
    // shows that nothing was inserted.
    EXPECT_EQ(entry(5), (CfaderEntry{CH, 6, 0}));
    for (int k : {3, 5, 7}) EXPECT_FALSE(page.isSelected(k)) << k;
    // An unselected bus element on the gap left of tile 0 inserts there.
    page.fdrtypidx->setPos(FaderAssign::buses);
    PickerElement& bus2 = element(2);
    // Dragging by the element's own x brings its left edge to 0, which is gap 0 and not tile 0 at
    // x 48. Channel 1 therefore moves on to entry 1 instead of being overwritten.
    widgettest::dragBy(bus2, -bus2.getX(), FaderDrop::tileY - bus2.getY());
    EXPECT_EQ(entry(0), (CfaderEntry{BUS, 2, 0}));
    EXPECT_EQ(entry(1), (CfaderEntry{CH, 1, 0}));
}

// Drops one element of each picker on tile 1 and compares the complete entry. The destination
// comes from a different parameter depending on the picker: the MIDI channel, the effect unit or
// the chosen send bus.
TEST_F(FaderAssignPage, PickersWriteTheirTypeIndexAndDestination)
{
    struct Case
    {
        const char* what;
        int kind;
        int element;
        int sendStyle;
        CfaderEntry written;
    };
    // Bus-send list step 17 is matrix 2, destination 21; MIDI channel step 9; unit step 2. Types
    // that use no destination carry the send destination as well.
    page.fdrbusidx->setPos(17);
    page.midiChannel->setPos(9);
    page.fdrfxidx->setPos(2);
    // The send style decides the stored type: 0 writes type 7 and 1 writes type 5 for the same
    // source. The channel picker writes type 1 for auxes as well, so aux 8 is stored as index 48
    // and not as a bus.
    const Case cases[] = {
        {"channel 5", FaderAssign::channels, 5, 0, {1, 5, 21}},
        {"aux 8", FaderAssign::channels, 48, 0, {1, 48, 21}},
        {"matrix 8", FaderAssign::buses, 28, 0, {2, 28, 21}},
        {"DCA 16", FaderAssign::dcas, 16, 0, {3, 16, 21}},
        {"controller 127", FaderAssign::midi, 127, 0, {4, 127, 9}},
        {"send on SOURCE", FaderAssign::busSends, 5, 0, {7, 5, 21}},
        {"send on BUS", FaderAssign::busSends, 5, 1, {5, 5, 21}},
        {"send without source", FaderAssign::busSends, 0, 0, {7, 0, 21}},
        {"bus to bus", FaderAssign::busToBus, 52, 1, {5, 52, 21}},
        {"effect slot 1", FaderAssign::fxPars, 1, 0, {6, 1, 2}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        page.fdrtypidx->setPos(c.kind);
        guitest::settle();
        // The cast gives null for pickers that are not send pickers, so the style is set just
        // where there is one.
        if (auto* sends = dynamic_cast<SendPicker*>(page.picker(c.kind)))
            sends->customization().setPos(c.sendStyle);
        dropElement(c.element, 1);
        EXPECT_EQ(entry(1), c.written);
    }
    // The send picker's elements name the mapped destination.
    page.fdrtypidx->setPos(FaderAssign::busSends);
    EXPECT_EQ(static_cast<SendElement&>(element(0)).destination, 21);
    page.fdrbusidx->setPos(26);
    // The bus list has its own order: step 17 means destination 21, yet the later step 26 means
    // 18. A list step must therefore be mapped before it is stored as a destination.
    EXPECT_EQ(static_cast<SendElement&>(element(0)).destination, 18);
}

TEST_F(FaderAssignPage, MixIsOfferedOnlyForModelsThatMix)
{
    ae::Cfxunit* unit = AE->fx->units[2];
    // Steps through the unit's models until one has the wanted behaviour, and leaves the unit on
    // it. Modes 3 and 4 count as mixing, and models with code 0 are passed over. The result is
    // false when no model fits.
    const auto useMode = [unit](bool mixing)
    {
        for (int m = 0; m < unit->mdl->steps(); ++m)
        {
            unit->mdl->setPos(m);
            guitest::settle();
            const int mode = unit->getMode();
            if ((mode == 3 || mode == 4) == mixing && unit->getModelCode(m) != 0) return true;
        }
        return false;
    };
    page.fdrfxidx->setPos(2);
    page.fdrtypidx->setPos(FaderAssign::fxPars);
    guitest::settle();
    auto* fx = dynamic_cast<FxParSelect*>(page.picker(FaderAssign::fxPars));
    ASSERT_NE(fx, nullptr);
    // Goes to a mixing model and back, so that the mix element is seen both appearing and
    // disappearing again.
    for (bool mixing : {false, true, false})
    {
        SCOPED_TRACE(mixing ? "mixing model" : "insert model");
        ASSERT_TRUE(useMode(mixing));
        guitest::settle();
        EXPECT_EQ(fx->mixElement().isVisible(), mixing);
        EXPECT_EQ(fx->mixElement().unit, 2);
        // Slots the model leaves disabled are not offered.
        for (int n = 1; n <= 40; ++n)
            EXPECT_EQ(fx->element(n)->isVisible(), unit->slots[n - 1]->isEnabled()) << n;
    }
}

TEST_F(FaderAssignPage, TilesShowWhatTheirEntryNames)
{
    // DCAs are looked up from 0 but stored and labelled from 1, so dcaAt(4) is the one that index
    // 5 and the label D5 refer to.
    ae::Cgroup* dca5 = CaudioEngine::dcaAt(4);
    dca5->namePar->setString("DRUMS");
    put(0, ce::Cfader::DCA, 5, 0);
    const FaderSlot& dcaTile = page.tile(0);
    EXPECT_TRUE(dcaTile.dca.isVisible());
    EXPECT_EQ(dcaTile.dca.numberLabel.getText(), "D5");
    EXPECT_EQ(dcaTile.dca.nameLabel.getText(), "DRUMS");

    // A CH entry without a strip follows the selected channel.
    put(1, ce::Cfader::CH, 0, 0);
    // Two different selections are tried, since a tile that took over the selected channel just
    // once would pass the first check.
    CE->selidx->setPos(6);
    guitest::settle();
    EXPECT_EQ(page.tile(1).chInfo.getStripIndex(), 6);
    CE->selidx->setPos(11);
    guitest::settle();
    EXPECT_EQ(page.tile(1).chInfo.getStripIndex(), 11);

    struct Send
    {
        const char* what;
        int i;
        int dst;
        bool valid;
        const char* source;
    };
    // Main 1 is strip 64 (i 65); bus 3 is destination 2, matrix 2 destination 21.
    const Send sends[] = {{"main 1 to bus 3", 65, 2, false, ""},
                          {"main 1 to matrix 2", 65, 21, true, "M1"},
                          {"no source", 0, 2, true, "S"}};
    for (const Send& c : sends)
    {
        SCOPED_TRACE(c.what);
        put(2, ce::Cfader::SENDS, c.i, c.dst);
        const S2BusField& f = page.tile(2).send;
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(f.valid, c.valid);
        if (c.valid)
        {
            EXPECT_EQ(f.sourceLabel.getText(), c.source);
        }
    }
    // Read after the loop, so it belongs to the last case, the send without a fixed source.
    EXPECT_EQ(page.tile(2).send.colour, 0xFFCBCBCBu);

    // Every type with indexes past its tables shows one field or the number, and nothing breaks.
    for (int type = 0; type < 8; ++type)
        for (int i : {0, 1, 16, 17, 28, 29, 40, 41, 76, 77, 127})
            for (int dst : {0, 15, 16, 27})
            {
                put(3, type, i, dst);
                const FaderSlot& t = page.tile(3);
                // The six displays exclude each other, so exactly one must be visible. A sum of 0
                // would be a blank tile, and 2 would mean that the field of the previous entry was
                // left on.
                const int shown = (t.numberShown() ? 1 : 0) + (t.chInfo.isVisible() ? 1 : 0) +
                                  (t.dca.isVisible() ? 1 : 0) + (t.send.isVisible() ? 1 : 0) +
                                  (t.fxPar.isVisible() ? 1 : 0) + (t.midi.isVisible() ? 1 : 0);
                ASSERT_EQ(shown, 1) << type << " " << i << " " << dst;
            }
}

TEST_F(FaderAssignPage, SectionListOpensOnScreenWithTheMissingAreasGreyed)
{
    guitest::Host host;
    // The page needs a host on screen, as the list opens in a call-out box and is checked for
    // really showing.
    host.add(page);
    const int model = CE->guiprefs->vexoModel->getPos();
    CE->guiprefs->vexoModel->setPos(1);
    // A triggered click is delivered through the message queue, so the list does not exist yet
    // when this returns; openedList() waits for it.
    page.sectionButton().triggerClick();
    gui_modules::VexoListBox* list = openedList();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isShowing());
    // RACK lacks L, C, R and CMP; its own areas and the editor's are offered plainly.
    for (int a = 0; a < 8; ++a)
    {
        ASSERT_NE(list->labels[static_cast<size_t>(a)], nullptr) << a;
        EXPECT_EQ(list->labels[static_cast<size_t>(a)]->findColour(juce::Label::textColourId) ==
                      juce::Colour(0xFF5F5F5Fu),
                  a < 4)
            << "area " << a;
    }
    closeLists();
    CE->guiprefs->vexoModel->setPos(model);
}

TEST_F(FaderAssignPage, LayerListAndEditChooseAndRenameTheAreasLayers)
{
    struct Case
    {
        int area;
        int pick;
        const char* name;
    };
    // RCK has five layers, VEDIT eleven.
    const Case cases[] = {
        {4, 4, "RACK FIVE"}, {ce::CfaderAreas::veditArea, 10, "EDIT ELVN"}, {0, 2, "LEFT 3"}};
    guitest::Host host;
    host.add(page);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "area " << c.area);
        select(c.area, 0);
        const ce::CfaderArea* a = CCE->faderareas[c.area];
        page.layerButton().triggerClick();
        gui_modules::VexoListBox* list = openedList();
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->rows, a->layerCount);
        for (int l = 0; l < a->layerCount; ++l)
            EXPECT_EQ(list->labels[static_cast<size_t>(l)]->getText(),
                      juce::String::fromUTF8(a->layer(l)->name->getString(false)));
        // Rows are 40 px high and the click goes to the middle of one: row 4 is hit at y 180.
        list->mouseDown(guitest::mouseEvent(*list, 10, 40 * c.pick + 20));
        guitest::settle();
        EXPECT_EQ(CE->local->layerid->getPos(), c.pick);
        closeLists();

        ncl::Cpar* name = a->layer(c.pick)->name;
        // Keeps a copy of the text, because the parameter is renamed below and gets its old name
        // back at the end of the case.
        const std::string before = name->getString(false);
        EXPECT_EQ(page.layerButton().getButtonText().toStdString(), before);
        page.editButton().triggerClick();
        guitest::settle();
        NameEditor* editor = page.layerNameEditor();
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->titleLabel.getText(), "LAYER EDIT");
        // The editor has to be bound to the parameter of the layer just picked, otherwise the new
        // name would go to another layer.
        EXPECT_EQ(editor->boundParam, name);
        EXPECT_EQ(editor->areaIndex, c.area);
        EXPECT_EQ(editor->layerIndex, c.pick);
        editor->textField.setText(c.name, false);
        // Setting the text without notification does not commit it; calling the return key handler
        // does, and the button must then show the new name.
        editor->textEditorReturnKeyPressed(editor->textField);
        guitest::settle();
        EXPECT_STREQ(name->getString(false), c.name);
        EXPECT_EQ(page.layerButton().getButtonText(), c.name);
        name->setString(before.c_str(), -1, false, 0, false);
    }
}

TEST_F(FaderAssignPage, FxListNamesEachUnitByItsModel)
{
    struct Case
    {
        int unit;
        const char* model;
        const char* row;
    };
    const Case cases[] = {{0, "NONE", "1: NONE"}, {2, "HALL", "3: HALL"}, {15, "EXT", "16: EXT"}};
    // Holds the previous models in the order of the cases, so that the same position restores the
    // right unit at the end.
    std::vector<int> kept;
    for (const Case& c : cases)
    {
        ncl::Cpar* mdl = AE->fx->units[c.unit]->mdl;
        kept.push_back(mdl->getPos());
        mdl->setPos(modelStep(mdl, c.model));
    }
    guitest::settle();
    guitest::Host host;
    host.add(page);
    page.pickerButton(FaderAssign::fxPars).triggerClick();
    gui_modules::VexoListBox* list = openedList();
    ASSERT_NE(list, nullptr);
    // The picker button does two things: it opens the unit list and makes the effect picker the
    // active one.
    EXPECT_EQ(page.fdrtypidx->getPos(), FaderAssign::fxPars);
    ASSERT_EQ(list->rows, 16);
    for (const Case& c : cases)
    {
        ASSERT_NE(list->labels[static_cast<size_t>(c.unit)], nullptr);
        // Rows name units from 1, so unit 2 set to HALL reads 3: HALL.
        EXPECT_EQ(list->labels[static_cast<size_t>(c.unit)]->getText(), c.row) << "unit " << c.unit + 1;
    }
    closeLists();
    for (size_t k = 0; k < kept.size(); ++k) AE->fx->units[cases[k].unit]->mdl->setPos(kept[k]);
}

// The unit tile in the effect picker has to follow the chosen unit while the picker is shown and
// also catch up after a change made while it was hidden.
TEST_F(FaderAssignPage, EffectPickerShowsItsUnitsTile)
{
    page.fdrfxidx->setPos(2);
    page.fdrtypidx->setPos(FaderAssign::fxPars);
    guitest::settle();
    auto* fx = dynamic_cast<FxParSelect*>(page.picker(FaderAssign::fxPars));
    ASSERT_NE(fx, nullptr);
    UnitTile& tile = fx->unitTile();
    EXPECT_EQ(tile.getBounds(), juce::Rectangle<int>(938, 16, 282, 96));
    EXPECT_TRUE(tile.isVisible());
    for (int unit : {2, 9, 0})
    {
        page.fdrfxidx->setPos(unit);
        guitest::settle();
        EXPECT_EQ(tile.unit, unit);
    }
    // Hidden with its picker, it takes the unit chosen meanwhile when shown again.
    page.fdrtypidx->setPos(FaderAssign::channels);
    page.fdrfxidx->setPos(5);
    guitest::settle();
    EXPECT_FALSE(fx->isVisible());
    page.fdrtypidx->setPos(FaderAssign::fxPars);
    guitest::settle();
    EXPECT_EQ(tile.unit, 5);
}

} // namespace
