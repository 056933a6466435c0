// The library view as a user works it, with the shell's own alert box: what a load, a save or a
// rename cannot do is said in a box that shows in front of the window, naming the file it could not
// read or write, a show scene or a file that could not be loaded is neither named in the top bar as
// loaded nor taken for the active file, and a SAVE dialog asks before it replaces the file it writes.

#include "app/MasterSection.h"
#include "app/TopView.h"
#include "core/colors.h"
#include "gui/base/Page.h"
#include "gui/base/ViewState.h"
#include "gui/dialogs/FileDialog.h"
#include "gui/dialogs/NameEditor.h"
#include "gui/framework_question.h"
#include "gui/library/FileBrowserEntry.h"
#include "gui/library/Library.h"
#include "gui/pages/LibSnap.h"
#include "gui/widgets/CallbackEvent.h"
#include "library/libaction.h"
#include "model/control/ce.h"
#include "model/control/ce_config.h"
#include "model/control/ce_faderarea.h"
#include "model/control/ce_library.h"
#include "shown_alert.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace
{

using guitest::pump;

template <class T> T* findIn(juce::Component& c)
{
    if (auto* found = dynamic_cast<T*>(&c)) return found;
    for (juce::Component* child : c.getChildren())
        if (T* found = findIn<T>(*child)) return found;
    return nullptr;
}

// The name editor open on the desktop, in its call-out box.
NameEditor* openNameEditor()
{
    NameEditor* editor = nullptr;
    guitest::pumpUntil(
        [&editor]
        {
            for (int i = 0; i < juce::Desktop::getInstance().getNumComponents(); ++i)
                if ((editor = findIn<NameEditor>(*juce::Desktop::getInstance().getComponent(i))) != nullptr)
                    return true;
            return false;
        });
    return editor;
}

// The shell's own user interface, but its file chooser comes back at once with `chosen`, as when the
// user picks that file.
class ChooserAnswers : public UserUi
{
public:
    explicit ChooserAnswers(juce::File chosenFile) : shell(*getUserUi()), chosen(std::move(chosenFile))
    {
        setUserUi(this);
    }
    ~ChooserAnswers() override { setUserUi(&shell); }
    ChooserAnswers(const ChooserAnswers&) = delete;
    ChooserAnswers& operator=(const ChooserAnswers&) = delete;

    void notify(Box type, const Lines& lines) override { shell.notify(type, lines); }
    void alert(Box type, const Lines& lines, bool show) override { shell.alert(type, lines, show); }
    std::unique_ptr<Question> ask(Box type, const Lines& lines, std::function<void(Answer)> answer) override
    {
        return shell.ask(type, lines, std::move(answer));
    }
    void closeAlert() override { shell.closeAlert(); }
    void message(Icon icon, const juce::String& title, const juce::String& text, const juce::String& button,
                 std::function<void()> closed) override
    {
        shell.message(icon, title, text, button, std::move(closed));
    }
    void askBox(Icon icon, const juce::String& title, const juce::String& text,
                const juce::StringArray& buttons, std::function<void(int)> answer) override
    {
        shell.askBox(icon, title, text, buttons, std::move(answer));
    }
    void setBusy(bool busy) override { shell.setBusy(busy); }
    void chooseFile(const FileRequest&, std::function<void(const juce::File&)> done) override
    {
        ++chooserOpened;
        done(chosen);
    }

    int chooserOpened = 0;

private:
    UserUi& shell;
    juce::File chosen;
};

// Files that cannot be loaded, each made at the given place.
struct Unloadable
{
    const char* what;
    bool (*make)(const juce::File&);
};

const Unloadable unreadable[] = {
    {"FIFO", [](const juce::File& f) { return ::mkfifo(f.getFullPathName().toRawUTF8(), 0644) == 0; }},
    {"link to /dev/zero",
     [](const juce::File& f) { return ::symlink("/dev/zero", f.getFullPathName().toRawUTF8()) == 0; }},
    {"4 MB of random bytes",
     [](const juce::File& f)
     {
         juce::MemoryBlock bytes(4 << 20);
         juce::Random random(7);
         random.fillBitsRandomly(bytes.getData(), bytes.getSize());
         return f.replaceWithData(bytes.getData(), bytes.getSize());
     }},
    {"4 MB of JSON", [](const juce::File& f)
     { return f.replaceWithText("{\"x\": \"" + juce::String::repeatedString("x", 4 << 20) + "\"}"); }},
    {"not JSON", [](const juce::File& f) { return f.replaceWithText("{\"type\": 12"); }},
    {"another kind of library file",
     [](const juce::File& f) { return f.replaceWithText(R"({"type":"fxpreset.11","fx_data":{}})"); }},
};

// A kind of library file saved through the SAVE dialog, and how the user opens that dialog.
struct SaveKind
{
    const char* what;
    const char* extension;
    std::function<void()> save;
};

std::vector<SaveKind> saveKinds(MainComponent& content)
{
    juce::Button* saveButton = nullptr;
    for (juce::Component* c : content.getMasterSection()->getChildren())
        if (c->getComponentID() == "save") saveButton = dynamic_cast<juce::Button*>(c);
    EXPECT_NE(saveButton, nullptr);
    return {
        {"snapshot", ".snap", [saveButton] { saveButton->triggerClick(); }},
        {"fader layer", ".layer", [] { LibAction::saveFaderbank(ce::CfaderAreas::veditArea, 1); }},
    };
}

// Opens the kind's SAVE dialog, types `typed` into its name field and presses Return; the dialog, or
// null when none opened.
FileDialog* typeName(const SaveKind& kind, const juce::String& typed)
{
    kind.save();
    if (!guitest::pumpUntil(
            [] { return FileDialog::showing() != nullptr && FileDialog::showing()->isShowing(); }))
        return nullptr;
    FileDialog* dialog = FileDialog::showing();
    dialog->name.setText(typed, false);
    dialog->name.keyPressed(juce::KeyPress(juce::KeyPress::returnKey));
    return dialog;
}

// The files in `folder`, with their contents.
std::map<juce::String, juce::String> filesIn(const juce::File& folder)
{
    std::map<juce::String, juce::String> all;
    for (const auto& entry : juce::RangedDirectoryIterator(folder, false, "*", juce::File::findFiles))
        all[entry.getFile().getFileName()] = entry.getFile().loadFileAsString();
    return all;
}

class LibraryUserPath : public shelltest::ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        savedLibrary = LibAction::getLibraryFolder();
        LibAction::setLibraryFolder(folder);
        CE->globals->cf_load->setPos(0);
        CE->pageidx->setPos(pages::number(Page::library));
        guitest::settle();
        view = findIn<Library>(content());
        ASSERT_NE(view, nullptr);
        viewState().library.mediasw->setPos(1);
        viewState().library.modesw->setPos(2);
        ASSERT_TRUE(view->browser.useWorkingDir(folder));
        guitest::settle();
        snap = findIn<LibSnap>(*view);
        ASSERT_NE(snap, nullptr);
    }
    void TearDown() override
    {
        if (juce::AlertWindow* box = guitest::frameworkQuestion())
            guitest::answerFrameworkQuestion(*box, "Cancel");
        if (FileDialog* dialog = FileDialog::showing()) dialog->cancel();
        guitest::pumpUntil([] { return FileDialog::showing() == nullptr; });
        shelltest::closeAlert();
        CE->lib->sceneCount = 0;
        CE->lib->actshow->setString("", -1, true, 0);
        CE->lib->updateListPars();
        LibAction::setLibraryFolder(savedLibrary);
        CE->pageidx->setPos(pages::number(Page::mixView));
        guitest::settle();
        folder.deleteRecursively();
        ShellTest::TearDown();
    }

    // Selects the browser's entry of the file, as a click on its row does; false when it is not
    // listed.
    bool select(const juce::String& fileName)
    {
        view->browser.reload(false);
        for (int i = 0;; ++i)
        {
            const FileItem* item = view->browser.getFileItem(i, nullptr);
            if (item == nullptr) return false;
            if (item->filename != fileName) continue;
            view->browser.handleMessage(CallbackEvent(8, i + 1, nullptr));
            guitest::settle();
            return true;
        }
    }

    // Types `text` into the name editor that `button` opens, as a paste does, and takes its action.
    static void typeInto(juce::Button& button, const juce::String& text)
    {
        button.triggerClick();
        NameEditor* editor = openNameEditor();
        ASSERT_NE(editor, nullptr);
        editor->textField.selectAll();
        editor->textField.insertTextAtCaret(text);
        editor->actionButton.triggerClick();
        guitest::settle();
    }

    // A new show whose scenes are the editor's state saved once per name in the folder, as
    // `<name>.snap`, open in the SHOW view with nothing named as loaded.
    void makeShow(const std::vector<const char*>& names)
    {
        ce::Clibrary* lib = CE->lib;
        for (size_t k = 0; k < names.size(); ++k)
        {
            const juce::File file = folder.getChildFile(juce::String(names[k]) + ".snap");
            ASSERT_TRUE(LibAction::save_snapshot(file.getFullPathName().toRawUTF8(), nullptr,
                                                 LibAction::SAVE_NEW, true));
            lib->records[k] = ce::SceneRecord{};
            std::strncpy(lib->records[k].name, names[k], sizeof lib->records[k].name - 1);
            std::strncpy(lib->records[k].file, file.getFullPathName().toRawUTF8(),
                         sizeof lib->records[k].file - 1);
        }
        lib->sceneCount = 0;
        lib->updateListPars();
        lib->sceneCount = static_cast<int>(names.size());
        lib->actshow->setString(folder.getChildFile("live.show").getFullPathName().toRawUTF8(), -1, true, 0);
        lib->actidx->setPos(0);
        lib->updateListPars();
        viewState().library.mediasw->setPos(2);
        guitest::settle();
    }

    juce::File folder = shelltest::makeTempHome("vexo-library-user-path");
    juce::File savedLibrary;
    Library* view = nullptr;
    LibSnap* snap = nullptr;
};

