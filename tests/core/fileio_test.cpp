/*
 * Checks fio::Cfileio against real files in a fresh temporary folder, comparing return values,
 * file bytes, folder listings and console text. The base path, the CLOG_FILEIO flag and cns are
 * process globals, so FileioTest saves them, points them at its own folder and console, and puts
 * them back afterwards. Tests write through Cfileio or writeFile, then look at the disk directly
 * with contents and folderEntries. Failing writes are provoked with FileSizeLimit, a folder in the
 * file's place or a base path that cannot hold folders.
 */
#include "core/fileio.h"
#include "core/logging.h"
#include "core/sdlconsole.h"
#include "file_size_limit.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
using Bytes = std::vector<char>;

// The values repeat only after 256 bytes, since 7 is odd, so data shifted by fewer bytes no longer
// matches. Different seeds differ at every index: 'a' begins 97, 104 and 'x' begins 120, 127.
Bytes pattern(size_t n, char seed)
{
    Bytes b(n);
    for (size_t i = 0; i < n; ++i) b[i] = static_cast<char>(seed + i * 7);
    return b;
}

// An unreadable file and an empty one both give an empty vector, so a test expecting no bytes must
// check existence separately.
Bytes contents(const juce::File& file)
{
    juce::MemoryBlock block;
    if (!file.loadFileAsData(block)) return {};
    const auto* p = static_cast<const char*>(block.getData());
    return Bytes(p, p + block.getSize());
}

void writeFile(const juce::File& file, const Bytes& b)
{
    // The framework's replaceWithData deletes the file when given no bytes.
    ASSERT_TRUE(file.getParentDirectory().createDirectory());
    // appendData adds to whatever is there, so the old file goes first. deleteFile also succeeds
    // when there is none.
    ASSERT_TRUE(file.deleteFile());
    ASSERT_TRUE(file.create());
    if (!b.empty())
    {
        ASSERT_TRUE(file.appendData(b.data(), b.size()));
    }
    ASSERT_EQ(static_cast<juce::int64>(b.size()), file.getSize());
}

// SetUp creates root but not vexoDir(): config tests can watch that folder appear, and state-area
// tests create it themselves.
class FileioTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        root = juce::File::getSpecialLocation(juce::File::tempDirectory)
                   .getChildFile("vexo_fileio_test_" + juce::Uuid().toString());
        // A name of its own, so that test processes running side by side do not share it.
        ASSERT_TRUE(root.createDirectory());
        savedBase = fio::Cfileio::basepath;
        savedFlag = clog_flags[CLOG_FILEIO];
        savedConsole = cns;
        cns = &console;
        clog_flags[CLOG_FILEIO] = 0;
        useBase(root);
    }

    // cns points into this fixture, so it has to be put back before console is destroyed.
    void TearDown() override
    {
        fio::Cfileio::basepath = savedBase;
        clog_flags[CLOG_FILEIO] = savedFlag;
        cns = savedConsole;
        root.deleteRecursively();
    }

    static void useBase(const juce::File& dir)
    {
        ASSERT_TRUE(fio::Cfileio::setBasepath((dir.getFullPathName() + "/").toRawUTF8()));
    }

    juce::File vexoDir() const { return root.getChildFile("VexoEdit"); }
    juce::File configFile() const { return vexoDir().getChildFile("persistent_data_file.txt"); }
    juce::File areaFile(int area) const
    {
        return vexoDir().getChildFile(".state_data_file_2.bin." + juce::String(area));
    }

    // Names in the VexoEdit folder, to see that no temporary file was left behind.
    juce::StringArray folderEntries() const
    {
        // State-area names begin with a dot; the search flags do not exclude hidden files, so they
        // are listed too. Directory order is not fixed, hence the sort.
        juce::StringArray names;
        for (const auto& entry :
             juce::RangedDirectoryIterator(vexoDir(), false, "*", juce::File::findFilesAndDirectories))
            names.add(entry.getFile().getFileName());
        names.sort(false);
        return names;
    }

    std::string consoleText() const { return console.c_str(); }

    juce::File root;
    Cstr<1024> console;

private:
    Cstr<256> savedBase;
    unsigned char savedFlag = 0;
    decltype(cns) savedConsole = nullptr;
};

// Runs without the fixture, so it restores the base path itself. 255 characters and a terminator
// fill the Cstr<256>; 256 characters or null are refused and the earlier path stays.
TEST(FileioBasepath, RefusesPathThatDoesNotFit)
{
    const Cstr<256> saved = fio::Cfileio::basepath;
    const std::string fits(255, 'a');
    EXPECT_TRUE(fio::Cfileio::setBasepath(fits.c_str()));
    EXPECT_EQ(fits, fio::Cfileio::basepath.c_str());

    const std::string tooLong(256, 'b');
    EXPECT_FALSE(fio::Cfileio::setBasepath(tooLong.c_str()));
    EXPECT_FALSE(fio::Cfileio::setBasepath(nullptr));
    EXPECT_EQ(fits, fio::Cfileio::basepath.c_str());
    fio::Cfileio::basepath = saved;
}

