/*
 * Checks what a failed save through safe_file_write leaves in its folder, and which files
 * remove_unfinished_writes takes for abandoned temporaries. Each test works in a fresh folder from
 * the fixture and compares the sorted listing from names() with the expected one, so a stray file
 * shows up as well as a missing one.
 */
#include "core/safe_file_write.h"
#include "file_size_limit.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

namespace
{
class SafeFileWrite : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder = juce::File::getSpecialLocation(juce::File::tempDirectory)
                     .getChildFile("vexo_safe_write_" + juce::Uuid().toString());
        ASSERT_TRUE(folder.createDirectory());
    }
    void TearDown() override { folder.deleteRecursively(); }

    // Lists hidden files too, but no subfolders. A directory scan has no fixed order, so both this
    // list and the one it is compared with must be sorted the same way.
    juce::StringArray names() const
    {
        juce::StringArray out;
        for (const juce::File& f : folder.findChildFiles(juce::File::findFiles, false))
            out.add(f.getFileName());
        out.sort(false);
        return out;
    }

    juce::File folder;
};

// The temporary file of a save must not look like a library file or a state area, and the sweep at
// start removes exactly such files.
TEST_F(SafeFileWrite, TemporaryNamesMatchNoListAndOnlyThemAreSwept)
{
    const juce::File snap = folder.getChildFile("show.snap");
    const juce::File area = folder.getChildFile(".state_data_file_2.bin.0");
    const juce::String snapTemp = safe_file_write_temp(snap).getFileName();
    const juce::String areaTemp = safe_file_write_temp(area).getFileName();
    EXPECT_EQ(safe_file_write_temp(snap).getParentDirectory(), folder);
    EXPECT_FALSE(snapTemp.matchesWildcard("*.snap", false)) << snapTemp;
    EXPECT_FALSE(areaTemp.startsWith(".state_data_file_2.bin.")) << areaTemp;
    EXPECT_NE(snapTemp, safe_file_write_temp(snap).getFileName());

    struct Case
    {
        juce::String name;
        bool removed;
    };
    // The near misses break the pattern in one place: no leading dot, a "g" among the hex digits,
    // seven digits instead of eight, no dot before them, or text after ".tmp".
    const Case cases[] = {
        {snapTemp, true},
        {areaTemp, true},
        {".vexo_edit.keys.0123abcd.tmp", true},
        {"show.snap", false},
        {".show.snap", false},
        {".show.snap.tmp", false},
        {"show.snap.0123abcd.tmp", false},
        {".show.snap.0123abcg.tmp", false},
        {".show.snap.0123abc.tmp", false},
        {".show.snap0123abcd.tmp", false},
        {".show.snap.0123abcd.tmp.bak", false},
        {"notes.tmp", false},
    };
    juce::StringArray kept;
    for (const Case& c : cases)
    {
        ASSERT_TRUE(folder.getChildFile(c.name).replaceWithText("x"));
        if (!c.removed) kept.add(c.name);
    }
    kept.sort(false);
    EXPECT_EQ(remove_unfinished_writes(folder), 3);
    EXPECT_EQ(names(), kept);
}

// Failures leave the folder as it was: the old file, or no file at all for a new one.
TEST_F(SafeFileWrite, FailedWritesLeaveNothingBehind)
{
    const juce::File existing = folder.getChildFile("old.snap");
    ASSERT_TRUE(safe_file_write(existing, "old", 3));
    const juce::File fresh = folder.getChildFile("new.snap");

    // Results are kept here and checked after the block, so that no EXPECT runs while the limit is
    // in force.
    bool overExisting, asNew, pastTheLimit;
    {
        const FileSizeLimit limit(64);
        const std::string big(1000, 'b');
        overExisting = safe_file_write(existing, big.data(), big.size());
        asNew = safe_file_write(fresh, big.data(), big.size());
        // One byte is well below 64, so this failure has to come from the fourth argument.
        pastTheLimit = safe_file_write(fresh, "x", 1, 100);
    }
    EXPECT_FALSE(overExisting);
    EXPECT_FALSE(asNew);
    EXPECT_FALSE(pastTheLimit);

    // A folder in the target's place cannot be replaced.
    const juce::File folderTarget = folder.getChildFile("dir.snap");
    ASSERT_TRUE(folderTarget.createDirectory());
    EXPECT_FALSE(safe_file_write(folderTarget, "x", 1));

    // The folder "dir.snap" still exists but names() skips folders; a leftover temporary or
    // "new.snap" would appear.
    EXPECT_EQ(names(), juce::StringArray({"old.snap"}));
    EXPECT_EQ(existing.loadFileAsString(), "old");
}
} // namespace
