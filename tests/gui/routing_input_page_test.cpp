/*
 * Exercises the input routing page against the shared console model and view state. A test puts a
 * strip and a source into a known state, makes the page edit that strip through inpidx, then picks
 * a source in the selector and reads back the routing, the names and the edited strip. What a pick
 * does depends on the lock, the copy direction, auto-increment and the main/alternative switch,
 * which is why most tests set these first. Changes reach the page only when events are pumped, so
 * a flush stands between a change and its check.
 */
#include "core/colors.h"
#include "gui/base/ViewState.h"
#include "gui/routing/InputEdit.h"
#include "gui/routing/SourceText.h"
#include "routing_page_env.h"
#include "strip_positions.h"

#include <memory>
#include <string>

namespace
{

using routingtest::flush;
using routingtest::pick;
using routingtest::text;

constexpr int groupA = 3;
constexpr int groupLocal = 1;

class InputPageTest : public routingtest::RoutingPageTest
{
protected:
    void SetUp() override
    {
        RoutingPageTest::SetUp();
        // The view state outlives the page, so these parameters are reset before the page is built
        // and it starts on channel 1 with copying off.
        viewState().inputEdit.custcopy->setPos(0);
        CE->selidx->setPos(0);
        viewState().inputEdit.inpidx->setPos(0);
        page = std::make_unique<InputEdit>();
        flush();
    }
    void TearDown() override
    {
        // The page goes first, so that it no longer reacts when the view state is reset below.
        page.reset();
        viewState().inputEdit.custcopy->setPos(0);
        viewState().inputEdit.inpidx->setPos(0);
        RoutingPageTest::TearDown();
    }

    // Edits strip j with the strip's main input on LCL 8 (a mono source without a name).
    void edit(int j)
    {
        // The source is set before the strip is chosen, so the selector has LCL 8 to show once the
        // events are flushed. Positions count from 0, hence 7 for LCL 8.
        strip(j)->in->grp->setPos(groupLocal);
        strip(j)->in->in->setPos(7);
        viewState().inputEdit.inpidx->setPos(j);
        flush();
    }

