/*
 * Drives the channel tool box with mouse events and button clicks and checks what it shows and
 * what it hands on. A test selects a strip and calls preSelect(), which fills the category masks,
 * the destination kind and the selected tiles; presses, drags, popups and the kind switches then
 * change that state, and selection() gathers it for the copy and init actions. Dots, tiles and
 * popups follow parameter changes through the message loop, so the helpers pump it before anything
 * is read. The fixture also sets up an alert window, where the warning about a missing target
 * appears.
 */
#include "gui/base/ViewState.h"
#include "gui/dialogs/AlertUi.h"
#include "gui/dialogs/AlertWin.h"
#include "gui/dialogs/ChannelIcons.h"
#include "gui/dialogs/ChannelSelect.h"
#include "gui/dialogs/SnapshotScopeDot.h"
#include "gui/dialogs/SnapshotScopeSubSelect.h"
#include "gui/dialogs/ToolBox.h"
#include "gui/dialogs/ToolBoxActions.h"
#include "gui/widgets/ActionButton.h"
#include "gui/widgets/IconButton.h"
#include "gui/widgets/RadioSwitch.h"
#include "gui/widgets/TextLabel.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/control/ce.h"
#include "strip_positions.h"
#include "widget_test_env.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{

// Strip indexes of the kinds' first strips.
constexpr int ch5 = 4;

// Dots by their place in the tool box.
enum Dot
{
    // This order differs from the category positions in contentsMask: eqDot is 8 while EQ is at
    // position 6, and postDot is 7 while POST is at position 8. The MAIN, SEND and FEED dots have
    // no category position; each stands for a mask of its own.
    connDot,
    inDot,
    filterDot,
    delayDot,
    gateDot,
    dynDot,
    preDot,
    postDot,
    eqDot,
    custDot,
    tagsDot,
    mainDot,
    sendDot,
    configDot,
    fdrDot,
    muteDot,
    panDot,
    feedDot
};

constexpr uint32_t grey = 0xFFCBCBCB;
constexpr uint32_t toolYellow = 0xFFF0CB5C;

std::string text(const std::unique_ptr<ncl::CparStr>& par)
{
    // Gives the string with its own length and blanks, which shows that it was left untouched;
    // marks() instead spells out a fixed number of places.
    return par->getString(false);
}

// '+' where the string is selected over n places, else '.'.
std::string marks(const std::unique_ptr<ncl::CparStr>& par, int n)
{
    std::string s;
    for (int i = 0; i < n; ++i) s += par->isSet(i) ? '+' : '.';
    return s;
}

// n tiles, '+' at the given ones.
std::string marked(int n, const std::vector<int>& on)
{
    // Uses the same signs as marks() and selectedTiles(), so the results compare directly. Every
    // index in `on` must be below n.
    std::string s((size_t)n, '.');
    for (int j : on) s[(size_t)j] = '+';
    return s;
}

class ToolBoxTest : public widgettest::EngineTest
{
protected:
    // The selected strip and the tool are reset because they live in the engine, not in the box.
    // The alert is a hidden child of the host window and exists before the box, which takes no
    // reference to it.
    void SetUp() override
    {
        EngineTest::SetUp();
        CE->selidx->setPos(ch1);
        CE->tool->setPos(0);
        host = std::make_unique<guitest::Host>(1300, 500);
        alert = std::make_unique<AlertWin>(AlertWin::ALERT);
        alert->setBounds(0, 0, 1206, 438);
        host->window.addChildComponent(*alert);
        alertUi = std::make_unique<AlertUi>(*alert);
        box = std::make_unique<ToolBox>();
        host->add(*box, 0, 0);
        guitest::pump();
    }
    void TearDown() override
    {
        // Popups go first, because their dots edit masks that belong to the box; settling lets the
        // dismissal finish. The rest is destroyed against the order of creation: the AlertUi
        // before the AlertWin it was built on, both before the host window, and the engine's own
        // teardown after all widgets.
        juce::ModalComponentManager::getInstance()->cancelAllModalComponents();
        guitest::settle();
        box.reset();
        alertUi.reset();
        alert.reset();
        host.reset();
        EngineTest::TearDown();
    }

