/*
 * Drives the shell's top bar from outside and checks what it shows. A test sets parameters on the
 * editor engine CE, the console engine CCE or the audio engine AE, or sends mouse events and
 * button clicks. It then lets the message loop settle so that listeners have run, and reads back
 * texts, colours, visibility, the current page or open windows. The engines, the bar and the page
 * are shared by all the tests, so the fixture returns to the starting page and clears the media
 * and library state after each one. Two groups of checks must not settle first: the static media
 * picture list is read directly, and call-out boxes are examined straight after the click.
 */
#include "app/ExtraWindows.h"
#include "app/TopView.h"
#include "core/colors.h"
#include "gui/base/ViewState.h"
#include "gui/library/Library.h"
#include "gui/routing/InputEdit.h"
#include "gui/routing/OutputEdit.h"
#include "gui/routing/SourceEdit.h"
#include "gui/setup/Setup.h"
#include "gui/setup/VMadiConfig.h"
#include "gui/widgets/TextStatusBox.h"
#include "model/audio/ae.h"
#include "model/audio/ae_audioplayer.h"
#include "model/audio/ae_cards.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_chinput.h"
#include "model/audio/ae_globals.h"
#include "model/audio/ae_io.h"
#include "model/audio/ae_iooutnode.h"
#include "model/audio/ae_source.h"
#include "model/audio/ae_stat.h"
#include "model/control/ce.h"
#include "model/control/ce_library.h"
#include "model/control/ce_scopes.h"
#include "model/control/ce_usercontrol.h"
#include "model/control/locals.h"
#include "shell_fixture.h"

#include <string>

namespace
{
using guitest::pump;

// Holds the page that was showing before the test and the helpers that move the bar. A test that
// changes parameters TearDown does not reset, such as the selected strip or a connected source
// group, has to put them back itself.
class TopViewTest : public shelltest::ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        startPage = CE->pageidx->getPos();
    }

    void TearDown() override
    {
        // The steps below work on the window's content and page, so they are skipped when there is
        // no main window.
        if (shelltest::app().getMainWindow() == nullptr) return;
        for (auto* box : guitest::callOuts()) box->dismiss();
        // Editor and console each keep a library of their own, so both must be cleared: a path
        // left in either would show up in the library lines of a later test.
        for (CcontrolEngine* e : {CE, CCE})
        {
            e->lib->active->setString("", -1, true);
            e->lib->actshow->setString("", -1, true);
        }
        CE->guiprefs->touchholdon->setPos(0);
        CE->tool->setPos(0);
        content().showSdRecorder(false);
        // resetMedia and setPage both settle, so the plain parameter changes above have also been
        // delivered by the time the next test starts.
        resetMedia();
        setPage(startPage);
    }

    // Looked up again on each call, so the tests never hold a pointer to the bar across page
    // changes.
    static TopView& bar() { return *section().getTopView(); }

    // The settle is part of the step: the bar follows the page through notifications, so a check
    // made straight after setPos alone could still see the old page's contents.
    static void setPage(int p)
    {
        CE->pageidx->setPos(p);
        guitest::settle();
    }

    // A short click at x in the bar's own coordinates, with press and release at the same point.
    // It settles afterwards, which runs the message loop, so tests that look at a call-out box
    // send the two events themselves instead.
    static void pressAt(int x, juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
    {
        bar().mouseDown(guitest::mouseEvent(bar(), x, 20, mods));
        bar().mouseUp(guitest::mouseEvent(bar(), x, 20, mods));
        guitest::settle();
    }

    // Card, drive and transfers as at start, offline.
    static void resetMedia()
    {
        // Going offline comes first and the single settle last, so the listeners catch up once
        // with the whole reset state.
        CcontrolEngine::setOnline(false);
        AE->cards->type->setPos(0, true);
        AE->stat->usbstate->setPos(0, true);
        AE->recorder->actstate->setPos(0, true);
        AE->recorder->actfile->setString("", -1, true);
        AE->player->actstate->setPos(0, true);
        AE->player->actfile->setString("", -1, true);
        guitest::settle();
    }

    // Stands only until SetUp reads the page actually showing.
    int startPage = 24;
};

