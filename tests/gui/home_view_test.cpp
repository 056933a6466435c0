/*
 * Runs a HomeView on the engine's parameters and checks which page it shows, where its process
 * blocks and tap marker stand, and how it follows the selected strip, the tool and the process
 * order. The tests mostly change shared parameters of CE and viewState() rather than call the
 * view, so many effects show only after the message queue has been pumped. Those parameters
 * outlive a test: SetUp puts page, selection, tool and edit mode back, and tests that alter the
 * channel's order or tap restore them. The drag tests also put the view on a desktop window, as
 * they work in screen coordinates.
 */
#include "channel_strips_env.h"
#include "gui/base/ViewState.h"
#include "gui/channel/HomeView.h"
#include "gui/channel/InsertView.h"
#include "gui/channel/SendView.h"
#include "gui/channel/SetupProcess.h"
#include "gui/channel/SetupView.h"
#include "gui/dialogs/ToolBox.h"
#include "gui/widgets/IconButton.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_equalizer.h"
#include "widget_test_env.h"

#include <cstring>

namespace
{

using namespace channeltest;

// Each test gets a new view with no page shown and an input strip selected, whatever the test
// before it left behind.
class HomeViewTest : public widgettest::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // A page of another section, so that no channel page is built yet.
        CE->pageidx->setPos(24);
        CE->selidx->setPos(inputStrip);
        CE->tool->setPos(0);
        viewState().setupView.sequenceEdit->setPos(0);
        // Runs what the resets above have queued before the view exists, so that it starts from
        // these values and not from late notifications.
        guitest::pump();
        home = std::make_unique<HomeView>(nullptr);
        home->setBounds(0, 0, 1230, 440);
    }
    void TearDown() override
    {
        // The view goes before the base fixture undoes its own set-up.
        home.reset();
        EngineTest::TearDown();
    }

    // Sets the page index and waits until the area has shown it.
    void goToPage(int page)
    {
        CE->pageidx->setPos(page);
        // A failed ASSERT leaves only this helper: the test is marked as failed but runs on with
        // the wrong page shown.
        ASSERT_TRUE(guitest::pumpUntil([&] { return home->shownPage() == page; }));
    }
    // Unlike goToPage this waits for no particular outcome; a test that needs a later effect of
    // the selection waits for it itself.
    void select(int pos)
    {
        CE->selidx->setPos(pos);
        guitest::pump();
    }
    // The types are 0 gate, 1 dynamics, 2 equalizer, 3 insert 1 and 4 insert 2.
    int blockY(int type) const { return home->getBlock(type).getY(); }

    std::unique_ptr<HomeView> home;
};

TEST_F(HomeViewTest, EachPageIsBuiltWhenFirstShownAndPlaced)
{
    for (int p = 0; p <= 13; p++) EXPECT_EQ(home->pageView(p), nullptr) << p;
    EXPECT_EQ(home->shownPage(), pages::noPage);

    juce::Component* previous = nullptr;
    for (int p = 0; p <= 13; p++)
    {
        SCOPED_TRACE(p);
        goToPage(p);
        juce::Component* view = home->pageView(p);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->getParentComponent(), home.get());
        // The set-up page has the size of the others but starts 88 pixels further right, which
        // leaves the column of process blocks free.
        EXPECT_EQ(view->getBounds(), juce::Rectangle<int>(p == 0 ? 164 : 76, 0, 1206, 438));
        EXPECT_TRUE(view->isVisible());
        // From the second page on, showing a page must hide the one before it.
        if (previous != nullptr)
        {
            EXPECT_FALSE(previous->isVisible());
        }
        previous = view;
    }
    // Gate and dynamics pages, and the two key filters, are views of their own.
    EXPECT_NE(home->pageView(2), home->pageView(3));
    EXPECT_NE(home->pageView(9), home->pageView(10));
    EXPECT_NE(dynamic_cast<SendView*>(home->pageView(8)), nullptr);
    EXPECT_NE(dynamic_cast<SetupView*>(home->pageView(0)), nullptr);

    // Built once: coming back shows the same view.
    juce::Component* input = home->pageView(1);
    // Page 13 was shown last, so this is a real change back to a page that is already built.
    goToPage(1);
    EXPECT_EQ(home->pageView(1), input);
    EXPECT_TRUE(input->isVisible());
}