    // Opens the tool box on `page` with `strip` selected, as the channel area does.
    void open(int page, bool copy, int strip)
    {
        // The strip must be selected before preSelect(), which is given only the page and the mode
        // and takes the source from the selection.
        CE->selidx->setPos(strip);
        box->preSelect(page, copy);
        guitest::pump();
    }

    void setKind(int kind)
    {
        // The pump lets tiles and dots catch up with the new kind.
        box->destKind->setPos(kind);
        guitest::pump();
    }

    std::string shownDots() const
    {
        // One character per dot, in the order of the Dot enum.
        std::string s;
        for (const auto& d : box->categoryDots) s += d->isVisible() ? '1' : '0';
        return s;
    }

    std::string selectedTiles() const
    {
        // Covers only the tiles of the current kind, so the length of the result also tells how
        // many there are.
        std::string s;
        for (int j = 0; j < box->destCount; ++j) s += box->destSelected[(size_t)j] ? '+' : '.';
        return s;
    }

    // Bounds are relative to the parent, which is the box, so these points can be used directly in
    // mouse events sent to it.
    juce::Point<int> centre(const juce::Component& c) const { return c.getBounds().getCentre(); }
    juce::Point<int> dotAt(int dot) const { return centre(*box->categoryDots[(size_t)dot]); }
    juce::Point<int> tileAt(int j) const { return centre(*box->destFields[(size_t)j]); }

    // The events go to the box itself, not to the dot or tile under the point, since the box
    // decides what was hit. press() sends no release: a test that needs the gesture to end calls
    // releaseAt().
    void press(juce::Point<int> p) { box->mouseDown(widgettest::dragEvent(*box, p, p)); }
    void dragTo(juce::Point<int> from, juce::Point<int> to)
    {
        // `from` is the point of the press, which a real drag event carries along with the current
        // position.
        box->mouseDrag(widgettest::dragEvent(*box, from, to));
    }
    void releaseAt(juce::Point<int> p) { box->mouseUp(widgettest::dragEvent(*box, p, p)); }

    // The first call-out's content, when it is of type T.
    template <typename T> T* openPopup() const
    {
        const auto boxes = guitest::callOuts();
        // Also null when two call-outs are open, so each test has to close its popup before
        // opening the next.
        if (boxes.size() != 1) return nullptr;
        return dynamic_cast<T*>(boxes[0]->getChildComponent(0));
    }

    juce::Colour outlineOf(int tile)
    {
        const auto b = box->destFields[(size_t)tile]->getBounds();
        // The box draws the outline outside the tile. Tiles are 60 wide and 66 apart, so 3 pixels
        // left of the edge is the middle of the gap.
        return guitest::pixelAt(*box, b.getX() - 3, b.getCentreY());
    }

    // Declared in order of creation, so plain member destruction would also take the box first and
    // the host last.
    std::unique_ptr<guitest::Host> host;
    std::unique_ptr<AlertWin> alert;
    std::unique_ptr<AlertUi> alertUi;
    std::unique_ptr<ToolBox> box;
};