// One line per picture, so that a failure names what differs.
juce::String describe(const std::vector<TopView::MediaPicture>& pictures)
{
    // Expected and actual lists both go through this function and are compared as text, so the
    // order of the pictures counts and an empty list gives an empty string.
    juce::String text;
    for (const TopView::MediaPicture& m : pictures)
    {
        text << m.picture << " at " << m.at.toString();
        // Frame 0 is a real frame and -1 means none, hence the test for >= 0. A tint of 0 is left
        // out in the same way.
        if (m.frame >= 0) text << " frame " << m.frame;
        // The cast keeps the bit pattern, so 0xFF01B23E is printed as ff01b23e although it is
        // negative as an int.
        if (m.tint != 0) text << " tint " << juce::String::toHexString(static_cast<int>(m.tint));
        text << "\n";
    }
    return text;
}
} // namespace

// The path is taken apart for display. For "I:/SHOWS/SUB/name~3.snap" the first line is "name",
// without "~3" and the extension, and the second is the drive and folders, "INT: SHOWS/SUB". A U:
// path gives "USB:", and the console's library puts "MIXER" in front.
TEST_F(TopViewTest, LibraryLinesNameTheSnapshotAndItsFolder)
{
    struct Case
    {
        bool editorLibrary;
        const char* path;
        const char* first;
        const char* second;
    };
    const Case cases[] = {
        {true, "I:/SHOWS/SUB/name~3.snap", "name", "INT: SHOWS/SUB"},
        {false, "I:/SHOWS/SUB/name~3.snap", "name", "MIXER INT: SHOWS/SUB"},
        {true, "U:/A/b.snap", "b", "USB: A"},
        {true, "", "NO SNAPSHOT LOADED", ""},
        {false, "", "NO SNAPSHOT LOADED", ""},
    };
    setPage(20);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(juce::String(c.editorLibrary ? "editor " : "console ") + c.path);
        // This switch decides whose library the bar names, 1 for the editor's and 0 for the
        // console's, so it has to match the library that receives the path below.
        viewState().library.mediasw->setPos(c.editorLibrary ? 1 : 0);
        ce::Clibrary* lib = c.editorLibrary ? CE->lib : CCE->lib;
        // The console's newly loaded scene clears the editor's own, so set the console's first.
        lib->active->setString(c.path, -1, true);
        guitest::settle();
        EXPECT_EQ(bar().getFirstLine().getText(), c.first);
        EXPECT_EQ(bar().getSecondLine().getText(), c.second);
        EXPECT_TRUE(bar().getFirstLine().isVisible());
        // Cleared after every row, so the two rows with an empty path really start from no
        // snapshot and cannot pass or fail on a leftover.
        lib->active->setString("", -1, true);
    }
    // Off the library page the lines go.
    setPage(0);
    EXPECT_FALSE(bar().getFirstLine().isVisible());
    EXPECT_FALSE(bar().getSecondLine().isVisible());
}

TEST_F(TopViewTest, ConsoleShowNamesTheActiveAndNextScene)
{
    // The literal is split after each \x01 because a hex escape takes in every hex digit that
    // follows: "\x01A" would be the single byte 0x1A. The split is not needed after \x04, as S is
    // no hex digit.
    const char scenes[] = "\x01"
                          "A\x04SNAP\x01"
                          "B\x04SNAP\x01"
                          "C\x04SNAP";
    ce::Clibrary* lib = CCE->lib;
    // The data is passed with its length, and the -1 drops the terminating zero that sizeof
    // counts.
    lib->updateSceneListPars(3, scenes, sizeof scenes - 1);
    viewState().library.mediasw->setPos(0);
    lib->actshow->setString("I:/SHOWS/show.shw", -1, true);
    setPage(20);
    struct Case
    {
        int active;
        int cursor;
        const char* first;
        const char* second;
    };
    // The active index counts from 1, with 0 for none, while the cursor counts from 0. Active 1
    // with cursor 1 therefore gives "A" and "-> B". Active 2 with cursor 1 is the same scene B
    // twice, so there is no next scene and the second line hides. Active 0 with cursor 2 still
    // announces C.
    const Case cases[] = {{1, 1, "A", "-> B"}, {2, 1, "B", ""}, {0, 2, "NO SCENE LOADED", "-> C"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.active);
        lib->actidx->setInt(c.active, true);
        lib->scenenum->setPos(c.cursor, true);
        guitest::settle();
        EXPECT_EQ(bar().getFirstLine().getText(), c.first);
        EXPECT_EQ(bar().getSecondLine().isVisible(), c.second[0] != 0);
        if (c.second[0] != 0)
        {
            EXPECT_EQ(bar().getSecondLine().getText(), c.second);
        }
    }
    // TearDown clears the show's path but not its scene list, so the list is emptied here.
    lib->updateSceneListPars(0, "", 0);
}