    std::unique_ptr<InputEdit> page;
};

TEST_F(InputPageTest, LayoutOfTilesAndControls)
{
    struct Case
    {
        int strip;
        juce::Point<int> at;
    };
    // Eight tiles stand in a row, 62 pixels apart, so tile 7 is at x = 10 + 7 * 62 = 444. Rows are
    // 62 apart as well, from y = 66 to 314 for tiles 32 to 39. The aux row from tile 40 on lies 2
    // pixels lower than that step gives, at 378 instead of 376.
    for (const Case& c : {Case{0, {10, 66}}, Case{7, {444, 66}}, Case{8, {10, 128}}, Case{39, {444, 314}},
                          Case{40, {10, 378}}, Case{47, {444, 378}}})
    {
        SCOPED_TRACE(c.strip);
        const auto& tile = *page->tiles[static_cast<size_t>(c.strip)];
        EXPECT_EQ(tile.getBounds(), juce::Rectangle<int>(c.at.x, c.at.y, 56, 56));
        EXPECT_EQ(tile.nameLabel.getBounds(), juce::Rectangle<int>(2, 0, 52, 16));
        EXPECT_EQ(tile.sourceLabel.getBounds(), juce::Rectangle<int>(2, 40, 52, 16));
    }
    EXPECT_EQ(page->selector.getPosition(), juce::Point<int>(512, 0));
    EXPECT_EQ(page->title.getBounds(), juce::Rectangle<int>(16, 8, 162, 16));
    EXPECT_EQ(page->mainAltButtons[0]->getBounds(), juce::Rectangle<int>(16, 24, 80, 28));
    EXPECT_EQ(page->mainAltButtons[1]->getBounds(), juce::Rectangle<int>(98, 24, 80, 28));
    EXPECT_EQ(page->autoButton->getBounds(), juce::Rectangle<int>(340, 10, 40, 40));
    EXPECT_EQ(page->lockSwitch->getBounds(), juce::Rectangle<int>(420, 10, 80, 40));
    EXPECT_EQ(page->lockSwitch->getParam(), CE->rtunlock);
}

// A pick on channel 3 under every setting that decides what it does.
TEST_F(InputPageTest, PickAppliesOnlyWhileUnlockedWithTheChosenCopyAndStep)
{
    struct Case
    {
        const char* what;
        bool unlocked;
        // 0 keeps both sides as they are, 1 copies from the source to the channel, 2 from the
        // channel to the source.
        int copy;
        bool autoIncrement;
        bool alt;
        const char* sourceName;
        // Expected: main or alternative input on A 1/2, the strip's name, the edited strip after.
        bool routed;
        const char* stripName;
        int editedAfter;
    };
    // A source without a name still renames the strip: copy mode 1 falls back to the default name,
    // here "A 1/2" because the source is paired.
    const Case cases[] = {
        {"locked", false, 1, false, false, "GUITAR", false, "KEEPME", 2},
        {"src->ch named, auto", true, 1, true, false, "GUITAR", true, "GUITAR", 3},
        {"src->ch unnamed, auto", true, 1, true, false, "", true, "A 1/2", 3},
        {"keep", true, 0, false, false, "GUITAR", true, "KEEPME", 2},
        {"alt input", true, 0, true, true, "GUITAR", true, "KEEPME", 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ae::Cchannel* ch3 = strip(2);
        ch3->namePar->setString("KEEPME");
        // The strip starts with colour and icon 0 while the source carries 8 and 203, so a copy,
        // or a missing one, shows in the values.
        ch3->col->setPos(0);
        ch3->icon->setPos(0);
        ae::Csource* a12 = source(groupA, 0);
        a12->mode->setPos(1);
        a12->name->setString(c.sourceName);
        a12->col->setPos(8);
        a12->icon->setPos(203);
        page->mainAlt.setPos(c.alt ? 1 : 0);
        CE->rtunlock->setPos(c.unlocked ? 1 : 0);
        page->autoIncrement.setPos(c.autoIncrement ? 1 : 0);
        viewState().inputEdit.custcopy->setPos(c.copy);
        edit(2);
        // The alternative input starts on LCL 8 too, so whichever input the pick must not touch
        // has a known value to be compared with.
        ch3->in->altgrp->setPos(groupLocal);
        ch3->in->altin->setPos(7);
        flush();

        pick(page->selector, groupA, 0);

        const int routedId = ch3->in->id[c.alt ? 1 : 0]->getPos();
        EXPECT_EQ(routedId == a12->id, c.routed);
        // An id is the offset of the group plus the index within it; the input that was not chosen
        // must still hold the one for LCL 8.
        EXPECT_EQ(ch3->in->id[c.alt ? 0 : 1]->getPos(), ae::Csource::grpoffset[groupLocal] + 7);
        EXPECT_EQ(text(ch3->namePar), c.stripName);
        const bool copied = c.routed && c.copy == 1;
        EXPECT_EQ(ch3->col->getPos(), copied ? 8 : 0);
        EXPECT_EQ(ch3->icon->getPos(), copied ? 203 : 0);
        EXPECT_EQ(viewState().inputEdit.inpidx->getPos(), c.editedAfter);
        if (!c.unlocked)
        {
            // The pick is undone in the selector: it shows LCL 8 again.
            EXPECT_EQ(page->group.getPos(), groupLocal);
            EXPECT_EQ(page->index.getPos(), 7);
        }
        page->autoIncrement.setPos(0);
        flush();
    }
}

TEST_F(InputPageTest, ChannelToSourceCopiesTheShownCustomisationIntoTheSource)
{
    ae::Cchannel* ch3 = strip(2);
    // This direction takes the customisation the strip shows, so the test fills the act parameters
    // and not namePar, col and icon.
    ch3->actName->setString("VOX");
    ch3->actCol->setPos(5);
    ch3->actIcon->setPos(101);
    edit(2);
    viewState().inputEdit.custcopy->setPos(2);
    CE->rtunlock->setPos(1);
    pick(page->selector, groupA, 4);
    const ae::Csource* s = source(groupA, 4);
    EXPECT_EQ(text(s->name), "VOX");
    EXPECT_EQ(s->col->getPos(), 5);
    EXPECT_EQ(s->icon->getPos(), 101);
}

TEST_F(InputPageTest, DefaultNamesAndTileTextsBySourceKind)
{
    struct Case
    {
        int group;
        int index;
        int mode;
        const char* name;
        const char* tile;
    };
    // Index 0 and index 1 of a pair give the same text, "A 1/2", and index 3 gives "A 3/4". Buses
    // and matrices count pairs instead: index 3 is 3 / 2 + 1 = 2, so "BUS 2", and index 15 is "MTX
    // 8". The tile text drops the blank for LCL, A and CRD but keeps it for BUS and MTX.
    const Case cases[] = {
        {groupLocal, 4, 0, "LCL 5", "LCL5"}, {groupA, 0, 1, "A 1/2", "A1/2"}, {groupA, 1, 1, "A 1/2", "A1/2"},
        {groupA, 3, 2, "A 3/4", "A3/4"},     {14, 0, 0, "BUS 1", "BUS 1"},    {14, 3, 1, "BUS 2", "BUS 2"},
        {8, 63, 1, "CRD 63/64", "CRD63/64"}, {16, 15, 0, "MTX 8", "MTX 8"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ae::Csource* s = source(c.group, c.index);
        // Internal sources keep the mode they have; the mode given in their case is not applied.
        if (!s->internal) s->mode->setPos(c.mode);
        EXPECT_EQ(InputEdit::defaultName(*s).toStdString(), c.name);
        EXPECT_EQ(InputEdit::tileText(*s).toStdString(), c.tile);
    }
}

// The console's selected strip moves the page only while it is an input channel or an aux.
TEST_F(InputPageTest, ConsoleSelectionMovesThePageToInputsOnly)
{
    struct Case
    {
        int selidx;
        int edited;
    };
    viewState().inputEdit.inpidx->setPos(5);
    // The cases build on each other: 48 and 75 leave the page on the 5 set above, and 64 leaves it
    // on the 47 of the case before. Reordering them changes the expected values.
    for (const Case& c : {Case{48, 5}, Case{75, 5}, Case{42, 42}, Case{0, 0}, Case{47, 47}, Case{64, 47}})
    {
        SCOPED_TRACE(c.selidx);
        CE->selidx->setPos(c.selidx);
        flush();
        EXPECT_EQ(viewState().inputEdit.inpidx->getPos(), c.edited);
    }
}

TEST_F(InputPageTest, AutoIncrementOnUnlocksOffLeavesTheLock)
{
    routingtest::expectAutoIncrementUnlocks(page->autoIncrement);
}

TEST_F(InputPageTest, AutoIncrementWrapsFromTheLastAuxToChannelOne)
{
    edit(47);
    page->autoIncrement.setPos(1);
    flush();
    // Strip 47 is the last one, so the step after this pick goes to 0 and not to 48, which would
    // be a bus.
    pick(page->selector, groupLocal, 2);
    EXPECT_EQ(strip(47)->in->id[0]->getPos(), ae::Csource::grpoffset[groupLocal] + 2);
    EXPECT_EQ(viewState().inputEdit.inpidx->getPos(), 0);
}

TEST_F(InputPageTest, MainAltSwitchesEveryTileAndTheLockedSelector)
{
    ae::Cchannel* ch5 = strip(4);
    ch5->in->grp->setPos(groupLocal);
    ch5->in->in->setPos(1);
    ch5->in->altgrp->setPos(groupA);
    ch5->in->altin->setPos(6);
    edit(4);
    // edit() has just moved the main input to LCL 8, so it is put back to LCL 2 for the checks
    // that follow.
    ch5->in->in->setPos(1);
    flush();
    const auto& tile = *page->tiles[4];
    EXPECT_EQ(tile.sourceLabel.getText().toStdString(), "LCL2");
    EXPECT_EQ(page->selector.shownGroup(), groupLocal);
    // While locked, the selector follows the input being edited: the alternative input is group A
    // at index 6, which the tile shows as "A7".
    page->mainAlt.setPos(1);
    flush();
    EXPECT_EQ(tile.sourceLabel.getText().toStdString(), "A7");
    EXPECT_EQ(page->selector.shownGroup(), groupA);
    EXPECT_EQ(page->index.getPos(), 6);
    // Unlocked, the selector stays where the user left it.
    CE->rtunlock->setPos(1);
    // Group 5 belongs to neither input of the strip, so finding it still shown after the switch
    // proves that the selector was left alone.
    showGroup(page->selector, 5);
    page->mainAlt.setPos(0);
    flush();
    EXPECT_EQ(tile.sourceLabel.getText().toStdString(), "LCL2");
    EXPECT_EQ(page->selector.shownGroup(), 5);
}

TEST_F(InputPageTest, TileWithoutSourceShowsTheStripNameDimmed)
{
    // Group 0 stands for no source.
    strip(9)->in->grp->setPos(0);
    flush();
    const auto& tile = *page->tiles[9];
    EXPECT_TRUE(tile.noSource);
    EXPECT_EQ(tile.sourceLabel.getText().toStdString(), strip(9)->shownName());
    EXPECT_EQ(tile.sourceLabel.findColour(juce::Label::textColourId), juce::Colour(col_greyscale[5]));
    // Routing the strip again must clear both the flag and the dimmed colour, so neither may stick
    // from the state before.
    strip(9)->in->grp->setPos(groupLocal);
    strip(9)->in->in->setPos(0);
    flush();
    EXPECT_FALSE(tile.noSource);
    EXPECT_EQ(tile.sourceLabel.findColour(juce::Label::textColourId), juce::Colour(sourcetext::monoColour));
}

TEST_F(InputPageTest, TileClickEditsItsStripOrRefreshesTheEditedOne)
{
    struct Watch : ncl::ClistenCallbackHandler
    {
        void listener_callback(int, ncl::Cnode*) override { ++calls; }
        int calls = 0;
    } watch;
    ncl::Clistener listener(&watch, viewState().inputEdit.inpidx.get(), 0);
    page->tiles[12]->button.triggerClick();
    flush();
    EXPECT_EQ(viewState().inputEdit.inpidx->getPos(), 12);
    // The second click leaves inpidx at 12, so only a callback can show that it did something; the
    // count restarts here to leave out those of the first click.
    watch.calls = 0;
    page->tiles[12]->button.triggerClick();
    flush();
    EXPECT_EQ(viewState().inputEdit.inpidx->getPos(), 12);
    EXPECT_GE(watch.calls, 1);
}

// Console data at its limits: full-length names stay inside their labels, labels inside the tile.
TEST_F(InputPageTest, LongNamesAndUnknownValuesStayInTheirSlots)
{
    const std::string sixteen(16, 'W');
    strip(0)->actName->setString(sixteen.c_str());
    strip(0)->actIcon->setPos(999);
    strip(0)->actCol->setPos(17);
    strip(0)->in->grp->setPos(8);
    strip(0)->in->in->setPos(63);
    // With mode 1 this source is paired and its tile text is "CRD63/64", 8 of the 11 characters
    // allowed below.
    source(8, 63)->mode->setPos(1);
    flush();
    auto& tile = *page->tiles[0];
    EXPECT_EQ(tile.nameLabel.getText().toStdString(), sixteen);
    EXPECT_LE(tile.sourceLabel.getText().length(), 11);
    for (auto* l : {&tile.nameLabel, &tile.sourceLabel})
        EXPECT_TRUE(tile.getLocalBounds().contains(l->getBounds()));
    // An icon number without a picture still paints, from the fallback cell.
    EXPECT_EQ(tile.icon, 999);
    EXPECT_TRUE(tile.createComponentSnapshot(tile.getLocalBounds()).isValid());
}

} // namespace
