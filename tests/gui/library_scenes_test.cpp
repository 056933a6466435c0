// The scene lists of the library view: how a scene's row reads, and the view's show editing.
#include "library_test_env.h"

#include "core/ui_recorder.h"
#include "gui/base/Page.h"
#include "gui/base/ViewState.h"
#include "gui/library/LibShow.h"
#include "gui/library/Library.h"
#include "gui/library/ShowFile.h"
#include "gui/pages/LibChannel.h"
#include "gui/pages/LibFx.h"
#include "gui/widgets/CallbackEvent.h"
#include "library/fx_models.h"
#include "library/lib_fixture.h"
#include "library/libaction.h"
#include "model/audio/ae.h"
#include "model/control/ce.h"
#include "model/control/ce_library.h"
#include "model/fx/ae_fx.h"

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
using guitest::pump;

// The second argument is the number of scenes in the show. Up to 128 the row shows index + 1;
// beyond that it shows index / 128 + 1 and index % 128 + 1, so index 199 of 200 gives bank 2 and
// scene 71 + 1 = 72.
TEST(SceneRows, NumbersRunInBanksOf128BeyondOneBank)
{
    EXPECT_EQ(ShowFile::sceneNumber(0, 200), "1.1");
    EXPECT_EQ(ShowFile::sceneNumber(127, 200), "1.128");
    EXPECT_EQ(ShowFile::sceneNumber(128, 200), "2.1");
    EXPECT_EQ(ShowFile::sceneNumber(199, 200), "2.72");
    EXPECT_EQ(ShowFile::sceneNumber(0, 128), "1");
    EXPECT_EQ(ShowFile::sceneNumber(127, 128), "128");
}

TEST(SceneRows, TagsNameASceneOrABankAndScene)
{
    // Text after a complete number is ignored, as in #12abc and #1.2.3. A plain scene number may
    // reach 16384, which is 128 banks of 128 scenes.
    for (const char* tag : {"#5", "#12.7", "#12abc", "#16384", "#128.128", "#1.2.3"})
        EXPECT_TRUE(ShowFile::validTag(tag)) << tag;
    // A number of 0, a bank or scene above 128, a dot without digits on both sides and a missing #
    // all fail, and so does a number too large for a 32-bit int.
    for (const char* tag :
         {"#0", "#200.1", "#1.129", "#5.", "#x", "#9999999999", "#16385", "5", "#", "#.5", ""})
        EXPECT_FALSE(ShowFile::validTag(tag)) << tag;
}

TEST(SceneRows, ThePathLineShowsWhereTheFileIsNotTheNamedOneInTheShowFolder)
{
    // The line shows only what differs: the folder if the file is not directly in the show folder,
    // the file name if it is not the scene's name plus extension, or both. A folder below the show
    // folder is given relative to it, so Shows/Gig/sub becomes sub.
    const struct
    {
        const char* file;
        const char* name;
        int type;
        bool shown;
        const char* text;
    } cases[] = {
        {"Shows/Gig/Intro.snap", "Intro", 0, false, ""},
        {"Shows/Gig/Intro.snap", "Opening", 0, true, "Intro.snap"},
        {"Shows/Gig/sub/Intro.snap", "Intro", 0, true, "sub"},
        {"Other/Intro.snap", "Intro", 0, true, "Other"},
        {"Other/Intro.snap", "Opening", 0, true, "Other/Intro.snap"},
        {"Intro", "Intro", 9, true, "Intro"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.file);
        const ShowFile::PathLine line = ShowFile::pathLine(c.file, c.name, c.type, "Shows/Gig/");
        EXPECT_EQ(line.shown, c.shown);
        if (c.shown)
        {
            EXPECT_EQ(line.text, c.text);
        }
    }
    // Types without an extension of their own, here 9 and -1, give a lone dot, and type 9 has the
    // colour value 0.
    EXPECT_EQ(ShowFile::getExtension(9, true), ".");
    EXPECT_EQ(ShowFile::getExtension(-1, false), ".");
    EXPECT_EQ(ShowFile::getExtension(3, false), ".snip");
    EXPECT_EQ(ShowFile::getExtColor(9), 0u);
}

