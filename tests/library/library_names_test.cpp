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
    // The library and its neighbour both lie in a sandbox folder of their own, so that a step that
    // escaped the library ("..") still only reaches the sandbox, where the listing shows it.
    void SetUp() override
    {
        ASSERT_TRUE(lib.folder.createDirectory());
        LibAction::setLibraryFolder(lib.folder);
        ASSERT_TRUE(outside.createDirectory());
        ASSERT_TRUE(lib.file("sub").createDirectory());
        // The working folder is not the library: relative names must not land there either.
        saved = juce::File::getCurrentWorkingDirectory();
        ASSERT_TRUE(outside.setAsCurrentWorkingDirectory());
    }
    void TearDown() override { saved.setAsCurrentWorkingDirectory(); }

    // Every file of the sandbox, by path relative to it.
    juce::StringArray allFiles() const
    {
        juce::StringArray out;
        for (const juce::File& f : sandbox.folder.findChildFiles(juce::File::findFiles, true))
            out.add(f.getRelativePathFrom(sandbox.folder));
        out.sort(false);
        return out;
    }

    struct Folder
    {
        juce::File file(const char* name) const { return folder.getChildFile(name); }
        juce::File folder;
    };

    vexotest::ScopedEngine engine;
    libtest::TempLibrary sandbox;
    const Folder lib{sandbox.file("library")};
    // Its name starts with the library's, so a check of the path's start alone would let it in.
    const juce::File outside = sandbox.file("library-outside");
    vexotest::UiRecorder ui;
    juce::File saved;
};

TEST_F(LibraryNames, NamesThatLeaveTheLibraryFolderAreRefused)
{
    const std::string out = outside.getFullPathName().toStdString();
    const std::string back = "../" + outside.getFileName().toStdString();
    const std::string in = lib.folder.getFullPathName().toStdString();
    const std::string hostile[] = {
        "",
        ".",
        "..",
        "../x.snap",
        back + "/x.snap",
        "sub\\x.snap",
        "x.snap/",
        "/x.snap",
        out + "/x.snap",
        "~/x.snap",
        "./x.snap",
        "sub/../x.snap",
        "sub/./x.snap",
        "sub//x.snap",
        "sub/",
        "none/x.snap",
        "x.snap/y.snap",
        in,
        in + "/",
        in + "/../" + outside.getFileName().toStdString() + "/x.snap",
        in + "x.snap",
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
    for (const juce::File& copy : {outside.getChildFile("x.snap"), lib.file("sub/x.snap"), lib.file("x.snap"),
                                   sandbox.file("x.snap"), lib.folder.getSiblingFile("libraryx.snap")})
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
// Paths into the library's own subfolders, relative or full, are files there: the pages save and
// load the entries of the folder the browser shows.
TEST_F(LibraryNames, PathsIntoSubfoldersAreFilesThere)
{
    ASSERT_TRUE(lib.file("sub/deeper").createDirectory());
    const std::string full = lib.folder.getFullPathName().toStdString();
    struct Case
    {
        std::string path;
        const char* file;
    };
    const Case cases[] = {
        {"sub/a.snap", "sub/a.snap"},
        {"sub/deeper/b.snap", "sub/deeper/b.snap"},
        {full + "/c.snap", "c.snap"},
        {full + "/sub/d.snap", "sub/d.snap"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(libPathFile(lib.folder, c.path.c_str()), lib.file(c.file));
        ASSERT_TRUE(LibAction::save_snapshot(c.path.c_str(), nullptr, LibAction::SAVE_NEW, true));
        EXPECT_TRUE(lib.file(c.file).existsAsFile());
        EXPECT_TRUE(
            LibAction::load_snapshot(c.path.c_str(), nullptr, nullptr, LibAction::LOAD_RESTORE, true, false));
        EXPECT_EQ(LibAction::save_show(c.path.c_str()), 1);
        EXPECT_EQ(LibAction::load_show(c.path.c_str(), true), 1);
    }
    EXPECT_TRUE(ui.alerts.empty());

    // The length limit holds for the whole path, folders included.
    const std::string room(static_cast<size_t>(libMaxPathBytes) - full.size() - 5, 'n');
    EXPECT_EQ(libPathFile(lib.folder, ("sub/" + room).c_str()).getFullPathName().length(), libMaxPathBytes);
    EXPECT_EQ(libPathFile(lib.folder, ("sub/" + room + "n").c_str()), juce::File());
    EXPECT_EQ(libPathFile(juce::File(), "sub/a.snap"), juce::File());
    EXPECT_EQ(libPathFile(lib.folder, nullptr), juce::File());
}
} // namespace