// LOAD of a snapshot that cannot be read says so in the box, naming the file.
TEST_F(LibraryUserPath, ASnapshotThatCannotBeReadIsToldOnLoad)
{
    for (const bool confirm : {false, true})
        for (const Unloadable& c : unreadable)
        {
            SCOPED_TRACE(juce::String(c.what) + (confirm ? ", loads confirmed" : ""));
            CE->globals->cf_load->setPos(confirm ? 1 : 0);
            const juce::File file = folder.getChildFile("bad.snap");
            ASSERT_TRUE(c.make(file));
            ASSERT_TRUE(select("bad.snap"));
            ASSERT_TRUE(snap->loadButton.isEnabled());
            snap->loadButton.triggerClick();
            if (confirm)
            {
                EXPECT_EQ(shelltest::shownAlert(), "LOAD SNAPSHOT / SELECTED SETTINGS WILL BE RESTORED");
                shelltest::closeAlert();
            }
            EXPECT_EQ(shelltest::shownAlert(), "SNAPSHOT LOAD ERROR / INVALID FILE");
            EXPECT_EQ(shelltest::alertBox().line3Label->getText(), "bad.snap");
            shelltest::closeAlert();
            file.deleteFile();
        }
}

// A name the file system cannot hold is refused with the box's alert and writes nothing: the save
// box's and the rename box's, a name with a separator and one too long for the field.
TEST_F(LibraryUserPath, ANameTheFileSystemCannotHoldIsRefusedWithAWord)
{
    ASSERT_TRUE(folder.getChildFile("kept.snap").replaceWithText("{}"));
    const juce::String tooLong = juce::String::repeatedString("n", 300);
    struct Case
    {
        const char* what;
        bool rename;
        juce::String typed;
        const char* told;
    };
    const Case cases[] = {
        {"saved with a separator", false, "ab/cd", "FILE I/O ERROR / WRONG FILE NAME"},
        {"saved too long", false, tooLong, "FILE I/O ERROR / INVALID NAME"},
        {"renamed with a separator", true, "ab/cd", "RENAME ERROR / INVALID NAME"},
        {"renamed too long", true, tooLong, "FILE I/O ERROR / INVALID NAME"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        if (c.rename)
        {
            ASSERT_TRUE(select("kept.snap"));
        }
        typeInto(c.rename ? static_cast<juce::Button&>(view->renameButton) : snap->saveButton, c.typed);
        EXPECT_EQ(shelltest::shownAlert(), c.told);
        shelltest::closeAlert();
        juce::StringArray files;
        for (const auto& entry :
             juce::RangedDirectoryIterator(folder, true, "*", juce::File::findFilesAndDirectories))
            files.add(entry.getFile().getRelativePathFrom(folder));
        EXPECT_EQ(files.joinIntoString(" "), "kept.snap");
    }
}

// GO over a show one of whose scenes cannot be recalled, its file gone or unreadable: the show moves
// on to it and marks it failed, but the top bar goes on naming the scene that last loaded, or none,
// and names the next scene that does load.
TEST_F(LibraryUserPath, AShowSceneThatCouldNotBeRecalledIsNotNamedAsLoaded)
{
    struct Case
    {
        const char* what;
        bool (*spoil)(const juce::File&);
    };
    const Case cases[] = {
        {"renamed", [](const juce::File& f) { return f.moveFileTo(f.getSiblingFile("renamed.snap")); }},
        {"a folder", [](const juce::File& f) { return f.deleteFile() && f.createDirectory().wasOk(); }},
        {"not a snapshot", [](const juce::File& f) { return f.replaceWithText("{\"type\": 12"); }},
    };
    ce::Clibrary* lib = CE->lib;
    const shell::TextLabel& line = section().getTopView()->getFirstLine();
    // GO on scene k (1-based) from the library view; the box a failed recall opens is closed.
    const auto go = [&](int k)
    {
        lib->scenenum->setPos(k - 1);
        view->goButton.triggerClick();
        guitest::settle();
        shelltest::closeAlert();
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(makeShow({"first", "second", "third"}));
        ASSERT_TRUE(view->goButton.isEnabled());
        ASSERT_TRUE(line.isShowing());
        ASSERT_TRUE(c.spoil(folder.getChildFile("second.snap")));

        go(2);
        EXPECT_EQ(lib->records[1].error, 1);
        EXPECT_EQ(lib->actidx->getPos(), 2);
        EXPECT_EQ(line.getText().toStdString(), "NO SCENE LOADED");

        go(1);
        EXPECT_EQ(line.getText().toStdString(), "first");
        go(2);
        EXPECT_EQ(lib->actidx->getPos(), 2);
        EXPECT_EQ(line.getText().toStdString(), "first");
        go(3);
        EXPECT_EQ(line.getText().toStdString(), "third");

        folder.getChildFile("second.snap").deleteRecursively();
    }
}

// The file dialog's LOAD of the master section, and the fader-layer editor's, on a file that cannot be
// read or is not of their kind: the box says so in front of the window, once, naming the file, and no
// snapshot is taken for the active one.
TEST_F(LibraryUserPath, AFileTheDialogsCannotReadIsToldInTheBoxByName)
{
    juce::Button* loadButton = nullptr;
    for (juce::Component* c : content().getMasterSection()->getChildren())
        if (c->getComponentID() == "load") loadButton = dynamic_cast<juce::Button*>(c);
    ASSERT_NE(loadButton, nullptr);
    const struct Dialog
    {
        const char* what;
        const char* name;
        std::function<void()> load;
        const char* told;
    } dialogs[] = {
        {"snapshot", "bad.snap", [loadButton] { loadButton->triggerClick(); },
         "SNAPSHOT LOAD ERROR / INVALID FILE"},
        {"fader layer", "bad.layer", [] { LibAction::loadFaderbank(ce::CfaderAreas::veditArea, 1); },
         "FADER LAYER LOAD ERROR / INVALID FILE"},
    };
    for (const Dialog& d : dialogs)
        for (const Unloadable& u : unreadable)
        {
            SCOPED_TRACE(juce::String(d.what) + ", " + u.what);
            const juce::File file = folder.getChildFile(d.name);
            ASSERT_TRUE(u.make(file));
            CE->lib->active->setString("kept", -1, true, 0, false);
            {
                ChooserAnswers picks(file);
                d.load();
                EXPECT_EQ(shelltest::shownAlert(), d.told);
                EXPECT_EQ(picks.chooserOpened, 1);
                EXPECT_EQ(shelltest::alertBox().line3Label->getText(), d.name);
                shelltest::closeAlert();
                // Told once: nothing waits behind the box.
                guitest::settle();
                EXPECT_FALSE(shelltest::alertBox().isVisible());
            }
            EXPECT_EQ(CE->lib->active->textCopy(), "kept");
            ::unlink(file.getFullPathName().toRawUTF8());
        }
}

// A snapshot that could not be loaded, by GO of a show or by LOAD, never becomes the active file:
// the browser does not mark it, and UPDATE on it asks with the red warning that it is not the active
// file; confirmed, it writes nothing into it.
TEST_F(LibraryUserPath, AFileThatCouldNotBeLoadedIsNeverTheActiveOne)
{
    ce::Clibrary* lib = CE->lib;
    const juce::File broken = folder.getChildFile("second.snap");
    const Unloadable spoilt[] = {
        {"renamed", [](const juce::File& f) { return f.moveFileTo(f.getSiblingFile("renamed.snap")); }},
        {"a folder", [](const juce::File& f) { return f.deleteFile() && f.createDirectory().wasOk(); }},
        {"not JSON", [](const juce::File& f) { return f.replaceWithText("{\"type\": 12"); }},
        {"another kind of library file",
         [](const juce::File& f) { return f.replaceWithText(R"({"type":"fxpreset.11","fx_data":{}})"); }},
    };
    // The orange bar of the browser's row of the file, as the user sees it in the EDIT view.
    const auto markedActive = [&](const juce::String& fileName)
    {
        viewState().library.mediasw->setPos(1);
        view->browser.reload(false);
        guitest::settle();
        for (juce::Component* c : view->browser.getChildren())
        {
            auto* row = dynamic_cast<FileBrowserEntry*>(c);
            if (row == nullptr || !row->isShowing() || !row->hasContent || row->index < 0 ||
                row->index >= view->fileList.count())
                continue;
            if (view->fileList.items[static_cast<size_t>(row->index)].filename != fileName) continue;
            const juce::Image drawn = row->createComponentSnapshot(row->getLocalBounds(), true, 1.0f);
            return guitest::pixelsOf(drawn, {2, 2, 4, row->getHeight() - 4},
                                     juce::Colour(colours::snapOrange)) > 0;
        }
        return false;
    };
    // UPDATE on the broken file, chosen as the show's scene: the question's lines, and whether its
    // first line is red.
    const auto updateAsked = [&]
    {
        viewState().library.mediasw->setPos(2);
        lib->scenenum->setPos(1);
        guitest::settle();
        EXPECT_TRUE(snap->updateButton.isEnabled());
        snap->updateButton.triggerClick();
        AlertWin& box = shelltest::alertBox();
        juce::String lines = shelltest::shownAlert();
        lines << " / " << box.line3Label->getText();
        const bool red =
            box.line1Label->findColour(juce::Label::textColourId) == juce::Colour(colours::coral);
        return std::make_pair(lines, red);
    };
    const juce::String warned =
        "UPDATE SNAPSHOT / SELECTED (SCOPE) DATA WILL BE OVERWRITTEN / THE SELECTED FILE IS DIFFERENT FROM "
        "THE ACTIVE FILE";
    for (const bool byGo : {true, false})
        for (const Unloadable& c : spoilt)
        {
            SCOPED_TRACE(juce::String(byGo ? "GO, " : "LOAD, ") + c.what);
            ASSERT_NO_FATAL_FAILURE(makeShow({"first", "second"}));
            lib->scenenum->setPos(0);
            guitest::settle();
            view->goButton.triggerClick();
            guitest::settle();
            ASSERT_TRUE(markedActive("first.snap"));

            ASSERT_TRUE(c.make(broken));
            viewState().library.mediasw->setPos(2);
            lib->scenenum->setPos(1);
            guitest::settle();
            if (byGo)
                view->goButton.triggerClick();
            else
            {
                ASSERT_TRUE(snap->loadButton.isEnabled());
                snap->loadButton.triggerClick();
            }
            guitest::settle();
            shelltest::closeAlert();
            // GO keeps the file last recalled active; a failed LOAD leaves none.
            EXPECT_EQ(markedActive("first.snap"), byGo);
            EXPECT_FALSE(markedActive("second.snap"));

            const juce::String before = broken.existsAsFile() ? broken.loadFileAsString() : juce::String();
            const auto [lines, red] = updateAsked();
            EXPECT_EQ(lines, warned);
            EXPECT_TRUE(red);
            shelltest::alertBox().confirmButton->triggerClick();
            guitest::settle();
            shelltest::closeAlert();
            EXPECT_EQ(broken.existsAsFile() ? broken.loadFileAsString() : juce::String(), before);
            EXPECT_EQ(broken.isDirectory(), std::string(c.what) == "a folder");

            for (const char* leftover : {"first.snap", "second.snap", "renamed.snap"})
                folder.getChildFile(leftover).deleteRecursively();
        }
}

// The active file follows its entry when the browser renames it and is none once the browser deletes
// it: a file later given its old name is not taken for it.
TEST_F(LibraryUserPath, TheActiveFileFollowsARenameAndGoesWithADelete)
{
    const juce::File active = folder.getChildFile("mix.snap");
    const juce::File other = folder.getChildFile("other.snap");
    for (const juce::File& f : {active, other})
        ASSERT_TRUE(
            LibAction::save_snapshot(f.getFullPathName().toRawUTF8(), nullptr, LibAction::SAVE_NEW, true));
    CE->globals->cf_load->setPos(0);
    ASSERT_TRUE(select("mix.snap"));
    snap->loadButton.triggerClick();
    guitest::settle();
    ASSERT_EQ(CE->lib->active->textCopy(), active.getFullPathName().toStdString());

    ASSERT_TRUE(select("mix.snap"));
    typeInto(view->renameButton, "evening");
    EXPECT_EQ(CE->lib->active->textCopy(),
              folder.getChildFile("evening.snap").getFullPathName().toStdString());
    ASSERT_TRUE(select("other.snap"));
    typeInto(view->renameButton, "mix");
    ASSERT_TRUE(select("mix.snap"));
    snap->updateButton.triggerClick();
    EXPECT_EQ(shelltest::shownAlert(), "UPDATE SNAPSHOT / SELECTED (SCOPE) DATA WILL BE OVERWRITTEN");
    EXPECT_EQ(shelltest::alertBox().line3Label->getText(),
              "THE SELECTED FILE IS DIFFERENT FROM THE ACTIVE FILE");
    shelltest::alertBox().cancelButton->triggerClick();
    guitest::settle();

    ASSERT_TRUE(select("evening.snap"));
    view->deleteButton.triggerClick();
    EXPECT_EQ(shelltest::shownAlert(), "DELETE FILE / evening");
    shelltest::alertBox().confirmButton->triggerClick();
    guitest::settle();
    EXPECT_EQ(CE->lib->active->textCopy(), "");

    // The active file went by other means: a file then given its name is not it.
    ASSERT_TRUE(select("mix.snap"));
    snap->loadButton.triggerClick();
    guitest::settle();
    ASSERT_EQ(CE->lib->active->textCopy(), active.getFullPathName().toStdString());
    ASSERT_TRUE(active.deleteFile());
    ASSERT_TRUE(LibAction::save_snapshot(folder.getChildFile("late.snap").getFullPathName().toRawUTF8(),
                                         nullptr, LibAction::SAVE_NEW, true));
    ASSERT_TRUE(select("late.snap"));
    typeInto(view->renameButton, "mix");
    EXPECT_EQ(CE->lib->active->textCopy(), "");
}

// SAVE through the dialog, a name typed over files of both kinds and of another: the dialog asks
// before it replaces the file the kind's extension makes of the name, naming it, and writes that file
// and no other, only when the user says so.
TEST_F(LibraryUserPath, TheSaveDialogAsksAboutTheFileItWrites)
{
    struct Case
    {
        const char* typed;
        // The file written, by kind: a snapshot keeps another extension, a layer's takes its place.
        const char* snapshot;
        const char* layer;
    };
    const Case cases[] = {
        {"A", "A.snap", "A.layer"},
        {"A.snap", "A.snap", "A.layer"},
        {"A.SNAP", "A.snap", "A.layer"},
        {"A.layer", "A.layer.snap", "A.layer"},
        {"A.LAYER", "A.LAYER.snap", "A.layer"},
        {"A.v2", "A.v2.snap", "A.layer"},
        {"  A  ", "A.snap", "A.layer"},
        {"B", "B.snap", "B.layer"},
    };
    const std::map<juce::String, juce::String> before = {
        {"A.snap", "old"}, {"A.SNAP", "old"}, {"A.layer", "old"}, {"A.v2", "old"}};
    const std::string active = CE->lib->active->textCopy();
    for (const SaveKind& kind : saveKinds(content()))
        for (const Case& c : cases)
            for (const bool yes : {true, false})
            {
                const juce::String written = juce::String(kind.extension) == ".snap" ? c.snapshot : c.layer;
                const bool asked = before.count(written) != 0;
                if (!asked && !yes) continue;
                SCOPED_TRACE(juce::String(kind.what) + ", typed '" + c.typed + "'" +
                             (asked ? (yes ? ", replaced" : ", kept") : ""));
                ASSERT_TRUE(folder.deleteRecursively() && folder.createDirectory().wasOk());
                for (const auto& [name, text] : before)
                    ASSERT_TRUE(folder.getChildFile(name).replaceWithText(text));

                FileDialog* dialog = typeName(kind, c.typed);
                ASSERT_NE(dialog, nullptr);
                if (asked)
                {
                    ASSERT_TRUE(guitest::pumpUntil([] { return guitest::frameworkQuestion() != nullptr; }));
                    juce::AlertWindow& box = *guitest::frameworkQuestion();
                    EXPECT_EQ(box.getName(), "File already exists");
                    EXPECT_TRUE(
                        box.getDescription().contains(folder.getChildFile(written).getFullPathName() + "\n"))
                        << box.getDescription();
                    guitest::answerFrameworkQuestion(box, yes ? "Overwrite" : "Cancel");
                    if (!yes)
                    {
                        // Still asking for a name.
                        ASSERT_EQ(FileDialog::showing(), dialog);
                        dialog->cancel();
                    }
                }
                ASSERT_TRUE(guitest::pumpUntil([] { return FileDialog::showing() == nullptr; }));
                guitest::settle();
                EXPECT_EQ(guitest::frameworkQuestion(), nullptr);
                EXPECT_FALSE(shelltest::alertBox().isVisible());

                std::map<juce::String, juce::String> expected = before;
                auto now = filesIn(folder);
                if (yes)
                {
                    ASSERT_EQ(now.count(written), 1u);
                    EXPECT_TRUE(now[written].startsWith("{")) << now[written];
                    expected[written] = now[written];
                }
                EXPECT_EQ(now, expected);
            }
    CE->lib->active->setString(active.c_str(), -1, true, 0, false);
}

// A SAVE through the dialog that cannot be written, in a folder that takes no files or under a name
// whose folder is a file: the box says so in front of the window, naming the file, and nothing is
// written.
TEST_F(LibraryUserPath, ASaveTheDialogCannotWriteIsToldInTheBoxByName)
{
    ASSERT_TRUE(folder.getChildFile("plain").replaceWithText("x"));
    struct Case
    {
        const char* what;
        const char* typed;
        const char* name; // the file's name without the kind's extension
    };
    const Case cases[] = {
        {"under /proc", "/proc/vexo-save", "vexo-save"},
        {"in a folder that is a file", "plain/inside", "inside"},
    };
    for (const SaveKind& kind : saveKinds(content()))
        for (const Case& c : cases)
        {
            SCOPED_TRACE(juce::String(kind.what) + ", " + c.what);
            ASSERT_NE(typeName(kind, c.typed), nullptr);
            ASSERT_TRUE(guitest::pumpUntil([] { return FileDialog::showing() == nullptr; }));
            EXPECT_EQ(shelltest::shownAlert(), "FILE WRITE ERROR / " + juce::String(c.name) + kind.extension);
            shelltest::closeAlert();
            guitest::settle();
            EXPECT_FALSE(shelltest::alertBox().isVisible());
            EXPECT_EQ(filesIn(folder).size(), 1u);
        }
    EXPECT_FALSE(juce::File("/proc/vexo-save.snap").exists());
}

} // namespace