// Starts each test with an open but empty show and the view on the browser. The show is open only
// in the sense that its path is set; the fixture writes no gig.show. Scene records, cursor and
// show path belong to the global library object, so tests change them directly and the views read
// them from there.
class Scenes : public librarytest::LibraryTest
{
protected:
    void SetUp() override
    {
        LibraryTest::SetUp();
        lib()->sceneCount = 0;
        lib()->scenenum->setPos(0);
        lib()->actidx->setPos(0);
        lib()->actshow->setString((home.getFullPathName() + "/gig.show").toRawUTF8(), -1, true, 0);
        viewState().library.mediasw->setPos(1);
    }
    // Closes the show again, because this state outlives the test and its views.
    void TearDown() override
    {
        lib()->actshow->setString("", -1, true, 0);
        lib()->sceneCount = 0;
        viewState().library.mediasw->setPos(1);
        LibraryTest::TearDown();
    }
    static ce::Clibrary* lib() { return CE->lib; }
    // Replaces the list with n scenes named s0, s1 and so on, and marks the given indexes as
    // linked or skipped. Each record is first reset to its defaults, so no link, skip or target of
    // an earlier list remains. updateListPars comes last, once the records hold their final
    // values. Tests that depend on the cursor set it after this call.
    void scenes(int n, std::initializer_list<int> links = {}, std::initializer_list<int> skips = {})
    {
        lib()->sceneCount = n;
        for (int i = 0; i < n; ++i)
        {
            lib()->records[i] = ce::SceneRecord{};
            std::snprintf(lib()->records[i].name, sizeof lib()->records[i].name, "s%d", i);
        }
        for (int k : links) lib()->records[k].link = 1;
        for (int k : skips) lib()->records[k].skip = 1;
        lib()->updateListPars();
    }
    std::vector<std::string> names() const
    {
        std::vector<std::string> out;
        for (int i = 0; i < lib()->sceneCount; ++i) out.push_back(lib()->records[i].name);
        return out;
    }
};

TEST_F(Scenes, LinkedScenesIndentAndTakeTheSkipOfTheirChain)
{
    // The link flag of scene 0 ties the next scene to it: row 1 is indented and skipped although
    // its own record has neither flag, and the chain ends there because record 1 is not linked
    // onwards.
    scenes(3, {0}, {0});
    ShowFile list(548, 372, lib(), false);
    EXPECT_EQ(list.rowCount(), 9);
    EXPECT_FALSE(list.row(0).indented);
    EXPECT_TRUE(list.row(1).indented);
    EXPECT_TRUE(list.row(1).skipped);
    EXPECT_TRUE(list.row(1).overlay.isVisible());
    EXPECT_FALSE(list.row(2).indented);
    EXPECT_FALSE(list.row(2).skipped);
    // The list keeps nine rows whatever the scene count; those past the last scene are empty.
    EXPECT_FALSE(list.row(3).hasContent);
}

TEST_F(Scenes, AddInsertsAfterTheCursorAndWaitsForANewSelection)
{
    ASSERT_TRUE(home.getChildFile("a.snap").replaceWithText("{}"));
    Library view;
    view.browser.reload(false);

    // With an empty list there is no scene to insert after, so the new one becomes index 0. Its
    // name is the file name without extension, while the record keeps the full path.
    select(view, "a.snap");
    ASSERT_TRUE(view.addButton.isVisible());
    view.buttonClicked(&view.addButton);
    ASSERT_EQ(lib()->sceneCount, 1);
    EXPECT_EQ(std::string(lib()->records[0].name), "a");
    EXPECT_EQ(std::string(lib()->records[0].file),
              home.getChildFile("a.snap").getFullPathName().toStdString());
    EXPECT_EQ(viewState().library.mediasw->getPos(), 2);

    scenes(5);
    // With the cursor on s3 the new scene lands at index 4, ahead of s4, and the cursor moves onto
    // it.
    lib()->scenenum->setPos(3);
    // The first ADD switched the view to show editing, so the browser has to be brought back
    // before a file can be selected.
    viewState().library.mediasw->setPos(1);
    select(view, "a.snap");
    view.buttonClicked(&view.addButton);
    EXPECT_EQ(names(), (std::vector<std::string>{"s0", "s1", "s2", "s3", "a", "s4"}));
    EXPECT_EQ(lib()->scenenum->getPos(), 4);
    // Not again without a new selection.
    view.buttonClicked(&view.addButton);
    EXPECT_EQ(lib()->sceneCount, 6);
}

