/*
 * Checks an editor that fills a user fader layer by clicking tiles for channels, buses and DCAs.
 * The engine holds the layer as slots of type and number, plus a separate count of the slots in
 * use. A test writes the slots directly, opens the editor on the layer, clicks, and compares the
 * slots, the count and the marked tiles. Since the layers outlive the editor, the fixture empties
 * its layer before each test and initialises the changed layers afterwards.
 */
#include "core/ncl_par.h"
#include "gui/dialogs/UserChannelSelect.h"
#include "model/control/ce_fader.h"
#include "model/control/ce_faderarea.h"
#include "widget_test_env.h"

#include <memory>
#include <utility>
#include <vector>

namespace
{

using ce::Cfader;
using Slot = std::pair<int, int>;

ce::CfaderLayer* userLayer(int k)
{
    return CCE->faderareas[ce::CfaderAreas::veditArea]->layer(k);
}

using guitest::clickAndWait;

class UserChannelSelectTest : public widgettest::EngineTest
{
protected:
    static constexpr int layerNo = 9;

    void SetUp() override
    {
        widgettest::EngineTest::SetUp();
        setSlots({});
    }
    // The editor goes first, so it no longer exists when its layer is rewritten. Layers 3 and 9
    // are the ones whose slots the tests change.
    void TearDown() override
    {
        editor.reset();
        for (int k : {3, layerNo})
        {
            CCE->initVEditFaderLayer(k);
            CE->local->resetLayerCount(k);
        }
        widgettest::EngineTest::TearDown();
    }

    // The layer holds exactly these slots (type, number), counted as the editor counts them.
    static void setSlots(const std::vector<Slot>& slots)
    {
        // Writes every slot of the layer, blanking those past the given list, so nothing remains
        // from an earlier case. The count is recomputed last, once all slots are in place.
        auto* l = userLayer(layerNo);
        for (int s = 0; s < l->count; ++s)
        {
            const Slot v = s < static_cast<int>(slots.size()) ? slots[static_cast<size_t>(s)] : Slot{0, 0};
            l->fader(s)->type->setPos(v.first);
            l->fader(s)->i->setPos(v.second);
            l->fader(s)->dst->setPos(0);
        }
        CE->local->resetLayerCount(layerNo);
    }

    // Reads the engine's slots, not the editor's view. n may exceed the count, which lets tests
    // see that vacated slots were blanked.
    static std::vector<Slot> slots(int n)
    {
        std::vector<Slot> found;
        auto* l = userLayer(layerNo);
        for (int s = 0; s < n; ++s) found.emplace_back(l->fader(s)->type->getPos(), l->fader(s)->i->getPos());
        return found;
    }

    static int count(int k = layerNo) { return CE->local->count[k]->getPos(); }

    // The new editor is built before the assignment deletes the former one. The returned reference
    // is valid until the next open or reset.
    UserChannelSelect& open(int layer = layerNo)
    {
        editor = std::make_unique<UserChannelSelect>(nullptr, layer);
        return *editor;
    }

    // Tile numbers run through the strips first and then the DCAs: tile 75 is BUS 28 and tile 76
    // is DCA 1, the first of dcaTiles.
    void clickTile(int tile)
    {
        if (tile < UserChannelSelect::numStripTiles)
            guitest::press(*editor->tiles[static_cast<size_t>(tile)]);
        else
            guitest::press(*editor->dcaTiles[static_cast<size_t>(tile - UserChannelSelect::numStripTiles)]);
    }

    // The result is in ascending tile order, so expected lists must be sorted too. A channel held
    // by several slots appears once.
    std::vector<int> marked() const
    {
        std::vector<int> found;
        for (int t = 0; t < UserChannelSelect::numTiles; ++t)
            if (editor->isMarked(t)) found.push_back(t);
        return found;
    }