// Page 4 marks EQ alone, page 0 everything but CONN. The source's kind matters too: page 1 marks
// IN, FILTER and DELAY for a channel but leaves DELAY out for a main, and page 7 adds DELAY for a
// matrix. Page 8 marks no category, only the sends.
TEST_F(ToolBoxTest, PreSelectSetsTheCategoriesOfThePage)
{
    struct Case
    {
        int page;
        bool copy;
        int strip;
        const char* contents; // '+' marks, by category position
        bool mainOn, sendOn;
        int kind;
    };
    // Category positions: CONN IN FILTER DELAY GATE DYN EQ PRE POST CONFIG CUST TAGS PAN FDR MUTE.
    const Case cases[] = {
        {4, true, ch5, "......+........", false, false, 0},
        {0, false, ch1, ".++++++++++++++", true, true, 0},
        {1, true, ch1, ".+++...........", false, false, 0},
        {1, true, bus1 + 2, ".+++...........", false, false, 2},
        {1, true, main1, ".++............", false, false, 3},
        {2, false, aux1, "....+..........", false, false, 1},
        {3, true, ch1, ".....+.........", false, false, 0},
        {5, true, ch1, ".......+.......", false, false, 0},
        {6, true, ch1, "........+......", false, false, 0},
        {7, true, ch1, "............+++", true, false, 0},
        {7, true, bus1, "............+++", true, false, 2},
        {7, true, mtx1 + 1, "...+........+++", true, false, 4},
        {8, true, ch1, "...............", false, true, 0},
        {13, true, ch1, "..+............", false, false, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "page " << c.page << " strip " << c.strip);
        // Filled beforehand so that the check below sees preSelect() clear it.
        box->feedMask->setString("++++++++");
        open(c.page, c.copy, c.strip);
        EXPECT_EQ(marks(box->contentsMask, 15), c.contents);
        EXPECT_EQ(marks(box->mainMask, 4), c.mainOn ? "++++" : "....");
        EXPECT_EQ(marks(box->sendMask, 24), std::string(24, c.sendOn ? '+' : '.'));
        EXPECT_EQ(marks(box->feedMask, 68), std::string(68, '.'));
        EXPECT_EQ(box->destKind->getPos(), c.kind);
        EXPECT_EQ(viewState().toolBox.srcch->getPos(), c.strip);
        EXPECT_EQ(box->isCopy(), c.copy);
        // COPY and INIT exclude each other: the copy button and the source tile show in one mode,
        // the init button in the other.
        EXPECT_EQ(box->copyButton->isVisible(), c.copy);
        EXPECT_EQ(box->sourceTile->isVisible(), c.copy);
        EXPECT_EQ(box->initButton->isVisible(), !c.copy);
        EXPECT_EQ(box->titleLabel->getText(), c.copy ? "CHANNEL COPY" : "CHANNEL INIT");
        EXPECT_EQ(box->sourceTile->stripIndex, c.strip);
        // Only the source's own tile is marked.
        const int first = AE->strips[c.strip]->stripPos - AE->strips[c.strip]->kindIndex;
        // `first` is the strip index of the kind's first strip. For the third bus the kind index
        // is 2, so tile 2 of 16 is expected.
        EXPECT_EQ(selectedTiles(), marked(box->destCount, {c.strip - first}));
    }
}

// These pages keep the contents, main and send masks exactly as they were. The feeds are still
// cleared and the kind still follows the source, here 0 for a channel.
TEST_F(ToolBoxTest, PagesWithoutCategoriesKeepTheLastChoice)
{
    for (int page : {9, 10, 11, 12, 14, 20})
    {
        SCOPED_TRACE(page);
        box->contentsMask->setString(" +  +");
        box->mainMask->setString("+ +");
        box->sendMask->setString("  ++");
        box->feedMask->setString("++");
        open(page, true, ch5);
        EXPECT_EQ(text(box->contentsMask), " +  +");
        EXPECT_EQ(text(box->mainMask), "+ +");
        EXPECT_EQ(text(box->sendMask), "  ++");
        EXPECT_EQ(marks(box->feedMask, 68), std::string(68, '.'));
        EXPECT_EQ(box->destKind->getPos(), 0);
    }
}

// Tile 4 is the source itself, selected by opening the box; a copy does not count it as a target,
// hence the grey. Tile 7 is added by the press, and tile 6 shows that an unselected tile has
// neither colour.
TEST_F(ToolBoxTest, SourceTileIsOutlinedGreyAndOtherTargetsYellow)
{
    open(4, true, ch5);
    press(tileAt(7));
    guitest::pump();
    EXPECT_EQ(selectedTiles(), marked(40, {4, 7}));
    EXPECT_TRUE(guitest::nearColour(outlineOf(4), juce::Colour(grey)));
    EXPECT_TRUE(guitest::nearColour(outlineOf(7), juce::Colour(toolYellow)));
    EXPECT_FALSE(guitest::nearColour(outlineOf(6), juce::Colour(toolYellow)));
    EXPECT_FALSE(guitest::nearColour(outlineOf(6), juce::Colour(grey)));
}

