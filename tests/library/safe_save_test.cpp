// A save whose last step, the rename over the old file, fails: the old file stays whole, the user
// is told, and no temporary file is left beside it.
#include "library/lib_fixture.h"
#include "library/libaction.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace
{
// Marks a file immutable while it lives: nothing, not even a privileged user, can replace it, so
// that a rename over it fails while every step before succeeds.
class Immutable
{
public:
    explicit Immutable(const juce::File& f) : file(f) { ok = set(true); }
    ~Immutable()
    {
        if (ok) set(false);
    }
    Immutable(const Immutable&) = delete;
    Immutable& operator=(const Immutable&) = delete;
    bool ok = false;

private:
    bool set(bool on) const
    {
        const int fd = ::open(file.getFullPathName().toRawUTF8(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return false;
        int flags = 0;
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        ::close(fd);
        return done;
    }
    const juce::File file;
};

TEST(SafeSave, AFailedFinalRenameKeepsTheOldFileAndTellsTheUser)
{
    vexotest::ScopedEngine engine;
    libtest::TempLibrary lib;
    vexotest::UiRecorder ui;
    ASSERT_TRUE(LibAction::save_snapshot("a.snap", nullptr, LibAction::SAVE_NEW, true));
    const juce::String before = lib.file("a.snap").loadFileAsString();
    {
        Immutable frozen(lib.file("a.snap"));
        if (!frozen.ok) GTEST_SKIP() << "the file system cannot make a file immutable here";
        EXPECT_FALSE(LibAction::save_snapshot("a.snap", nullptr, LibAction::SAVE_NEW, false));
    }
    ASSERT_EQ(ui.alerts.size(), 1u);
    EXPECT_EQ(ui.alerts[0].line1, "FILE WRITE ERROR");
    EXPECT_EQ(ui.alerts[0].line2, "a.snap");
    EXPECT_TRUE(ui.alerts[0].shown);
    EXPECT_EQ(lib.file("a.snap").loadFileAsString(), before);
    const auto left = lib.folder.findChildFiles(juce::File::findFilesAndDirectories, true, "*");
    ASSERT_EQ(left.size(), 1);
    EXPECT_EQ(left[0], lib.file("a.snap"));
}
} // namespace