// A page covers the process blocks beneath it, whichever was built first; only the set-up page,
// placed right of them, leaves them to the user.
TEST_F(HomeViewTest, PagesCoverTheProcessBlocks)
{
    // Only a visible area is hit.
    home->setVisible(true);
    // Coming back to the set-up page after the others were built keeps them behind it too.
    for (int p : {0, 1, 4, 5, 8, 13, 0, 2})
    {
        SCOPED_TRACE(p);
        goToPage(p);
        const juce::Component* view = home->pageView(p);
        ASSERT_TRUE(view != nullptr && view->isVisible());
        for (int type = 0; type < HomeView::blockCount; type++)
        {
            SCOPED_TRACE(type);
            const SetupProcess& block = home->getBlock(type);
            if (!block.isVisible()) continue;
            // This gives the frontmost component at the block's centre, which may be a child such
            // as the block's button or a control of the page.
            const juce::Component* hit = home->getComponentAt(block.getBounds().getCentre());
            ASSERT_NE(hit, nullptr);
            // On page 0 the hit has to be the block or something inside it, on the others the page
            // or something inside it.
            const juce::Component* reached = p == 0 ? static_cast<const juce::Component*>(&block) : view;
            EXPECT_TRUE(hit == reached || reached->isParentOf(hit)) << hit->getName();
        }
    }
}

TEST_F(HomeViewTest, APageOfAnotherSectionSwitchesNothingButResetsTheTool)
{
    goToPage(1);
    CE->tool->setPos(2);
    ASSERT_TRUE(guitest::pumpUntil([&] { return home->getToolBox().isVisible(); }));

    CE->pageidx->setPos(20);
    // The tool's return to 0 shows that the change to page 20 has been handled; only then do the
    // checks that nothing switched mean anything.
    ASSERT_TRUE(guitest::pumpUntil([&] { return CE->tool->getPos() == 0; }));
    guitest::pump();
    EXPECT_EQ(home->shownPage(), 1);
    EXPECT_TRUE(home->pageView(1)->isVisible());
    EXPECT_EQ(home->pageView(20), nullptr);
}

TEST_F(HomeViewTest, InsertPagesShowOnlyForAChannelWithThatInsert)
{
    // Showing 7 and then 6 builds both insert pages, so that the visibility of each can be
    // compared from here on.
    goToPage(7);
    goToPage(6);
    ASSERT_NE(home->pageView(6), nullptr);
    EXPECT_TRUE(home->pageView(6)->isVisible());
    EXPECT_FALSE(home->pageView(7)->isVisible());
    goToPage(7);
    EXPECT_TRUE(home->pageView(7)->isVisible());
    EXPECT_FALSE(home->pageView(6)->isVisible());

    // The aux strip's missing insert is what has to hide the page below.
    ASSERT_EQ(strip(auxStrip)->postins, nullptr);
    goToPage(6);
    select(auxStrip);
    // The page stays chosen while its view is hidden, so going back to the input strip shows it
    // again without a change of page.
    EXPECT_EQ(home->shownPage(), 6);
    EXPECT_FALSE(home->pageView(6)->isVisible());
    EXPECT_FALSE(home->pageView(7)->isVisible());

    select(inputStrip);
    EXPECT_TRUE(home->pageView(6)->isVisible());
}