// From a channel to an aux, for instance, FILTER, GATE, DYN and POST disappear along with FEED. An
// INIT with the aux kind gives the same row as a copy from aux to aux, although a channel is
// selected.
TEST_F(ToolBoxTest, DotsShownBySourceAndDestinationKind)
{
    struct Case
    {
        bool copy;
        int strip;
        int kind;
        // By dot: CONN IN FILTER DELAY GATE DYN PRE POST EQ CUST TAGS MAIN SEND CONFIG FDR MUTE PAN FEED
        const char* shown;
    };
    const Case cases[] = {
        {true, ch1, 0, "111111111111111110"},
        {true, ch1, 1, "110100101111111110"},
        {true, bus1, 4, "010101111110011111"},
        {true, main1, 3, "010101111110111111"},
        {true, aux1, 0, "110101101111111110"},
        {true, aux1, 1, "110101101111111110"},
        {true, ch1, 2, "010101111111011110"},
        {true, mtx1, 2, "010101111110011111"},
        {true, bus1, 3, "010101111110111110"},
        {true, main1, 0, "010101110110011110"},
        // INIT compares the destination kind with itself.
        {false, ch1, 1, "110101101111111110"},
        {false, ch1, 3, "010101111110111111"},
        {false, ch1, 4, "010101111110011111"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "strip " << c.strip << " kind " << c.kind << " copy " << c.copy);
        open(4, c.copy, c.strip);
        // Has to come after open(), which sets the kind to that of the source.
        setKind(c.kind);
        EXPECT_EQ(shownDots(), c.shown);
        const ToolBoxSelection sel = box->selection();
        EXPECT_EQ(sel.mainSendsShown, c.shown[mainDot] == '1');
        EXPECT_EQ(sel.sendsShown, c.shown[sendDot] == '1');
        EXPECT_EQ(sel.feedsShown, c.shown[feedDot] == '1');
        EXPECT_EQ(sel.categoryShown[2], c.shown[filterDot] == '1');
        // EQ and POST are picked because their dot index and category position differ, so using
        // one for the other would show up here.
        EXPECT_EQ(sel.categoryShown[6], c.shown[eqDot] == '1');
        EXPECT_EQ(sel.categoryShown[8], c.shown[postDot] == '1');
    }
}

TEST_F(ToolBoxTest, DestinationTilesFollowTheKind)
{
    struct Case
    {
        int kind;
        int count;
        int first;
    };
    const Case cases[] = {{0, 40, ch1}, {1, 8, aux1}, {2, 16, bus1}, {3, 4, main1}, {4, 8, mtx1}};
    // The source stays channel 1 for all kinds, which is why only kind 0 has a preselected tile at
    // the end of the loop.
    open(0, false, ch1);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.kind);
        setKind(c.kind);
        EXPECT_EQ(box->destCount, c.count);
        // Runs over all tiles, not just the kind's: those from c.count on must be hidden.
        for (int j = 0; j < ToolBox::numDestinations; ++j)
        {
            const ToolBoxDestField& f = *box->destFields[(size_t)j];
            ASSERT_EQ(f.isVisible(), j < c.count) << j;
            if (j < c.count)
            {
                ASSERT_EQ(f.strip, AE->strips[c.first + j]) << j;
                EXPECT_EQ(f.bottomLabel->getText(), juce::String(AE->strips[c.first + j]->shownName()));
            }
        }
        // INIT preselects the selected channel only when it is of the kind shown.
        EXPECT_EQ(selectedTiles(), c.kind == 0 ? marked(c.count, {0}) : marked(c.count, {}));
    }
}

TEST_F(ToolBoxTest, DestinationTileFollowsItsStripsNameColourAndIcon)
{
    ae::Cchannel* bus3 = AE->strips[bus1 + 2];
    // Opening with a bus as source shows the 16 buses, so tile 2 stands for the third bus.
    open(1, true, bus1);
    ToolBoxDestField& f = *box->destFields[2];
    ASSERT_EQ(f.strip, bus3);
    // Each change alone reaches the tile.
    bus3->actName->setString("Drums");
    guitest::pump();
    EXPECT_EQ(f.topLabel->getText(), "Drums");
    bus3->actCol->setPos(3);
    guitest::pump();
    EXPECT_EQ(f.colour, chColor(3));
    bus3->actIcon->setPos(101);
    guitest::pump();
    EXPECT_EQ(f.icon, 101);
    // The changes were made to the engine's strip, not to the tile, so they are taken back here.
    bus3->actName->setString("");
    bus3->actCol->setPos(0);
    bus3->actIcon->setPos(0);
}

