#pragma once

// Folders that cannot take a save, for the tests of failed saves. A test runs itself again in a
// child process with a private mount namespace (`unshare -m`, with `-r` when not root), where a
// small tmpfs is made read-only or filled up: neither can be written, not even by root.

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <optional>
#include <string>

namespace smallfolder
{

enum class Trouble
{
    readOnly,
    full
};

inline const char* variable()
{
    return "VEXO_SMALL_FOLDER";
}

inline const char* nameOf(Trouble trouble)
{
    return trouble == Trouble::readOnly ? "read-only" : "full";
}

// In a child: the trouble it was started for; elsewhere nothing.
inline std::optional<Trouble> trouble()
{
    const char* value = std::getenv(variable());
    if (value == nullptr) return std::nullopt;
    return std::string(value) == nameOf(Trouble::full) ? Trouble::full : Trouble::readOnly;
}

// Outside a child: runs the current test again in one child per trouble, each in a mount namespace
// of its own, expects each to pass and returns true (the test then ends). In a child: false, and
// the test goes on with `trouble()`.
inline bool runAsChildren(std::initializer_list<Trouble> troubles = {Trouble::readOnly, Trouble::full})
{
    if (trouble()) return false;
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const juce::String name = juce::String(test->test_suite_name()) + "." + test->name();
    // By its real path: a program started by a relative name is not found so once the editor has
    // made its library folder the working folder.
    const juce::String exe = juce::File("/proc/self/exe").getLinkedTarget().getFullPathName();
    for (Trouble t : troubles)
    {
        // The child runs this one test whole, not a shard of the suite its parent may be running.
        const juce::StringArray command{"env",
                                        "-u",
                                        "GTEST_TOTAL_SHARDS",
                                        "-u",
                                        "GTEST_SHARD_INDEX",
                                        juce::String(variable()) + "=" + nameOf(t),
                                        "unshare",
                                        geteuid() == 0 ? "-m" : "-rm",
                                        exe,
                                        "--gtest_filter=" + name};
        juce::ChildProcess child;
        const bool started =
            child.start(command, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr);
        EXPECT_TRUE(started) << "the child could not be started";
        if (!started) continue;
        const juce::String output = child.readAllProcessOutput();
        const bool finished = child.waitForProcessToFinish(120000);
        EXPECT_TRUE(finished && child.getExitCode() == 0 && output.contains("[  PASSED  ] 1 test"))
            << "with a " << nameOf(t) << " folder:\n"
            << output;
    }
    return true;
}

// In a child: a small tmpfs, writable until `seal` makes it read-only or full.
class Folder
{
public:
    // On a fresh folder, removed afterwards.
    Folder()
        : Folder(juce::File::getSpecialLocation(juce::File::tempDirectory)
                     .getChildFile("vexo-small-folder-" + juce::Uuid().toString()))
    {
        fresh = true;
    }
    // Over an existing folder, whose files it hides until it goes.
    explicit Folder(const juce::File& at) : dir(at)
    {
        dir.createDirectory();
        mounted = ::mount("tmpfs", path.c_str(), "tmpfs", 0, "size=16m") == 0;
    }
    ~Folder()
    {
        if (mounted) ::umount2(path.c_str(), MNT_DETACH);
        if (fresh) dir.deleteRecursively();
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    bool isMounted() const { return mounted; }

    // Makes the folder refuse writes: read-only, or full up to the last byte.
    bool seal(Trouble trouble)
    {
        if (trouble == Trouble::readOnly) return remount(MS_RDONLY);
        const int fd = ::open(fillerPath().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd < 0) return false;
        char block[4096] = {};
        for (size_t size : {sizeof block, size_t{1}})
            while (::write(fd, block, size) > 0)
            {
            }
        ::close(fd);
        return true;
    }

    // Lets writes through again.
    bool unseal(Trouble trouble)
    {
        if (trouble == Trouble::readOnly) return remount(0);
        return ::unlink(fillerPath().c_str()) == 0;
    }

    const juce::File dir;

private:
    std::string fillerPath() const { return path + "/.filler"; }
    bool remount(unsigned long flags)
    {
        return ::mount("tmpfs", path.c_str(), "tmpfs", MS_REMOUNT | flags, nullptr) == 0;
    }

    const std::string path = dir.getFullPathName().toStdString();
    bool mounted = false;
    bool fresh = false;
};

} // namespace smallfolder
