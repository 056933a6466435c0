/*
 * Builds source, group and mute group pickers in code, feeds them mouse events and button
 * callbacks, and checks the parameters, marks and layout that result. Owner parameters log their
 * direct updates, which gives the order of the writes, while a small owner component collects the
 * messages a picker posts. Refreshes and messages come through the message thread, so tests pump
 * it until the expected state shows before they assert. Engine and view state are reached through
 * globals, so the fixtures put source modes, the routing unlock and mute group tags back in their
 * teardown.
 */
#include "core/ncl_par.h"
#include "gui/base/ViewState.h"
#include "gui/routing/InputEdit.h"
#include "gui/routing/SourceGroupSelector.h"
#include "gui/routing/SourceSelector.h"
#include "gui/widget_test_env.h"
#include "gui/widgets/CallbackEvent.h"
#include "model/audio/ae.h"
#include "model/audio/ae_cards.h"
#include "model/audio/ae_groups.h"
#include "model/audio/ae_io.h"
#include "model/audio/ae_source.h"
#include "model/audio/ae_tagging.h"
#include "model/control/ce.h"
#include "routing_selector_env.h"

#include <string>
#include <utility>
#include <vector>

namespace
{

using Log = std::vector<std::pair<std::string, int>>;

// An owner's parameter that logs every change as it happens.
class LoggedPar : public ncl::CparInt
{
public:
    // The log is held by reference and the name as a bare pointer, so both must outlive the
    // parameter. Callers pass string literals for the name.
    LoggedPar(const char* what, int max, Log& log)
        : ncl::CparInt(nullptr, "", nullptr, 0, 0, max), what(what), log(log)
    {
    }
    // The entry is made before the base class runs, so a change that the base call sets off in
    // another logged parameter lands after the one that caused it. The position read here is
    // already the new one, which the pick test relies on when it compares entries with the clicked
    // tile and group.
    void update_direct(unsigned bits) override
    {
        log.emplace_back(what, getPos());
        ncl::CparInt::update_direct(bits);
    }
    const char* what;
    Log& log;
};

// Plays the page that hosts a picker. A selector added as its child reports to it, and each
// CallbackEvent is kept as a type and value pair in order of arrival; messages of another class
// are dropped.
class SelectorOwner : public juce::Component, public juce::MessageListener
{
public:
    void handleMessage(const juce::Message& m) override
    {
        if (auto* e = dynamic_cast<const CallbackEvent*>(&m)) events.emplace_back(e->type, e->value);
    }
    std::vector<std::pair<int, int>> events;
};

class SourceSelectorTest : public widgettest::EngineTest
{
protected:
    // Routing starts locked, because the test of the None button expects it hidden until it
    // unlocks routing itself.
    void SetUp() override
    {
        EngineTest::SetUp();
        CE->rtunlock->setPos(0);
    }
    // A stereo mode left on a source would change the frames and labels that a later test sees.
    // Some ids may have no source, and some sources no mode, hence the two null checks.
    void TearDown() override
    {
        for (int id = 0; id < ae::Csource::numIds; ++id)
            if (auto* s = AE->io->source(id); s != nullptr && s->mode != nullptr) s->mode->setPos(0);
        CE->rtunlock->setPos(0);
        EngineTest::TearDown();
    }

