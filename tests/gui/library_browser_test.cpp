// The library view's file browser on a temporary library folder: what it lists and shows, and that
// no typed name reaches outside the folder or loses a file.
#include "library_test_env.h"

#include "core/ui_recorder.h"
#include "gui/library/FileBrowser.h"
#include "gui/library/LibShow.h"
#include "gui/library/Library.h"
#include "gui/widgets/CallbackEvent.h"
#include "library/lib_fixture.h"
#include "model/control/ce.h"
#include "model/control/ce_library.h"
#include "model/control/locals.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace
{
using guitest::pump;

// Drives a FileBrowser by messages: message 8 is a click on a row and message 4 the name editor's
// answer. The results are read from the list the browser fills, from the folder tree and from the
// alerts and questions recorded in ui. The list belongs to the fixture, so a test can also change
// it behind the browser's back, and as a member it outlives a browser held in a local of the test.
class Browser : public librarytest::LibraryTest
{
protected:
    // The library folder has a neighbour in the sandbox, for a step that escaped it to reach.
    void SetUp() override
    {
        LibraryTest::SetUp();
        ASSERT_TRUE(outside.createDirectory());
        ASSERT_TRUE(outside.getChildFile("x").replaceWithText("outside"));
        // The sort setting sits in the shared CE, so it is set here for every test; the expected
        // listings rely on its order, folders first and then names without regard to case.
        CE->globals->filesort->setPos(0);
    }

    juce::File file(const char* name) const { return home.getChildFile(name); }
    void touch(const char* name, const char* text = "{}") const
    {
        ASSERT_TRUE(file(name).replaceWithText(text));
    }

    std::vector<std::string> listed() const
    {
        std::vector<std::string> out;
        for (const FileItem& item : list.items) out.push_back(item.filename.toStdString());
        return out;
    }

    std::unique_ptr<FileBrowser> open()
    {
        auto b = std::make_unique<FileBrowser>(548, 372, list);
        b->setPath(home);
        return b;
    }

    void select(FileBrowser& b, const char* filename)
    {
        for (int i = 0; i < list.count(); ++i)
            if (list.items[static_cast<size_t>(i)].filename == filename)
            {
                // A click on an entry carries its place counted from one, so items[0] is sent as
                // 1. Negative values mean something else: -1 is the arrow of the first entry and
                // -9999 the home or up row.
                b.handleMessage(CallbackEvent(8, i + 1, nullptr));
                return;
            }
        FAIL() << filename << " is not listed";
    }

    const juce::File outside = sandbox.file("outside");
    FileList list;
};

TEST_F(Browser, RowsShowTheListWithTheHomeRowFirst)
{
    for (const char* name : {"a.snap", "B.snap", "c.SNAP", "notes.txt", "Intro~Verse 1.snap"}) touch(name);
    ASSERT_TRUE(file("z").createDirectory());
    auto b = open();
    // Rows are places on the page, not entries: of the nine, row 0 is the home row, rows 1 to 4
    // hold the four entries listed and row 5 is the first blank one.
    ASSERT_EQ(b->rowCount(), 9);
    EXPECT_EQ(b->row(0).index, FileBrowserEntry::homeRow);
    // notes.txt is left out for its type and c.SNAP because the extension is compared with its
    // case. B.snap stands after a.snap, where a plain byte order would put the capital first.
    EXPECT_EQ(listed(), (std::vector<std::string>{"z", "a.snap", "B.snap", "Intro~Verse 1.snap"}));
    EXPECT_EQ(b->row(1).nameLabel.getText(), "z");
    EXPECT_FALSE(b->row(1).typeLabel.isVisible());
    EXPECT_EQ(b->row(2).typeLabel.getText(), "SNAP");
    // The first line ends at the tilde: Intro~Verse 1.snap gives Intro there and Verse 1 on the
    // second line, with the extension dropped. A name without a tilde, as in row 2, hides the
    // second line.
    const FileBrowserEntry& intro = b->row(4);
    EXPECT_EQ(intro.nameLabel.getText(), "Intro");
    EXPECT_TRUE(intro.secondLine.isVisible());
    EXPECT_EQ(intro.secondLine.getText(), "Verse 1");
    EXPECT_FALSE(b->row(2).secondLine.isVisible());
    EXPECT_FALSE(b->row(5).hasContent);

    // The snapshot tab's filter dims what it does not take, folders included.
    b->setFileTypeFilter(6);
    EXPECT_TRUE(b->row(1).dimmed);
    EXPECT_FALSE(b->row(2).dimmed);
    b->setFileTypeFilter(11);
    EXPECT_TRUE(b->row(2).dimmed);
}

TEST_F(Browser, FoldersOpenOnASecondClickOrTheArrowAndGoBackUpToTheHomeOnly)
{
    ASSERT_TRUE(file("z").createDirectory());
    ASSERT_TRUE(file("z/in.snap").replaceWithText("{}"));
    auto b = open();
    // The first click only selects, which shows as -1: a single selected entry is given as its
    // place counted from one, with a minus sign.
    b->handleMessage(CallbackEvent(8, 1, nullptr));
    EXPECT_EQ(b->getFolder(), home);
    EXPECT_EQ(b->getNumSelectedOrIdx(), -1);
    // The same message again, now on an entry that is selected, opens the folder.
    b->handleMessage(CallbackEvent(8, 1, nullptr));
    EXPECT_EQ(b->getFolder(), file("z"));
    EXPECT_EQ(listed(), (std::vector<std::string>{"in.snap"}));
    EXPECT_EQ(b->row(0).index, FileBrowserEntry::upRow);
    EXPECT_EQ(b->row(0).folderName.getText(), "z");
    juce::String path;
    ASSERT_NE(b->getFileItem(0, &path), nullptr);
    EXPECT_EQ(path, file("z/in.snap").getFullPathName());
    b->handleMessage(CallbackEvent(8, -9999, nullptr));
    EXPECT_EQ(b->getFolder(), home);
    b->handleMessage(CallbackEvent(8, -9999, nullptr));
    EXPECT_EQ(b->getFolder(), home);
    b->handleMessage(CallbackEvent(8, -1, nullptr));
    EXPECT_EQ(b->getFolder(), file("z"));
}

TEST_F(Browser, RenameRefusesBadAndTakenNamesAndKeepsTheListAsItWas)
{
    touch("a.snap", "first");
    touch("b.snap", "second");
    auto b = open();
    select(*b, "a.snap");
    const auto before = tree();
    const auto names = listed();
    const std::string tooLong(300, 'n');
    // The first five names are refused for their form, b.snap because another file has it. The
    // cases share one browser, so a refusal must leave nothing behind that would upset the next.
    const struct
    {
        std::string to;
        const char* line2;
    } cases[] = {
        {"x/y", "INVALID NAME"},
        {"..", "INVALID NAME"},
        {".", "INVALID NAME"},
        {"../x", "INVALID NAME"},
        {tooLong + ".snap", "INVALID NAME"},
        {"b.snap", "FILE NAME EXISTS"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.to);
        ui.alerts.clear();
        EXPECT_FALSE(b->rename("a.snap", c.to));
        ASSERT_EQ(ui.alerts.size(), 1u);
        EXPECT_EQ(ui.alerts[0].line1, "RENAME ERROR");
        EXPECT_EQ(ui.alerts[0].line2, c.line2);
        EXPECT_TRUE(ui.alerts[0].shown);
        EXPECT_EQ(tree(), before);
        EXPECT_EQ(listed(), names);
        EXPECT_EQ(b->getNumSelectedOrIdx(), -1);
    }

    // Through the name editor's answer: the extension is kept and the entry stays selected.
    b->nameParam->setString("c");
    // The editor's answer does not say what was being named; the browser goes by pendingAction,
    // which is set by hand here as no editor was opened.
    b->pendingAction = FileBrowser::renameAction;
    b->handleMessage(CallbackEvent(4, 2, nullptr));
    EXPECT_EQ(listed(), (std::vector<std::string>{"b.snap", "c.snap"}));
    EXPECT_EQ(file("c.snap").loadFileAsString(), "first");
    // The list is sorted again after the rename, so the selected entry has moved from first place
    // to second, behind b.snap.
    EXPECT_EQ(b->getNumSelectedOrIdx(), -2);
}

TEST_F(Browser, FolderNamesStayInsideTheLibrary)
{
    auto b = open();
    const auto before = tree();
    for (const std::string& name : {std::string(".."), std::string("."), std::string("../x"),
                                    std::string("a/b"), std::string(300, 'f')})
    {
        SCOPED_TRACE(name);
        ui.alerts.clear();
        EXPECT_FALSE(b->createFolder(name));
        ASSERT_EQ(ui.alerts.size(), 1u);
        EXPECT_EQ(ui.alerts[0].line1, "FILE I/O ERROR");
        EXPECT_EQ(tree(), before);
    }
    // The name editor's answer goes the same way.
    b->nameParam->setString("../x");
    b->pendingAction = FileBrowser::createFolderAction;
    b->handleMessage(CallbackEvent(4, 2, nullptr));
    EXPECT_EQ(tree(), before);
    b->nameParam->setString("new");
    // pendingAction is not set again: it survives the refused name, so a corrected name can be
    // sent straight away.
    b->handleMessage(CallbackEvent(4, 2, nullptr));
    EXPECT_TRUE(file("new").isDirectory());
    EXPECT_EQ(listed(), (std::vector<std::string>{"new"}));
}

TEST_F(Browser, DeleteAsksFirstAndNeverTakesALockedEntry)
{
    touch("keep.snap", "locked");
    touch("gone.snap");
    ASSERT_TRUE(file("keep.snap").setReadOnly(true));
    auto b = open();
    select(*b, "gone.snap");
    // With false the call only puts the question and returns false; the file goes when the
    // recorded question is answered.
    EXPECT_FALSE(b->deleteFile(false));
    ASSERT_EQ(ui.asked.size(), 1u);
    EXPECT_EQ(ui.asked[0].lines.line1, "DELETE FILE");
    EXPECT_EQ(ui.asked[0].lines.line2, "gone");
    EXPECT_EQ(ui.asked[0].lines.line3, "THIS ACTION CANNOT BE UNDONE");
    EXPECT_TRUE(file("gone.snap").exists());
    // The recorder keeps the question, so the same one can be answered twice: a cancel must leave
    // the file, and the confirmation afterwards must still work.
    ui.asked[0].answer(UserUi::cancelled);
    EXPECT_TRUE(file("gone.snap").exists());
    ui.asked[0].answer(UserUi::confirmed);
    EXPECT_FALSE(file("gone.snap").exists());
    EXPECT_EQ(listed(), (std::vector<std::string>{"keep.snap"}));

    select(*b, "keep.snap");
    ASSERT_TRUE(list.items[0].locked);
    EXPECT_FALSE(b->deleteFile(true));
    ASSERT_EQ(ui.alerts.size(), 1u);
    EXPECT_EQ(ui.alerts[0].line1, "FILE LOCKED");
    EXPECT_EQ(ui.alerts[0].line2, "keep");
    EXPECT_EQ(ui.alerts[0].line3, "PLEASE UNLOCK BEFORE DELETING");
    EXPECT_EQ(file("keep.snap").loadFileAsString(), "locked");
}

// "." and ".." are never listed; an entry that names one is never deleted.
TEST_F(Browser, TheFolderAndItsParentAreNeverListedNorDeleted)
{
    ASSERT_TRUE(file("sub").createDirectory());
    auto b = open();
    EXPECT_EQ(listed(), (std::vector<std::string>{"sub"}));
    const auto before = tree();
    for (const char* name : {"..", "."})
    {
        SCOPED_TRACE(name);
        // The listing does not yield such a name, so it is written into the list by hand. Joined
        // to the folder, "." is the library folder itself and ".." the sandbox around it; deleting
        // either would take far more than one entry.
        list.items[0].filename = name;
        list.items[0].selected = true;
        ui.alerts.clear();
        EXPECT_FALSE(b->deleteFile(true));
        EXPECT_EQ(tree(), before);
        ASSERT_EQ(ui.alerts.size(), 1u);
        EXPECT_EQ(ui.alerts[0].line2, "CAN'T DELETE FILE");
    }
}

// "SELECT WORKING FOLDER" with the folder dialog answered by the test.
class WorkingFolder : public Browser
{
protected:
    void SetUp() override
    {
        Browser::SetUp();
        // The folder preference lives in the shared CE and setWorkingDir() writes it, so it is put
        // back in TearDown for the tests that follow.
        savedHome = CE->guiprefs->libhomedir->textCopy();
        // A static hook that replaces the dialog. The reply is made before the hook returns, so a
        // test can check the outcome directly after setWorkingDir(). It captures this fixture and
        // would outlive it, which is why TearDown clears it.
        FileBrowser::chooseFolder =
            [this](const juce::File& start, std::function<void(const juce::File&)> reply)
        {
            asked.push_back(start);
            reply(pick);
        };
    }
    void TearDown() override
    {
        FileBrowser::chooseFolder = nullptr;
        CE->guiprefs->libhomedir->setString(savedHome.c_str());
        Browser::TearDown();
    }
    std::string libhomedir() const { return CE->guiprefs->libhomedir->textCopy(); }

    std::string savedHome;
    juce::File pick;
    std::vector<juce::File> asked;
};

TEST_F(WorkingFolder, APickedFolderMustLieInTheLibraryFolder)
{
    ASSERT_TRUE(file("sub/deeper").createDirectory());
    touch("sub/in.snap");
    touch("a.snap");
    ASSERT_TRUE(sandbox.file("library-outside").createDirectory());
    // 120 + 1 + 120 gives 241 characters below the library folder. Each part is short enough to be
    // created, so it is the length of the whole path that is refused.
    const std::string longPath = std::string(120, 'd') + "/" + std::string(120, 'e');
    ASSERT_TRUE(file(longPath.c_str()).createDirectory());
    const struct
    {
        juce::File dir;
        bool taken;
    } cases[] = {
        {file("sub"), true},
        {file("sub/deeper"), true},
        {home, true},
        {outside, false},
        {sandbox.folder, false},
        // A neighbour whose name starts like the library folder's.
        {sandbox.file("library-outside"), false},
        {juce::File(home.getFullPathName() + "/../outside"), false},
        // Deeper than a library path may be.
        {file(longPath.c_str()), false},
        {file("missing"), false},
        {file("a.snap"), false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.dir.getFullPathName());
        auto b = open();
        // A folder taken in the round before has been written to the preference; without this a
        // refused one could not be compared with savedHome.
        CE->guiprefs->libhomedir->setString(savedHome.c_str());
        const auto before = tree();
        ui.alerts.clear();
        asked.clear();
        pick = c.dir;
        b->setWorkingDir();
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0], home);
        EXPECT_EQ(tree(), before);
        EXPECT_EQ(b->getHome(), c.taken ? c.dir : home);
        EXPECT_EQ(b->getFolder(), b->getHome());
        EXPECT_EQ(libhomedir(), c.taken ? c.dir.getFullPathName().toStdString() : savedHome);
        EXPECT_EQ(ui.alerts.size(), c.taken ? 0u : 1u);
        if (!c.taken && !ui.alerts.empty())
        {
            EXPECT_EQ(ui.alerts[0].line1, "FILE I/O ERROR");
            EXPECT_EQ(ui.alerts[0].line2, "INVALID NAME");
        }
    }

    // The picked folder is the new top: its own entries, the home row first, no way above it.
    auto b = open();
    pick = file("sub");
    b->setWorkingDir();
    EXPECT_EQ(listed(), (std::vector<std::string>{"deeper", "in.snap"}));
    // homeRow and not upRow, although sub lies below the library folder: the row goes by the
    // browser's current home.
    EXPECT_EQ(b->row(0).index, FileBrowserEntry::homeRow);
    b->handleMessage(CallbackEvent(8, -9999, nullptr));
    EXPECT_EQ(b->getFolder(), file("sub"));
    // A cancelled dialog changes nothing.
    ui.alerts.clear();
    pick = juce::File();
    b->setWorkingDir();
    EXPECT_EQ(b->getHome(), file("sub"));
    EXPECT_TRUE(ui.alerts.empty());
}

