// The library view's SHOW page on a temporary library folder: which buttons it offers, and that a
// show is created, opened and saved only inside the library folder without losing a file.
#include "library_page_env.h"
#include "library_test_env.h"

#include "core/ui_recorder.h"
#include "gui/base/ViewState.h"
#include "gui/library/LibShow.h"
#include "gui/library/Library.h"
#include "gui/widgets/CallbackEvent.h"
#include "library/lib_fixture.h"
#include "model/control/ce.h"
#include "model/control/ce_library.h"

#include <cstring>
#include <map>
#include <string>

namespace
{
using guitest::pump;

// Fixture for the SHOW page cases. Cases put shows on disk, build a Library, act on its show page
// through callback events and button clicks, then compare three things: the state in CE->lib, the
// files under home, and the alerts and questions recorded in ui. CE->lib is shared by the view and
// the test, so a show left open by one case would be seen by the next.
class Show : public librarytest::LibraryTest
{
protected:
    // The library folder has a neighbour in the sandbox, for a step that escaped it to reach.
    void SetUp() override
    {
        LibraryTest::SetUp();
        ASSERT_TRUE(home.getChildFile("sub").createDirectory());
        ASSERT_TRUE(sandbox.file("outside").createDirectory());
        libpagetest::closeShow();
        // Position 1 brings the SHOW page up, so a Library built afterwards starts with it
        // visible.
        viewState().library.modesw->setPos(1);
    }
    void TearDown() override
    {
        libpagetest::closeShow();
        LibraryTest::TearDown();
    }
    static ce::Clibrary* lib() { return CE->lib; }
    // Full path of the open show, or an empty string when none is open.
    static std::string active() { return lib()->actshow->textCopy(); }

    // A show of `n` scenes written by the library's own writer, then closed again.
    void writeShow(const char* path, int n)
    {
        // The scenes go straight into the shared records, so the count and the first n records
        // have to agree before the writer runs.
        lib()->sceneCount = n;
        for (int i = 0; i < n; ++i)
        {
            // A fresh record drops whatever tag or MIDI text an earlier show left in this slot.
            lib()->records[i] = ce::SceneRecord{};
            std::snprintf(lib()->records[i].name, sizeof lib()->records[i].name, "s%d", i);
            lib()->records[i].type = 0;
        }
        // A failed ASSERT returns from this helper only; the calling case goes on.
        ASSERT_EQ(LibAction::save_show(path), 1);
        libpagetest::closeShow();
    }

    // The answer of the page's name editor.
    static void typed(LibShow& page, LibShow::PendingEdit edit, const std::string& text)
    {
        // The text and the pending edit have to be in place before the event, because the handler
        // reads the name from showName and picks create or save-as by pendingEdit.
        page.showName->setString(text.c_str());
        page.pendingEdit = edit;
        page.handleMessage(CallbackEvent(4, 2, nullptr));
    }

    // Selects the browser entry of that file name, as a click does.
    static void select(Library& view, const char* filename)
    {
        // The reload lets the list pick up files written after the view was built.
        view.browser.reload(false);
        for (int i = 0; i < view.fileList.count(); ++i)
            if (view.fileList.items[static_cast<size_t>(i)].filename == filename)
            {
                // Rows in the event count from 1 while the list counts from 0, so the entry at
                // index 0 is sent as 1.
                view.browser.handleMessage(CallbackEvent(8, i + 1, nullptr));
                view.handleMessage(CallbackEvent(11, 0, nullptr));
                return;
            }
        FAIL() << filename << " is not listed";
    }