// One '+' at the first place of any of these texts must turn the caption from green to red, and a
// blank must turn it back. Each text is reset before the next is tried, so each one proves that it
// is watched on its own.
TEST_F(TopViewTest, GlobalTurnsRedOnAnySafe)
{
    ce::Cscopes* safes = CCE->safes;
    auto colour = [] { return shell::captionColour(bar().getGlobalButton()); };
    guitest::settle();
    ASSERT_EQ(colour(), 0xFF01B23E);
    // A sample from each kind of safe. The area taken is the last one that counts, numAreas - 1;
    // the entry right after it is used at the end for the opposite check.
    for (ncl::CparStr* text : {safes->ch, safes->mute, safes->custom, safes->source[12], safes->output[0],
                               safes->area[ce::Cscopes::numAreas - 1]})
    {
        SCOPED_TRACE(text->name);
        text->setStrChr(0, '+', true);
        guitest::settle();
        EXPECT_EQ(colour(), 0xFFFF5F5F);
        text->setStrChr(0, ' ', true);
        guitest::settle();
        EXPECT_EQ(colour(), 0xFF01B23E);
    }
    // The editor's own area is not one of the console's safes.
    safes->area[ce::Cscopes::numAreas]->setStrChr(0, '+', true);
    guitest::settle();
    EXPECT_EQ(colour(), 0xFF01B23E);
    safes->area[ce::Cscopes::numAreas]->setStrChr(0, ' ', true);
}

TEST_F(TopViewTest, NetworkIconTwiceReturnsToThePage)
{
    // The bar keeps its saved page for its life: a first click ever, on the set-up page itself,
    // stores that page.
    if (bar().getSavedPage() < 0)
    {
        // A saved page below 0 means the icon has not stored one yet, which can be seen only once
        // in the bar's life. Running this part on that condition keeps the test independent of
        // which tests ran before it.
        setPage(19);
        pressAt(960);
        EXPECT_EQ(CE->pageidx->getPos(), 19);
        EXPECT_EQ(bar().getSavedPage(), 19);
    }
    // The first click stores page 3 and goes to 19, the second goes back to the stored 3. A page
    // other than the 19 stored above shows that the saved page is replaced.
    setPage(3);
    pressAt(960);
    EXPECT_EQ(CE->pageidx->getPos(), 19);
    EXPECT_EQ(viewState().setup.tabidx->getPos(), 0);
    pressAt(960);
    EXPECT_EQ(CE->pageidx->getPos(), 3);
    // The status block opens the set-up window's AUDIO tab.
    pressAt(550);
    EXPECT_EQ(CE->pageidx->getPos(), 19);
    EXPECT_EQ(viewState().setup.tabidx->getPos(), 2);
}

TEST_F(TopViewTest, NameAreaClickNeedsTouchAndHold)
{
    setPage(3);
    CE->guiprefs->touchholdon->setPos(0);
    pressAt(200);
    EXPECT_EQ(CE->pageidx->getPos(), 3);
    EXPECT_TRUE(guitest::callOuts().empty());

    // The right button still opens the customization editor. The box is looked at before anything
    // else runs: the framework dismisses a box within 200 ms when the keyboard focus is elsewhere.
    const juce::ModifierKeys right(juce::ModifierKeys::rightButtonModifier);
    // Sent by hand because pressAt would settle, and the box could be gone before it is counted.
    bar().mouseDown(guitest::mouseEvent(bar(), 200, 20, right));
    bar().mouseUp(guitest::mouseEvent(bar(), 200, 20, right));
    EXPECT_EQ(guitest::callOuts().size(), 1u);
    for (auto* box : guitest::callOuts()) box->dismiss();
    // Dismissing only starts the removal; the box goes once the message loop has run.
    EXPECT_TRUE(guitest::pumpUntil([] { return guitest::callOuts().empty(); }));

    // With touch-and-hold on, a short click goes home.
    CE->guiprefs->touchholdon->setPos(1);
    pressAt(200);
    EXPECT_EQ(CE->pageidx->getPos(), 0);
}