// The home row's picture opens the dialog; the rest of the row and a show page with a show open do not.
TEST_F(WorkingFolder, TheHomeRowAndTheShowPageAskForTheFolder)
{
    ASSERT_TRUE(file("sub").createDirectory());
    pick = file("sub");
    {
        Library view;
        FileBrowserEntry& homeRow = view.browser.row(0);
        ASSERT_EQ(homeRow.index, FileBrowserEntry::homeRow);
        homeRow.mouseDown(guitest::mouseEvent(homeRow, 60, 20));
        EXPECT_TRUE(asked.empty());
        homeRow.mouseDown(guitest::mouseEvent(homeRow, 20, 20));
        EXPECT_EQ(asked.size(), 1u);
        EXPECT_EQ(view.browser.getHome(), file("sub"));

        // The show page's SELECT|FOLDER, only while no show is open.
        CE->lib->actshow->setString((home.getFullPathName() + "/gig.show").toRawUTF8(), -1, true, 0);
        view.libShow().buttonClicked(&view.libShow().selectFolderButton);
        EXPECT_EQ(asked.size(), 1u);
        CE->lib->actshow->setString("", -1, true, 0);
        pick = home;
        view.libShow().buttonClicked(&view.libShow().selectFolderButton);
        EXPECT_EQ(asked.size(), 2u);
        EXPECT_EQ(view.browser.getHome(), home);
    }

    // A new view starts at the folder picked last, while it still lies in the library folder.
    CE->guiprefs->libhomedir->setString(file("sub").getFullPathName().toRawUTF8());
    // The view takes up the preference while it is built, so a temporary one is enough to check
    // the starting folder.
    EXPECT_EQ(Library().browser.getHome(), file("sub"));
    CE->guiprefs->libhomedir->setString(outside.getFullPathName().toRawUTF8());
    EXPECT_EQ(Library().browser.getHome(), home);
    ASSERT_TRUE(file("sub").deleteRecursively());
    CE->guiprefs->libhomedir->setString(file("sub").getFullPathName().toRawUTF8());
    EXPECT_EQ(Library().browser.getHome(), home);
}

