// The editor's file dialog as the user meets it, in its own window over the desktop: where it
// starts, what it lists, and what each way of closing it answers.
#include "gui_test_util.h"

#include "core/ui_recorder.h"
#include "gui/dialogs/FileDialog.h"
#include "library/libaction.h"

#include <optional>
#include <vector>

namespace
{

// Each test works in its own folder tree and reaches the dialog through FileDialog::showing(),
// since launch() is not asked for a handle. The order of use is open(), which clears the last
// reply and waits for the window, then some action on the dialog, then answered(), which waits for
// the reply and for the window to go.
class FileDialogTest : public guitest::GuiTest
{
protected:
    void SetUp() override
    {
        // The library folder is a static setting that would outlast the test, so it is read before
        // it is replaced and TearDown() puts it back.
        savedLibrary = LibAction::getLibraryFolder();
        ASSERT_TRUE(root.createDirectory());
        ASSERT_TRUE(library.createDirectory());
        LibAction::setLibraryFolder(library);
        ASSERT_TRUE(root.getChildFile("shows").createDirectory());
        // The two names differ in case on purpose: a plain character comparison would list B.snap
        // first, because 'B' is 66 and 'a' is 97.
        ASSERT_TRUE(root.getChildFile("a.snap").replaceWithText("{}"));
        ASSERT_TRUE(root.getChildFile("B.snap").replaceWithText("{}"));
        // Matches no "*.snap" pattern, so a listing that shows it has lost its filter.
        ASSERT_TRUE(root.getChildFile("notes.txt").replaceWithText("x"));
        ASSERT_TRUE(root.getChildFile("shows/c.snap").replaceWithText("{}"));
    }
    void TearDown() override
    {
        // A test that stops at a failed ASSERT can leave its dialog open. It is cancelled and
        // pumped away here, while the fixture its callback writes to still exists and before its
        // folders are deleted.
        if (FileDialog* d = FileDialog::showing()) d->cancel();
        guitest::pumpUntil([] { return FileDialog::showing() == nullptr; });
        LibAction::setLibraryFolder(savedLibrary);
        root.deleteRecursively();
    }

    // Opens the dialog and waits until it shows with its folder read.
    FileDialog& open(FileDialog::Mode mode, const juce::File& start, const juce::String& pattern = "*.snap")
    {
        // Without this, answered() would return at once with the reply of an earlier dialog in the
        // same test.
        answer.reset();
        // The callback captures the fixture, so the dialog must be gone before the fixture is.
        FileDialog::launch({mode, "Pick", start, pattern}, [this](const juce::File& f) { answer = f; });
        EXPECT_TRUE(guitest::pumpUntil(
            [] { return FileDialog::showing() != nullptr && FileDialog::showing()->isShowing(); }));
        FileDialog& d = *FileDialog::showing();
        waitForList(d);
        return d;
    }
    static void waitForList(FileDialog& d)
    {
        // The folder is read in the background, and until that ends the list can be short. This
        // wait therefore has to follow each change of folder, not only the opening.
        EXPECT_TRUE(guitest::pumpUntil([&d] { return !d.contents.isStillLoading(); }));
        guitest::settle();
    }
    // Gives the names in the order the dialog holds them, without sorting, so comparing the result
    // checks the order as well.
    static std::vector<juce::String> listed(const FileDialog& d)
    {
        std::vector<juce::String> names;
        for (int i = 0; i < d.contents.getNumFiles(); ++i)
            names.push_back(d.contents.getFile(i).getFileName());
        return names;
    }
    // Uses the index in contents as the row in the list, which relies on both having the same
    // order. A name that is not listed selects nothing and leaves the selection as it was.
    static void selectListed(FileDialog& d, const juce::String& fileName)
    {
        for (int i = 0; i < d.contents.getNumFiles(); ++i)
            if (d.contents.getFile(i).getFileName() == fileName) d.list.selectRow(i);
        guitest::settle();
    }
    // What the caller got once the dialog has gone; nothing while it shows.
    std::optional<juce::File> answered()
    {
        // Both waits are needed: the reply alone does not prove that the window has gone, and the
        // next open() would then find the old dialog. No test uses the reference from open() after
        // this call.
        EXPECT_TRUE(guitest::pumpUntil([this] { return answer.has_value(); }));
        EXPECT_TRUE(guitest::pumpUntil([] { return FileDialog::showing() == nullptr; }));
        return answer;
    }