    std::unique_ptr<UserChannelSelect> editor;
};

TEST_F(UserChannelSelectTest, PickedTilesFillTheNextSlots)
{
    struct Case
    {
        std::vector<int> tiles;
        std::vector<Slot> slots;
    };
    // The cases sit on the borders between the groups. The number is tile + 1 for channels, tile -
    // 47 for buses and tile - 75 for DCAs: 47 is CH 48, 48 is BUS 1 and 91 is DCA 16.
    const Case cases[] = {
        {{2, 49, 76}, {{Cfader::CH, 3}, {Cfader::BUS, 2}, {Cfader::DCA, 1}}},
        {{40, 64, 75}, {{Cfader::CH, 41}, {Cfader::BUS, 17}, {Cfader::BUS, 28}}},
        {{47, 48, 91}, {{Cfader::CH, 48}, {Cfader::BUS, 1}, {Cfader::DCA, 16}}},
    };
    for (const auto& c : cases)
    {
        setSlots({});
        open();
        for (int t : c.tiles) clickTile(t);
        EXPECT_EQ(slots(3), c.slots);
        EXPECT_EQ(count(), 3);
        // "dst" 1, its first position.
        for (int s = 0; s < 3; ++s) EXPECT_EQ(userLayer(layerNo)->fader(s)->dst->getPos(), 0);
        EXPECT_EQ(marked(), c.tiles);
    }
}

TEST_F(UserChannelSelectTest, RemovalClosesTheGapAndDropsLeadingBlanks)
{
    struct Case
    {
        std::vector<Slot> before;
        int tile;
        std::vector<Slot> after;
        int count;
    };
    const Slot ch3{Cfader::CH, 3}, bus2{Cfader::BUS, 2}, dca1{Cfader::DCA, 1}, blank{0, 0};
    // Later slots move up by one, and blanks that thereby reach the front go too. In the last case
    // removing CH 3 leaves two blanks before DCA 1, which ends in slot 0 with a count of 1.
    const Case cases[] = {
        {{ch3, bus2, dca1}, 2, {bus2, dca1, blank}, 2},
        {{ch3, bus2, dca1}, 49, {ch3, dca1, blank}, 2},
        {{ch3, blank, bus2}, 2, {bus2, blank, blank}, 1},
        {{ch3, blank, blank, dca1}, 2, {dca1, blank, blank, blank}, 1},
    };
    for (const auto& c : cases)
    {
        setSlots(c.before);
        open();
        clickTile(c.tile);
        EXPECT_EQ(slots(static_cast<int>(c.after.size())), c.after);
        EXPECT_EQ(count(), c.count);
    }
    // Taking away a tile that no slot shows changes nothing.
    setSlots({ch3, bus2});
    // Called directly because a click on an unmarked tile would add it; tile 76 is DCA 1, which
    // this layer lacks.
    open().selectBoxClicked(76, false);
    EXPECT_EQ(slots(3), (std::vector<Slot>{ch3, bus2, blank}));
    EXPECT_EQ(count(), 2);
}

TEST_F(UserChannelSelectTest, AFullLayerRefusesMoreAndLosesNoSlotTwice)
{
    std::vector<Slot> full;
    // The channels 1 to 48 run through twice, so slot 0 and slot 48 both hold CH 1. The last slot
    // gets a DCA instead, to make its later move visible.
    for (int s = 0; s < 96; ++s) full.emplace_back(Cfader::CH, s % 48 + 1);
    full[95] = {Cfader::DCA, 7};
    setSlots(full);
    ASSERT_EQ(count(), 96);
    auto& e = open();
    EXPECT_TRUE(e.isMarked(76 + 6));
    // Tile 60 is BUS 13, which is not in the layer, so this click asks for a 97th slot.
    clickTile(60);
    EXPECT_FALSE(e.isMarked(60));
    EXPECT_EQ(count(), 96);

    // Removing from the front of a full layer: the last slot has no successor and is emptied.
    clickTile(0);
    // Only the first CH 1 is taken away, not its twin from slot 48, so the count is 95. DCA 7
    // moves from slot 95 to 94.
    EXPECT_EQ(count(), 95);
    EXPECT_EQ(slots(96)[0], (Slot{Cfader::CH, 2}));
    EXPECT_EQ(slots(96)[94], (Slot{Cfader::DCA, 7}));
    EXPECT_EQ(slots(96)[95], (Slot{0, 0}));
}

TEST_F(UserChannelSelectTest, BlankAddsAnEmptySlotUntilTheNextPick)
{
    setSlots({{Cfader::CH, 1}, {Cfader::CH, 2}});
    auto& e = open();
    // The blank occupies slot 2 and is counted at once. The next pick goes behind it into slot 3
    // and switches the button off.
    clickAndWait(e.blankButton);
    EXPECT_TRUE(e.blankButton.getToggleState());
    EXPECT_EQ(count(), 3);
    clickTile(48);
    EXPECT_EQ(slots(4), (std::vector<Slot>{{Cfader::CH, 1}, {Cfader::CH, 2}, {0, 0}, {Cfader::BUS, 1}}));
    EXPECT_EQ(count(), 4);
    EXPECT_FALSE(e.blankButton.getToggleState());

    // Switched off again before a pick, the blank is not kept.
    clickAndWait(e.blankButton);
    EXPECT_EQ(count(), 5);
    clickAndWait(e.blankButton);
    EXPECT_EQ(count(), 4);
}

TEST_F(UserChannelSelectTest, SlotsOutsideTheirRangesShowNoTile)
{
    // The first three are one past the end of their group. Mapped without a range check, CH 49
    // would land on tile 48, which is BUS 1, and BUS 29 on tile 76, which is DCA 1. MIDI has no
    // tile, so only BUS 3 is marked, at tile 50.
    setSlots({{Cfader::CH, 49},
              {Cfader::BUS, 29},
              {Cfader::DCA, 17},
              {Cfader::CH, 127},
              {Cfader::MIDI, 3},
              {Cfader::CH, 0},
              {Cfader::BUS, 3}});
    auto& e = open();
    EXPECT_EQ(marked(), std::vector<int>{50});
    (void)e;
}

TEST_F(UserChannelSelectTest, InitAndClearAllAnswerTheirQuestions)
{
    auto* l3 = userLayer(3);
    l3->name->setString("Mine", -1, true, 0, false);
    l3->fader(0)->type->setPos(Cfader::DCA);
    auto& e = open(3);
    ASSERT_NE(e.initButton, nullptr);
    clickAndWait(*e.initButton);
    // The click only opens the question. alertCode tells which one is pending, 1 for initialising
    // and 2 for clearing, and layeredit is already 1 before the answer.
    EXPECT_TRUE(e.confirmBox.isVisible());
    EXPECT_EQ(e.confirmBox.alertCode, 1);
    EXPECT_EQ(CE->layeredit->getPos(), 1);
    clickAndWait(*e.confirmBox.confirmButton);
    EXPECT_EQ(std::string(l3->name->getString(false)), "CH 1-40");
    EXPECT_EQ(count(3), 40);
    EXPECT_EQ(l3->fader(0)->type->getPos(), Cfader::CH);
    EXPECT_TRUE(e.isMarked(0) && e.isMarked(39) && !e.isMarked(40));
    EXPECT_FALSE(e.confirmBox.isVisible());

    clickAndWait(e.clearAllButton);
    EXPECT_EQ(e.confirmBox.alertCode, 2);
    // Cancelling must leave all 40 slots; the same question is then asked again and confirmed.
    clickAndWait(*e.confirmBox.cancelButton);
    EXPECT_EQ(count(3), 40);
    clickAndWait(e.clearAllButton);
    clickAndWait(*e.confirmBox.confirmButton);
    EXPECT_EQ(count(3), 0);
    EXPECT_TRUE(marked().empty());

    // The button exists up to layer 8 and is missing on 9 and 10, which is why this test works on
    // layer 3.
    for (int layer : {9, 10}) EXPECT_EQ(UserChannelSelect(nullptr, layer).initButton, nullptr) << layer;
    EXPECT_NE(UserChannelSelect(nullptr, 8).initButton, nullptr);
}

TEST_F(UserChannelSelectTest, ClosingEndsTheLayerEditing)
{
    int notes = 0;
    // Counts notifications into the test's own variable through a reference, whatever node or
    // event they carry.
    struct Counter : ncl::ClistenCallbackHandler
    {
        explicit Counter(int& n) : count(n) {}
        void listener_callback(int, ncl::Cnode*) override { ++count; }
        int& count;
    } counter(notes);
    ncl::Clistener watch(&counter, CE->local->layerid, 0);
    guitest::settle();

    auto& e = open();
    // A SafePointer turns null when its component is deleted, so the wait below can watch for the
    // end of the box.
    juce::Component::SafePointer<juce::CallOutBox> box(&guitest::openCallOut(e, {700, 50, 20, 20}));
    // Asking and cancelling puts layeredit at 1 without clearing the layer, so the 0 after closing
    // is a real change.
    clickAndWait(e.clearAllButton);
    EXPECT_EQ(CE->layeredit->getPos(), 1);
    clickAndWait(*e.confirmBox.cancelButton);
    EXPECT_FALSE(e.confirmBox.isVisible());
    clickAndWait(e.closeButton);
    EXPECT_TRUE(guitest::pumpUntil([&] { return box == nullptr; }));
    // The box's owner deletes the editor.
    editor.reset();
    EXPECT_EQ(CE->layeredit->getPos(), 0);
    // Besides resetting layeredit, closing must lead to a notification on layerid, which is waited
    // for because it may arrive later.
    EXPECT_TRUE(guitest::pumpUntil([&] { return notes > 0; }));
}

} // namespace