TEST_F(TopViewTest, RoutingSubPageSettlesWithoutALoop)
{
    int changes = 0;
    struct Counter : ncl::ClistenCallbackHandler
    {
        int* n;
        void listener_callback(int, ncl::Cnode*) override { ++*n; }
    } counter;
    // The pointer has no initial value, so it must be set before the listener is attached and
    // callbacks can arrive. The listener is declared after the counter and is therefore destroyed
    // before it.
    counter.n = &changes;
    ncl::Clistener count(&counter, CE->pageidx, 0);

    setPage(17);
    EXPECT_EQ(CE->sendsel->getPos(), 1);
    EXPECT_TRUE(bar().getRoutingButton(1).isVisible());
    bar().getRoutingButton(2).triggerClick();
    guitest::settle();
    EXPECT_EQ(CE->pageidx->getPos(), 18);
    // The number of changes up to here does not matter, only that it stops growing. If the page
    // and the sub-page selector kept setting each other, the second settle would add to it.
    const int settled = changes;
    guitest::settle();
    EXPECT_EQ(changes, settled);
    setPage(0);
    EXPECT_FALSE(bar().getRoutingButton(0).isVisible());
}

TEST_F(TopViewTest, StatusBoxesFollowClockAndModuleState)
{
    AE->globals->clkrate->setPos(1, true);
    AE->globals->clksrc->setPos(4, true);
    AE->msd->setInt(1, true);
    guitest::settle();
    EXPECT_EQ(bar().getStatusBox(0).text, "44K1");
    EXPECT_EQ(bar().getStatusBox(1).text, "AES");
    EXPECT_TRUE(bar().getStatusBox(6).isVisible());
    // The way back is checked too, and it leaves clock and module state at 0, which TearDown does
    // not do.
    AE->globals->clkrate->setPos(0, true);
    AE->globals->clksrc->setPos(0, true);
    AE->msd->setInt(0, true);
    guitest::settle();
    EXPECT_EQ(bar().getStatusBox(0).text, "48K");
    EXPECT_EQ(bar().getStatusBox(1).text, "INT");
    EXPECT_FALSE(bar().getStatusBox(6).isVisible());
}

TEST_F(TopViewTest, ContextButtonsFollowThePage)
{
    struct Case
    {
        int page;
        bool stepping;
        bool setup;
        bool mix;
    };
    // The first two tool buttons always appear together, the third has its own rule, and the three
    // mix buttons appear as a group. The pages are visited in one run, so each row also checks
    // that buttons of the previous page go: from 8 to 9 the stepping buttons must vanish.
    const Case cases[] = {{0, true, false, false},   {4, true, true, false},   {8, true, false, false},
                          {9, false, false, false},  {13, true, true, false},  {15, false, true, false},
                          {20, false, false, false}, {23, false, true, false}, {24, false, false, true},
                          {26, false, false, true},  {27, false, false, true}, {29, false, true, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.page);
        setPage(c.page);
        EXPECT_EQ(bar().getToolButton(0).isVisible(), c.stepping);
        EXPECT_EQ(bar().getToolButton(1).isVisible(), c.stepping);
        EXPECT_EQ(bar().getToolButton(2).isVisible(), c.setup);
        for (int k = 0; k < 3; k++) EXPECT_EQ(bar().getMixButton(k).isVisible(), c.mix);
    }
}

TEST_F(TopViewTest, ToolButtonsSelectOneToolAndAShortClickClearsIt)
{
    setPage(4);
    // Tool values by button position, which are not in numeric order; 0 means no tool.
    const int values[3] = {2, 3, 1};
    for (int k = 0; k < 3; k++)
    {
        SCOPED_TRACE(k);
        bar().getToolButton(k).triggerClick();
        guitest::settle();
        EXPECT_EQ(CE->tool->getPos(), values[k]);
        for (int other = 0; other < 3; other++)
            EXPECT_EQ(bar().getToolButton(other).getToggleState(), other == k);
    }
    // The lit tool clicked again closes it.
    bar().getToolButton(2).triggerClick();
    guitest::settle();
    EXPECT_EQ(CE->tool->getPos(), 0);

    bar().getToolButton(1).triggerClick();
    guitest::settle();
    ASSERT_EQ(CE->tool->getPos(), 3);
    // Without touch-and-hold a short click on the name area is ignored, so it has to be on for the
    // click to clear the tool.
    CE->guiprefs->touchholdon->setPos(1);
    pressAt(200);
    EXPECT_EQ(CE->tool->getPos(), 0);
}