class LibraryView : public Browser
{
};

TEST_F(LibraryView, MixerIsEnabledOnlyWhileSynchronised)
{
    // Set before the view is built, so the first check is of the state it starts with; the later
    // ones are of changes, which need settle() to reach the button.
    CE->local->setup->network->sync->setPos(0);
    Library view;
    EXPECT_FALSE(view.mixerButton.isEnabled());
    CE->local->setup->network->sync->setPos(1);
    guitest::settle();
    EXPECT_TRUE(view.mixerButton.isEnabled());
    CE->local->setup->network->sync->setPos(0);
    guitest::settle();
    EXPECT_FALSE(view.mixerButton.isEnabled());
}

TEST(LibraryViewRules, ConsoleShowTitles)
{
    // U: becomes "USB: " and I: becomes "INT: ". An internal file directly in the root loses its
    // slash, so I:/Gig.show gives INT: Gig.show, while I:/shows/a.show keeps it. Another drive
    // letter is dropped without a label, and a path with no drive gives an empty title.
    const std::pair<const char*, const char*> cases[] = {
        {"U:/Shows/Gig.show", "USB: /Shows/Gig.show"},
        {"I:/Gig.show", "INT: Gig.show"},
        {"I:/shows/a.show", "INT: /shows/a.show"},
        {"X:/a/b.show", "/a/b.show"},
        {"a.show", ""},
        {"/a.show", ""},
    };
    for (const auto& [path, title] : cases) EXPECT_EQ(Library::mixerTitle(path), title) << path;
}

TEST(LibraryViewRules, TabsFilterTheBrowserAndFileTypesChooseTheTab)
{
    EXPECT_EQ(Library::filterForTab(1, false), 5);
    EXPECT_EQ(Library::filterForTab(1, true), 0);
    const int filters[] = {0, 5, 6, 10, 8, 9, 11, 0};
    for (int m = 0; m < 8; ++m) EXPECT_EQ(Library::filterForTab(m, false), filters[m]) << m;
    // Indexed by file type. Types 11 to 15, the five channel preset kinds, share tab 6, and types
    // 6 and 7 share tab 2. Type 10 belongs to tab 3, whose filter above is 10 again.
    const int tabs[] = {0, 0, 0, 0, 0, 1, 2, 2, 4, 5, 3, 6, 6, 6, 6, 6, 0};
    for (int t = 0; t < 17; ++t) EXPECT_EQ(Library::tabForType(t), tabs[t]) << t;
}
} // namespace
