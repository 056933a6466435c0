// The effect-slot tiles and the "SELECT FX PROCESSOR" popup: what a tile shows of its unit's patch,
// which tile the popup marks, and what a click answers.
#include "fx_test_env.h"
#include "gui/fx/FxPageTable.h"
#include "gui/fx/FxSlotFrame.h"
#include "gui/fx/FxSlotSelect.h"
#include "gui/widgets/CallbackEvent.h"
#include "gui/widgets/IconButton.h"
#include "gui/widgets/MultiSwitch.h"
#include "gui/widgets/TextLabel.h"
#include "gui/widgets/TextStatusBox.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_insert.h"
#include "model/fx/ae_fx.h"
#include "widget_test_env.h"

#include <memory>
#include <vector>

namespace fxslottest
{

using fxtest::strip;
using fxtest::unit;

// Both indices count from 0: ch5 = 4 is the strip labelled CH 5, which a unit's a_chn stores as 5,
// and unit7 = 6 is entered in an insert's ins as 7.
constexpr int ch5 = 4;
constexpr int unit7 = 6;

juce::String text(const gui_modules::TextLabel* l)
{
    return l != nullptr ? l->getText() : juce::String("<none>");
}

// Hears the popup's answers.
class Owner : public juce::Component, public juce::MessageListener
{
public:
    // Runs on the message loop, so an answer shows up here only after the test has pumped.
    // Messages other than a CallbackEvent are dropped.
    void handleMessage(const juce::Message& m) override
    {
        if (const auto* e = dynamic_cast<const CallbackEvent*>(&m))
            answers.push_back({e->value, dynamic_cast<const FxSlotSelect*>(e->sender) != nullptr
                                             ? static_cast<const FxSlotSelect*>(e->sender)->chosenUnit()
                                             : -1});
    }
    // Pairs of answer value and chosen unit. The unit counts from 0 and is -1 when the sender is
    // no FxSlotSelect. Tests clear the list before a click, so front() belongs to that click.
    std::vector<std::pair<int, int>> answers;
};

class FxSlotTest : public widgettest::RunningEngineTest
{
protected:
    // The base goes first because clear() and CE need the running engine. The popup is built only
    // once the rack is empty and the page index is 0, so it starts without a patch.
    void SetUp() override
    {
        RunningEngineTest::SetUp();
        clear();
        CE->pageidx->setPos(0);
        popup = std::make_unique<FxSlotSelect>();
        popup->setBounds(96, 48, 1154, 440);
        host.add(*popup, 0, 0);
        host.add(owner);
    }
    // The popup is destroyed while the units and parameters it displays still exist; the rack and
    // the page index then return to the state SetUp begins with.
    void TearDown() override
    {
        popup.reset();
        clear();
        CE->pageidx->setPos(0);
        RunningEngineTest::TearDown();
    }
    // An ASSERT returns only from the function it stands in, so a timeout here records a failure
    // while SetUp or TearDown carries on.
    static void clear()
    {
        fxtest::emptyRack();
        ASSERT_TRUE(guitest::pumpUntil(fxtest::rackIsFree));
    }
    // Unit u (0-based) goes into a strip's pre or post insert; waits until the model has patched it
    // there.
    static void patch(int pos, bool post, int u)
    {
        (post ? strip(pos)->postins : strip(pos)->preins)->ins->setPos(u + 1);
        // Both parameters count from 1: patch(4, true, 6) sets ins to 7, and the wait ends when
        // unit 6 has a_chn at 5.
        ASSERT_TRUE(guitest::pumpUntil([&] { return unit(u)->a_chn->getPos() == pos + 1; }));
        guitest::pump();
    }
    // The larger tile with its own controls; the tests read prePost, status and dimming from it.
    // The caller owns it, and as a local of the test body it is gone before TearDown empties the
    // rack.
    std::unique_ptr<FxSlotFrame> overviewTile(int u)
    {
        FxSlotFrame::Options o;
        o.pickMode = true;
        o.withControls = true;
        auto t = std::make_unique<FxSlotFrame>(282, 92, u, nullptr, o);
        host.add(*t, 0, 500);
        return t;
    }