    // The Uuid keeps runs side by side, or leftovers of an earlier run, out of each other's
    // folders.
    const juce::File root = juce::File::getSpecialLocation(juce::File::tempDirectory)
                                .getChildFile("vexo-file-dialog-" + juce::Uuid().toString());
    // Built from root, so it has to be declared after it.
    const juce::File library = root.getChildFile("library");
    juce::File savedLibrary;
    // Empty means that no reply has come. A cancelled dialog does reply, with an empty juce::File,
    // and the two must not be confused.
    std::optional<juce::File> answer;
    vexotest::UiRecorder ui;
};

} // namespace

TEST_F(FileDialogTest, StartsInTheFolderAskedAndListsItsFoldersAndMatchingFiles)
{
    // The folder itself, a file in it and a file that does not exist all have to lead to the same
    // folder.
    for (const juce::File& start : {root, root.getChildFile("a.snap"), root.getChildFile("new.snap")})
    {
        SCOPED_TRACE(start.getFullPathName());
        FileDialog& d = open(FileDialog::Mode::open, start);
        EXPECT_EQ(d.folder(), root);
        // Folders are listed although they do not match the pattern; notes.txt is filtered out.
        EXPECT_EQ(listed(d), (std::vector<juce::String>{"a.snap", "B.snap", "library", "shows"}));
        // The places the editor found itself: none comes from a file of the user's folders.
        EXPECT_EQ(d.placeFolders(),
                  (std::vector<juce::File>{root, library,
                                           juce::File::getSpecialLocation(juce::File::userHomeDirectory),
                                           juce::File("/")}));
        EXPECT_EQ(d.placesBox.getText(), root.getFullPathName());
        EXPECT_EQ(d.okButton.getButtonText(), "Open");
        // Typing goes to the name field at once.
        EXPECT_TRUE(guitest::pumpUntil([&d] { return d.name.hasKeyboardFocus(false); }));
        d.cancel();
        EXPECT_EQ(answered(), juce::File());
    }
}

TEST_F(FileDialogTest, OpeningGoesIntoFoldersAndChoosesAFileThatIsThere)
{
    FileDialog& d = open(FileDialog::Mode::open, root);
    // Return on a folder opens it, as a double click does; the up button and the places go back.
    selectListed(d, "shows");
    // The key only starts the change of folder, so the new list has to be waited for before it is
    // checked.
    d.list.keyPressed(juce::KeyPress(juce::KeyPress::returnKey));
    waitForList(d);
    EXPECT_EQ(d.folder(), root.getChildFile("shows"));
    EXPECT_EQ(listed(d), (std::vector<juce::String>{"c.snap"}));
    guitest::clickAndWait(*d.upButton);
    waitForList(d);
    EXPECT_EQ(d.folder(), root);
    // The index follows the order of placeFolders(): 0 is the folder the dialog started in, 1 the
    // library.
    d.placesBox.setSelectedItemIndex(1);
    waitForList(d);
    EXPECT_EQ(d.folder(), library);
    d.placesBox.setSelectedItemIndex(0);
    waitForList(d);

    // A name that is not there is no answer; a folder typed is opened.
    d.name.setText("missing.snap");
    guitest::clickAndWait(d.okButton);
    // There is no event to wait for when nothing should happen, so the loop gets time in which a
    // wrong reply would arrive.
    guitest::settle();
    EXPECT_FALSE(answer.has_value());
    EXPECT_NE(FileDialog::showing(), nullptr);
    d.name.setText("shows");
    guitest::clickAndWait(d.okButton);
    waitForList(d);
    EXPECT_EQ(d.folder(), root.getChildFile("shows"));
    // The typed folder name is used up; left in the field, it would be taken for a name inside the
    // new folder.
    EXPECT_EQ(d.name.getText(), "");

    // A selected file fills the name; OK chooses it.
    selectListed(d, "c.snap");
    EXPECT_EQ(d.name.getText(), "c.snap");
    guitest::clickAndWait(d.okButton);
    EXPECT_EQ(answered(), root.getChildFile("shows/c.snap"));
}