    // Declared ahead of the parameters that refer to it, so it is built before them and destroyed
    // after them. In the group parameter 0 means no source and 1 to 16 name a group; the index
    // counts tiles from 0 to 63 within that group.
    Log log;
    LoggedPar group{"group", 16, log};
    LoggedPar index{"index", 63, log};
    SelectorOwner owner;
};

// Press and release go straight to the grid at the centre of the tile, and the grid has to find
// the tile from the point. The bounds of a tile are relative to its parent, so the centre needs no
// conversion.
void click(SourceBoxes& grid, int tile, juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
{
    const auto c = grid.tiles[static_cast<size_t>(tile)]->getBounds().getCentre();
    grid.mouseDown(guitest::mouseEvent(grid, c.x, c.y, mods));
    grid.mouseUp(guitest::mouseEvent(grid, c.x, c.y, mods));
}

// A pick on every group (its first and last tile) writes the owner's index, then its group, and
// tells the owner.
TEST_F(SourceSelectorTest, PickWritesIndexThenGroupAndTellsTheOwner)
{
    SourceSelector selector(SourceSelector::InputPage, nullptr, false);
    owner.addAndMakeVisible(selector);
    selector.setParams(&group, &index);
    for (int g = 1; g <= 16; ++g)
        for (int tile : {0, ae::Csource::grpcmax[g] - 1})
        {
            // Group and tile in one number: tile 47 of group 3 reads 347.
            SCOPED_TRACE(g * 100 + tile);
            showGroup(selector, g);
            // Both parameters are moved off the values the click should write, so a missing write
            // cannot pass for a correct one: for tile 0 the index starts at 1, for another tile at
            // 0. These two writes are logged as well, which is why the log is emptied after them.
            group.setPos(0);
            index.setPos(tile == 0 ? 1 : 0);
            log.clear();
            click(selector.grid, tile);
            // Ends the test before the log is indexed if one of the two writes did not happen.
            ASSERT_GE(log.size(), 2u);
            EXPECT_EQ(log[0], std::make_pair(std::string("index"), tile));
            EXPECT_EQ(log[1], std::make_pair(std::string("group"), g));
            EXPECT_EQ(ae::Csource::grpoffset[group.getPos()] + index.getPos(),
                      ae::Csource::grpoffset[g] + tile);
        }
    // The clicks of the loop have posted messages too. They are let through and thrown away, so
    // that the single click on tile 5 accounts for the one event compared below.
    guitest::settle();
    owner.events.clear();
    showGroup(selector, 1);
    click(selector.grid, 5);
    guitest::pumpUntil([&] { return !owner.events.empty(); });
    EXPECT_EQ(owner.events, (std::vector<std::pair<int, int>>{{6, 1}}));
}

TEST_F(SourceSelectorTest, StereoSourceIsFramedAsAPairOnChannelPickersOnly)
{
    // Index 5 is the second half of the pair 4 and 5, so a correct frame has to reach back to tile
    // 4 and not forward to tile 6.
    AE->io->source(ae::Csource::grpoffset[1] + 5)->mode->setPos(1);
    // Parameters outlive the selectors that listen to them.
    LoggedPar outGroup{"out group", 18, log};
    SourceSelector input(SourceSelector::InputPage, nullptr, false);
    SourceSelector output(SourceSelector::OutputPage, nullptr, false);
    for (auto* s : {&input, &output})
    {
        s->setParams(s == &input ? &group : &outGroup, &index);
        s->select(5);
    }
    // Both expectations use tile bounds from the input grid. That holds for the output grid only
    // as long as the two lay out this group alike.
    const auto t4 = input.grid.tiles[4]->getBounds();
    const auto t5 = input.grid.tiles[5]->getBounds();
    EXPECT_EQ(input.grid.assignedFrame(), t4.getUnion(t5));
    EXPECT_EQ(output.grid.assignedFrame(), t5);
}

// The first setParams takes over the owner's group 3. A second call with a parameter standing at 7
// leaves 3 on show, so a user's choice of group survives a change of owner, until groupFollow is
// set before the next call.
TEST_F(SourceSelectorTest, GroupFollowsTheOwnerOnceThenOnlyWhenAskedAgain)
{
    LoggedPar other{"other", 16, log};
    LoggedPar srcGroup{"src", 17, log};
    SourceSelector selector(SourceSelector::InputPage, nullptr, false);
    group.setPos(3);
    selector.setParams(&group, &index);
    EXPECT_EQ(selector.shownGroup(), 3);
    other.setPos(7);
    selector.setParams(&other, &index);
    EXPECT_EQ(selector.shownGroup(), 3);
    selector.groupFollow = true;
    selector.setParams(&other, &index);
    EXPECT_EQ(selector.shownGroup(), 7);

    SourceSelector sourcePage(SourceSelector::SourcePage, nullptr, true);
    srcGroup.setPos(0);
    sourcePage.setParams(&srcGroup, &index);
    EXPECT_EQ(sourcePage.shownGroup(), 1) << "offset 0: step 0 is LOCAL IN";
}

// Tiles stand eight to a row with a pitch of 76 and a margin of 8. Group 12 has 56 tiles in 7 rows
// plus one band of 32, so 8 + 532 + 32 = 572; group 13 has a single row, 8 + 76 = 84.
TEST_F(SourceSelectorTest, GridSizesFollowTheGroup)
{
    SourceSelector selector(SourceSelector::OutputPage, nullptr, false);
    struct Case
    {
        int group, height;
    };
    for (const Case c : {Case{12, 572}, Case{1, 76 * 3 + 8}, Case{3, 76 * 6 + 8 + 64},
                         Case{5, 76 * 6 + 8 + 64}, Case{8, 76 * 8 + 8}, Case{13, 84}})
    {
        SCOPED_TRACE(c.group);
        showGroup(selector, c.group);
        EXPECT_EQ(selector.grid.getHeight(), c.height);
        EXPECT_EQ(selector.grid.getWidth(), 680);
    }
    // Tile 23 ends the third row, at 8 + 152 = 160. Tile 24 starts the fourth, which the band
    // pushes from 236 to 268. Tiles past the end of the group still exist in the array but are
    // hidden, so 55 shows and 56 does not.
    showGroup(selector, 12);
    EXPECT_EQ(selector.grid.tiles[23]->getY(), 8 + 76 * 2);
    EXPECT_EQ(selector.grid.tiles[24]->getY(), 8 + 76 * 3 + 32) << "below the USER PATCHES band at 236";
    EXPECT_TRUE(selector.grid.tiles[55]->isVisible());
    EXPECT_FALSE(selector.grid.tiles[56]->isVisible());
}

TEST_F(SourceSelectorTest, NoneClearsTheOwnerAndShowsOnlyWhileRoutingIsUnlocked)
{
    SourceSelector selector(SourceSelector::InputPage, nullptr, false);
    owner.addAndMakeVisible(selector);
    selector.setParams(&group, &index);
    EXPECT_FALSE(selector.noneButton->isVisible());
    CE->rtunlock->setPos(1);
    guitest::pumpUntil([&] { return selector.noneButton->isVisible(); });
    EXPECT_TRUE(selector.noneButton->isVisible());
    group.setPos(3);
    index.setPos(9);
    selector.buttonClicked(selector.noneButton.get());
    EXPECT_EQ(group.getPos(), 0);
    EXPECT_EQ(index.getPos(), 0);
    // Clearing posts the same type and value as a pick, so an owner has to read its parameters to
    // tell the two apart.
    guitest::pumpUntil([&] { return !owner.events.empty(); });
    EXPECT_EQ(owner.events.back(), std::make_pair(6, 1));
}

TEST_F(SourceSelectorTest, MarksToggleOnCtrlClickAndGrowOnDragWithoutWriting)
{
    LoggedPar srcGroup{"src", 17, log};
    SourceSelector selector(SourceSelector::SourcePage, nullptr, true);
    selector.setParams(&srcGroup, &index);
    // Setting up may have logged something. From here an empty log proves that marking a tile
    // writes neither group nor index.
    log.clear();
    click(selector.grid, 3, widgettest::ctrlClick);
    EXPECT_TRUE(selector.is_tagged(3));
    EXPECT_TRUE(log.empty());
    click(selector.grid, 3, widgettest::ctrlClick);
    EXPECT_FALSE(selector.is_tagged(3));

    auto& grid = selector.grid;
    const auto from = grid.tiles[8]->getBounds().getCentre();
    // The drag passes over tiles 8 to 15 and no release is sent, so the marks have to be set while
    // the mouse moves and not at its end.
    grid.mouseDown(guitest::mouseEvent(grid, from.x, from.y, juce::ModifierKeys::leftButtonModifier));
    for (int t = 8; t < 16; ++t)
    {
        const auto p = grid.tiles[static_cast<size_t>(t)]->getBounds().getCentre();
        grid.mouseDrag(guitest::mouseEvent(grid, p.x, p.y, juce::ModifierKeys::leftButtonModifier));
    }
    for (int t = 8; t < 16; ++t) EXPECT_TRUE(selector.is_tagged(t)) << t;
    // Group 13 fills one row, so tile 8 is hidden there and its earlier mark must not count. The
    // values 64 and -1 lie just outside the tile range and must give false rather than an access
    // out of bounds.
    showGroup(selector, 13);
    EXPECT_FALSE(selector.is_tagged(8)) << "hidden tiles are never tagged";
    EXPECT_FALSE(selector.is_tagged(64));
    EXPECT_FALSE(selector.is_tagged(-1));
}

class MuteGroupSelectorTest : public SourceSelectorTest
{
protected:
    // The same toggle call adds a tag and removes it, so it runs only where the tag is found;
    // without that check the loop would put untagged sources into the group.
    void TearDown() override
    {
        for (int id = 0; id < ae::Csource::numIds; ++id)
            if (auto* s = AE->io->source(id);
                s != nullptr && s->tags != nullptr && s->tags->findhash(mg()->tagHash))
                s->tags->toggle(mg(), true, true);
        viewState().sourceSelector.mutegroup->setPos(0);
        SourceSelectorTest::TearDown();
    }
    static ae::Cgroup* mg() { return AE->mgrps[2]; }
    // Has no null checks, unlike the teardown, so the id must belong to a source that has tags.
    static bool member(int id) { return AE->io->source(id)->tags->findhash(mg()->tagHash); }
};

TEST_F(MuteGroupSelectorTest, ClickTogglesMembershipAndWritesNoOwner)
{
    // The mute group is handed over at construction and setParams is never called, so clicks have
    // to work without owner parameters.
    SourceSelector selector(SourceSelector::MuteGroup, mg(), false);
    showGroup(selector, 3);
    click(selector.grid, 4);
    EXPECT_TRUE(member(ae::Csource::grpoffset[3] + 4));
    click(selector.grid, 4);
    EXPECT_FALSE(member(ae::Csource::grpoffset[3] + 4));
    // Six rows of 76 plus another 76 make 532. For the three rows of group 1 the same sum would be
    // 304, yet the height there is 444, so short groups do not shrink the selector below the page.
    EXPECT_EQ(selector.getHeight(), 76 * 6 + 76) << "48 sources: taller than the page";
    showGroup(selector, 1);
    EXPECT_EQ(selector.getHeight(), 444);
}

TEST_F(MuteGroupSelectorTest, UnassignConfirmedRemovesTheTagFromEverySourceUpToTheLastId)
{
    // The last two ids are included to catch a loop that stops short of the end of the table.
    const int ids[] = {1, 300, ae::Csource::numIds - 2, ae::Csource::numIds - 1};
    for (int id : ids)
    {
        AE->io->source(id)->tags->toggle(mg(), true, true);
        ASSERT_TRUE(member(id)) << id;
    }
    // Source 5 carries the tag of another mute group as a control, to show that unassigning takes
    // away one tag and not the whole set. The teardown clears just this fixture's group, so the
    // test has to toggle this tag off again itself.
    AE->io->source(5)->tags->toggle(AE->mgrps[0], true, true);
    SourceSelector selector(SourceSelector::MuteGroup, mg(), false);
    // The button only opens the alert. Cancel must close it with the tags intact, and the removal
    // waits for a confirm on the second round.
    selector.buttonClicked(selector.unassignButton.get());
    EXPECT_TRUE(selector.alert->isVisible());
    selector.buttonClicked(selector.alert->cancelButton.get());
    EXPECT_FALSE(selector.alert->isVisible());
    EXPECT_TRUE(member(ids[0]));
    selector.buttonClicked(selector.unassignButton.get());
    selector.buttonClicked(selector.alert->confirmButton.get());
    EXPECT_FALSE(selector.alert->isVisible());
    for (int id : ids) EXPECT_FALSE(member(id)) << id;
    EXPECT_TRUE(AE->io->source(5)->tags->findhash(AE->mgrps[0]->tagHash)) << "other groups keep theirs";
    AE->io->source(5)->tags->toggle(AE->mgrps[0], true, true);
}

TEST_F(SourceSelectorTest, GroupPickerSizesAndTheCardGroupWithoutACard)
{
    struct Case
    {
        int type, items, height;
    };
    for (const Case c : {Case{2, 11, 294}, Case{1, 16, 393}, Case{5, 18, 484}, Case{7, 11, 294}})
    {
        ncl::CparInt dev(nullptr, "dev", nullptr, 0, 1, 18);
        SourceGroupSelector picker(&dev, c.type);
        EXPECT_EQ(picker.getWidth(), 393);
        EXPECT_EQ(picker.getHeight(), c.height);
        int shown = 0;
        // A group that this type of picker does not offer leaves a null entry, so the array keeps
        // its group order and the count has to skip the gaps.
        for (auto& item : picker.items) shown += item != nullptr ? 1 : 0;
        EXPECT_EQ(shown, c.items);
    }
    // With no card fitted the item reads as unavailable but can still be clicked. Item 7 writes
    // position 7, which is group 8 when counted from 1 as showGroup does.
    AE->cards->type->setPos(0);
    ncl::CparInt dev(nullptr, "dev", nullptr, 0, 1, 11);
    SourceGroupSelector picker(&dev, 2);
    auto& card = *picker.items[7];
    EXPECT_TRUE(card.isUnavailable());
    EXPECT_EQ(card.caption.getText(), "EXP CARD");
    card.buttonClicked(&card.button);
    EXPECT_EQ(dev.getPos(), 7);
    EXPECT_EQ(picker.items[0]->getPosition(), juce::Point<int>(12, 12));
    EXPECT_EQ(picker.items[10]->getPosition(), juce::Point<int>(12 + 182, 12)) << "AES/EBU IN";
}

// Button k writes k + 1 and 0 means that none is lit, so the clicks give 2, then 1 in its place,
// then 0 when the lit button is clicked again. Ending on 0 also leaves the shared view state with
// no copy button lit.
TEST_F(SourceSelectorTest, CopyButtonsAreRadioButtonsThatClearWhenClickedLit)
{
    SourceSelector selector(SourceSelector::InputPage, nullptr, false);
    ncl::Cpar* copy = viewState().inputEdit.custcopy.get();
    selector.buttonClicked(selector.copyButtons[1].get());
    EXPECT_EQ(copy->getPos(), 2);
    selector.buttonClicked(selector.copyButtons[0].get());
    EXPECT_EQ(copy->getPos(), 1);
    selector.buttonClicked(selector.copyButtons[0].get());
    EXPECT_EQ(copy->getPos(), 0);
}

} // namespace