TEST_F(HomeViewTest, ProcessOrderPlacesTheBlocksOfAnInputChannel)
{
    ae::Cchannel* ch = strip(inputStrip);
    struct Case
    {
        const char* order;
        int gate, dyn, eq, ins1;
    };
    const Case cases[] = {
        {"IGDE", 135, 183, 231, 87},
        {"GEDI", 87, 183, 135, 231},
        {"DIGE", 183, 87, 231, 135},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.order);
        int step = -1;
        // Four letters have 24 orders; the position of the parameter is the index into these
        // strings.
        for (int k = 0; k < 24; k++)
            if (std::strcmp(ae::Cchannel::seqstrings[k], c.order) == 0) step = k;
        ASSERT_GE(step, 0);
        ch->proc->setPos(step);
        // Insert 1 stands at 87, 231 and 135 in turn, so the layout of the case before cannot
        // satisfy this wait.
        ASSERT_TRUE(guitest::pumpUntil([&] { return blockY(3) == c.ins1; }));
        EXPECT_EQ(blockY(0), c.gate);
        EXPECT_EQ(blockY(1), c.dyn);
        EXPECT_EQ(blockY(2), c.eq);
        // Insert 2 is not part of the order and stays below the last slot.
        EXPECT_EQ(blockY(4), 296);
    }
    ch->proc->setPos(0);
    guitest::pump();
}

TEST_F(HomeViewTest, BlocksByKind)
{
    struct Case
    {
        int strip;
        bool gateShown, ins2Shown;
        int dyn, eq, ins1;
    };
    // None of these kinds has a gate. The aux also lacks insert 2 and ends with insert 1, while
    // the others have insert 1 between dynamics and equalizer, with the equalizer set lower at
    // 247.
    const Case cases[] = {
        {auxStrip, false, false, 135, 183, 231},
        {busStrip, false, true, 135, 247, 183},
        {mainStrip, false, true, 135, 247, 183},
        {matrixStrip, false, true, 135, 247, 183},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.strip);
        select(c.strip);
        EXPECT_EQ(home->getBlock(0).isVisible(), c.gateShown);
        EXPECT_EQ(home->getBlock(4).isVisible(), c.ins2Shown);
        EXPECT_EQ(blockY(1), c.dyn);
        EXPECT_EQ(blockY(2), c.eq);
        EXPECT_EQ(blockY(3), c.ins1);
        for (int type = 0; type < HomeView::blockCount; type++) EXPECT_FALSE(home->getBlock(type).movable);
    }
    select(inputStrip);
    for (int type = 0; type < HomeView::blockCount; type++)
    {
        EXPECT_TRUE(home->getBlock(type).isVisible());
        // On an input strip the four blocks named in the order can be moved; insert 2 cannot.
        EXPECT_EQ(home->getBlock(type).movable, type != 4);
    }
}

TEST_F(HomeViewTest, TapHeightByTapPointAndKind)
{
    const int heights[] = {26, 76, 124, 172, 220, 268, 284, 332};
    ae::Cchannel* ch = strip(inputStrip);
    for (int t = 0; t < 8; t++)
    {
        ch->ptap->setPos(t);
        // Nothing is pumped in between, so the height has to come from the parameter's present
        // position.
        EXPECT_EQ(home->tapHeight(), heights[t]) << t;
    }
    // The dot is green after the fader and processing, red before.
    for (int t : {5, 6})
    {
        ch->ptap->setPos(t);
        // Taps 5 and 6 are the two sides of the colour change; the dot is sampled seven pixels
        // below the tap height.
        const int y0 = heights[t];
        EXPECT_TRUE(guitest::nearColour(guitest::pixelAt(*home, 39, y0 + 7),
                                        juce::Colour(col_fixcol[t >= 6 ? 4 : 8])))
            << t;
    }
    ch->ptap->setPos(0);

    // The aux taps at the height of an input's tap 5, bus and main at that of tap 4; -1 stands for
    // no tap.
    const std::pair<int, int> kinds[] = {
        {auxStrip, 268}, {busStrip, 220}, {mainStrip, 220}, {matrixStrip, -1}};
    for (auto [pos, height] : kinds)
    {
        select(pos);
        EXPECT_EQ(home->tapHeight(), height) << pos;
    }
    // A matrix draws no tap line: the upright's place stays background.
    EXPECT_TRUE(guitest::nearColour(guitest::pixelAt(*home, 74, 300), juce::Colour(col_greyscale[0])));
}