TEST_F(FileioTest, PersistentConfigWriteCreatesFolderAndHoldsExactlyTheBytes)
{
    ASSERT_FALSE(vexoDir().exists());
    const Bytes first = pattern(1000, 'a');
    fio::Cfileio::writePersistentConfig(first.data(), static_cast<int>(first.size()));
    ASSERT_TRUE(vexoDir().isDirectory());
    EXPECT_EQ(first, contents(configFile()));

    // A shorter second write shows replacement: had the 10 bytes gone over the start of the old
    // file, 990 old ones would remain.
    const Bytes second = pattern(10, 'x');
    fio::Cfileio::writePersistentConfig(second.data(), static_cast<int>(second.size()));
    EXPECT_EQ(second, contents(configFile()));

    char buffer[64] = {};
    ASSERT_EQ(10, fio::Cfileio::readPersistentConfig(buffer, sizeof(buffer)));
    EXPECT_EQ(0, std::memcmp(buffer, second.data(), second.size()));
    EXPECT_EQ(juce::StringArray("persistent_data_file.txt"), folderEntries());
}

// A file is read whole or not at all: 4096 bytes fill the buffer, while 4097 return 0 and leave it
// all at 0x5a. A missing file and an empty one both give 0.
TEST_F(FileioTest, PersistentConfigReadRefusesWhatDoesNotFit)
{
    constexpr int capacity = 4096;
    constexpr char untouched = 0x5a;
    struct Case
    {
        const char* what;
        int fileSize; // -1: no file
        int expected;
    };
    const Case cases[] = {
        {"no file", -1, 0},
        {"empty file", 0, 0},
        {"one byte", 1, 1},
        {"fills", capacity, capacity},
        {"one byte too many", capacity + 1, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        configFile().deleteFile();
        const Bytes data = pattern(c.fileSize < 0 ? 0 : static_cast<size_t>(c.fileSize), 'q');
        if (c.fileSize >= 0) writeFile(configFile(), data);

        // The 16 extra bytes lie beyond the capacity passed on, so a small overrun lands where the
        // loop below looks.
        Bytes buffer(capacity + 16, untouched);
        EXPECT_EQ(c.expected, fio::Cfileio::readPersistentConfig(buffer.data(), capacity));
        const Bytes copied(buffer.begin(), buffer.begin() + c.expected);
        EXPECT_EQ(Bytes(data.begin(), data.begin() + c.expected), copied);
        // Nothing is written behind the copied bytes, not even a terminator.
        for (size_t i = static_cast<size_t>(c.expected); i < buffer.size(); ++i)
            ASSERT_EQ(untouched, buffer[i]) << "at " << i;
    }
}

TEST_F(FileioTest, PersistentConfigDiagnosticsFollowTheFlag)
{
    char buffer[16];
    fio::Cfileio::writePersistentConfig("hello", 5);
    EXPECT_EQ(5, fio::Cfileio::readPersistentConfig(buffer, sizeof(buffer)));
    EXPECT_EQ("", consoleText());

    clog_flags[CLOG_FILEIO] = 1;
    fio::Cfileio::writePersistentConfig("hello", 5);
    EXPECT_EQ(5, fio::Cfileio::readPersistentConfig(buffer, sizeof(buffer)));
    // Four bytes cannot take the 5-byte file: the read returns 0 and adds no line, even with the
    // flag on.
    EXPECT_EQ(0, fio::Cfileio::readPersistentConfig(buffer, 4));
    EXPECT_EQ("FIO: persistent config write (5 bytes)\nFIO: persistent config read (5 bytes)\n",
              consoleText());
}

// Unlike the config write, a state-area write needs vexoDir() to exist already.
TEST_F(FileioTest, StateAreaWriteCreatesNoFolder)
{
    const Bytes data = pattern(10, 'a');
    EXPECT_FALSE(fio::Cfileio::writeStateStorageArea(data.data(), 0, 0, 10));
    EXPECT_FALSE(vexoDir().exists());
    char buffer[10];
    EXPECT_FALSE(fio::Cfileio::readStateStorageArea(buffer, 0, 0, 10));
}

TEST_F(FileioTest, StateAreaRewriteAtOffsetZeroHoldsExactlyTheNewBytes)
{
    ASSERT_TRUE(vexoDir().createDirectory());
    const Bytes big = pattern(1000, 'a');
    ASSERT_TRUE(fio::Cfileio::writeStateStorageArea(big.data(), 1, 0, 1000));
    EXPECT_EQ(big, contents(areaFile(1)));

    const Bytes small = pattern(100, 'z');
    ASSERT_TRUE(fio::Cfileio::writeStateStorageArea(small.data(), 1, 0, 100));
    EXPECT_EQ(small, contents(areaFile(1)));
    EXPECT_EQ(juce::StringArray(".state_data_file_2.bin.1"), folderEntries());
}

// A write replaces the whole area whatever its offset: 4 bytes at offset 8 turn the 1000-byte file
// into 12 bytes, the first 8 zero instead of old contents.
TEST_F(FileioTest, StateAreaWriteAtOffsetLeavesZerosBeforeTheData)
{
    ASSERT_TRUE(vexoDir().createDirectory());
    const Bytes old = pattern(1000, 'a');
    ASSERT_TRUE(fio::Cfileio::writeStateStorageArea(old.data(), 2, 0, 1000));
    ASSERT_TRUE(fio::Cfileio::writeStateStorageArea("WXYZ", 2, 8, 4));
    EXPECT_EQ((Bytes{0, 0, 0, 0, 0, 0, 0, 0, 'W', 'X', 'Y', 'Z'}), contents(areaFile(2)));

    // With size 0 a null pointer is accepted, and the area becomes an empty file, not a missing
    // one.
    ASSERT_TRUE(fio::Cfileio::writeStateStorageArea(nullptr, 2, 0, 0));
    EXPECT_TRUE(areaFile(2).existsAsFile());
    EXPECT_EQ(0, areaFile(2).getSize());
}

// All four areas are written before the first is read, so two numbers sharing a file would show up
// as the wrong seed.
TEST_F(FileioTest, StateAreasAreNumberedFiles)
{
    ASSERT_TRUE(vexoDir().createDirectory());
    for (unsigned area = 0; area < 4; ++area)
    {
        const Bytes data = pattern(20, static_cast<char>('a' + area));
        ASSERT_TRUE(fio::Cfileio::writeStateStorageArea(data.data(), area, 0, 20));
    }
    for (int area = 0; area < 4; ++area)
    {
        SCOPED_TRACE(area);
        const Bytes data = pattern(20, static_cast<char>('a' + area));
        EXPECT_EQ(data, contents(areaFile(area)));
        char part[5];
        ASSERT_TRUE(fio::Cfileio::readStateStorageArea(part, area, 3, 5));
        EXPECT_EQ(Bytes(data.begin() + 3, data.begin() + 8), Bytes(part, part + 5));
    }
}

// offset + size may reach the file's 40 bytes but not pass them: 36 + 5 = 41 fails by one byte,
// while 0 + 40 and 40 + 0 succeed.
TEST_F(FileioTest, StateAreaReadFailsUnlessEveryByteIsThere)
{
    ASSERT_TRUE(vexoDir().createDirectory());
    writeFile(areaFile(1), pattern(40, 'a'));
    struct Case
    {
        bool flag;
        unsigned offset;
        unsigned size;
        const char* diagnostic;
    };
    const Case cases[] = {
        {false, 0, 48, ""},
        {true, 0, 48, "FIO: state data read (#1, 48 bytes @0) error, not enough data\n"},
        {true, 36, 5, "FIO: state data read (#1, 5 bytes @36) error, not enough data\n"},
        {true, 100, 4, "FIO: state data read (#1, 4 bytes @100) error, not enough data\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.diagnostic);
        console.clr();
        clog_flags[CLOG_FILEIO] = c.flag;
        char buffer[64];
        EXPECT_FALSE(fio::Cfileio::readStateStorageArea(buffer, 1, c.offset, c.size));
        EXPECT_EQ(c.diagnostic, consoleText());
    }
    console.clr();
    char buffer[40];
    EXPECT_TRUE(fio::Cfileio::readStateStorageArea(buffer, 1, 0, 40));
    EXPECT_TRUE(fio::Cfileio::readStateStorageArea(buffer, 1, 40, 0));
    EXPECT_EQ("", consoleText());
}

// The folder exists and the flag is on, so the silence comes from the missing file, which is not
// reported as a short read.
TEST_F(FileioTest, MissingStateAreaReadsFalseWithoutDiagnostic)
{
    ASSERT_TRUE(vexoDir().createDirectory());
    clog_flags[CLOG_FILEIO] = 1;
    char buffer[8];
    EXPECT_FALSE(fio::Cfileio::readStateStorageArea(buffer, 3, 0, 8));
    EXPECT_EQ("", consoleText());
}

// A base path of 254 characters gives a state-area path of 287, the longest that is accepted;
// one character more must fail instead of writing to a shortened name.
TEST_F(FileioTest, StateAreaPathThatDoesNotFitFails)
{
    for (int baseLength : {254, 255})
    {
        SCOPED_TRACE(baseLength);
        // The number in the name gives each length its own folder, so the second round starts with
        // an empty one.
        juce::String path = root.getFullPathName() + "/" + juce::String(baseLength);
        while (path.length() < baseLength - 1)
        {
            // Each turn adds a slash and k letters, at most 200 to stay within the usual limit of
            // a file name. The target is baseLength - 1, as setBasepath gets one more slash.
            int k = juce::jmin(200, baseLength - 2 - path.length());
            // A single character left over would hold a slash but no name. With 202 to go, k = 200
            // would leave 1, so it becomes 199 and the next turn adds "/d".
            if (baseLength - 1 - path.length() - (k + 1) == 1) --k;
            path += "/" + juce::String::repeatedString("d", k);
        }
        const juce::File base(path);
        const juce::File folder = base.getChildFile("VexoEdit");
        ASSERT_TRUE(folder.createDirectory());
        // Both lengths are accepted here, so the failure at 255 comes from the full path: 255 + 9
        // for the folder and its slash + 24 for the file name = 288.
        ASSERT_TRUE(fio::Cfileio::setBasepath((path + "/").toRawUTF8()));
        ASSERT_EQ(baseLength, static_cast<int>(std::strlen(fio::Cfileio::basepath.c_str())));

        const bool fits = baseLength == 254;
        char buffer[4];
        EXPECT_EQ(fits, fio::Cfileio::writeStateStorageArea("abcd", 0, 0, 4));
        EXPECT_EQ(fits, fio::Cfileio::readStateStorageArea(buffer, 0, 0, 4));
        EXPECT_EQ(fits ? 1 : 0, folder.getNumberOfChildFiles(juce::File::findFilesAndDirectories));
    }
}

// Both writes pass the 4096-byte cap, the second narrowly: 4000 + 100 = 4100. The old bytes must
// survive each failure, and no partial file may stay beside them.
TEST_F(FileioTest, FailedStateAreaWriteKeepsTheOldArea)
{
    ASSERT_TRUE(vexoDir().createDirectory());
    const Bytes old = pattern(100, 'o');
    ASSERT_TRUE(fio::Cfileio::writeStateStorageArea(old.data(), 0, 0, 100));
    const Bytes big = pattern(10000, 'n');
    {
        FileSizeLimit limit(4096);
        EXPECT_FALSE(fio::Cfileio::writeStateStorageArea(big.data(), 0, 0, 10000));
        EXPECT_FALSE(fio::Cfileio::writeStateStorageArea(big.data(), 0, 4000, 100));
    }
    EXPECT_EQ(old, contents(areaFile(0)));
    EXPECT_EQ(juce::StringArray(".state_data_file_2.bin.0"), folderEntries());
}

TEST_F(FileioTest, FailedPersistentConfigWriteKeepsTheOldFile)
{
    const Bytes old = pattern(50, 'o');
    fio::Cfileio::writePersistentConfig(old.data(), 50);
    // Switched on after the first write, so that its line does not appear. A completed write would
    // print one; the empty console shows that the failed write is not reported as done.
    clog_flags[CLOG_FILEIO] = 1;
    const Bytes big = pattern(10000, 'n');
    {
        FileSizeLimit limit(4096);
        fio::Cfileio::writePersistentConfig(big.data(), 10000);
    }
    EXPECT_EQ(old, contents(configFile()));
    EXPECT_EQ("", consoleText());
    EXPECT_EQ(juce::StringArray("persistent_data_file.txt"), folderEntries());
}

TEST_F(FileioTest, StateAreaWriteOverAFolderFails)
{
    // createDirectory also makes the parent folders, so vexoDir() exists and the write fails
    // because a folder holds the area's name.
    ASSERT_TRUE(areaFile(2).createDirectory());
    EXPECT_FALSE(fio::Cfileio::writeStateStorageArea("abcd", 2, 0, 4));
    EXPECT_TRUE(areaFile(2).isDirectory());
    EXPECT_EQ(juce::StringArray(".state_data_file_2.bin.2"), folderEntries());
}

// No folder can be created below a regular file, so even the config write, which otherwise makes
// its folder, has to give up and leave the 8 bytes alone.
TEST_F(FileioTest, BasepathUnderARegularFileFailsWithoutHarm)
{
    const juce::File blocker = root.getChildFile("blocker");
    writeFile(blocker, pattern(8, 'b'));
    useBase(blocker);

    fio::Cfileio::writePersistentConfig("hello", 5);
    char buffer[8];
    EXPECT_EQ(0, fio::Cfileio::readPersistentConfig(buffer, sizeof(buffer)));
    EXPECT_FALSE(fio::Cfileio::writeStateStorageArea("abcd", 0, 0, 4));
    EXPECT_FALSE(fio::Cfileio::readStateStorageArea(buffer, 0, 0, 4));
    EXPECT_EQ(pattern(8, 'b'), contents(blocker));
}
} // namespace