TEST_F(FileDialogTest, CancelTheCloseButtonAndEscapeAnswerNothing)
{
    struct Way
    {
        const char* what;
        void (*close)(FileDialog&);
    };
    const Way ways[] = {
        {"CANCEL", [](FileDialog& d) { guitest::clickAndWait(d.cancelButton); }},
        {"the window's close button", [](FileDialog& d)
         { dynamic_cast<juce::DocumentWindow*>(d.getTopLevelComponent())->closeButtonPressed(); }},
        {"Escape", [](FileDialog& d) { d.keyPressed(juce::KeyPress(juce::KeyPress::escapeKey)); }},
        {"Escape in the name",
         [](FileDialog& d) { d.name.keyPressed(juce::KeyPress(juce::KeyPress::escapeKey)); }},
    };
    for (const Way& way : ways)
    {
        SCOPED_TRACE(way.what);
        FileDialog& d = open(FileDialog::Mode::open, root);
        // With a file selected, an empty reply shows that closing drops the selection and not just
        // that there was nothing to give.
        selectListed(d, "a.snap");
        way.close(d);
        EXPECT_EQ(answered(), juce::File());
    }
}

TEST_F(FileDialogTest, SavingProposesTheNameAndAsksBeforeAFileIsReplaced)
{
    {
        FileDialog& d = open(FileDialog::Mode::save, root.getChildFile("Snapshot.snap"));
        EXPECT_EQ(d.folder(), root);
        EXPECT_EQ(d.name.getText(), "Snapshot.snap");
        EXPECT_EQ(d.okButton.getButtonText(), "Save");
        // Return in the name field does what the Save button does. The file does not exist yet, so
        // no question may come up.
        d.name.keyPressed(juce::KeyPress(juce::KeyPress::returnKey));
        EXPECT_EQ(answered(), root.getChildFile("Snapshot.snap"));
        EXPECT_TRUE(ui.boxes.empty());
    }
    // Reply 1 stands for Overwrite and 0 for Cancel, the reverse of their places in the button
    // list.
    for (int reply : {0, 1})
    {
        SCOPED_TRACE(reply);
        // A box left from the pass before would end the wait below at once and be checked in place
        // of the new one.
        ui.boxes.clear();
        FileDialog& d = open(FileDialog::Mode::save, root.getChildFile("Snapshot.snap"));
        selectListed(d, "a.snap");
        EXPECT_EQ(d.name.getText(), "a.snap");
        guitest::clickAndWait(d.okButton);
        ASSERT_TRUE(guitest::pumpUntil([this] { return !ui.boxes.empty(); }));
        EXPECT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].title, "File already exists");
        EXPECT_TRUE(ui.boxes[0].text.contains(root.getChildFile("a.snap").getFullPathName()));
        EXPECT_EQ(ui.boxes[0].buttons, (juce::StringArray{"Overwrite", "Cancel"}));
        ui.boxes[0].answer(reply);
        guitest::settle();
        if (reply == 0)
        {
            // Still asking for a name.
            EXPECT_FALSE(answer.has_value());
            ASSERT_NE(FileDialog::showing(), nullptr);
            d.cancel();
            EXPECT_EQ(answered(), juce::File());
        }
        else
        {
            EXPECT_EQ(answered(), root.getChildFile("a.snap"));
        }
    }
}

TEST_F(FileDialogTest, ChoosingAFolderTakesTheOneSelectedOrListed)
{
    FileDialog& d = open(FileDialog::Mode::folder, root, "*.*");
    // The pattern lets files through, so it is the folder mode that keeps a.snap and the others
    // out.
    EXPECT_EQ(listed(d), (std::vector<juce::String>{"library", "shows"}));
    EXPECT_EQ(d.okButton.getButtonText(), "Select");
    // With nothing selected, the folder being listed is the answer. Below, a selected folder is
    // answered itself, where open mode would go into it.
    guitest::clickAndWait(d.okButton);
    EXPECT_EQ(answered(), root);

    FileDialog& again = open(FileDialog::Mode::folder, root, "*.*");
    selectListed(again, "shows");
    guitest::clickAndWait(again.okButton);
    EXPECT_EQ(answered(), root.getChildFile("shows"));
}