TEST_F(HomeViewTest, OnlyAnInputChannelKeepsSequenceEditing)
{
    auto& button = home->getSetupButton();
    EXPECT_TRUE(button.isVisible());
    guitest::click(button);
    ASSERT_EQ(viewState().setupView.sequenceEdit->getPos(), 1);

    // Going from one input strip to another keeps edit mode on.
    select(inputStrip + 1);
    EXPECT_EQ(viewState().setupView.sequenceEdit->getPos(), 1);
    EXPECT_TRUE(button.isVisible());

    for (int pos : {auxStrip, busStrip, mainStrip, matrixStrip})
    {
        SCOPED_TRACE(pos);
        // Edit mode is switched on after the input strip is selected, so that only the selection
        // of pos can clear it.
        select(inputStrip);
        viewState().setupView.sequenceEdit->setPos(1);
        select(pos);
        EXPECT_EQ(viewState().setupView.sequenceEdit->getPos(), 0);
        EXPECT_FALSE(button.isVisible());
    }
}

TEST_F(HomeViewTest, ToolOpensTheToolBoxForTheCurrentPage)
{
    goToPage(4);
    struct Case
    {
        int tool;
        bool open, copy;
    };
    // Each tool differs from the one before, starting from 0, so that each step is a real change.
    // Tools 2 and 3 open the box, 3 in its copy form.
    const Case cases[] = {{2, true, false}, {1, false, false}, {3, true, true}, {0, false, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.tool);
        // A change of tool clears popup2. Setting it to 5 first gives the wait a sign that the
        // change was handled even where the box stays closed.
        CE->popup2->setPos(5);
        CE->tool->setPos(c.tool);
        ASSERT_TRUE(guitest::pumpUntil([&] { return CE->popup2->getPos() == 0; }));
        EXPECT_EQ(home->getToolBox().isVisible(), c.open);
        if (c.open)
        {
            EXPECT_EQ(home->getToolBox().getPage(), 4);
            EXPECT_EQ(home->getToolBox().isCopy(), c.copy);
        }
    }
}

// Has the engine but no home view, for tests of the page state and of a SendView alone.
class PageStateTest : public widgettest::EngineTest
{
};

// The page state as the editor starts with it, before any view has moved it: a state of its own,
// since earlier tests in this process may have moved the editor's.
TEST_F(PageStateTest, FreeStandingStateBeforeAnyView)
{
    const ViewState fresh;
    EXPECT_EQ(fresh.sendView.sendidx->value.load(), 1.0f);
    EXPECT_STREQ(fresh.sendView.sendidx->name.load(), "BUS");
    gui_modules::VexoButton button(40, 40, fresh.setupView.sequenceEdit.get());
    EXPECT_FALSE(button.getToggleState());
}

TEST_F(PageStateTest, MatrixSendsKeepTheSendOrFallBackToTheFirst)
{
    SendView view(1206, 438);
    struct Case
    {
        int busSend, matrixSend;
    };
    // Sends 1 to 8 exist on both pages: 8 is kept, while 9 and 12 have no matrix counterpart and
    // become 1.
    const Case cases[] = {{12, 1}, {5, 5}, {8, 8}, {9, 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.busSend);
        CE->sendpage->setPos(0);
        // The changed name shows that the view has switched pages; a send set before that could
        // still be altered by the switch.
        ASSERT_TRUE(guitest::pumpUntil(
            [] { return std::strcmp(viewState().sendView.sendidx->name.load(), "BUS") == 0; }));
        viewState().sendView.sendidx->set(static_cast<float>(c.busSend));
        CE->sendpage->setPos(1);
        ASSERT_TRUE(guitest::pumpUntil(
            [] { return std::strcmp(viewState().sendView.sendidx->name.load(), "MATRIX") == 0; }));
        EXPECT_EQ(viewState().sendView.sendidx->value.load(), static_cast<float>(c.matrixSend));
    }
    CE->sendpage->setPos(0);
    // Leaves the shared state on the bus page for later tests.
    guitest::pumpUntil([] { return std::strcmp(viewState().sendView.sendidx->name.load(), "BUS") == 0; });
    viewState().sendView.sendidx->setPos(0);
}

} // namespace