// A press flips its dot, and a drag then gives that new state to each plain dot it passes. In the
// second case EQ goes off, so PRE, POST and FDR go off at places 7, 8 and 13. In the third DYN
// goes on and FILTER, already on, stays on: a drag sets and does not toggle.
TEST_F(ToolBoxTest, DragOverDotsSetsThemAsThePressedOneBecame)
{
    struct Case
    {
        const char* before;    // contents marks
        int pressed;           // dot pressed
        std::vector<int> over; // dots dragged over
        const char* after;
    };
    const Case cases[] = {
        // From an unselected dot everything passed is selected; the group MAIN dot is not a plain one.
        {"...............", inDot, {filterDot, gateDot, mainDot}, ".++.+.........."},
        // From a selected one everything passed is deselected.
        {".++++++++++++++", eqDot, {preDot, postDot, fdrDot}, ".+++++...++++.+"},
        // A pressed-on dot that was off turns on, even where the drag passes over dots already on.
        {"..+............", dynDot, {filterDot}, "..+..+........."},
    };
    open(4, true, ch1);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.before);
        box->contentsMask->setString("");
        // The table writes '.' for an unselected place, so only the '+' places are copied into the
        // mask.
        for (int i = 0; i < 15; ++i)
            if (c.before[i] == '+') box->contentsMask->setStrChr(i, '+');
        box->mainMask->setString("");
        const auto from = dotAt(c.pressed);
        press(from);
        for (int d : c.over) dragTo(from, dotAt(d));
        releaseAt(dotAt(c.over.back()));
        EXPECT_EQ(marks(box->contentsMask, 15), c.after);
        // The first case drags across MAIN, which must neither mark its mask nor open its popup.
        EXPECT_EQ(marks(box->mainMask, 4), "....");
        EXPECT_TRUE(guitest::callOuts().empty());
    }
    // Hidden dots are not touched by a drag (channel onto aux hides FILTER).
    setKind(1);
    box->contentsMask->setString("");
    press(dotAt(inDot));
    dragTo(dotAt(inDot), dotAt(filterDot));
    // Place 2 stays empty because the FILTER dot is hidden, although the drag crosses its area.
    EXPECT_EQ(marks(box->contentsMask, 15), ".+.............");
    // After the release a drag changes nothing.
    releaseAt(dotAt(filterDot));
    // CONN is visible from channel to aux, so only the release can explain that it stays
    // unselected.
    dragTo(dotAt(inDot), dotAt(connDot));
    EXPECT_EQ(marks(box->contentsMask, 15), ".+.............");
}

// The selection carries over between cases, starting with tile 0 alone. Pressing 1 adds 1, 2, 3
// and 11; pressing 2 then clears 2, 3 and 11 and leaves 4 off; pressing 0 clears it, and dragging
// within the same tile does not flip it back.
TEST_F(ToolBoxTest, DragOverTilesSelectsOrDeselects)
{
    open(0, false, ch1);
    struct Case
    {
        int pressed;
        std::vector<int> over;
        std::vector<int> after;
    };
    const Case cases[] = {
        {1, {2, 3, 11}, {0, 1, 2, 3, 11}},
        {2, {3, 4, 11}, {0, 1}},
        {0, {0}, {1}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pressed);
        const auto from = tileAt(c.pressed);
        press(from);
        for (int j : c.over) dragTo(from, tileAt(j));
        releaseAt(tileAt(c.over.back()));
        EXPECT_EQ(selectedTiles(), marked(40, c.after));
    }
    // Tiles beyond the kind's count are hidden and never selected.
    setKind(3);
    // There are four mains and none is preselected, since the source is a channel. The press turns
    // tile 0 on and the drag adds 1 to 3.
    press(tileAt(0));
    for (int j : {1, 2, 3, 4}) dragTo(tileAt(0), tileAt(j));
    EXPECT_EQ(selectedTiles(), "++++");
    // Checked directly, because selectedTiles() stops at the kind's four tiles.
    EXPECT_FALSE(box->destSelected[4]);
}

