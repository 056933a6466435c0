// Library names resolve inside the library folder: a name that points elsewhere is refused by the
// readers and writers with their own error, before any file is touched.
#include "library/lib_fixture.h"
#include "library/libaction.h"
#include "model/ae_instance.h"

#include <gtest/gtest.h>

namespace
{
class LibraryNames : public ::testing::Test
{
protected:
    void SetUp() override
    {
        outside = lib.folder.getSiblingFile(lib.folder.getFileName() + "-outside");
        ASSERT_TRUE(outside.createDirectory());
        ASSERT_TRUE(lib.file("sub").createDirectory());
        // The working folder is not the library: relative names must not land there either.
        saved = juce::File::getCurrentWorkingDirectory();
        ASSERT_TRUE(outside.setAsCurrentWorkingDirectory());
    }
    void TearDown() override
    {
        saved.setAsCurrentWorkingDirectory();
        outside.deleteRecursively();
    }

    // Every file under the library and the outside folder, by path relative to the library's parent.
    juce::StringArray allFiles() const
    {
        juce::StringArray out;
        for (const juce::File& root : {lib.folder, outside})
            for (const juce::File& f : root.findChildFiles(juce::File::findFiles, true))
                out.add(f.getRelativePathFrom(lib.folder.getParentDirectory()));
        out.sort(false);
        return out;
    }

    vexotest::ScopedEngine engine;
    libtest::TempLibrary lib;
    vexotest::UiRecorder ui;
    juce::File outside;
    juce::File saved;
};

TEST_F(LibraryNames, NamesThatLeaveTheLibraryFolderAreRefused)
{
    const std::string out = outside.getFullPathName().toStdString();
    const std::string back = "../" + outside.getFileName().toStdString();
    const std::string hostile[] = {
        "",           ".",           "..",      "../x.snap", back + "/x.snap",
        "sub/x.snap", "sub\\x.snap", "x.snap/", "/x.snap",   out + "/x.snap",
        "~/x.snap",   "./x.snap",
    };
    for (const std::string& name : hostile)
    {
        SCOPED_TRACE(name);
        // A file of that name outside, so that a load that reached it would succeed.
        const juce::StringArray before = allFiles();
        ui.alerts.clear();
        EXPECT_FALSE(LibAction::save_snapshot(name.c_str(), nullptr, LibAction::SAVE_NEW, false));
        if (!name.empty())
        {
            ASSERT_EQ(ui.alerts.size(), 1u);
            EXPECT_EQ(ui.alerts[0].line1, "FILE WRITE ERROR");
            EXPECT_EQ(ui.alerts[0].line2, name);
            EXPECT_TRUE(ui.alerts[0].shown);
        }
        for (LibAction::Saveopt opt : {LibAction::SAVE_SCOPES, LibAction::SAVE_UPDATE})
            EXPECT_FALSE(LibAction::save_snapshot(name.c_str(), nullptr, opt, true));
        EXPECT_EQ(allFiles(), before);
    }

    ASSERT_TRUE(LibAction::save_snapshot("good.snap", nullptr, LibAction::SAVE_NEW, true));
    for (const juce::File& copy :
         {outside.getChildFile("x.snap"), lib.file("sub/x.snap"), lib.file("x.snap")})
        ASSERT_TRUE(lib.file("good.snap").copyFileTo(copy));
    for (const std::string& name : hostile)
    {
        SCOPED_TRACE(name);
        ui.alerts.clear();
        EXPECT_FALSE(
            LibAction::load_snapshot(name.c_str(), nullptr, nullptr, LibAction::LOAD_RESTORE, true, false));
        if (!name.empty())
        {
            ASSERT_EQ(ui.alerts.size(), 1u);
            EXPECT_EQ(ui.alerts[0].line1, "SNAPSHOT LOAD ERROR");
            EXPECT_EQ(ui.alerts[0].line2, "INVALID FILE");
            EXPECT_FALSE(ui.alerts[0].shown);
        }
    }
}

// Plain names, also odd ones, are files in the library folder, whatever the working folder is.
TEST_F(LibraryNames, PlainNamesAreFilesInTheLibraryFolder)
{
    const char* names[] = {"x.snap", "..x.snap", "~draft.snap", "with space.snap", "x..snap", ".hidden.snap"};
    for (const char* name : names)
    {
        SCOPED_TRACE(name);
        EXPECT_TRUE(LibAction::save_snapshot(name, nullptr, LibAction::SAVE_NEW, true));
        // Joined by hand: the framework's child lookup takes a leading '~' as the home folder.
        EXPECT_TRUE(juce::File(lib.folder.getFullPathName() + "/" + name).existsAsFile());
        EXPECT_FALSE(juce::File(outside.getFullPathName() + "/" + name).exists());
        EXPECT_TRUE(LibAction::load_snapshot(name, nullptr, nullptr, LibAction::LOAD_RESTORE, true, false));
    }
    EXPECT_TRUE(ui.alerts.empty());
    EXPECT_EQ(libNamedFile(lib.folder, "x.snap"), lib.file("x.snap"));
    EXPECT_EQ(libNamedFile(juce::File(), "x.snap"), juce::File());
    EXPECT_EQ(libNamedFile(lib.folder, nullptr), juce::File());
}
} // namespace