    void answer(UserUi::Answer a)
    {
        // Exactly one question may be waiting; a second one would mean that the step asked twice.
        ASSERT_EQ(ui.asked.size(), 1u);
        // The callback is copied out and the list emptied before it runs: clearing destroys the
        // stored one, and clearing afterwards would also drop a question that the reply itself
        // raises.
        auto reply = ui.asked[0].answer;
        ui.asked.clear();
        reply(a);
    }
};

TEST_F(Show, ButtonsFollowWhetherAShowIsOpenAndChanged)
{
    Library view;
    LibShow& page = view.libShow();
    guitest::settle();
    EXPECT_TRUE(page.isVisible());
    // The first two fields set the state, the other five are the enabled state expected of each
    // button.
    struct Case
    {
        bool open, changed;
        bool create, selectFolder, close, save, saveAs;
    };
    const Case cases[] = {
        {false, false, true, true, false, false, false},
        {true, false, false, false, true, false, true},
        {true, true, false, false, true, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.open) + std::to_string(c.changed));
        // Only the parameter is set and no gig.show is written, so the buttons have to follow the
        // path text and not the disk.
        lib()->actshow->setString(c.open ? (home.getFullPathName() + "/gig.show").toRawUTF8() : "", -1, true,
                                  0);
        // The flag is cleared for each row and then raised through the page's own show_changed(),
        // the call that has to refresh SAVE.
        page.showChanged->setPos(0);
        if (c.changed) page.show_changed();
        guitest::settle();
        EXPECT_EQ(page.createButton.isEnabled(), c.create);
        EXPECT_EQ(page.selectFolderButton.isEnabled(), c.selectFolder);
        EXPECT_EQ(page.closeButton.isEnabled(), c.close);
        EXPECT_EQ(page.saveButton.isEnabled(), c.save);
        EXPECT_EQ(page.saveAsButton.isEnabled(), c.saveAs);
    }
    // A scene the view adds marks the show changed.
    page.showChanged->setPos(0);
    ASSERT_TRUE(home.getChildFile("a.snap").replaceWithText("{}"));
    // The last row of the table left gig.show named as open, so the scene is added to an open
    // show.
    select(view, "a.snap");
    view.buttonClicked(&view.addButton);
    ASSERT_EQ(lib()->sceneCount, 1);
    EXPECT_EQ(page.showChanged->getPos(), 1);
}

TEST_F(Show, CreateWritesAnEmptyShowInTheBrowsersFolder)
{
    writeShow("old.show", 2);
    Library view;
    LibShow& page = view.libShow();
    // An empty name falls back to "NEW SHOW", and the page appends the extension.
    typed(page, LibShow::createEdit, "");
    const juce::File made = home.getChildFile("NEW SHOW.show");
    EXPECT_TRUE(made.existsAsFile());
    EXPECT_EQ(active(), made.getFullPathName().toStdString());
    EXPECT_EQ(lib()->sceneCount, 0);
    // The media switch stands at 2 once a show is open and returns to 1 when it is closed or fails
    // to load.
    EXPECT_EQ(viewState().library.mediasw->getPos(), 2);
    EXPECT_EQ(page.showChanged->getPos(), 0);
    EXPECT_TRUE(ui.alerts.empty());
    // SAVE AS proposes the file name alone.
    page.buttonClicked(&page.saveAsButton);
    EXPECT_EQ(page.showName->textCopy(), "NEW SHOW");
    // The editor goes before the page whose name it edits.
    guitest::settle();
    // Cancelling only queues the dismissal; the settle after it delivers that while the page still
    // exists.
    juce::ModalComponentManager::getInstance()->cancelAllModalComponents();
    guitest::settle();
}