TEST_F(TopViewTest, MixViewButtonsSwitchPagesAndLightTheirOwn)
{
    setPage(24);
    const int pages[3] = {24, 27, 26};
    // Starts with button 1 because page 24 already belongs to button 0. In this order every click
    // has to change the page: 27, 26, then 24.
    for (int k : {1, 2, 0})
    {
        SCOPED_TRACE(k);
        bar().getMixButton(k).triggerClick();
        guitest::settle();
        EXPECT_EQ(CE->pageidx->getPos(), pages[k]);
        for (int other = 0; other < 3; other++)
        {
            EXPECT_TRUE(bar().getMixButton(other).isVisible());
            EXPECT_EQ(bar().getMixButton(other).getToggleState(), other == k);
        }
    }
}

TEST_F(TopViewTest, RoutingPagesNameWhatTheyEdit)
{
    // Numbers are shown counting from 1 within the group. Output 7 is "8" of LOCAL OUT and output
    // 8 starts over as "1" of AUX OUT; input 55 of group 11 is "56". For group 10, input 63 is
    // held to the last of its 2 inputs and shows "2".
    struct Case
    {
        int page;
        int group;
        int input;
        int output;
        const char* number;
        const char* name;
    };
    // Sources and outputs have no long name of their own: they go by their number in the group.
    // Source group 10 (AES/EBU IN) has 2 inputs: a larger input stays on its last one.
    const Case cases[] = {{17, 0, 2, 0, "3", "LOCAL IN"},       {17, 10, 63, 0, "2", "AES/EBU IN"},
                          {17, 11, 55, 0, "56", "USER SIGNAL"}, {18, 0, 0, 8, "1", "AUX OUT"},
                          {18, 0, 0, 373, "2", "AES/EBU OUT"},  {18, 0, 0, 7, "8", "LOCAL OUT"}};
    // The source page follows the selected channel's source: with that channel unconnected, it
    // shows the source set here.
    ncl::Cpar* connected = CaudioEngine::stripAt(CE->selidx->getPos())->in->grp;
    const int wasConnected = connected->getPos();
    connected->setPos(0);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(juce::String(c.page) + " " + c.name);
        viewState().sourceEdit.srcgrp->setPos(c.group);
        viewState().sourceEdit.srcin->setPos(c.input);
        viewState().outputEdit.outidx->setPos(c.output);
        setPage(c.page);
        EXPECT_EQ(bar().getNameLabel().getText(), c.name);
        EXPECT_EQ(bar().getNumberLabel().getText(), c.number);
        EXPECT_EQ(bar().getChannelColour(), col_greyscale[5]);
    }
    // A new source on the page renames the bar.
    setPage(17);
    viewState().sourceEdit.srcgrp->setPos(1);
    // The page stays at 17 and only a settle follows, so the bar has to react to the source group
    // itself and not just to a page change.
    guitest::settle();
    EXPECT_EQ(bar().getNameLabel().getText(), "AUX IN");
    connected->setPos(wasConnected);
}

TEST_F(TopViewTest, InputRoutingPageNamesItsStripAndDimsItWithoutSource)
{
    ae::Cchannel* strip = AE->strips[5];
    // The page, built on its first visit, edits the strip selected on the console.
    const int selected = CE->selidx->getPos();
    CE->selidx->setPos(5);
    viewState().inputEdit.inpidx->setPos(5);
    strip->namePar->setString("Kick", -1, true);
    strip->col->setPos(3, true);
    guitest::settle();
    setPage(16);
    EXPECT_EQ(bar().getNameLabel().getText(), "Kick");
    EXPECT_EQ(bar().getNumberLabel().getText(), juce::String(strip->shownName()));
    // The colour index is read back from actCol, the one the bar is expected to use, and not
    // assumed to be the 3 set above.
    const uint32_t colour = cc_chcolors[strip->actCol->getPos()];
    // Id 0 stands for no source. Going from 0 to 5 checks both the dimming and the return to full
    // colour.
    for (int id : {0, 5})
    {
        SCOPED_TRACE(id);
        strip->in->id[0]->setPos(id, true);
        guitest::settle();
        // Halves red, green and blue in one step. The shift moves the lowest bit of each byte into
        // the top of the next, and the mask removes those bits together with the old alpha, which
        // is then set to full. For example 0xFFFF5F5F becomes 0x7FFFAFAF, then 0x7F2F2F, then
        // 0xFF7F2F2F.
        const uint32_t expected = id == 0 ? (((colour >> 1) & 0x7F7F7F) | 0xFF000000) : colour;
        EXPECT_EQ(bar().getChannelColour(), expected);
    }
    strip->namePar->setString("", -1, true);
    CE->selidx->setPos(selected);
}