namespace
{

// The gate and its key filter exist on input channels only; the pages follow the selection.
TEST_F(HomeViewTest, GatePagesGiveWayForStripsWithoutAGate)
{
    goToPage(2);
    select(busStrip);
    ASSERT_TRUE(guitest::pumpUntil([&] { return !home->pageView(2)->isVisible(); }));
    // The second check comes once the queue is empty, so a late message that showed the page again
    // would be caught.
    guitest::settle();
    EXPECT_FALSE(home->pageView(2)->isVisible());
    select(inputStrip);
    EXPECT_TRUE(guitest::pumpUntil([&] { return home->pageView(2)->isVisible(); }));

    goToPage(9);
    select(busStrip);
    // From page 9 the area moves to page 2, whereas page 2 itself stays the shown page and only
    // hides its view.
    EXPECT_TRUE(guitest::pumpUntil([&] { return home->shownPage() == 2; }));
}

// Drags a block or marker of the home area by dy screen pixels in steps, as the mouse would.
void dragByScreen(juce::Component& c, int dy)
{
    const int screenY0 = c.getScreenY() + 10;
    // The block moves under the pointer during the drag, so each event's local y is worked out
    // from where the block is now. A fixed local offset would count the block's own movement
    // again.
    auto at = [&](int screenY) { return guitest::mouseEvent(c, 20, screenY - c.getScreenY()); };
    c.mouseDown(at(screenY0));
    const int steps = 4;
    // Multiplying before dividing makes the last step land exactly on dy: -51 gives -12, -25, -38
    // and -51.
    for (int k = 1; k <= steps; k++) c.mouseDrag(at(screenY0 + dy * k / steps));
    c.mouseUp(at(screenY0 + dy));
}

// Adds a window, which gives the view a place on the screen, and starts each test from order
// "GEDI", tap 4 and edit mode on.
class ProcessDragTest : public HomeViewTest
{
protected:
    void SetUp() override
    {
        HomeViewTest::SetUp();
        host.add(*home);
        setOrder("GEDI");
        strip(inputStrip)->ptap->setPos(4);
        viewState().setupView.sequenceEdit->setPos(1);
        guitest::pump();
    }
    void TearDown() override
    {
        viewState().setupView.sequenceEdit->setPos(0);
        setOrder("GEDI");
        strip(inputStrip)->ptap->setPos(4);
        guitest::pump();
        // This deletes the view while host, a member of this class, still exists, so it can leave
        // its window properly.
        HomeViewTest::TearDown();
    }
    static void setOrder(const char* order)
    {
        // A string that is not an order changes nothing.
        for (int k = 0; k < 24; k++)
            if (std::strcmp(ae::Cchannel::seqstrings[k], order) == 0) strip(inputStrip)->proc->setPos(k);
    }
    static std::string order() { return strip(inputStrip)->proc->getString(false); }

    guitest::Host host;
};

TEST_F(ProcessDragTest, DroppingABlockRewritesTheOrderOrSnapsBack)
{
    struct Case
    {
        const char* start;
        int type, dy;
        const char* result;
    };
    // From "GEDI" the blocks stand at G 87, E 135, D 183, I 231.
    const Case cases[] = {
        {"GEDI", 3, -160, "IGED"}, // onto the top slot
        {"GEDI", 3, -40, "GEDI"},  // not far enough: back to its slot
        {"GEDI", 1, -48, "GEDI"},  // exactly one slot up stays
        {"GEDI", 1, -51, "GEDI"},  // a top of 132 still stays
        {"GEDI", 1, -52, "GDEI"},  // a top of 131 reaches slot 1
        {"GEDI", 3, -100, "GIED"}, {"GEDI", 1, -130, "DGEI"},
        {"GEDI", 0, 300, "EDIG"}, // below the last slot: slot 3
        {"GEDI", 0, 50, "EGDI"},   {"EDIG", 2, 48, "DEIG"},
    };
    // The direction matters: D dragged up from 183 to 135 keeps slot 2, while E dragged down from
    // 87 to 135 takes slot 1.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.start << " " << c.type << " " << c.dy);
        setOrder(c.start);
        const std::string start = c.start;
        // The type picks its letter, whose place in the order gives the slot: type 3 is I, at
        // index 3 in "GEDI", so 87 + 48 * 3 = 231.
        const int from = 87 + 48 * static_cast<int>(start.find("GDEI"[c.type]));
        ASSERT_TRUE(guitest::pumpUntil([&] { return blockY(c.type) == from; }));
        dragByScreen(home->getBlock(c.type), c.dy);
        const std::string expected = c.result;
        guitest::pump();
        EXPECT_EQ(order(), expected);
        const int slot = static_cast<int>(expected.find("GDEI"[c.type]));
        // Holds after a snap back too: the block ends exactly on a slot, not where it was dropped.
        EXPECT_TRUE(guitest::pumpUntil([&] { return blockY(c.type) == 87 + 48 * slot; }));
    }
}