TEST_F(Show, CreateOverAnExistingShowAsksAndACancelKeepsTheFileThroughLaterSaves)
{
    writeShow("Gig.show", 3);
    // The whole text is kept, so even a rewrite that leaves the file in place would show.
    const std::string before = libtest::readText(home.getChildFile("Gig.show"));
    Library view;
    LibShow& page = view.libShow();
    typed(page, LibShow::createEdit, "Gig");
    ASSERT_EQ(ui.asked.size(), 1u);
    EXPECT_EQ(ui.asked[0].lines.line1, "SHOW EXISTS");
    EXPECT_EQ(ui.asked[0].lines.line2, "OVERWRITE EXISTING SHOW?");
    EXPECT_EQ(ui.asked[0].lines.line3, "THIS ACTION CANNOT BE UNDONE");
    answer(UserUi::cancelled);
    // The cancelled create must not leave the name behind as the open show, or the SAVE below
    // would write to it.
    EXPECT_EQ(active(), "");
    // A scene added and SAVE clicked: nothing is open to save over the old file.
    lib()->sceneCount = 1;
    lib()->records[0] = ce::SceneRecord{};
    page.show_changed();
    page.buttonClicked(&page.saveButton);
    EXPECT_EQ(libtest::readText(home.getChildFile("Gig.show")), before);

    // Confirmed, the empty show replaces it.
    libpagetest::closeShow();
    typed(page, LibShow::createEdit, "Gig");
    answer(UserUi::confirmed);
    EXPECT_EQ(active(), home.getChildFile("Gig.show").getFullPathName().toStdString());
    EXPECT_NE(libtest::readText(home.getChildFile("Gig.show")), before);
    // Loading the file back checks what is on disk, where three scenes were stored before, and not
    // just the count in memory.
    ASSERT_EQ(LibAction::load_show("Gig.show", true), 1);
    EXPECT_EQ(lib()->sceneCount, 0);
}

TEST_F(Show, NamesThatAreNoPlainFileNameAreRefusedAndTouchNothing)
{
    writeShow("open.show", 1);
    Library view;
    LibShow& page = view.libShow();
    // Names of up to 64 characters that no longer fit the path limit in a deep folder.
    const std::string deep = std::string(100, 'd') + "/" + std::string(100, 'e');
    ASSERT_TRUE(home.getChildFile(deep).createDirectory());
    // The 20 counts the letters of the long name alone. With the separator and ".show" the path
    // grows by 26, so it is over the limit for certain.
    ASSERT_GT(home.getChildFile(deep).getFullPathName().length() + 20, libMaxPathBytes);
    // This short name adds only 7 characters to the deep folder and still fits, which gives the
    // save-as row a show to open there.
    writeShow((deep + "/s.show").c_str(), 1);
    struct Case
    {
        std::string folder, name;
    };
    // Both "sub" and "outside" exist, so "sub/x" and "../outside/x" have to be refused for the
    // form of the name and not because a folder is missing.
    const Case cases[] = {{"", ".."},
                          {"", "."},
                          {"", "../x"},
                          {"", "../outside/x"},
                          {"", "a/b"},
                          {"", "sub/x"},
                          {deep, std::string(20, 'n')}};
    for (LibShow::PendingEdit edit : {LibShow::createEdit, LibShow::saveAsEdit})
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            const std::string& name = c.name;
            libpagetest::closeShow();
            // An empty folder stands for the library folder itself.
            view.browser.setPath(home.getChildFile(c.folder));
            // Save-as needs an open show and writes beside it, so the deep row opens the show that
            // lies in the deep folder.
            if (edit == LibShow::saveAsEdit)
            {
                ASSERT_EQ(LibAction::load_show(
                              (c.folder.empty() ? "open.show" : c.folder + "/s.show").c_str(), true),
                          1);
                viewState().library.mediasw->setPos(2);
            }
            const std::string opened = active();
            // The tree is recorded after the load, so a difference later can only come from the
            // refused name.
            const auto was = tree();
            ui.alerts.clear();
            typed(page, edit, name);
            ASSERT_EQ(ui.alerts.size(), 1u);
            EXPECT_EQ(ui.alerts[0].line1, "FILE I/O ERROR");
            EXPECT_EQ(ui.alerts[0].line2, "WRONG FILE NAME");
            EXPECT_TRUE(ui.alerts[0].shown);
            // The name is refused before the page looks for an existing file, so no overwrite
            // question comes up.
            EXPECT_TRUE(ui.asked.empty());
            EXPECT_EQ(tree(), was);
            // For create this is still empty; for save-as the show that was open stays open.
            EXPECT_EQ(active(), opened);
        }
}