TEST_F(TopViewTest, AssignPagesNameTheirLayerOrSection)
{
    CE->local->areaid->setInt(7);
    CE->local->layerid->setPos(0);
    setPage(27);
    EXPECT_EQ(bar().getNumberLabel().getText(), "EDIT");
    EXPECT_EQ(bar().getNameLabel().getText(), "CH 1-16");
    EXPECT_EQ(bar().getChannelColour(), col_greyscale[2]);
    // The layer follows the editors' notification.
    CE->local->layerid->setPos(4);
    // The page does not change here, so the new name can only come from the layer notification.
    guitest::settle();
    EXPECT_EQ(bar().getNameLabel().getText(), "AUX");

    setPage(26);
    EXPECT_EQ(bar().getNameLabel().getText(), "MUTE GROUPS");
    EXPECT_EQ(bar().getNumberLabel().getText(), "");

    setPage(21);
    struct Layer
    {
        int selection;
        const char* name;
    };
    // The numbered layers have no long name of their own and go by their number.
    const Layer layers[] = {{6, "1"}, {21, "16"}, {0, "GPIO"}, {-3, ""}, {25, "U4"}};
    // In the numbered rows the name is the selection minus 5: 6 gives "1" and 21 gives "16". A
    // negative selection must give an empty name.
    for (const Layer& c : layers)
    {
        SCOPED_TRACE(c.selection);
        CE->cclayer->setInt(c.selection);
        guitest::settle();
        EXPECT_EQ(bar().getNameLabel().getText(), c.name);
        EXPECT_EQ(bar().getNumberLabel().getText(), "");
    }
    CE->cclayer->setInt(1);
}

TEST_F(TopViewTest, AlternativeInputFlagsFollowTheChannel)
{
    setPage(3);
    CE->selidx->setPos(0);
    guitest::settle();
    ae::Cchannel* strip = AE->strips[0];
    auto numberColour = [] { return bar().getNumberLabel().findColour(juce::Label::textColourId).getARGB(); };
    for (bool on : {true, false})
    {
        SCOPED_TRACE(on);
        strip->in->altsrc->setPos(on ? 1 : 0, true);
        guitest::settle();
        EXPECT_TRUE(bar().isAltCapable());
        EXPECT_EQ(bar().isAltActive(), on);
        // An active alternative input and a bus both show the number in col_greyscale[0], so the
        // colour alone cannot tell them apart; the two flags are checked as well.
        EXPECT_EQ(numberColour(), on ? col_greyscale[0] : bar().getChannelColour());
    }
    // A bus has no alternative input.
    CE->selidx->setPos(48);
    guitest::settle();
    EXPECT_FALSE(bar().isAltCapable());
    EXPECT_EQ(numberColour(), col_greyscale[0]);
    CE->selidx->setPos(0);
}

