/*
 * Checks whole-file reads that are bounded by a byte budget, and reads of an exact count at an
 * offset. A table of cases drives the whole reads, comparing the returned status and then the size
 * of the block that was filled. The cases use symbolic links and /proc, so they need Linux.
 */
#include "core/regular_file.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <unistd.h>

#include <string>

namespace
{
using fio::ReadStatus;

// The size the system reports is not what is read: a regular file of the kernel says 0 and holds
// more, one that grew reads as what it holds, and the budget bounds every read.
TEST(RegularFile, ReadsWhatIsThereWithinItsBudget)
{
    // TemporaryFile only picks an unused path, so the folder must be created before files go into
    // it.
    const juce::TemporaryFile dir;
    const juce::File folder = dir.getFile();
    ASSERT_TRUE(folder.createDirectory());
    auto withBytes = [&](const char* name, size_t n)
    {
        const juce::File f = folder.getChildFile(name);
        f.replaceWithText(juce::String::repeatedString("x", static_cast<int>(n)));
        return f;
    };
    // The link itself exists but its target is never made, so Missing here speaks of the target.
    const juce::File dangling = folder.getChildFile("dangling");
    ASSERT_EQ(::symlink(folder.getChildFile("nowhere").getFullPathName().toRawUTF8(),
                        dangling.getFullPathName().toRawUTF8()),
              0);
    struct Case
    {
        const char* what;
        juce::File file;
        size_t budget;
        ReadStatus status;
        size_t bytes;
    };
    // The budget is inclusive: 16 bytes against 16 give Ok, while 17 give TooLarge and leave the
    // block empty, not cut to 16.
    const Case cases[] = {
        {"within the budget", withBytes("a", 10), 16, ReadStatus::Ok, 10},
        {"exactly the budget", withBytes("b", 16), 16, ReadStatus::Ok, 16},
        {"one byte over", withBytes("c", 17), 16, ReadStatus::TooLarge, 0},
        {"empty", withBytes("d", 0), 16, ReadStatus::Ok, 0},
        {"missing", folder.getChildFile("missing"), 16, ReadStatus::Missing, 0},
        {"link that leads nowhere", dangling, 16, ReadStatus::Missing, 0},
        {"a folder", folder, 16, ReadStatus::NotRegular, 0},
        {"a kernel file that says it is empty", juce::File("/proc/self/status"), 1 << 20, ReadStatus::Ok, 0},
        {"the same over a small budget", juce::File("/proc/self/status"), 8, ReadStatus::TooLarge, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        juce::MemoryBlock out;
        EXPECT_EQ(fio::readRegularFile(c.file, c.budget, out), c.status);
        // The length of this file varies between runs, so its start is checked and the 0 in its
        // row is not compared.
        if (c.file == juce::File("/proc/self/status") && c.status == ReadStatus::Ok)
            EXPECT_TRUE(out.toString().startsWith("Name:"));
        else
            EXPECT_EQ(out.getSize(), c.bytes);
    }
}

TEST(RegularFile, ReadsAtAnOffsetOnlyWhatIsWhole)
{
    const juce::TemporaryFile file;
    ASSERT_TRUE(file.getFile().replaceWithText("0123456789"));
    char buffer[8] = {};
    EXPECT_EQ(fio::readRegularFileAt(file.getFile(), 3, buffer, 5), ReadStatus::Ok);
    EXPECT_EQ(std::string(buffer, 5), "34567");
    // From offset 6 only the four bytes "6789" remain, so asking for five fails instead of giving
    // a short read.
    EXPECT_EQ(fio::readRegularFileAt(file.getFile(), 6, buffer, 5), ReadStatus::Failed);
    EXPECT_EQ(fio::readRegularFileAt(file.getFile(), 20, buffer, 1), ReadStatus::Failed);
    EXPECT_EQ(fio::readRegularFileAt(file.getFile().getSiblingFile("none"), 0, buffer, 1),
              ReadStatus::Missing);
}
} // namespace
