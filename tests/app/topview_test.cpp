#include "app/TopView.h"
#include "gui/library/Library.h"
#include "gui/setup/Setup.h"
#include "gui/widgets/TextStatusBox.h"
#include "model/audio/ae.h"
#include "model/audio/ae_globals.h"
#include "model/control/ce.h"
#include "model/control/ce_library.h"
#include "model/control/ce_scopes.h"
#include "model/control/locals.h"
#include "shell_fixture.h"

#include <string>

namespace
{
using guitest::pump;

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
        if (shelltest::app().getMainWindow() == nullptr) return;
        for (auto* box : guitest::callOuts()) box->dismiss();
        for (CcontrolEngine* e : {CE, CCE})
        {
            e->lib->active->setString("", -1, true);
            e->lib->actshow->setString("", -1, true);
        }
        CE->guiprefs->touchholdon->setPos(0);
        setPage(startPage);
    }

    static TopView& bar() { return *section().getTopView(); }

    static void setPage(int p)
    {
        CE->pageidx->setPos(p);
        pump(50);
    }

    static void pressAt(int x, juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
    {
        bar().mouseDown(guitest::mouseEvent(bar(), x, 20, mods));
        bar().mouseUp(guitest::mouseEvent(bar(), x, 20, mods));
        pump(30);
    }

    int startPage = 24;
};
} // namespace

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
        Library::mediasw->setPos(c.editorLibrary ? 1 : 0);
        ce::Clibrary* lib = c.editorLibrary ? CE->lib : CCE->lib;
        // The console's newly loaded scene clears the editor's own, so set the console's first.
        lib->active->setString(c.path, -1, true);
        pump(50);
        EXPECT_EQ(bar().getFirstLine().getText(), c.first);
        EXPECT_EQ(bar().getSecondLine().getText(), c.second);
        EXPECT_TRUE(bar().getFirstLine().isVisible());
        lib->active->setString("", -1, true);
    }
    // Off the library page the lines go.
    setPage(0);
    EXPECT_FALSE(bar().getFirstLine().isVisible());
    EXPECT_FALSE(bar().getSecondLine().isVisible());
}

TEST_F(TopViewTest, ConsoleShowNamesTheActiveAndNextScene)
{
    const char scenes[] = "\x01"
                          "A\x04SNAP\x01"
                          "B\x04SNAP\x01"
                          "C\x04SNAP";
    ce::Clibrary* lib = CCE->lib;
    lib->updateSceneListPars(3, scenes, sizeof scenes - 1);
    Library::mediasw->setPos(0);
    lib->actshow->setString("I:/SHOWS/show.shw", -1, true);
    setPage(20);
    struct Case
    {
        int active;
        int cursor;
        const char* first;
        const char* second;
    };
    const Case cases[] = {{1, 1, "A", "-> B"}, {2, 1, "B", ""}, {0, 2, "NO SCENE LOADED", "-> C"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.active);
        lib->actidx->setInt(c.active, true);
        lib->scenenum->setPos(c.cursor, true);
        pump(50);
        EXPECT_EQ(bar().getFirstLine().getText(), c.first);
        EXPECT_EQ(bar().getSecondLine().isVisible(), c.second[0] != 0);
        if (c.second[0] != 0)
        {
            EXPECT_EQ(bar().getSecondLine().getText(), c.second);
        }
    }
    lib->updateSceneListPars(0, "", 0);
}

TEST_F(TopViewTest, GlobalTurnsRedOnAnySafe)
{
    ce::Cscopes* safes = CCE->safes;
    auto colour = [] { return shell::captionColour(bar().getGlobalButton()); };
    pump(30);
    ASSERT_EQ(colour(), 0xFF01B23E);
    for (ncl::CparStr* text : {safes->ch, safes->mute, safes->custom, safes->source[12], safes->output[0],
                               safes->area[ce::Cscopes::numAreas - 1]})
    {
        SCOPED_TRACE(text->name);
        text->setStrChr(0, '+', true);
        pump(30);
        EXPECT_EQ(colour(), 0xFFFF5F5F);
        text->setStrChr(0, ' ', true);
        pump(30);
        EXPECT_EQ(colour(), 0xFF01B23E);
    }
    // The editor's own area is not one of the console's safes.
    safes->area[ce::Cscopes::numAreas]->setStrChr(0, '+', true);
    pump(30);
    EXPECT_EQ(colour(), 0xFF01B23E);
    safes->area[ce::Cscopes::numAreas]->setStrChr(0, ' ', true);
}

TEST_F(TopViewTest, NetworkIconTwiceReturnsToThePage)
{
    // The bar keeps its saved page for its life: a first click ever, on the set-up page itself,
    // stores that page.
    if (bar().getSavedPage() < 0)
    {
        setPage(19);
        pressAt(960);
        EXPECT_EQ(CE->pageidx->getPos(), 19);
        EXPECT_EQ(bar().getSavedPage(), 19);
    }
    setPage(3);
    pressAt(960);
    EXPECT_EQ(CE->pageidx->getPos(), 19);
    EXPECT_EQ(Setup::tabidx->getPos(), 0);
    pressAt(960);
    EXPECT_EQ(CE->pageidx->getPos(), 3);
    // The status block opens the set-up window's AUDIO tab.
    pressAt(550);
    EXPECT_EQ(CE->pageidx->getPos(), 19);
    EXPECT_EQ(Setup::tabidx->getPos(), 2);
}

TEST_F(TopViewTest, NameAreaClickNeedsTouchAndHold)
{
    setPage(3);
    CE->guiprefs->touchholdon->setPos(0);
    pressAt(200);
    EXPECT_EQ(CE->pageidx->getPos(), 3);
    EXPECT_TRUE(guitest::callOuts().empty());

    // The right button still opens the customization editor.
    pressAt(200, juce::ModifierKeys(juce::ModifierKeys::rightButtonModifier));
    EXPECT_EQ(guitest::callOuts().size(), 1u);
    for (auto* box : guitest::callOuts()) box->dismiss();
    pump(30);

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
    counter.n = &changes;
    ncl::Clistener count(&counter, CE->pageidx, 0);

    setPage(17);
    EXPECT_EQ(CE->sendsel->getPos(), 1);
    EXPECT_TRUE(bar().getRoutingButton(1).isVisible());
    bar().getRoutingButton(2).triggerClick();
    pump(100);
    EXPECT_EQ(CE->pageidx->getPos(), 18);
    const int settled = changes;
    pump(100);
    EXPECT_EQ(changes, settled);
    setPage(0);
    EXPECT_FALSE(bar().getRoutingButton(0).isVisible());
}

TEST_F(TopViewTest, StatusBoxesFollowClockAndModuleState)
{
    AE->globals->clkrate->setPos(1, true);
    AE->globals->clksrc->setPos(4, true);
    AE->msd->setInt(1, true);
    pump(50);
    EXPECT_EQ(bar().getStatusBox(0).text, "44K1");
    EXPECT_EQ(bar().getStatusBox(1).text, "AES");
    EXPECT_TRUE(bar().getStatusBox(6).isVisible());
    AE->globals->clkrate->setPos(0, true);
    AE->globals->clksrc->setPos(0, true);
    AE->msd->setInt(0, true);
    pump(50);
    EXPECT_EQ(bar().getStatusBox(0).text, "48K");
    EXPECT_EQ(bar().getStatusBox(1).text, "INT");
    EXPECT_FALSE(bar().getStatusBox(6).isVisible());
}