TEST_F(TopViewTest, UsbPictureFollowsTheDriveAndItsTransfers)
{
    // The rows fix an order of precedence. Drive states 0 to 2 decide the picture alone, even with
    // a recording set. Only in state 3 do transfers count, and then recording wins over playback.
    // A recording to "I:" is passed over, so with a paused playback from "U:" the pause picture
    // shows.
    struct Case
    {
        int usb;
        int rec;
        const char* recFile;
        int play;
        const char* playFile;
        const char* picture;
        uint32_t tint;
    };
    // Transfers count only on the drive: files on the console's internal storage start with "I".
    const Case cases[] = {
        {0, 0, "", 0, "", "USBDriveStatX18Y22", col_greyscale[5]},
        {1, 1, "U:/r.wav", 0, "", "USBDriveErrorX18Y22", 0},
        {2, 1, "U:/r.wav", 0, "", "USBDriveStatX18Y22", 0xFF01B23E},
        {3, 0, "", 0, "", "USBDriveStatX18Y22", col_fixcol[16]},
        {3, 1, "U:/r.wav", 0, "", "USBDriveRecordX18Y22", 0},
        {3, 2, "U:/r.wav", 0, "", "USBDriveRecordPauseX18Y22", 0},
        {3, 3, "U:/r.wav", 0, "", "USBDriveErrorX18Y22", 0},
        {3, 1, "I:/r.wav", 0, "", "USBDriveStatX18Y22", col_fixcol[16]},
        {3, 0, "", 1, "U:/s.mp3", "USBDrivePlayX18Y22", 0},
        {3, 0, "", 2, "U:/s.mp3", "USBDrivePauseX18Y22", 0},
        {3, 0, "", 3, "U:/s.mp3", "USBDriveErrorX18Y22", 0},
        {3, 0, "", 1, "I:/s.mp3", "USBDriveStatX18Y22", col_fixcol[16]},
        {3, 1, "U:/r.wav", 1, "U:/s.mp3", "USBDriveRecordX18Y22", 0},
        {3, 1, "I:/r.wav", 2, "U:/s.mp3", "USBDrivePauseX18Y22", 0},
    };
    // Offline the picture list is empty, and card type 0 adds no picture of its own, so exactly
    // the drive's entry remains to compare.
    CcontrolEngine::setOnline(true);
    AE->cards->type->setPos(0, true);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(juce::String(c.usb) + " rec " + juce::String(c.rec) + " " + c.recFile + " play " +
                     juce::String(c.play) + " " + c.playFile);
        AE->stat->usbstate->setPos(c.usb, true);
        AE->recorder->actstate->setPos(c.rec, true);
        AE->recorder->actfile->setString(c.recFile, -1, true);
        AE->player->actstate->setPos(c.play, true);
        AE->player->actfile->setString(c.playFile, -1, true);
        // No settle is needed: the list is worked out from the current parameters at the moment of
        // the call.
        EXPECT_EQ(describe(TopView::mediaPictures()), describe({{c.picture, {604, 2, 0, 0}, -1, c.tint}}));
    }
}

TEST_F(TopViewTest, CardPicturesFollowTheCardTypeAndItsState)
{
    using Pictures = std::vector<TopView::MediaPicture>;
    // The last entry of every online list, since the drive is drawn whatever the card. It relies
    // on the USB state being 0, as resetMedia leaves it.
    const TopView::MediaPicture noDrive{"USBDriveStatX18Y22", {604, 2, 0, 0}, -1, col_greyscale[5]};
    auto plain = [](const char* name, int x, int y, uint32_t tint = 0) {
        return TopView::MediaPicture{name, {x, y, 0, 0}, -1, tint};
    };
    struct Case
    {
        int type;
        // SD card A and B: sdstate and state; MADI ports: SFP 1, SFP 2, BNC.
        int sd[2][2];
        // The SFP frames are expected in the opposite order to this array: values 1 and 2 for SFP
        // 1 and SFP 2 appear as frames 2 and 1 from left to right.
        int ports[3];
        Pictures shown;
    };
    const uint32_t g5 = col_greyscale[5];
    const uint32_t g8 = col_greyscale[8];
    // For an SD slot the first value wins when it is 0: {0, 2} shows the plain card in g5 although
    // state 2 otherwise means play. With a card present, state 0 gives the plain card in g8, 1
    // pause, 2 play and 3 record. The type 0 row sets slots and ports as well, to show that they
    // are ignored without a card.
    const Case cases[] = {
        {0, {{1, 2}, {1, 2}}, {1, 1, 1}, {noDrive}},
        {1,
         {{0, 2}, {1, 2}},
         {},
         {plain("SDCardAX18Y22", 648, 4, g5), plain("SDCardBPlayX18Y22", 676, 4), noDrive}},
        {1,
         {{1, 0}, {4, 3}},
         {},
         {plain("SDCardAX18Y22", 648, 4, g8), plain("SDCardBRecordX18Y22", 676, 4), noDrive}},
        {1,
         {{2, 1}, {0, 1}},
         {},
         {plain("SDCardAPauseX18Y22", 648, 4), plain("SDCardBX18Y22", 676, 4, g5), noDrive}},
        {2, {}, {2, 2, 2}, {plain("dante36X15Y18", 662, 6), noDrive}},
        {3,
         {},
         {1, 2, 0},
         {plain("Card_Madi_Notch", 648, 4),
          {"SFPH11", {656, 24, 11, 7}, 2, 0},
          {"SFPH11", {675, 24, 11, 7}, 1, 0},
          {"BNCH11", {693, 20, 11, 11}, 0, 0},
          noDrive}},
        {3,
         {},
         {0, 0, 2},
         {plain("Card_Madi_Notch", 648, 4),
          {"SFPH11", {656, 24, 11, 7}, 0, 0},
          {"SFPH11", {675, 24, 11, 7}, 0, 0},
          {"BNCH11", {693, 20, 11, 11}, 2, 0},
          noDrive}},
        {4, {}, {}, {plain("Card_WSG_Notch", 648, 4), noDrive}},
    };
    ae::Ccards* cards = AE->cards;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type);
        cards->type->setPos(c.type, true);
        // Every row writes both slots and all three ports, also those its card type does not use;
        // entries given as {} are zero. So nothing carries over from the row before.
        for (int k = 0; k < 2; k++)
        {
            cards->status[k]->sdstate->setPos(c.sd[k][0], true);
            cards->status[k]->state->setPos(c.sd[k][1], true);
        }
        cards->vmadi->sfp1stat->setPos(c.ports[0], true);
        cards->vmadi->sfp2stat->setPos(c.ports[1], true);
        cards->vmadi->bncstat->setPos(c.ports[2], true);
        CcontrolEngine::setOnline(true);
        EXPECT_EQ(describe(TopView::mediaPictures()), describe(c.shown));
        // Offline neither the card nor the drive shows.
        CcontrolEngine::setOnline(false);
        EXPECT_TRUE(TopView::mediaPictures().empty());
    }
}

