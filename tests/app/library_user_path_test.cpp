// The library view as a user works it, with the shell's own alert box: what a load, a save or a
// rename cannot do is said in a box that shows in front of the window, and a show scene that could
// not be recalled is not named in the top bar as loaded.

#include "app/TopView.h"
#include "gui/base/Page.h"
#include "gui/base/ViewState.h"
#include "gui/dialogs/NameEditor.h"
#include "gui/library/Library.h"
#include "gui/pages/LibSnap.h"
#include "gui/widgets/CallbackEvent.h"
#include "library/libaction.h"
#include "model/control/ce.h"
#include "model/control/ce_config.h"
#include "model/control/ce_library.h"
#include "shown_alert.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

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
        pump(50);
        view = findIn<Library>(content());
        ASSERT_NE(view, nullptr);
        viewState().library.mediasw->setPos(1);
        viewState().library.modesw->setPos(2);
        ASSERT_TRUE(view->browser.useWorkingDir(folder));
        pump(50);
        snap = findIn<LibSnap>(*view);
        ASSERT_NE(snap, nullptr);
    }
    void TearDown() override
    {
        shelltest::closeAlert();
        CE->lib->sceneCount = 0;
        CE->lib->actshow->setString("", -1, true, 0);
        CE->lib->updateListPars();
        LibAction::setLibraryFolder(savedLibrary);
        CE->pageidx->setPos(pages::number(Page::mixView));
        pump(50);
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
            pump(50);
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
        pump(100);
    }

    juce::File folder = shelltest::makeTempHome("vexo-library-user-path");
    juce::File savedLibrary;
    Library* view = nullptr;
    LibSnap* snap = nullptr;
};

// LOAD of a snapshot that cannot be read says so in the box.
TEST_F(LibraryUserPath, ASnapshotThatCannotBeReadIsToldOnLoad)
{
    struct Case
    {
        const char* what;
        bool (*make)(const juce::File&);
    };
    const Case cases[] = {
        {"FIFO", [](const juce::File& f) { return ::mkfifo(f.getFullPathName().toRawUTF8(), 0644) == 0; }},
        {"link to /dev/zero",
         [](const juce::File& f) { return ::symlink("/dev/zero", f.getFullPathName().toRawUTF8()) == 0; }},
        {"4 MB", [](const juce::File& f)
         { return f.replaceWithText("{\"x\": \"" + juce::String::repeatedString("x", 4 << 20) + "\"}"); }},
    };
    for (const bool confirm : {false, true})
        for (const Case& c : cases)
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
        if (c.rename) ASSERT_TRUE(select("kept.snap"));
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
    const char* names[] = {"first", "second", "third"};
    const shell::TextLabel& line = section().getTopView()->getFirstLine();
    // GO on scene k (1-based) from the library view; the box a failed recall opens is closed.
    const auto go = [&](int k)
    {
        lib->scenenum->setPos(k - 1);
        view->goButton.triggerClick();
        pump(50);
        shelltest::closeAlert();
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        for (int k = 0; k < 3; ++k)
        {
            const juce::File file = folder.getChildFile(juce::String(names[k]) + ".snap");
            ASSERT_TRUE(LibAction::save_snapshot(file.getFullPathName().toRawUTF8(), nullptr,
                                                 LibAction::SAVE_NEW, true));
            lib->records[k] = ce::SceneRecord{};
            std::strncpy(lib->records[k].name, names[k], sizeof lib->records[k].name - 1);
            std::strncpy(lib->records[k].file, file.getFullPathName().toRawUTF8(),
                         sizeof lib->records[k].file - 1);
        }
        // A new show: nothing of the last one is named as loaded.
        lib->sceneCount = 0;
        lib->updateListPars();
        lib->sceneCount = 3;
        lib->actshow->setString(folder.getChildFile("live.show").getFullPathName().toRawUTF8(), -1, true, 0);
        lib->actidx->setPos(0);
        lib->updateListPars();
        viewState().library.mediasw->setPos(2);
        pump(50);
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

} // namespace