TEST_F(Show, SaveAsWritesBesideTheOpenShowAndAsksBeforeReplacing)
{
    // Both shows lie in "sub" while the browser is never moved there, so the copy can land in
    // "sub" only by following the open show.
    writeShow("sub/Gig.show", 2);
    writeShow("sub/Taken.show", 1);
    const std::string taken = libtest::readText(home.getChildFile("sub/Taken.show"));
    Library view;
    LibShow& page = view.libShow();
    ASSERT_EQ(LibAction::load_show("sub/Gig.show", true), 1);
    viewState().library.mediasw->setPos(2);
    // The flag is raised here so that the successful save-as below can be seen to clear it.
    page.show_changed();

    typed(page, LibShow::saveAsEdit, "Taken");
    answer(UserUi::cancelled);
    EXPECT_EQ(libtest::readText(home.getChildFile("sub/Taken.show")), taken);
    EXPECT_EQ(active(), home.getChildFile("sub/Gig.show").getFullPathName().toStdString());

    typed(page, LibShow::saveAsEdit, "Copy");
    const juce::File copy = home.getChildFile("sub/Copy.show");
    EXPECT_TRUE(copy.existsAsFile());
    EXPECT_EQ(active(), copy.getFullPathName().toStdString());
    EXPECT_EQ(page.showChanged->getPos(), 0);

    // SAVE writes the open show in place.
    lib()->sceneCount = 1;
    // Copy.show was written with two scenes. With the count lowered to one, reading one scene back
    // proves that SAVE rewrote the file.
    page.show_changed();
    page.buttonClicked(&page.saveButton);
    EXPECT_EQ(page.showChanged->getPos(), 0);
    // Closing first makes the load below take its scene count from the file.
    libpagetest::closeShow();
    ASSERT_EQ(LibAction::load_show("sub/Copy.show", true), 1);
    EXPECT_EQ(lib()->sceneCount, 1);
    EXPECT_TRUE(ui.alerts.empty());
}

TEST_F(Show, OpenLoadsTheSelectedShowAndAsksBeforeDroppingChanges)
{
    writeShow("sub/Two.show", 2);
    writeShow("Three.show", 3);
    ASSERT_TRUE(home.getChildFile("Bad.show").replaceWithText("{ not json"));
    Library view;
    LibShow& page = view.libShow();
    // With no entry selected there is nothing to open.
    EXPECT_FALSE(page.openButton.isEnabled());

    view.browser.setPath(home.getChildFile("sub"));
    select(view, "Two.show");
    ASSERT_TRUE(page.openButton.isEnabled());
    // Nothing is open or changed yet, so the load runs without a question.
    page.buttonClicked(&page.openButton);
    EXPECT_EQ(active(), home.getChildFile("sub/Two.show").getFullPathName().toStdString());
    EXPECT_EQ(lib()->sceneCount, 2);
    EXPECT_EQ(viewState().library.mediasw->getPos(), 2);

    // Changed, with scenes: OPEN asks first and a cancel keeps the show.
    viewState().library.mediasw->setPos(1);
    view.browser.setPath(home);
    select(view, "Three.show");
    // Two.show holds two scenes and is now marked changed; a question needs both.
    page.show_changed();
    page.buttonClicked(&page.openButton);
    ASSERT_EQ(ui.asked.size(), 1u);
    EXPECT_EQ(ui.asked[0].lines.line1, "OPEN SHOW");
    EXPECT_EQ(ui.asked[0].lines.line2, "THERE ARE UNSAVED CHANGES");
    EXPECT_EQ(ui.asked[0].lines.line3, "THESE WILL BE LOST WHEN YOU OPEN A SHOW NOW");
    answer(UserUi::cancelled);
    EXPECT_EQ(lib()->sceneCount, 2);
    // The selection survives the cancel, so the same click asks again without selecting anew.
    page.buttonClicked(&page.openButton);
    answer(UserUi::confirmed);
    EXPECT_EQ(lib()->sceneCount, 3);
    EXPECT_EQ(page.showChanged->getPos(), 0);

    // A damaged file keeps its alert and leaves no show open.
    select(view, "Bad.show");
    // The confirmed load cleared the changed flag, so no question comes first. The failed load
    // still gives up Three.show, which was open until now.
    page.buttonClicked(&page.openButton);
    ASSERT_EQ(ui.alerts.size(), 1u);
    EXPECT_EQ(ui.alerts[0].line1, "SHOW LOAD ERROR");
    EXPECT_EQ(active(), "");
    EXPECT_EQ(viewState().library.mediasw->getPos(), 1);
}