    // Members are destroyed in reverse order, so the host outlives the owner and the popup that
    // were added to it.
    guitest::Host host;
    Owner owner;
    std::unique_ptr<FxSlotSelect> popup;
};

// The same patch is checked on two kinds of tile: the popup's tile spells the insert out as text,
// while the large one binds its switch and status box to parameters. Moving the patch then shows
// that both the texts and the bindings follow.
TEST_F(FxSlotTest, APatchedUnitShowsItsStripAndInsert)
{
    unit(unit7)->mdl->setPos(2);
    patch(ch5, true, unit7);
    strip(ch5)->namePar->setString("Vox");
    guitest::pump();
    ASSERT_EQ(unit(unit7)->a_chn->getPos(), ch5 + 1);
    // Position 1 is the post insert, matching the patch made above.
    ASSERT_EQ(unit(unit7)->a_pos->getPos(), 1);

    FxSlotFrame& inPopup = popup->tile(unit7);
    const auto big = overviewTile(unit7);
    for (FxSlotFrame* t : {&inPopup, big.get()})
    {
        EXPECT_EQ(text(t->numbLabel.get()), "CH 5");
        EXPECT_EQ(text(t->nameLabel.get()), "Vox");
        EXPECT_FALSE(t->isFree());
    }
    EXPECT_EQ(text(inPopup.insertState.get()), "INSERT POST");
    EXPECT_TRUE(big->prePost->isVisible());
    EXPECT_EQ(big->prePost->listener.get_par(), unit(unit7)->a_pos);
    // The status box edits the on parameter of the insert that holds the unit, not one of the unit
    // itself, so it has to be bound anew when the patch moves.
    EXPECT_EQ(big->status->listener.get_par(), strip(ch5)->postins->on);
    EXPECT_FALSE(big->dimming->isVisible());

    // The patch moves to the pre insert of CH 2.
    strip(ch5)->postins->ins->setPos(0);
    // This waits for a_chn to become 2; the old value 5 cannot end the wait early.
    patch(1, false, unit7);
    EXPECT_EQ(text(inPopup.numbLabel.get()), "CH 2");
    EXPECT_EQ(text(inPopup.insertState.get()), "INSERT PRE");
    EXPECT_EQ(big->status->listener.get_par(), strip(1)->preins->on);
}

TEST_F(FxSlotTest, AFreeUnitShowsFreeAndAsksToBeAssigned)
{
    struct Case
    {
        int page;
        const char* name;
    };
    // The page index decides only the name text: page 14 gives NONE, the two other pages ASSIGN.
    // The remaining expectations are the same for all three.
    const Case cases[] = {{0, "ASSIGN"}, {14, "NONE"}, {5, "ASSIGN"}};
    for (const Case& c : cases)
    {
        CE->pageidx->setPos(c.page);
        guitest::pump();
        // Both tiles are built after the page is set, so the loop checks what a new tile reads,
        // not how an existing one follows a page change.
        FxSlotFrame tile(252, 88, 2, nullptr, {});
        const auto big = overviewTile(2);
        EXPECT_EQ(text(tile.insertState.get()), "- FREE -") << c.page;
        EXPECT_EQ(text(tile.nameLabel.get()), c.name) << c.page;
        EXPECT_EQ(text(tile.numbLabel.get()), "") << c.page;
        EXPECT_TRUE(tile.isFree());
        EXPECT_TRUE(big->dimming->isVisible()) << c.page;
        EXPECT_FALSE(big->prePost->isVisible());
    }
}

TEST_F(FxSlotTest, ConfigureMarksTheCurrentUnitOnly)
{
    // The current unit counts from 1 while tiles count from 0, so 16 marks tile 15, and 0 or -1
    // marks none.
    for (int current : {0, 1, 7, 16, 17, -1})
    {
        popup->configure(current, FxSlotSelect::insertPage, &owner, false);
        for (int j = 0; j < FxSlotSelect::numTiles; ++j)
            EXPECT_EQ(popup->tile(j).isSelected(), j + 1 == current) << current << " tile " << j;
    }
    // From here the mark follows the insert's parameter without another configure(). The loop
    // ended with -1, so no mark is left over, and ins = 3 marks tile 2.
    popup->setInsert(strip(ch5)->preins->ins);
    strip(ch5)->preins->ins->setPos(3);
    ASSERT_TRUE(guitest::pumpUntil([&] { return popup->tile(2).isSelected(); }));
    EXPECT_FALSE(popup->tile(15).isSelected());
}

// The insert page puts the popup 76 pixels further right (172 against 96) and its first tile 40
// further left inside it (4 against 44). Configuring for page 2 afterwards has to undo both.
TEST_F(FxSlotTest, TheInsertPageMovesThePopupAndItsTiles)
{
    popup->configure(1, FxSlotSelect::insertPage, &owner, false);
    EXPECT_EQ(popup->getX(), 172);
    EXPECT_EQ(popup->tile(0).getPosition(), juce::Point<int>(4, 58));
    EXPECT_EQ(popup->tile(15).getPosition(), juce::Point<int>(776, 334));
    popup->configure(1, 2, &owner, true);
    EXPECT_EQ(popup->getX(), 96);
    EXPECT_EQ(popup->tile(0).getPosition(), juce::Point<int>(44, 58));
    EXPECT_EQ(popup->tile(8).getPosition(), juce::Point<int>(560, 58));
    EXPECT_FALSE(popup->none->isVisible());
}

TEST_F(FxSlotTest, AClickAnswersByItsZone)
{
    struct Case
    {
        int x, y, answer;
    };
    // The points sit on the zone edges: up to x = 75 the answer is 1 at either height, and from x
    // = 76 it is 2 down to y = 69 and 3 from y = 70.
    const Case cases[] = {{75, 10, 1}, {0, 80, 1}, {76, 69, 2}, {76, 70, 3}, {200, 5, 2}, {200, 87, 3}};
    popup->configure(1, FxSlotSelect::insertPage, &owner, false);
    for (const Case& c : cases)
    {
        EXPECT_EQ(FxSlotFrame::zoneAt(c.x, c.y), c.answer) << c.x << "," << c.y;
        owner.answers.clear();
        popup->tile(11).mouseDown(guitest::mouseEvent(popup->tile(11), c.x, c.y));
        // The answer travels as a message, so it is not there yet when mouseDown returns.
        ASSERT_TRUE(guitest::pumpUntil([&] { return !owner.answers.empty(); }));
        EXPECT_EQ(owner.answers.front(), std::make_pair(c.answer, 11)) << c.x << "," << c.y;
    }
}

TEST_F(FxSlotTest, WithoutAnOwnerToAnswerNothingIsSent)
{
    struct Case
    {
        FxSlotSelect::EditType type;
        bool withOwner;
    };
    // Two separate ways to stay silent: an edit type without answers although an owner is set, and
    // an answering type without an owner.
    for (const Case& c : {Case{FxSlotSelect::noAnswers, true}, Case{FxSlotSelect::insertPage, false}})
    {
        popup->configure(1, c.type, c.withOwner ? &owner : nullptr, false);
        owner.answers.clear();
        popup->tile(3).mouseDown(guitest::mouseEvent(popup->tile(3), 100, 20));
        guitest::clickAndWait(*popup->none);
        // There is no event to wait for when nothing should come, so the queue is run until it is
        // quiet before the list is judged empty.
        guitest::settle();
        EXPECT_TRUE(owner.answers.empty());
    }
    // The counter-check: with both a type and an owner the same button does answer, so the silence
    // above comes from the configuration.
    popup->configure(1, FxSlotSelect::insertPage, &owner, false);
    guitest::clickAndWait(*popup->none);
    ASSERT_TRUE(guitest::pumpUntil([&] { return !owner.answers.empty(); }));
    EXPECT_EQ(owner.answers.front().first, FxSlotSelect::removeAnswer);
}

TEST(FxPreview, OneRowPerModelCodeAndNoneOutsideTheStrip)
{
    struct Case
    {
        int code;
        juce::Rectangle<int> source;
    };
    // A code's row starts at 48 times the code: 64 gives 64 * 48 = 3072, the last row. Codes on
    // either side of 0 to 64 get an empty rectangle.
    const Case cases[] = {{0, {0, 0, 158, 48}},
                          {1, {0, 48, 158, 48}},
                          {64, {0, 3072, 158, 48}},
                          {65, {}},
                          {-1, {}},
                          {1000, {}}};
    for (const Case& c : cases) EXPECT_EQ(fxpages::previewSource(c.code), c.source) << c.code;
}

} // namespace fxslottest
