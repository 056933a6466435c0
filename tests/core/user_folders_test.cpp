/*
 * Checks where the library and the editor's own files are placed, by pointing HOME at a throwaway
 * folder and writing different user-dirs files for the lookup to read. The fixture swaps the
 * environment first, then a test lays out folders and a file, and only then are the paths asked
 * for and compared with that layout. A UiRecorder takes the interface's place where the notices
 * matter too. The environment belongs to the whole process, so the fixture puts it back at the
 * end.
 */
#include "core/user_folders.h"

#include "core/ui_recorder.h"
#include "ncl_test_util.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace
{

// HOME and XDG_CONFIG_HOME moved to a fresh folder for one test, and put back after it.
class UserFolders : public ::testing::Test
{
protected:
    UserFolders()
    {
        // Notices are checked without pumping messages, so they have to be told on the message
        // thread.
        ncltest::becomeMessageThread();
        for (size_t k = 0; k < 2; ++k)
        {
            const char* value = std::getenv(names[k]);
            saved[k] = value != nullptr ? std::string(value) : std::string();
            // Kept apart from the text, since a variable that was unset must be unset again and
            // not set to an empty string.
            had[k] = value != nullptr;
        }
        home.createDirectory();
        setenv("HOME", home.getFullPathName().toRawUTF8(), 1);
        unsetenv("XDG_CONFIG_HOME");
    }
    ~UserFolders() override
    {
        for (size_t k = 0; k < 2; ++k)
            if (had[k])
                setenv(names[k], saved[k].c_str(), 1);
            else
                unsetenv(names[k]);
        home.deleteRecursively();
    }

    const char* const names[2] = {"HOME", "XDG_CONFIG_HOME"};
    std::string saved[2];
    bool had[2] = {};
    const juce::File home = juce::File::getSpecialLocation(juce::File::tempDirectory)
                                .getChildFile("vexo-user-folders-" + juce::Uuid().toString());
};

// The library lies in the documents folder that the user-dirs file names, read as xdg-user-dirs
// writes it; a name that is no folder leaves the default.
TEST_F(UserFolders, TheLibraryFollowsTheDocumentsFolderOfTheUserDirsFile)
{
    // This folder exists for every row, so a row that expects Documents falls back because of how
    // its line is read, not because Docs is missing.
    ASSERT_TRUE(home.getChildFile("Docs").createDirectory());
    struct Case
    {
        const char* what;
        const char* text;
        const char* documents;
    };
    const Case cases[] = {
        {"no file", nullptr, "Documents"},
        {"below the home folder", "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_DOCUMENTS_DIR=\"$HOME/Docs\"\n",
         "Docs"},
        {"an absolute path", "XDG_DOCUMENTS_DIR=\"HOME/Docs\"\n", "Docs"},
        {"a commented line", "# XDG_DOCUMENTS_DIR=\"$HOME/Docs\"\n", "Documents"},
        {"another key that starts alike", "XDG_DOCUMENTS_DIRS=\"$HOME/Docs\"\n", "Documents"},
        {"a folder that does not exist", "XDG_DOCUMENTS_DIR=\"$HOME/Gone\"\n", "Documents"},
        {"a relative path", "XDG_DOCUMENTS_DIR=\"Docs\"\n", "Documents"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A new recorder forgets the keys told before, so a notice from an earlier row cannot hide
        // one in this row.
        const vexotest::UiRecorder ui;
        const juce::File dirs = home.getChildFile(".config/user-dirs.dirs");
        dirs.deleteFile();
        if (c.text != nullptr)
        {
            ASSERT_TRUE(dirs.getParentDirectory().createDirectory());
            // Only a quote followed directly by HOME/ is replaced by the real path; rows with
            // "$HOME/ do not match and stay for the lookup to expand.
            const juce::String text =
                juce::String(c.text).replace("\"HOME/", "\"" + home.getFullPathName() + "/");
            ASSERT_TRUE(dirs.replaceWithText(text));
        }
        EXPECT_EQ(userfolders::library(), home.getChildFile(c.documents).getChildFile("VexoEdit/Library"));
        EXPECT_TRUE(ui.shown.empty());
    }
}

// The file is read under $XDG_CONFIG_HOME when that names a folder, like the editor's own files.
TEST_F(UserFolders, TheUserDirsFileFollowsXdgConfigHome)
{
    const juce::File config = home.getChildFile("xdg");
    ASSERT_TRUE(home.getChildFile("Docs").createDirectory());
    ASSERT_TRUE(config.createDirectory());
    ASSERT_TRUE(config.getChildFile("user-dirs.dirs").replaceWithText("XDG_DOCUMENTS_DIR=\"$HOME/Docs\"\n"));
    // No file lies in .config below HOME here, so the Docs answer can only come from this folder.
    setenv("XDG_CONFIG_HOME", config.getFullPathName().toRawUTF8(), 1);
    EXPECT_EQ(userfolders::configHome(), config);
    EXPECT_EQ(userfolders::editorFolder(), config.getChildFile("VexoEdit"));
    EXPECT_EQ(userfolders::library(), home.getChildFile("Docs/VexoEdit/Library"));
}

// A file too large to be the one xdg-user-dirs writes is not read: the default folder, told once.
TEST_F(UserFolders, AFileTooLargeIsToldOnceAndLeavesTheDefault)
{
    ASSERT_TRUE(home.getChildFile("Docs").createDirectory());
    const juce::File dirs = home.getChildFile(".config/user-dirs.dirs");
    ASSERT_TRUE(dirs.getParentDirectory().createDirectory());
    const juce::String line = "XDG_DOCUMENTS_DIR=\"$HOME/Docs\"\n";
    // The first line is valid and about 4 MiB of comment follows, so an answer of Docs would show
    // that the file was read after all.
    ASSERT_TRUE(dirs.replaceWithText(line + juce::String::repeatedString("#", 4 << 20)));
    // Registered before the first lookup, because its constructor clears the told keys; the three
    // lookups below must then give one notice.
    const vexotest::UiRecorder ui;
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(userfolders::library(), home.getChildFile("Documents/VexoEdit/Library"));
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].line1, "USER FOLDERS FILE NOT READ, DEFAULTS IN USE");
    EXPECT_EQ(ui.shown[0].line2, dirs.getFullPathName());
}

} // namespace