TEST_F(ToolBoxTest, NoneAndAllSetTheStrings)
{
    struct Case
    {
        bool all;
        const char* contents;
        const char* mains;
        char sends;
    };
    const Case cases[] = {{true, ".++++++++++++++", "++++", '+'}, {false, "...............", "....", '.'}};
    open(8, true, ch1);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.all);
        // CONN is set first to show that ALL leaves it out by clearing it, not just by ignoring
        // it.
        box->contentsMask->setString("+");
        box->feedMask->setString(std::string(68, '+').c_str());
        guitest::clickAndWait(c.all ? *box->allButton : *box->noneButton);
        EXPECT_EQ(marks(box->contentsMask, 15), c.contents);
        EXPECT_EQ(marks(box->mainMask, 4), c.mains);
        EXPECT_EQ(marks(box->sendMask, 24), std::string(24, c.sends));
        // ALL clears the feeding strips too.
        EXPECT_EQ(marks(box->feedMask, 68), std::string(68, '.'));
        // The dot takes its state from the mask only once the message loop has run.
        guitest::pump();
        EXPECT_EQ(box->categoryDots[feedDot]->getState(), 0);
    }
}

TEST_F(ToolBoxTest, CloseResetsTheTool)
{
    // A value other than 0, so that the reset is visible.
    CE->tool->setPos(3);
    open(4, true, ch1);
    guitest::clickAndWait(*box->closeButton);
    EXPECT_EQ(CE->tool->getPos(), 0);
}

// A copy needs a target besides the source, so the bare selection warns; an INIT accepts the
// source's own tile and does not. Toggling tile 4 off leaves the INIT empty and brings the
// warning. For the bus, tile 0 goes off and tile 2 on, which still leaves one target.
TEST_F(ToolBoxTest, AnActionWithoutTargetWarns)
{
    struct Case
    {
        bool copy;
        int strip;
        std::vector<int> toggled; // tiles clicked before the action
        const char* warning;      // null: no warning
    };
    const Case cases[] = {
        {true, ch5, {}, "COPY CHANNEL"},   {true, ch5, {6}, nullptr},      {false, ch5, {}, nullptr},
        {false, ch5, {4}, "INIT CHANNEL"}, {false, bus1, {0, 2}, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.copy << " " << c.toggled.size());
        alert->setVisible(false);
        open(4, c.copy, c.strip);
        for (int j : c.toggled) press(tileAt(j));
        guitest::clickAndWait(c.copy ? *box->copyButton : *box->initButton);
        ASSERT_EQ(alert->isVisible(), c.warning != nullptr);
        // The action restarts the selection.
        EXPECT_EQ(box->destSelected[(size_t)(c.strip - (c.strip >= bus1 ? bus1 : 0))], true);
        // With the line above this means that only the source's own tile remains: 4 for channel 5,
        // 0 for bus 1, whether or not the action warned.
        EXPECT_EQ(std::count(box->destSelected.begin(), box->destSelected.end(), true), 1);
        if (c.warning == nullptr) continue;
        EXPECT_EQ(alert->alertType, AlertWin::WARNING);
        EXPECT_EQ(alert->headingLabel->getText(), "WARNING");
        EXPECT_EQ(alert->line1Label->getText(), c.warning);
        EXPECT_EQ(alert->line2Label->getText(), "PLEASE SELECT AT LEAST ONE TARGET");
        // The warning offers nothing to decide, so it has the confirm button only, and confirming
        // closes it.
        EXPECT_FALSE(alert->cancelButton->isVisible());
        guitest::clickAndWait(*alert->confirmButton);
        EXPECT_FALSE(alert->isVisible());
    }
}

