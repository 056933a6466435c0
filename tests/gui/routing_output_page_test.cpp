/*
 * Drives the output routing page by clicks and by direct parameter changes, and checks the
 * resulting routing, the edited output and what the page displays. The shown group and the edited
 * output are two separate view state parameters, and many cases turn on them disagreeing. An
 * output is addressed in the model by one flat index, its group's offset plus its place in the
 * group, and its source by a similar flat id. Changes reach the page through posted messages, so a
 * flush must stand between a change and the check that depends on it.
 */
#include "gui/base/ViewState.h"
#include "gui/routing/OutputEdit.h"
#include "model/audio/ae_stat.h"
#include "model/audio/ae_sysconfig.h"
#include "model/control/locals.h"
#include "routing_page_env.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace routing_output_page_test
{

using routingtest::flush;
using routingtest::pick;

// A source group, unlike the constants below, which are output groups. The two are numbered
// separately: local inputs are source group 1, since 0 means off, while the local outputs are
// output group 0.
constexpr int groupLocal = 1;
constexpr int localOut = 0;
constexpr int auxOut = 1;
constexpr int aes50A = 2;
constexpr int aes50B = 3;

// Turns a group and a place within it into the flat output index. The index is not checked against
// the group's size, so one that is too large lands in a following group.
ae::Ciooutnode* output(int group, int index)
{
    return AE->io->output(ae::Cio::outpoffs[group] + index);
}

// The flat id of the source feeding an output: the offset of its source group plus the input, or 0
// when it is off.
int routedId(int group, int index)
{
    return output(group, index)->sourceId->getPos();
}

class OutputPageTest : public routingtest::RoutingPageTest
{
protected:
    // The view state outlives the page, so it is reset before the page is built and the page opens
    // on the first output of the first group.
    void SetUp() override
    {
        RoutingPageTest::SetUp();
        viewState().outputEdit.outidx->setPos(0);
        viewState().outputEdit.outgroup->setPos(0);
        page = std::make_unique<OutputEdit>();
        flush();
    }
    // The page goes first so that it does not react to the resets. The base class then restores
    // the engine parameters it saved.
    void TearDown() override
    {
        page.reset();
        viewState().outputEdit.outidx->setPos(0);
        viewState().outputEdit.outgroup->setPos(0);
        RoutingPageTest::TearDown();
    }

    // The group is set and flushed first, so that the tiles stand for its outputs when one is
    // clicked. The click is itself only posted, hence the second flush.
    void editOutput(int group, int index)
    {
        viewState().outputEdit.outgroup->setPos(group);
        flush();
        page->grid.tiles[static_cast<size_t>(index)]->button.triggerClick();
        flush();
    }

    std::unique_ptr<OutputEdit> page;
};

// The routing of LOCAL OUT 7 and 8 by clicks, as a group is patched with auto-increment.
TEST_F(OutputPageTest, PicksRouteWhileUnlockedAndStepWithinTheGroup)
{
    // One pick by the user: the state before it, the source chosen and the outcome. A negative
    // source group stands for the NONE button.
    struct Case
    {
        const char* what;
        bool unlocked;
        bool autoIncrement;
        int editedIndex;
        int sourceGroup;
        int sourceIndex;
        // Expected: routed source id of the edited output, edited output index after.
        int routed;
        // A place within LOCAL OUT, not a flat index.
        int editedAfter;
    };
    const int lcl = ae::Csource::grpoffset[groupLocal];
    // OUT 7 (index 6) steps on to 7, but OUT 8 is the last of its group and stays at 7. In the
    // locked case the pick has no effect, so the routing remains at lcl + 0, the value set before
    // the pick. NONE routes id 0 and still steps on, from 5 to 6.
    const Case cases[] = {
        {"LOCAL IN 3 on OUT 7 steps", true, true, 6, groupLocal, 2, lcl + 2, 7},
        {"LOCAL IN 4 on OUT 8 stays", true, true, 7, groupLocal, 3, lcl + 3, 7},
        {"without auto-increment", true, false, 3, groupLocal, 5, lcl + 5, 3},
        {"locked", false, false, 6, groupLocal, 4, lcl, 6},
        {"NONE routes OFF", true, true, 5, -1, 0, 0, 6},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Every case starts with all eight outputs on LOCAL IN 1, so a pick from an earlier case
        // cannot pass for the result of this one.
        for (int k = 0; k < 8; ++k)
        {
            output(localOut, k)->grp->setPos(groupLocal);
            output(localOut, k)->in->setPos(0);
        }
        editOutput(localOut, c.editedIndex);
        // Turning auto-increment on also unlocks the routing, so the lock is written after it and
        // holds the value the case asks for.
        page->autoIncrement.setPos(c.autoIncrement ? 1 : 0);
        flush();
        CE->rtunlock->setPos(c.unlocked ? 1 : 0);
        flush();
        ASSERT_TRUE(page->selector.isVisible());
        if (c.sourceGroup < 0)
        {
            page->selector.noneButton->triggerClick();
            flush();
        }
        else
            pick(page->selector, c.sourceGroup, c.sourceIndex);
        EXPECT_EQ(routedId(localOut, c.editedIndex), c.routed);
        if (c.sourceGroup < 0)
        {
            EXPECT_EQ(output(localOut, c.editedIndex)->grp->getPos(), 0);
        }
        EXPECT_EQ(viewState().outputEdit.outidx->getPos(), ae::Cio::outpoffs[localOut] + c.editedAfter);
        if (!c.unlocked)
        {
            // The selector shows the current routing (LOCAL IN 1) again.
            EXPECT_EQ(page->selectorGroup.getPos(), groupLocal);
            EXPECT_EQ(page->selectorInput.getPos(), 0);
        }
        // Switched off again, so that turning it on in a later case is a real change.
        page->autoIncrement.setPos(0);
        flush();
    }
}

TEST_F(OutputPageTest, AutoIncrementOnUnlocksOffLeavesTheLock)
{
    routingtest::expectAutoIncrementUnlocks(page->autoIncrement);
}

// What each group shows: its tiles, its name, the link's option box and an AES50 port's chain.
TEST_F(OutputPageTest, GroupRefreshShowsTheGroupsTilesAndPanels)
{
    struct Case
    {
        int group;
        const char* name;
        bool optionBox;
        // Only the sign counts in this test: a negative value expects the chain to be hidden.
        int chainPort;
    };
    // Group 8 is checked after the table, because its title is the text of a parameter and not a
    // fixed string.
    const Case cases[] = {
        {0, "LOCAL OUT", false, -1}, {1, "AUX OUT", false, -1},  {2, "AES50 A", false, 0},
        {3, "AES50 B", false, 1},    {4, "AES50 C", false, 2},   {5, "LK CONNECT", true, -1},
        {6, "USB AUDIO", false, -1}, {9, "RECORDER", false, -1}, {10, "AES/EBU OUT", false, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        viewState().outputEdit.outgroup->setPos(c.group);
        flush();
        // Counts the visible tiles, since the grid reuses one set of tiles for groups of different
        // sizes.
        int shown = 0;
        for (auto& tile : page->grid.tiles)
            if (tile->isVisible()) ++shown;
        EXPECT_EQ(shown, ae::Cio::outpcmax[c.group]);
        EXPECT_EQ(page->grid.tiles[0]->getOutput(), output(c.group, 0));
        EXPECT_EQ(page->groupName.getText().toStdString(), c.name);
        EXPECT_EQ(page->optionBox->isVisible(), c.optionBox);
        EXPECT_EQ(page->devChain->isVisible(), c.chainPort >= 0);
        // The edited output (LOCAL OUT 1) is not in another group: no selector there.
        EXPECT_EQ(page->selector.isVisible(), c.group == localOut);
        EXPECT_EQ(page->viewport.getViewPosition(), juce::Point<int>());
    }
    viewState().outputEdit.outgroup->setPos(8);
    flush();
    EXPECT_EQ(page->groupName.getText().toStdString(), AE->syscfg->opt_mod->getString(false));
}

TEST_F(OutputPageTest, AnotherGroupHidesTheSelectorUntilOneOfItsOutputsIsClicked)
{
    // Routed before the group is shown, so the selector has something other than the default to
    // load when the tile is clicked.
    output(aes50B, 4)->grp->setPos(groupLocal);
    output(aes50B, 4)->in->setPos(5);
    viewState().outputEdit.outgroup->setPos(aes50B);
    flush();
    // The edited output is still the first LOCAL OUT, which this group does not contain.
    EXPECT_FALSE(page->selector.isVisible());
    page->grid.tiles[4]->button.triggerClick();
    flush();
    EXPECT_TRUE(page->selector.isVisible());
    EXPECT_EQ(viewState().outputEdit.outidx->getPos(), ae::Cio::outpoffs[aes50B] + 4);
    EXPECT_EQ(page->selector.shownGroup(), groupLocal);
    EXPECT_EQ(page->selector.assignedIndex(), 5);
}

// An output opened from another page while another group is shown is routed there, but the page
// does not step on into a group it does not show.
TEST_F(OutputPageTest, OutputOpenedFromElsewhereIsRoutedWithoutSteppingIntoTheNextGroup)
{
    viewState().outputEdit.outgroup->setPos(aes50A);
    flush();
    // Written directly instead of clicked, so the edited output changes while the page goes on
    // showing AES50 A.
    viewState().outputEdit.outidx->setPos(ae::Cio::outpoffs[localOut] + 7);
    flush();
    EXPECT_TRUE(page->selector.isVisible());
    page->autoIncrement.setPos(1);
    flush();
    // Index 7 is the last LOCAL OUT. Stepping on from it would give the first output of the next
    // group, so the flat index must stay as it is.
    pick(page->selector, groupLocal, 3);
    EXPECT_EQ(routedId(localOut, 7), ae::Csource::grpoffset[groupLocal] + 3);
    EXPECT_EQ(viewState().outputEdit.outidx->getPos(), ae::Cio::outpoffs[localOut] + 7);
    // The last output of the shown group stays edited too.
    editOutput(aes50A, 47);
    pick(page->selector, groupLocal, 2);
    EXPECT_EQ(routedId(aes50A, 47), ae::Csource::grpoffset[groupLocal] + 2);
    EXPECT_EQ(viewState().outputEdit.outidx->getPos(), ae::Cio::outpoffs[aes50A] + 47);
}

// The fixture leaves the routing locked, and no pick is made here. The selector's own group and
// input must follow the output's parameters when these change from outside.
TEST_F(OutputPageTest, RoutingChangedElsewhereMovesTheLockedSelector)
{
    editOutput(localOut, 2);
    // Serves as a source group number here: 2 + 1 = 3.
    output(localOut, 2)->grp->setPos(aes50A + 1);
    output(localOut, 2)->in->setPos(9);
    flush();
    EXPECT_EQ(page->selectorGroup.getPos(), aes50A + 1);
    EXPECT_EQ(page->selectorInput.getPos(), 9);
    EXPECT_EQ(page->selector.shownGroup(), aes50A + 1);
}

// Headphone marks below the first row: four pairs of LOCAL OUT on the rack model, AUX OUT 7-8 on
// every model.
TEST_F(OutputPageTest, HeadphoneMarksByModelAndGroup)
{
    struct Case
    {
        int model;
        int group;
        std::vector<int> marks;
    };
    // The values are the x positions of the left brackets. Pairs repeat every 124 pixels, so the
    // fourth starts at 10 + 3 * 124 = 382, which is the only one AUX OUT has.
    const Case cases[] = {
        {1, localOut, {10, 134, 258, 382}},
        {0, localOut, {}},
        {2, localOut, {}},
        {0, auxOut, {382}},
        {1, auxOut, {382}},
        {1, aes50A, {}},
    };
    guitest::Host host;
    host.add(*page);
    const juce::Colour mark(0xFF5F5F5F);
    for (const Case& c : cases)
    {
        // Packs both values into one number: model 1 with group 2 reads 102.
        SCOPED_TRACE(c.model * 100 + c.group);
        CE->guiprefs->vexoModel->setPos(c.model);
        viewState().outputEdit.outgroup->setPos(c.group);
        flush();
        const auto image = page->createComponentSnapshot(page->getLocalBounds());
        // All four places are probed in every case, so a mark that should be absent is noticed as
        // well as one that is missing.
        for (int x : {10, 134, 258, 382})
        {
            const bool expected = std::find(c.marks.begin(), c.marks.end(), x) != c.marks.end();
            // The left bracket's upright and the right one's.
            EXPECT_EQ(image.getPixelAt(x, 140) == mark, expected) << x;
            // The right upright stands 117 pixels after the left one, at x = 127 for the first
            // pair.
            EXPECT_EQ(image.getPixelAt(x + 117, 140) == mark, expected) << x;
        }
    }
}

TEST_F(OutputPageTest, EditedTileIsFramedOnlyInItsGroup)
{
    guitest::Host host;
    host.add(*page);
    editOutput(localOut, 3);
    // The frame is drawn outside the tile, 4 pixels away, so the test samples the grid's picture
    // and not the tile's.
    const auto frame = page->grid.tiles[3]->getBounds().expanded(4);
    const juce::Colour yellow(col_fixcol[16]);
    auto framed = [&]
    {
        const auto image = page->grid.createComponentSnapshot(page->grid.getLocalBounds());
        return image.getPixelAt(frame.getX(), frame.getCentreY()) == yellow;
    };
    EXPECT_TRUE(framed());
    // The edited output stays LOCAL OUT 4. Only the shown group changes, so the tile in the same
    // place now stands for another output and must lose the frame.
    viewState().outputEdit.outgroup->setPos(auxOut);
    flush();
    EXPECT_FALSE(framed());
}

// A full-length source name stays inside its tile's label.
TEST_F(OutputPageTest, LongNamesStayInTheirSlots)
{
    // Sixteen wide letters make the name long in pixels as well as in characters.
    const std::string sixteen(16, 'W');
    AE->io->source(ae::Csource::grpoffset[groupLocal])->name->setString(sixteen.c_str());
    output(localOut, 0)->grp->setPos(groupLocal);
    output(localOut, 0)->in->setPos(0);
    flush();
    auto& tile = *page->grid.tiles[0];
    EXPECT_EQ(tile.nameLabel.getText().toStdString(), sixteen);
    // Compares the label's bounds with the tile: the text is kept whole, and only the area it is
    // drawn in is limited.
    EXPECT_TRUE(tile.getLocalBounds().contains(tile.nameLabel.getBounds()));
}

// The link's and the USB streams' counts decide which of their outputs exist: a change of the
// shown group's count makes its tiles read their outputs again.
TEST_F(OutputPageTest, StreamCountChangeRereadsTheShownGroupsTiles)
{
    struct Case
    {
        int group;
        ncl::CparInt* count;
    };
    for (const Case& c : {Case{5, AE->stat->lk_dncnt}, Case{6, AE->stat->usbcnt}})
    {
        SCOPED_TRACE(c.group);
        viewState().outputEdit.outgroup->setPos(c.group);
        flush();
        auto& tile = *page->grid.tiles[0];
        ASSERT_TRUE(tile.numberLabel.isVisible());
        // Changed behind the page's back: the tile is expected to notice only when the count
        // changes and makes it read its output again.
        output(c.group, 0)->available = false;
        const int before = c.count->getPos();
        // Any different value will do, so 0 becomes 1 and anything else becomes 0.
        c.count->setPos(before == 0 ? 1 : 0, true);
        flush();
        EXPECT_FALSE(tile.numberLabel.isVisible());
        // Availability comes back before the count, so the reread caused by the count finds the
        // output present. Both are restored by hand, because the fixture does not save them.
        output(c.group, 0)->available = true;
        c.count->setPos(before, true);
        flush();
        EXPECT_TRUE(tile.numberLabel.isVisible());
    }
}

} // namespace routing_output_page_test
