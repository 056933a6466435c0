// The library view's SNAP page on a temporary library folder: which buttons a selection offers, how
// snapshots are saved, loaded and updated through the library actions, and that a failed step keeps
// its alert on screen and overwrites nothing. Also: editors left open when the view goes.
#include "library_page_env.h"
#include "widget_test_env.h"

#include "core/ui_recorder.h"
#include "gui/base/ViewState.h"
#include "gui/dialogs/AlertUi.h"
#include "gui/dialogs/AlertWin.h"
#include "gui/dialogs/NameEditor.h"
#include "gui/library/LibShow.h"
#include "gui/library/Library.h"
#include "gui/pages/LibChannel.h"
#include "gui/pages/LibFx.h"
#include "gui/pages/LibSnap.h"
#include "gui/pages/LibSnip.h"
#include "gui/widgets/CallbackEvent.h"
#include "library/lib_fixture.h"
#include "library/scope_groups.h"
#include "model/audio/ae.h"
#include "model/control/ce.h"
#include "model/control/ce_config.h"
#include "model/control/ce_library.h"

#include <cstring>
#include <functional>
#include <map>
#include <string>

namespace
{
using guitest::pump;
using libpagetest::answer;
using libpagetest::fillScope;
using libpagetest::select;
using libpagetest::typed;

// Fixture for the SNAP page on a library folder inside a temporary sandbox. Most cases build a
// LibSnap by itself, hand it a selection or a typed name, press its buttons and answer the
// questions caught by the recorder; others build the whole Library, whose pages come from the
// maker installed here. The results are read from a fader, the active file's name and the
// sandbox's contents. The engine parameters and the page maker are shared state, so set-up resets
// what the cases depend on.
class SnapPage : public widgettest::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // The folders have to exist before the library is pointed at them; "gig" later serves as
        // the folder of a show.
        ASSERT_TRUE(home.createDirectory());
        ASSERT_TRUE(home.getChildFile("gig").createDirectory());
        LibAction::setLibraryFolder(home);
        // At 0 a LOAD runs at once; cases that want the question first set it to 1.
        CE->globals->cf_load->setPos(0);
        libpagetest::closeShow();
        // Both names are cleared, the engine's own and the console's mirror in CCE.
        setActive("");
        CCE->lib->active->setString("", -1, true, 0, false);
        // makePage is static and would outlast the case, so the former maker is kept here and put
        // back in TearDown.
        previousMaker =
            std::exchange(Library::makePage,
                          [](int tab) -> std::unique_ptr<LibraryPage>
                          {
                              if (tab == 2) return std::make_unique<LibSnap>(538, 308);
                              if (tab == 3) return std::make_unique<LibSnip>(538, 308);
                              if (tab == 5)
                                  return std::make_unique<LibFx>(538, 308, &LibAction::getLibraryFolder);
                              if (tab == 6)
                                  return std::make_unique<LibChannel>(538, 310, &LibAction::getLibraryFolder);
                              // Other tabs get no page from this maker; cases reach the show page
                              // through libShow().
                              return nullptr;
                          });
    }
    void TearDown() override
    {
        Library::makePage = previousMaker;
        libpagetest::closeShow();
        EngineTest::TearDown();
    }
    static void setActive(const char* path) { CE->lib->active->setString(path, -1, true, 0, false); }
    static std::string active() { return CE->lib->active->textCopy(); }
    static ncl::Cpar* fader() { return static_cast<ncl::Cpar*>(AE->seek("ch.1.fdr")); }

    // Each entry of the sandbox with a hash of its contents.
    std::map<std::string, std::string> tree() const
    {
        // Keys are paths relative to the sandbox, so the library folder's neighbours are covered
        // too. A folder maps to "/" and a file to the hash of its text, so a created, removed or
        // rewritten entry makes two trees differ.
        std::map<std::string, std::string> out;
        for (const juce::File& f :
             sandbox.folder.findChildFiles(juce::File::findFilesAndDirectories, true, "*"))
            out[f.getRelativePathFrom(sandbox.folder).toStdString()] =
                f.isDirectory() ? "/" : juce::String(f.loadFileAsString().hashCode64()).toStdString();
        return out;
    }

    // A snapshot written by the library's own writer, with channel 1's fader at `db`.
    juce::File saved(const char* name, float db)
    {
        // The fader stays at db afterwards, so a caller has to move it before a recall, or a
        // recall that does nothing would look right.
        fader()->set(db);
        const juce::File f = home.getChildFile(name);
        // EXPECT is used because ASSERT cannot return from a function that has a result.
        EXPECT_TRUE(
            LibAction::save_snapshot(f.getFullPathName().toRawUTF8(), nullptr, LibAction::SAVE_NEW, true));
        return f;
    }

    // Has to stay above home, whose initialiser uses it; members are built in the order of
    // declaration.
    libtest::TempLibrary sandbox;
    const juce::File home = sandbox.file("library");
    vexotest::UiRecorder ui;
    std::function<std::unique_ptr<LibraryPage>(int)> previousMaker;
};