// The alert window is shared, so the tool box may react to its buttons only while its own warning
// is up. A listener left behind would close the next caller's box on confirm, which the visibility
// checks would catch.
TEST_F(ToolBoxTest, ConfirmingTheWarningStopsListeningToTheAlert)
{
    open(4, true, ch5);
    guitest::clickAndWait(*box->copyButton);
    ASSERT_TRUE(alert->isVisible());
    guitest::clickAndWait(*alert->confirmButton);
    ASSERT_FALSE(alert->isVisible());

    // Another caller's box, which does not close itself: the tool box must not close it.
    alert->init(AlertWin::CONFIRM, false);
    alert->setVisible(true);
    guitest::clickAndWait(*alert->confirmButton);
    EXPECT_TRUE(alert->isVisible());

    // Closing the tool box hides a warning it left open.
    guitest::clickAndWait(*box->copyButton);
    ASSERT_TRUE(alert->isVisible());
    // The warning is dismissed without a click here, so hiding it also has to end the listening;
    // the lines below repeat the check with another caller's box.
    box->initAlertwin();
    EXPECT_FALSE(alert->isVisible());
    alert->init(AlertWin::CONFIRM, false);
    alert->setVisible(true);
    guitest::clickAndWait(*alert->confirmButton);
    EXPECT_TRUE(alert->isVisible());
}

// The state is passed on as it is, including the source's own tile 4, which makes the count 2.
// Leaving the source out of a copy is the job of toolbox_actions::paste().
TEST_F(ToolBoxTest, SelectionHandsOverTheToolBoxState)
{
    open(4, true, ch5);
    press(tileAt(9));
    box->sendMask->setString("+ +");
    const ToolBoxSelection sel = box->selection();
    EXPECT_EQ(sel.source, ch5);
    EXPECT_EQ(sel.destKind, 0);
    EXPECT_EQ(sel.contents, text(box->contentsMask));
    EXPECT_EQ(sel.sends, "+ +");
    EXPECT_TRUE(sel.destSelected[4]);
    EXPECT_TRUE(sel.destSelected[9]);
    EXPECT_EQ(std::count(sel.destSelected.begin(), sel.destSelected.end(), true), 2);
    // By category position: CONN, IN, FILTER ... MUTE; all shown from channel to channel.
    for (int i = 0; i < ToolBoxSelection::numCategories; ++i) EXPECT_TRUE(sel.categoryShown[(size_t)i]) << i;
    EXPECT_FALSE(sel.feedsShown);
}

// The 24 sends are the 16 buses followed by the 8 matrices; from main to main only the matrix part
// is offered. The 68 feeds are 40 channels and 8 auxes (0 to 47), 16 buses (48 to 63) and 4 mains
// (64 to 67). The mains are N/A for buses and mains and offered for matrices.
TEST_F(ToolBoxTest, GroupDotsOpenTheirSubSelection)
{
    struct Case
    {
        int strip;
        int kind;
        int dot;
        int dots;            // dots the popup shows
        int height;          // popup height
        std::vector<int> na; // dots marked N/A
        std::vector<int> offered;
    };
    const Case cases[] = {
        {ch1, 0, mainDot, 4, 166, {}, {0, 3}},
        {ch1, 0, sendDot, 24, 282, {}, {0, 15, 16, 23}},
        {main1, 3, sendDot, 24, 282, {0, 15}, {16, 23}},
        {bus1, 2, feedDot, 68, 630, {64, 67}, {0, 47, 48, 63}},
        {main1, 3, feedDot, 68, 630, {64, 67}, {0, 48, 63}},
        {mtx1, 4, feedDot, 68, 630, {}, {0, 48, 63, 64, 67}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " dot " << c.dot);
        open(4, true, c.strip);
        setKind(c.kind);
        ASSERT_TRUE(box->categoryDots[(size_t)c.dot]->isVisible());
        press(dotAt(c.dot));
        auto* popup = openPopup<SnapshotScopeSubSelect>();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->getHeight(), c.height);
        int shown = 0;
        // Counts visible dots only; the others stay in the popup's array but are hidden.
        for (const auto& d : popup->dots) shown += d->isVisible() ? 1 : 0;
        EXPECT_EQ(shown, c.dots);
        for (int j : c.na) EXPECT_EQ(popup->dots[(size_t)j]->caption->getText(), "N/A") << j;
        for (int j : c.offered) EXPECT_NE(popup->dots[(size_t)j]->caption->getText(), "N/A") << j;
        // The popup edits the tool box's string.
        const ncl::Cpar* edited = popup->dots[0]->getPar();
        // Compares the parameter itself and not its text, so an edit in the popup is known to land
        // in the box's own mask.
        EXPECT_EQ(edited, c.dot == mainDot   ? box->mainMask.get()
                          : c.dot == sendDot ? box->sendMask.get()
                                             : box->feedMask.get());
        // The popup must be gone before the next case, or openPopup() would find two call-outs and
        // return null.
        juce::ModalComponentManager::getInstance()->cancelAllModalComponents();
        guitest::settle();
    }
}