// A snippet added from a subfolder of the library carries its parameter count like one at the top.
TEST_F(Scenes, AddedSnippetsReadTheirParameterCountInAnyLibraryFolder)
{
    ASSERT_TRUE(home.getChildFile("sub").createDirectory());
    // The name is relative to the library folder, so the file lands in the subfolder that the
    // browser is then pointed at.
    ASSERT_TRUE(LibAction::save_snippet("sub/x.snip"));
    Library view;
    view.browser.setPath(home.getChildFile("sub"));
    select(view, "x.snip");
    ASSERT_TRUE(view.addButton.isVisible());
    view.buttonClicked(&view.addButton);
    ASSERT_EQ(lib()->sceneCount, 1);
    EXPECT_STREQ(lib()->records[0].info, "0 PARS");
}

// ADD of a preset takes the target and scopes that the preset page shows while it is the page on
// show; from the SHOW page, the preset's own, which the preset page then shows.
TEST_F(Scenes, AddedPresetsTakeThePresetPagesChoices)
{
    // Index 4 is the fifth unit. The preset remembers it as its source, which as a scene target,
    // counted from 1, is 5.
    AE->fx->units[4]->mdl->setString(libtest::sharedModel().c_str(), -1, true, 0);
    ASSERT_EQ(LibAction::save_fxpreset("unit5.fx", 4), 1);
    constexpr int bus = 50;
    LibChannel::Scope& sc = LibChannel::scope();
    // These scopes are saved with the bus preset. They differ from the pattern in chosen below, so
    // comparing a record with chosen tells whether the page's or the preset's scope was taken.
    sc.content->setString(" ++++++++++++++");
    sc.feed->setString("+");
    ASSERT_EQ(LibAction::save_channel("bus3.bus", bus), 1);
    const juce::String chosen = " +  +  +  +  + ";

    const auto libraryRow = pages::find(pages::number(Page::library));
    ASSERT_NE(libraryRow, nullptr);
    auto built = libraryRow->view(nullptr);
    // The cast to a reference throws if the page table's entry builds something other than a
    // Library, so the test fails at once instead of using a null view.
    auto& view = dynamic_cast<Library&>(*built);
    view.browser.reload(false);
    // Tab 1 is the SHOW page, 5 the effect page and 6 the channel page. The same choice thus gives
    // two results: with 9 chosen, unit5.fx is added for target 5 from tab 1, but for 9 + 1 = 10
    // from tab 5.
    const struct
    {
        const char* file;
        int tab;
        // The page's choice before ADD, and what the scene and the page hold after it.
        int choice;
        int target;
        bool chooseScope;
    } cases[] = {
        {"unit5.fx", 1, 9, 5, false},
        {"unit5.fx", 5, 9, 10, false},
        {"bus3.bus", 1, 60, bus + 1, true},
        {"bus3.bus", 6, 60, 61, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String(c.file) + " on tab " + juce::String(c.tab));
        scenes(0);
        viewState().library.modesw->setPos(c.tab);
        pump();
        // Successive cases select the same file, which must count as a new selection each time for
        // ADD to take it.
        view.lastSelection = -1;
        select(view, c.file);
        ASSERT_EQ(viewState().library.modesw->getPos(), c.tab);
        const bool fx = juce::String(c.file).endsWith(".fx");
        ncl::Cpar& choice = fx ? static_cast<ncl::Cpar&>(LibFx::fxidx()) : *sc.chidx;
        // Set only after the selection, because selecting a preset moves the choice to the
        // preset's own source.
        choice.setPos(c.choice);
        if (c.chooseScope) sc.content->setString(chosen.toRawUTF8());
        view.buttonClicked(&view.addButton);
        ASSERT_EQ(lib()->sceneCount, 1);
        const ce::SceneRecord& r = lib()->records[0];
        EXPECT_EQ(r.targets[0], c.target);
        // Checks the way back as well: from the SHOW page the preset page's choice changes from 9
        // to 4, so that the page shows what the scene holds.
        EXPECT_EQ(choice.getPos() + 1, c.target);
        if (fx)
        {
            EXPECT_EQ(r.type, 2);
            EXPECT_STREQ(r.info, AE->fx->units[4]->mdl->getString(true));
        }
        else
        {
            const bool onPage = c.tab == 6;
            EXPECT_EQ(r.type, 6);
            // Works both ways: on the channel page the record must hold the chosen scope, and on
            // the SHOW page it must not.
            EXPECT_EQ(juce::String(r.scopeContent) == chosen, onPage);
            EXPECT_STREQ(r.scopeContent, sc.content->textCopy().c_str());
            EXPECT_STREQ(r.scopeFeed, sc.feed->textCopy().c_str());
        }
        viewState().library.mediasw->setPos(1);
        pump();
    }
}