TEST_F(SnapPage, TheSelectionDecidesWhichRecallAndUpdateButtonsWork)
{
    LibSnap page(538, 308);
    // One flag can cover several buttons: load also stands for partial load, and update also for
    // partial update and scope editing.
    struct Case
    {
        const char* what;
        int fileType;  // -1: no file entry
        int sceneType; // -1: no scene
        bool load, restore, update;
    };
    const Case cases[] = {
        {"nothing", -1, -1, false, false, false},    {"snapshot file", 6, -1, true, true, true},
        {"routing file", 7, -1, true, false, false}, {"snippet file", 10, -1, false, false, false},
        {"snapshot scene", -1, 0, true, true, true}, {"snippet scene", -1, 3, false, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        FileItem item;
        item.name = "entry";
        item.type = c.fileType;
        item.selected = true;
        ce::SceneRecord scene{};
        std::strcpy(scene.name, "scene");
        scene.type = c.sceneType;
        // A type of -1 becomes a null pointer, so the page gets a file, a scene or neither, but
        // not both.
        page.updateSelection(c.fileType >= 0 ? &item : nullptr, c.sceneType >= 0 ? &scene : nullptr, "/x");
        EXPECT_EQ(page.loadButton.isEnabled(), c.load);
        EXPECT_EQ(page.partialLoadButton.isEnabled(), c.load);
        EXPECT_EQ(page.restoreButton.isEnabled(), c.restore);
        EXPECT_EQ(page.updateButton.isEnabled(), c.update);
        EXPECT_EQ(page.partialUpdateButton.isEnabled(), c.update);
        EXPECT_EQ(page.editScopeButton.isEnabled(), c.update);
        // Saving takes the current state of the engine and needs no selection, so these two stay
        // enabled in every row.
        EXPECT_TRUE(page.saveButton.isEnabled());
        EXPECT_TRUE(page.saveScopeButton.isEnabled());
        EXPECT_EQ(page.routingSelected, c.fileType == 7);
    }
}

TEST_F(SnapPage, ARoutingFileRecallsOnlyRoutingAndLeavesTheActiveFileAlone)
{
    auto* name = static_cast<ncl::CparStr*>(AE->seek("io.in.LCL.1.name"));
    ASSERT_NE(name, nullptr);
    // A routing file stores the routing groups it holds; this one holds the local inputs.
    ce::Cscopes stored(nullptr, false, false);
    // Everything is cleared first, then source[0] alone is marked, so the file claims to hold just
    // the local inputs.
    fillScope(stored, ' ');
    scopegroups::fillAll(stored.source[0], '+');
    // The file also carries a fader at -20 as bait: a routing recall has to take the name and
    // leave the fader where it is.
    LibJson doc = {{"type", "snapshot.11"},
                   {"routing_data", {{"in", {{"LCL", {{"1", {{"name", "ROUTED"}}}}}}}}},
                   {"ae_data", {{"ch", {{"1", {{"fdr", -20}}}}}}}};
    // The scopes have to be in the document before it is dumped to the file.
    stored.jsonobject(doc, "scopes", false);
    const juce::File rout = home.getChildFile("stage.rout");
    ASSERT_TRUE(rout.replaceWithText(doc.dump()));
    LibSnap page(538, 308);
    const struct
    {
        const char* how;
        std::function<void()> recall;
    } cases[] = {
        {"LOAD", [&] { page.buttonClicked(&page.loadButton); }},
        {"PARTIAL|LOAD",
         [&]
         {
             // Even with each scope of the page switched on, the partial load must not reach past
             // the routing.
             fillScope(*page.scopeSet, '+');
             page.handleMessage(CallbackEvent(0, LibSnap::partialLoadAction, nullptr));
         }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.how);
        // Name, fader and active file are reset for each pass, so "ROUTED" has to come from this
        // recall and not from the one before.
        name->setString("BEFORE", -1, true, 0, false);
        fader()->set(0.0f);
        setActive("kept");
        select(page, rout, 7);
        c.recall();
        EXPECT_EQ(name->textCopy(), "ROUTED");
        EXPECT_FLOAT_EQ(fader()->value, 0.0f);
        EXPECT_EQ(active(), "kept");
    }
}

// A damaged file, or one too old for the step, keeps the action's alert on screen; a failed plain
// load or restore clears the active file, a good one names it.
TEST_F(SnapPage, AFailedLoadRestoreOrUpdateKeepsItsAlertAndAGoodOneNamesTheActiveFile)
{
    const juce::File good = saved("good.snap", -6.0f);
    const juce::File damaged = home.getChildFile("damaged.snap");
    // The braces are left unclosed, so parsing has to fail.
    ASSERT_TRUE(damaged.replaceWithText("{\"type\":\"snapshot.11\", \"ae_data\": {"));
    const juce::File old = home.getChildFile("old.snap");
    // This one parses well but has an older type, so it takes a different path to its alert.
    ASSERT_TRUE(old.replaceWithText(R"({"type":"snapshot.1","ae_data":{"ch":{"1":{"fdr":-30}}}})"));
    LibSnap page(538, 308);
    enum Step
    {
        load,
        restore,
        update
    };
    const struct Case
    {
        const char* what;
        juce::File file;
        Step step;
        const char* alert; // null: none
        const char* activeAfter;
    } cases[] = {
        {"good load", good, load, nullptr, "good"},
        {"good restore", good, restore, nullptr, "good"},
        {"damaged load", damaged, load, "SNAPSHOT LOAD ERROR", ""},
        {"damaged restore", damaged, restore, "SNAPSHOT LOAD ERROR", ""},
        {"damaged update", damaged, update, "SNAPSHOT LOAD ERROR", "kept"},
        {"old load", old, load, "SNAPSHOT ERROR", ""},
        {"old update", old, update, "SNAPSHOT ERROR", "kept"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // At 1 the plain load waits for a question as well, so the one answer below can serve all
        // the steps.
        CE->globals->cf_load->setPos(1);
        fader()->set(0.0f);
        // A name other than empty tells a cleared active file from an untouched one: the failed
        // loads and the failed restore end with "", the failed updates with "kept".
        setActive("kept");
        ui.alerts.clear();
        ui.closes = 0;
        select(page, c.file, 6);
        page.buttonClicked(c.step == load      ? &page.loadButton
                           : c.step == restore ? &page.restoreButton
                                               : &page.updateButton);
        answer(ui, UserUi::confirmed);
        if (c.alert == nullptr)
        {
            EXPECT_TRUE(ui.alerts.empty());
            // The fader was put at 0 above, so -6 can only come from good.snap.
            EXPECT_FLOAT_EQ(fader()->value, -6.0f);
        }
        else
        {
            ASSERT_FALSE(ui.alerts.empty());
            // The last alert counts, as it is the one left on screen.
            EXPECT_EQ(ui.alerts.back().line1, c.alert);
            EXPECT_TRUE(ui.alerts.back().shown);
        }
        // A close recorded here would mean that the step took the message down after raising it.
        EXPECT_EQ(ui.closes, 0);
        // "good" in the table is a label for the full path of good.snap; the other entries are
        // compared as they stand.
        const std::string expected = std::string(c.activeAfter) == "good"
                                         ? good.getFullPathName().toStdString()
                                         : std::string(c.activeAfter);
        EXPECT_EQ(active(), expected);
    }
}

TEST_F(SnapPage, UpdateAsksAndSaysWhenTheFileIsNotTheActiveOne)
{
    const juce::File f = saved("mix.snap", -6.0f);
    LibSnap page(538, 308);
    select(page, f, 6);
    for (const bool isActive : {true, false})
    {
        SCOPED_TRACE(isActive);
        // The first pass names the selected file as active, the second names something else, which
        // is what brings the third line of the question.
        setActive(isActive ? f.getFullPathName().toRawUTF8() : "other");
        // Even with this setting at 0 an update has to ask.
        CE->globals->cf_upd->setPos(0);
        page.buttonClicked(&page.updateButton);
        ASSERT_EQ(ui.asked.size(), 1u);
        EXPECT_EQ(ui.asked[0].lines.line1, "UPDATE SNAPSHOT");
        EXPECT_EQ(ui.asked[0].lines.line3.isEmpty(), isActive);
        // Each pass stores its own value, so the second cannot succeed on the -20 that the first
        // left in the file.
        const float now = isActive ? -20.0f : -25.0f;
        // The fader moves after the question and before the answer, so the file has to receive the
        // value at the moment of the yes.
        fader()->set(now);
        answer(ui, UserUi::confirmed);
        // The whole file was selected by its stored scopes: the fader now reads the new value.
        fader()->set(0.0f);
        select(page, f, 6);
        // The file is read back through the library action itself, without the page, to check what
        // was stored.
        ASSERT_TRUE(LibAction::load_snapshot(f.getFullPathName().toRawUTF8(), nullptr, nullptr,
                                             LibAction::LOAD_RESTORE, true, false));
        EXPECT_FLOAT_EQ(fader()->value, now);
    }
}

// The questions that warn draw their first line red in the shell's alert box; the others, and one
// asked after a warning, keep the box's own colour.
TEST_F(SnapPage, WarningQuestionsDrawTheirFirstLineRed)
{
    guitest::Host host;
    AlertWin box(0);
    box.setSize(1400, 900);
    host.add(box);
    // While this object lives, questions go to the visible box and no longer to the fixture's
    // recorder.
    AlertUi shell(box);
    const juce::File snap = saved("mix.snap", -6.0f);
    // No take.snip is written; its path is enough, since each question is cancelled before the
    // file is needed.
    const juce::File snip = home.getChildFile("take.snip");
    Library view;
    view.browser.setPath(home);
    LibSnap snapPage(538, 308);
    select(snapPage, snap, 6);
    LibSnip snipPage(538, 308);
    select(snipPage, snip, 10);
    // Without this, LOAD would run at once and there would be no question to draw.
    CE->globals->cf_load->setPos(1);

    const auto deleteSelected = [&]
    {
        for (int i = 0; i < view.fileList.count(); ++i)
            if (view.fileList.items[static_cast<size_t>(i)].filename == "mix.snap")
                view.browser.handleMessage(CallbackEvent(8, i + 1, nullptr));
        guitest::click(view.deleteButton);
    };
    const auto updateSnapshot = [&](const juce::String& active)
    {
        setActive(active.toRawUTF8());
        guitest::click(snapPage.updateButton);
    };
    const auto updateSnippet = [&](const juce::String& active)
    {
        // The snippet page keeps its own active path, so the case sets it directly instead of
        // using setActive.
        snipPage.activeSnippetPath = active;
        guitest::click(snipPage.updateButton);
    };
    struct Case
    {
        const char* what;
        std::function<void()> ask;
        const char* line1;
        bool red;
    };
    // Red and plain questions alternate, so each plain one follows a warning and shows that the
    // box went back to its own colour.
    const Case cases[] = {
        {"delete", deleteSelected, "DELETE FILE", true},
        {"update of the active snapshot", [&] { updateSnapshot(snap.getFullPathName()); }, "UPDATE SNAPSHOT",
         false},
        {"update of another snapshot", [&] { updateSnapshot("other"); }, "UPDATE SNAPSHOT", true},
        {"load", [&] { guitest::click(snapPage.loadButton); }, "LOAD SNAPSHOT", false},
        {"update of another snippet", [&] { updateSnippet("other"); }, "UPDATE SNIPPET", true},
        {"update of the active snippet", [&] { updateSnippet(snip.getFullPathName()); }, "UPDATE SNIPPET",
         false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        c.ask();
        guitest::settle();
        ASSERT_TRUE(box.isVisible());
        EXPECT_EQ(box.line1Label->getText(), c.line1);
        // The box is drawn into an image and only the area of the first line is searched, so coral
        // elsewhere in the box does not count.
        const juce::Image drawn = box.createComponentSnapshot(box.getLocalBounds(), true, 1.0f);
        const juce::Rectangle<int> line1 = box.line1Label->getBounds();
        EXPECT_EQ(guitest::pixelsOf(drawn, line1, juce::Colour(colours::coral)) > 0, c.red);
        // Both colours are checked, so a line that was not drawn at all fails too.
        EXPECT_EQ(guitest::pixelsOf(drawn, line1, juce::Colour(col_fixcol[16])) > 0, !c.red);
        // Cancelling drops the question without acting on it, which is why mix.snap has to be
        // there at the end.
        guitest::click(*box.cancelButton);
        EXPECT_FALSE(box.isVisible());
    }
    EXPECT_TRUE(snap.existsAsFile());
}

TEST_F(SnapPage, RefusedNamesWriteNothingAndAnExistingFileIsOverwrittenOnlyAfterYes)
{
    saved("mix.snap", -6.0f);
    LibSnap page(538, 308);
    const auto before = tree();
    // "gig/../../x" goes through a folder that exists and would end beside the library, so
    // checking only the start of a name would not catch it.
    for (const char* name : {"X:", "..", ".", "a/b", "../x", "gig/../../x"})
    {
        SCOPED_TRACE(name);
        ui.alerts.clear();
        typed(page, name);
        ASSERT_EQ(ui.alerts.size(), 1u);
        EXPECT_EQ(ui.alerts[0].line1, "FILE I/O ERROR");
        EXPECT_EQ(ui.alerts[0].line2, "WRONG FILE NAME");
        EXPECT_TRUE(ui.asked.empty());
        // The tree spans the whole sandbox, so a file that landed beside the library would show up
        // here.
        EXPECT_EQ(tree(), before);
    }

    // The stored file has the fader at -6; moving it to -30 makes an overwritten file differ from
    // the old one.
    fader()->set(-30.0f);
    typed(page, "mix");
    ASSERT_EQ(ui.asked.size(), 1u);
    EXPECT_EQ(ui.asked[0].lines.line1, "SNAPSHOT EXISTS");
    EXPECT_EQ(ui.asked[0].lines.line2, "OVERWRITE EXISTING SNAPSHOT?");
    EXPECT_EQ(ui.asked[0].lines.line3, "THIS ACTION CANNOT BE UNDONE");
    answer(ui, UserUi::cancelled);
    EXPECT_EQ(tree(), before);
    // The cancel dropped the first attempt, so the name has to be typed again to bring the
    // question back.
    typed(page, "mix");
    answer(ui, UserUi::confirmed);
    EXPECT_NE(tree().at("library/mix.snap"), before.at("library/mix.snap"));
}

TEST_F(SnapPage, ASaveStoresTheScopeSetOnlyThroughSaveWithScope)
{
    LibSnap page(538, 308);
    // A saved set shows up as a "scopes" key in the file's text, so searching for the quoted word
    // is enough.
    const auto storesScopes = [&](const char* name)
    {
        const juce::String text = home.getChildFile(juce::String(name) + ".snap").loadFileAsString();
        return text.contains("\"scopes\"");
    };
    page.handleMessage(CallbackEvent(0, LibSnap::saveScopeAction, nullptr));
    typed(page, "scoped");
    EXPECT_TRUE(storesScopes("scoped"));
    // The plain save comes after the scoped one on the same page, which checks that the earlier
    // choice does not carry over.
    page.buttonClicked(&page.saveButton);
    typed(page, "plain");
    EXPECT_FALSE(storesScopes("plain"));
}

TEST_F(SnapPage, ASaveNamesTheActiveFileAndOfflineClearsTheConsoleMirrors)
{
    LibSnap page(538, 308);
    // The mirror is filled first, as an empty one could not show that the save cleared it.
    CCE->lib->active->setString("console.snap", -1, true, 0, false);
    typed(page, "offline");
    EXPECT_EQ(active(), home.getChildFile("offline.snap").getFullPathName().toStdString());
    EXPECT_EQ(CCE->lib->active->textCopy(), "");
}

// In show editing the caption reads "SAVE|+ADD", the file goes beside the show and becomes the
// scene after the cursor; outside it the file goes to the browser's folder and no scene is added.
TEST_F(SnapPage, InShowEditingASavedSnapshotJoinsTheShowAfterTheCursor)
{
    Library view;
    viewState().library.modesw->setPos(2);
    guitest::settle();
    // The page comes from the maker installed in SetUp; the cast gives null if the tab holds
    // something else.
    auto* page = dynamic_cast<LibSnap*>(view.pages[2].get());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->saveButton.line1->getText(), "SAVE");
    typed(*page, "loose");
    EXPECT_TRUE(home.getChildFile("loose.snap").existsAsFile());
    // No show is being edited yet, so the file is saved but no scene may appear.
    EXPECT_EQ(CE->lib->sceneCount, 0);

    // The show exists only as a path and as records in memory; no gig.show is written.
    const juce::File show = home.getChildFile("gig").getChildFile("gig.show");
    // The folder is stored with a slash at its end.
    std::snprintf(CE->lib->showFolder, sizeof CE->lib->showFolder, "%s/",
                  show.getParentDirectory().getFullPathName().toRawUTF8());
    CE->lib->sceneCount = 3;
    for (int i = 0; i < 3; ++i)
    {
        CE->lib->records[i] = ce::SceneRecord{};
        std::snprintf(CE->lib->records[i].name, sizeof CE->lib->records[i].name, "s%d", i);
    }
    // The records were filled by hand, so the list parameters have to be brought up to date with
    // them.
    CE->lib->updateListPars();
    CE->lib->actshow->setString(show.getFullPathName().toRawUTF8(), -1, true, 0);
    viewState().library.mediasw->setPos(2);
    // The cursor is on s1, index 1. The new scene has to go to index 2, s2 moves to 3, the count
    // rises from 3 to 4 and the cursor follows to 2.
    CE->lib->scenenum->setPos(1);
    guitest::settle();
    EXPECT_EQ(page->saveButton.line1->getText(), "SAVE");
    EXPECT_EQ(page->saveButton.line2->getText(), "+ADD");
    typed(*page, "added");
    const juce::File added = show.getParentDirectory().getChildFile("added.snap");
    EXPECT_TRUE(added.existsAsFile());
    ASSERT_EQ(CE->lib->sceneCount, 4);
    EXPECT_STREQ(CE->lib->records[2].name, "added");
    // The scene keeps the full path of the file, while its name is the typed text alone.
    EXPECT_STREQ(CE->lib->records[2].file, added.getFullPathName().toRawUTF8());
    EXPECT_EQ(CE->lib->records[2].type, 0);
    EXPECT_STREQ(CE->lib->records[3].name, "s2");
    EXPECT_EQ(CE->lib->scenenum->getPos(), 2);
    EXPECT_NE(view.libShow().showChanged->getPos(), 0);
}

// Every editor the view or its pages open edits a parameter the view owns: destroying the view
// closes them first, so none is left pointing at freed memory.
TEST_F(SnapPage, DestroyingTheViewClosesTheEditorsItsPagesOpened)
{
    // Each row names the tab that has to be showing and the click that opens one editor there.
    const struct
    {
        const char* what;
        int tab;
        std::function<void(Library&)> open;
    } cases[] = {
        {"browser folder name", 2, [](Library& v) { v.buttonClicked(&v.folderButton); }},
        {"show name", 1, [](Library& v) { v.libShow().buttonClicked(&v.libShow().createButton); }},
        {"snapshot name", 2,
         [](Library& v)
         {
             // Casting to a reference throws if the page is not of this type, so a wrong tab
             // number cannot pass unnoticed.
             auto& p = dynamic_cast<LibSnap&>(*v.pages[2]);
             p.buttonClicked(&p.saveButton);
         }},
        {"snapshot scope", 2,
         [](Library& v)
         {
             auto& p = dynamic_cast<LibSnap&>(*v.pages[2]);
             p.buttonClicked(&p.partialUpdateButton);
         }},
        {"effect preset name", 5,
         [](Library& v)
         {
             auto& p = dynamic_cast<LibFx&>(*v.pages[5]);
             p.buttonClicked(&p.saveButton);
         }},
        {"channel preset name", 6,
         [](Library& v)
         {
             auto& p = dynamic_cast<LibChannel&>(*v.pages[6]);
             p.buttonClicked(&p.saveButton);
         }},
        {"record focus", 3,
         [](Library& v)
         {
             auto& p = dynamic_cast<LibSnip&>(*v.pages[3]);
             p.buttonClicked(&p.recFocusButton);
         }},
    };
    // The editors open as call-out boxes on the desktop, outside the view's own children, so they
    // are counted among the desktop's components.
    const auto boxes = []
    {
        int n = 0;
        for (int i = 0; i < juce::Desktop::getInstance().getNumComponents(); ++i)
            if (dynamic_cast<juce::CallOutBox*>(juce::Desktop::getInstance().getComponent(i)) != nullptr) ++n;
        return n;
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        {
            auto view = std::make_unique<Library>();
            viewState().library.modesw->setPos(c.tab);
            guitest::settle();
            c.open(*view);
            guitest::settle();
            // One box has to be open at this point, or the zero after the view is gone would prove
            // nothing.
            ASSERT_EQ(boxes(), 1);
            // The view is destroyed while its editor is still open, which is the situation under
            // test.
            view.reset();
        }
        // Counted before any further message is handled, so the view's destructor has to remove
        // the box itself and not leave that for later.
        EXPECT_EQ(boxes(), 0);
        // Messages still queued by this row are handled before the next view is built.
        guitest::settle();
    }
}
} // namespace