TEST_F(ToolBoxTest, SourceAreaOpensTheGridAndAPickRetargets)
{
    for (bool copy : {true, false})
    {
        SCOPED_TRACE(copy);
        open(4, copy, ch5);
        // In INIT the source tile is hidden, but its area still opens the grid.
        press(centre(*box->sourceTile));
        auto* grid = openPopup<ChannelSelect>();
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->opMode, 1);
        EXPECT_EQ(grid->currentIndex(), ch5);
        guitest::press(*grid->tiles[bus1 + 3]);
        // The pick takes effect through the message loop, so the test waits for the kind to become
        // that of the buses. One more pump lets the source tile and the destination tiles follow.
        ASSERT_TRUE(guitest::pumpUntil([&] { return box->destKind->getPos() == 2; }));
        guitest::pump();
        EXPECT_EQ(viewState().toolBox.srcch->getPos(), bus1 + 3);
        EXPECT_EQ(box->sourceTile->stripIndex, bus1 + 3);
        // Retargeting restarts the selection: bus 4 is tile 3 of the 16 buses, and channel 5's
        // tile is no longer marked.
        EXPECT_EQ(selectedTiles(), marked(16, {3}));
        juce::ModalComponentManager::getInstance()->cancelAllModalComponents();
        guitest::settle();
    }
}

TEST_F(ToolBoxTest, LayoutPinsThePlaces)
{
    struct Place
    {
        const juce::Component* c;
        juce::Rectangle<int> bounds;
    };
    // The tiles form rows of eight, 66 pixels apart. Tile 9 is in row 1, column 1, at (335 + 66,
    // 100 + 66); tile 39 is in row 4, column 7, at (335 + 462, 100 + 264). The kind switches are
    // 107 apart. The copy and init buttons share one place, as only one of them shows at a time.
    const Place places[] = {
        {box->categoryDots[connDot].get(), {88, 68, 52, 52}},
        {box->categoryDots[eqDot].get(), {88, 180, 52, 52}},
        {box->categoryDots[feedDot].get(), {200, 236, 52, 52}},
        {box->categoryDots[panDot].get(), {200, 292, 52, 52}},
        {box->closeButton.get(), {739, 10, 112, 36}},
        {box->noneButton.get(), {256, 240, 52, 52}},
        {box->allButton.get(), {256, 296, 52, 52}},
        {box->copyButton.get(), {138, 376, 120, 44}},
        {box->initButton.get(), {138, 376, 120, 44}},
        {box->sourceTile.get(), {78, 2, 96, 56}},
        {box->kindSwitches[0].get(), {330, 66, 103, 28}},
        {box->kindSwitches[4].get(), {758, 66, 103, 28}},
        {box->destFields[0].get(), {335, 100, 60, 60}},
        {box->destFields[9].get(), {401, 166, 60, 60}},
        {box->destFields[39].get(), {797, 364, 60, 60}},
        {box->titleLabel.get(), {104, 4, 434, 48}},
        {box->destinationLabel.get(), {480, 28, 228, 24}},
    };
    open(0, true, ch1);
    for (const Place& p : places)
    {
        EXPECT_EQ(p.c->getBounds(), p.bounds) << p.c->getName();
        EXPECT_EQ(p.c->getParentComponent(), box.get()) << p.c->getName();
        // COPY from a channel onto channels: no INIT button, no FEED dot.
        const bool hidden = p.c == box->initButton.get() || p.c == box->categoryDots[feedDot].get();
        EXPECT_EQ(p.c->isVisible(), !hidden) << p.c->getName();
    }
    // Every tile of the grid stays inside the destination frame.
    const juce::Rectangle<int> frame(324, 60, 543, 372);
    // The last tile ends at (857, 424), within the frame's right and bottom edges at 867 and 432.
    for (const auto& f : box->destFields) EXPECT_TRUE(frame.contains(f->getBounds()));
}

} // namespace