TEST_F(Scenes, RemoveKeepsTheCursorOnAScene)
{
    scenes(2);
    Library view;
    viewState().library.mediasw->setPos(2);
    // The cursor is on the last scene, so removing it has to move the cursor back by one. Removing
    // the only scene left keeps the cursor at 0 although the list is then empty.
    lib()->scenenum->setPos(1);
    guitest::settle();
    view.buttonClicked(&view.removeButton);
    EXPECT_EQ(names(), (std::vector<std::string>{"s0"}));
    EXPECT_EQ(lib()->scenenum->getPos(), 0);
    guitest::settle();
    view.buttonClicked(&view.removeButton);
    EXPECT_EQ(lib()->sceneCount, 0);
    EXPECT_EQ(lib()->scenenum->getPos(), 0);
}

// RENAME in show editing renames the selected scene, not a file.
TEST_F(Scenes, RenameInShowEditingRenamesTheSelectedScene)
{
    ASSERT_TRUE(home.getChildFile("a.snap").replaceWithText("{}"));
    scenes(3);
    Library view;
    viewState().library.mediasw->setPos(2);
    lib()->scenenum->setPos(1);
    guitest::settle();
    // The listing of the sandbox is compared again after the renames, to show that no file was
    // renamed with the scene.
    const auto before = tree();
    view.buttonClicked(&view.renameButton);
    EXPECT_EQ(view.renameParam->textCopy(), "s1");

    // A record's name has 64 bytes, of which the last is the terminator, so 80 letters are cut to
    // 63.
    const std::string longName(80, 'n');
    // 40 two-byte characters: the cut must not split one.
    juce::String wide;
    // The character takes two bytes in UTF-8. Of the 63 bytes available 31 whole characters fill
    // 62; a cut at byte 63 would keep half of the 32nd and leave invalid text.
    for (int i = 0; i < 40; ++i) wide += juce::String::charToString(static_cast<juce::juce_wchar>(0xE9));
    const struct
    {
        std::string typed;
        int editorAnswer;
        std::string name;
        bool changed;
    } cases[] = {
        {"Intro", 2, "Intro", true},
        // The editor hands its text over on CLOSE too.
        {"Verse", 0, "Verse", true},
        {"Verse", 2, "Verse", false},
        {longName, 2, longName.substr(0, 63), true},
        {wide.toStdString(), 2, wide.substring(0, 31).toStdString(), true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.typed);
        // Cleared for each case, so that typing the name the scene already has can be seen to
        // leave the show unchanged.
        view.libShow().showChanged->setPos(0);
        view.renameParam->setString(c.typed.c_str());
        view.handleMessage(CallbackEvent(4, c.editorAnswer, nullptr));
        EXPECT_EQ(std::string(lib()->records[1].name), c.name);
        EXPECT_TRUE(juce::CharPointer_UTF8::isValidString(lib()->records[1].name, 64));
        EXPECT_EQ(view.libShow().showChanged->getPos(), c.changed ? 1 : 0);
        EXPECT_EQ(view.editorScenes.row(1).nameLabel.getText().toStdString(), c.name);
    }
    EXPECT_EQ(names()[0], "s0");
    EXPECT_EQ(names()[2], "s2");
    EXPECT_EQ(tree(), before);

    // Outside show editing the answer renames nothing, and RENAME renames the browser's entry.
    viewState().library.mediasw->setPos(1);
    guitest::settle();
    view.renameParam->setString("Other");
    view.handleMessage(CallbackEvent(4, 2, nullptr));
    EXPECT_EQ(std::string(lib()->records[1].name), wide.substring(0, 31).toStdString());
    select(view, "a.snap");
    // Here RENAME only prepares the browser: it fills in the name without extension and notes the
    // pending action. The file itself is renamed later, on the editor's answer.
    view.buttonClicked(&view.renameButton);
    EXPECT_EQ(view.browser.nameParam->textCopy(), "a");
    EXPECT_EQ(view.browser.pendingAction, FileBrowser::renameAction);
}