TEST_F(ProcessDragTest, OnlyMovableBlocksInEditModeDrag)
{
    // Insert 2 never moves.
    const int y4 = blockY(4);
    dragByScreen(home->getBlock(4), -150);
    EXPECT_EQ(blockY(4), y4);
    EXPECT_EQ(order(), "GEDI");
    EXPECT_FALSE(home->getBlock(4).getButton().isVisible());

    // Without edit mode nothing moves and the buttons take clicks again.
    viewState().setupView.sequenceEdit->setPos(0);
    guitest::pump();
    // This would put insert 1 on the top slot, 231 - 144 = 87, if dragging were still possible.
    dragByScreen(home->getBlock(3), -144);
    EXPECT_EQ(order(), "GEDI");
    EXPECT_EQ(blockY(3), 231);
    EXPECT_TRUE(home->getBlock(4).getButton().isVisible());
    EXPECT_TRUE(home->getBlock(3).getButton().isEnabled());

    // An aux has no gate and its column is fixed.
    select(auxStrip);
    dragByScreen(home->getBlock(2), -96);
    EXPECT_EQ(blockY(2), 183);
    // The block now serves the selected strip: its button is bound to the aux's own equalizer
    // switch.
    EXPECT_EQ(home->getBlock(2).getButton().getParam(), strip(auxStrip)->eq->on);
    select(inputStrip);
}

TEST_F(ProcessDragTest, TheTapMarkerSetsTheTapWhereItIsDropped)
{
    SetupSendTap& tap = home->getSendTap();
    EXPECT_TRUE(tap.isShown());
    const int rest[] = {19, 67, 115, 163, 211, 259, 275, 323};
    for (int t = 0; t < 8; t++)
    {
        strip(inputStrip)->ptap->setPos(t);
        ASSERT_TRUE(guitest::pumpUntil([&] { return tap.getY() == rest[t]; })) << t;
        EXPECT_EQ(tap.markerColour(), t <= 5 ? col_fixcol[8] : col_fixcol[4]) << t;
    }
    struct Case
    {
        // top is the y at which the marker's upper edge is dropped, not a distance.
        int from, top, tap;
    };
    // A top between 184 and 231 gives tap 4 ("5"); 296 and below 7 ("POST"); seven pixels or less
    // snap back.
    const Case cases[] = {{0, 184, 4}, {0, 231, 4}, {7, 296, 7}, {7, 336, 7}, {4, 204, 4},
                          {4, 218, 4}, {4, 195, 4}, {4, 120, 2}, {4, 4, 0},   {4, 250, 5},
                          {4, 280, 6}, {5, 266, 5}, {5, 267, 6}};
    // Tap 5 rests at 259: a drop at 266 is seven pixels away and snaps back, one at 267 is eight
    // away and gives tap 6.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.top);
        strip(inputStrip)->ptap->setPos(c.from);
        ASSERT_TRUE(guitest::pumpUntil([&] { return tap.getY() == rest[c.from]; }));
        dragByScreen(tap, c.top - rest[c.from]);
        guitest::pump();
        EXPECT_EQ(strip(inputStrip)->ptap->getPos(), c.tap);
        // The marker ends on the resting place of the resulting tap, whether the tap changed or
        // not.
        EXPECT_EQ(tap.getY(), rest[c.tap]);
    }

    // Other kinds hide the marker and end edit mode.
    select(busStrip);
    EXPECT_FALSE(tap.isShown());
    EXPECT_EQ(viewState().setupView.sequenceEdit->getPos(), 0);
}

} // namespace