TEST_F(TopViewTest, CardClickOpensTheCardsWindowOnlyOnline)
{
    struct Case
    {
        bool online;
        int type;
        int x;
        bool madi;
        bool sd;
    };
    // The rows pin down the edges of the click area: 664 and 727 hit, 660 and 728 miss. They also
    // show that types 2 and 4 open nothing, and that offline neither type 1 nor type 3 does.
    const Case cases[] = {{true, 3, 690, true, false},  {true, 3, 664, true, false},
                          {true, 3, 727, true, false},  {true, 3, 728, false, false},
                          {true, 3, 660, false, false}, {false, 3, 690, false, false},
                          {true, 1, 690, false, true},  {false, 1, 690, false, false},
                          {true, 2, 690, false, false}, {true, 4, 690, false, false}};
    // Boxes are looked at before anything else runs: the framework dismisses a box within 200 ms
    // when the keyboard focus is elsewhere.
    auto click = [](int x)
    {
        bar().mouseDown(guitest::mouseEvent(bar(), x, 20));
        bar().mouseUp(guitest::mouseEvent(bar(), x, 20));
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(juce::String(c.online ? "online " : "offline ") + juce::String(c.type) + " at " +
                     juce::String(c.x));
        // Closes what the previous row may have opened. Otherwise the recorder from the online
        // type 1 row would still be there in the offline type 1 row and count as opened.
        content().showSdRecorder(false);
        AE->cards->type->setPos(c.type, true);
        CcontrolEngine::setOnline(c.online);
        click(c.x);
        const auto boxes = guitest::callOuts();
        EXPECT_EQ(boxes.size(), c.madi ? 1u : 0u);
        for (auto* box : boxes) EXPECT_NE(dynamic_cast<VMadiConfig*>(box->getChildComponent(0)), nullptr);
        EXPECT_EQ(sdrecorder != nullptr, c.sd);
        for (auto* box : boxes) box->dismiss();
        // Waits until the boxes are gone, so the next row counts only its own. The pointers in
        // boxes must not be used after this.
        EXPECT_TRUE(guitest::pumpUntil([] { return guitest::callOuts().empty(); }));
    }
    content().showSdRecorder(false);

    // Its CLOSE button closes the box, and the popup goes with it.
    AE->cards->type->setPos(3, true);
    CcontrolEngine::setOnline(true);
    click(690);
    ASSERT_EQ(guitest::callOuts().size(), 1u);
    juce::CallOutBox* box = guitest::callOuts()[0];
    // A SafePointer turns null when the component is deleted, so the popup's end can be tested
    // below; a plain pointer would dangle.
    juce::Component::SafePointer<VMadiConfig> config(dynamic_cast<VMadiConfig*>(box->getChildComponent(0)));
    ASSERT_NE(config, nullptr);
    // With false, being modal at any depth counts, not just as the foremost modal component.
    ASSERT_TRUE(box->isCurrentlyModal(false));
    config->buttonClicked(&config->getCloseButton());
    // The button handler is called directly, so the box has to stop being modal within that call.
    // Its deletion, and that of the popup, comes later from the message loop, which is why the
    // last check pumps.
    EXPECT_FALSE(box->isCurrentlyModal(false));
    EXPECT_TRUE(guitest::pumpUntil([&] { return guitest::callOuts().empty() && config == nullptr; }));
}