// With the wheel preference on, the wheel steps the cursor of the show being edited.
TEST_F(Scenes, TheWheelStepsTheShowCursorWhileEditingTheShow)
{
    scenes(5);
    // The cursor starts at 1 of 0 to 4. Three turns of 0.4 add up to 1.2 and give one step, to 2.
    // In 0.9, -0.2, 0.4 each change of direction drops what was collected, so only 0.4 remains and
    // the cursor stays; a plain sum of 1.1 would have moved it.
    const struct
    {
        const char* what;
        bool wheelOn;
        int media;
        bool open;
        std::vector<float> deltas;
        int cursor;
    } cases[] = {
        {"one up", true, 2, true, {1.0f}, 2},
        {"one down", true, 2, true, {-1.0f}, 0},
        {"whole part only", true, 2, true, {2.7f}, 3},
        {"fractions add up", true, 2, true, {0.4f, 0.4f, 0.4f}, 2},
        {"a turn back drops the rest", true, 2, true, {0.9f, -0.2f, 0.4f}, 1},
        {"either way", true, 2, true, {-0.9f, 0.2f, -0.4f}, 1},
        {"not past the last", true, 2, true, {9.0f}, 4},
        {"not before the first", true, 2, true, {-9.0f}, 0},
        {"preference off", false, 2, true, {1.0f}, 1},
        {"browsing the library", true, 1, true, {1.0f}, 1},
        {"no show open", true, 2, false, {1.0f}, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        lib()->actshow->setString(c.open ? (home.getFullPathName() + "/gig.show").toRawUTF8() : "", -1, true,
                                  0);
        viewState().library.mediasw->setPos(c.media);
        setPrefs(false, c.wheelOn);
        lib()->scenenum->setPos(1);
        // Built anew for each case, after the show, the media switch and the preference are set.
        Library view;
        for (float d : c.deltas) widgettest::wheel(view, d);
        EXPECT_EQ(lib()->scenenum->getPos(), c.cursor);
    }
}

TEST_F(Scenes, ATabPageHidesInMixerModeAndShowsAgainAfter)
{
    struct Page : LibraryPage
    {
        // Selections do not matter to this test; only the page's visibility does.
        void updateSelection(const FileItem*, ce::SceneRecord*, const juce::String&) override {}
    };
    Page* made = nullptr;
    // Library::makePage is the replaceable function from which the view gets its tab pages. The
    // test's version builds a page for tab 5 only and notes its address in made, while the view
    // owns the page.
    const auto previous = std::exchange(Library::makePage,
                                        [&made](int tab) -> std::unique_ptr<LibraryPage>
                                        {
                                            if (tab != 5) return nullptr;
                                            auto page = std::make_unique<Page>();
                                            made = page.get();
                                            return page;
                                        });
    {
        // The inner block destroys the view, and with it the page, before makePage is put back.
        Library view;
        viewState().library.mediasw->setPos(1);
        viewState().library.modesw->setPos(5);
        guitest::settle();
        ASSERT_NE(made, nullptr);
        EXPECT_TRUE(made->isVisible());
        viewState().library.mediasw->setPos(0);
        guitest::settle();
        EXPECT_FALSE(made->isVisible());
        // Leaving the tab and returning to it must not bring the page up while mixer mode hides
        // it; only the media switch below does.
        viewState().library.modesw->setPos(6);
        viewState().library.modesw->setPos(5);
        guitest::settle();
        EXPECT_FALSE(made->isVisible());
        viewState().library.mediasw->setPos(1);
        guitest::settle();
        EXPECT_TRUE(made->isVisible());
    }
    // The test's function refers to the local made, so leaving it in place would hand later views
    // a dangling reference.
    Library::makePage = previous;
}

TEST_F(Scenes, TheConsoleListAndItsTitleShowInMixerMode)
{
    Library view;
    // The connected mixer's scenes are in CCE's library, separate from the one in CE that the
    // other tests here fill. With none there, the title asks for a show to be opened on the mixer.
    CCE->lib->sceneCount = 0;
    viewState().library.mediasw->setPos(0);
    guitest::settle();
    EXPECT_TRUE(view.consoleScenes.isVisible());
    EXPECT_FALSE(view.browser.isVisible());
    EXPECT_EQ(view.showName.getText(), "PLEASE OPEN SHOWFILE ON CONNECTED MIXER");
}
} // namespace