TEST_F(Show, CloseAsksOnlyForChangesInAShowWithScenes)
{
    writeShow("Gig.show", 2);
    Library view;
    LibShow& page = view.libShow();
    struct Case
    {
        bool changed;
        int scenes;
        bool asks;
    };
    // Only the last row has both a change and scenes to lose, so it alone has to ask.
    for (const Case c : {Case{false, 2, false}, Case{true, 0, false}, Case{true, 2, true}})
    {
        SCOPED_TRACE(std::to_string(c.changed) + " " + std::to_string(c.scenes));
        // Each row ends with the show closed, so it is loaded again every time.
        ASSERT_EQ(LibAction::load_show("Gig.show", true), 1);
        // The count is overridden in memory only; the file keeps its two scenes for the next row.
        lib()->sceneCount = c.scenes;
        page.showChanged->setPos(c.changed ? 1 : 0);
        page.buttonClicked(&page.closeButton);
        EXPECT_EQ(ui.asked.size(), c.asks ? 1u : 0u);
        if (c.asks)
        {
            EXPECT_EQ(ui.asked[0].lines.line1, "CLOSE SHOW");
            answer(UserUi::cancelled);
            // After the cancel the show is still open, which lets the second click ask again.
            EXPECT_NE(active(), "");
            page.buttonClicked(&page.closeButton);
            answer(UserUi::confirmed);
        }
        EXPECT_EQ(active(), "");
        EXPECT_EQ(lib()->sceneCount, 0);
        EXPECT_EQ(viewState().library.mediasw->getPos(), 1);
    }
}

TEST_F(Show, TagAndMidiEditsMarkTheShowChangedOnlyWhenTheTextChanges)
{
    writeShow("Gig.show", 2);
    Library view;
    LibShow& page = view.libShow();
    ASSERT_EQ(LibAction::load_show("Gig.show", true), 1);
    // The tag is put into the second record after the load, and updateSelection then copies it
    // into the page's text.
    std::strcpy(lib()->records[1].tag, "#5");
    page.updateSelection(nullptr, 1, {});
    ASSERT_TRUE(page.editTagButton.isEnabled());
    EXPECT_EQ(page.tagText->textCopy(), "#5");

    // pendingEdit is set once for two answers: the first repeats "#5" and must not mark the show,
    // the second brings "#7" and must. The handler therefore has to leave pendingEdit in place.
    page.pendingEdit = LibShow::tagEdit;
    page.handleMessage(CallbackEvent(4, 2, nullptr));
    EXPECT_EQ(page.showChanged->getPos(), 0);
    page.tagText->setString("#7");
    page.handleMessage(CallbackEvent(4, 2, nullptr));
    EXPECT_STREQ(lib()->records[1].tag, "#7");
    EXPECT_EQ(page.showChanged->getPos(), 1);

    page.showChanged->setPos(0);
    page.midiText->setString("F0 7F F7");
    page.pendingEdit = LibShow::midiEdit;
    page.handleMessage(CallbackEvent(4, 2, nullptr));
    EXPECT_STREQ(lib()->records[1].miditx, "F0 7F F7");
    // Only the selected scene, index 1, takes the text; its neighbour stays empty.
    EXPECT_STREQ(lib()->records[0].miditx, "");
    EXPECT_EQ(page.showChanged->getPos(), 1);

    // Index -1 means that no scene is selected, which turns the scene buttons off.
    page.updateSelection(nullptr, -1, {});
    EXPECT_FALSE(page.editTagButton.isEnabled());
    EXPECT_FALSE(page.sendMidiButton.isEnabled());
}
} // namespace
