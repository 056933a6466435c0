/*
 * Tests the lookup of resources by file name: what the plain, sized and length-prefixed forms
 * return, which names give null, and when the cache answers instead of the disk. The fixture sets
 * up a fresh folder, put writes files there, and read turns a lookup into a string. HOME must be
 * changed before the first lookup of a test.
 */
#include "core/rsrc.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

namespace
{
// Resources come from the application-data folder under HOME, so each test gets its own HOME.
// The cache outlives a test, so every test uses names of its own.
class RsrcTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // This local hides the member of the same name. If HOME was not set, savedHome stays
        // empty, which tells TearDown to unset it again.
        if (const char* home = std::getenv("HOME")) savedHome = home;
        home = juce::File::getSpecialLocation(juce::File::tempDirectory)
                   .getChildFile("vexo_rsrc_home_" + juce::Uuid().toString());
        // A name of its own, so that test processes running side by side do not share it.
        ASSERT_TRUE(home.createDirectory());
        setenv("HOME", home.getFullPathName().toRawUTF8(), 1);
        folder = home.getChildFile(".config/VexoEdit");
        ASSERT_TRUE(folder.createDirectory());
        // In the test CachedEntryIsNotReadAgain, for example, "cached" becomes
        // "CachedEntryIsNotReadAgain_cached".
        prefix = std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_";
    }

    // GoogleTest runs this even after a fatal failure in SetUp or the test body, so HOME does not
    // stay changed for later tests.
    void TearDown() override
    {
        if (savedHome)
            setenv("HOME", savedHome->c_str(), 1);
        else
            unsetenv("HOME");
        home.deleteRecursively();
    }

    std::string name(const std::string& base) const { return prefix + base; }

    // Replaces a file that is already there. A failed ASSERT returns from put only, and the
    // calling test goes on.
    void put(const std::string& fileName, const std::string& text) const
    {
        // The framework's replaceWithData deletes the file when given no bytes.
        const juce::File file = folder.getChildFile(juce::String::fromUTF8(fileName.c_str()));
        ASSERT_TRUE(file.deleteFile());
        ASSERT_TRUE(file.create());
        if (!text.empty())
        {
            ASSERT_TRUE(file.appendData(text.data(), text.size()));
        }
    }

    // An empty file reads as "", so the "<null>" text keeps a failed lookup apart from it.
    static std::string read(const char* fileName)
    {
        unsigned size = 12345;
        const void* data = locate_resource(fileName, &size);
        return data ? std::string(static_cast<const char*>(data), size) : "<null>";
    }

    juce::File home;
    juce::File folder;
    std::string prefix;

private:
    std::optional<std::string> savedHome;
};

TEST_F(RsrcTest, FormsGiveTheBytesTheSizeAndTheBlock)
{
    const std::string n = name("hello.txt");
    put(n, "hello");
    unsigned size = 0;
    const void* bytes = locate_resource(n.c_str(), &size);
    ASSERT_NE(nullptr, bytes);
    EXPECT_EQ(5u, size);
    EXPECT_EQ("hello", std::string(static_cast<const char*>(bytes), 5));

    EXPECT_EQ(bytes, locate_resource(n.c_str()));
    // The block is a 32-bit length followed by the bytes, so block + 1 must be the very pointer
    // the other forms gave.
    const auto* block = static_cast<const uint32_t*>(locate_resource_including_length(n.c_str()));
    ASSERT_NE(nullptr, block);
    EXPECT_EQ(5u, block[0]);
    EXPECT_EQ(bytes, block + 1);
}

TEST_F(RsrcTest, MissingOrUnreadableNamesGiveNullAndSizeZero)
{
    put(name("there"), "x");
    ASSERT_TRUE(folder.getChildFile(name("folder")).createDirectory());
    // The second name exists but is a directory, and the last one uses a regular file as if it
    // were a directory.
    const std::string cases[] = {name("missing"), name("folder"), "", name("there") + "/x"};
    for (const std::string& n : cases)
    {
        SCOPED_TRACE(n);
        // Starts at a value other than 0, so the check below proves that a failed lookup writes
        // the size.
        unsigned size = 99;
        EXPECT_EQ(nullptr, locate_resource(n.c_str(), &size));
        EXPECT_EQ(0u, size);
        EXPECT_EQ(nullptr, locate_resource(n.c_str()));
        EXPECT_EQ(nullptr, locate_resource_including_length(n.c_str()));
    }
}

TEST_F(RsrcTest, EmptyFileGivesZeroBytes)
{
    const std::string n = name("empty");
    put(n, "");
    unsigned size = 99;
    EXPECT_NE(nullptr, locate_resource(n.c_str(), &size));
    EXPECT_EQ(0u, size);
    const auto* block = static_cast<const uint32_t*>(locate_resource_including_length(n.c_str()));
    ASSERT_NE(nullptr, block);
    EXPECT_EQ(0u, block[0]);
}

TEST_F(RsrcTest, NameLengthLimit)
{
    // The prefix counts towards the limit: "NameLengthLimit_" has 16 characters, so 239 more make
    // 255.
    const std::string longest = name(std::string(255 - prefix.size(), 'n'));
    put(longest, "fits");
    EXPECT_EQ("fits", read(longest.c_str()));

    const std::string tooLong(256, 'm');
    EXPECT_EQ("<null>", read(tooLong.c_str()));
}

TEST_F(RsrcTest, CachedEntryIsNotReadAgain)
{
    const std::string n = name("cached");
    put(n, "first");
    const void* before = locate_resource(n.c_str());
    // The file on disk now differs, so the same pointer and the old text can only come from the
    // cache.
    put(n, "second");
    EXPECT_EQ(before, locate_resource(n.c_str()));
    EXPECT_EQ("first", read(n.c_str()));
}

TEST_F(RsrcTest, SixtyFifthNameReplacesTheFirst)
{
    for (int i = 0; i < 65; ++i) put(name(std::to_string(i)), "old" + std::to_string(i));
    // Reading in order matters: name 64 is the 65th and takes the place of name 0, leaving 1 to 64
    // cached.
    for (int i = 0; i < 65; ++i) ASSERT_EQ("old" + std::to_string(i), read(name(std::to_string(i)).c_str()));

    // With both files rewritten, old text shows a cached entry and new text a fresh read. Name 1
    // is asked for first because the miss on name 0 takes a place in the cache itself.
    put(name("0"), "new0");
    put(name("1"), "new1");
    // Entry 1 is still cached; asking for name 0 again is a miss that reads the file anew.
    EXPECT_EQ("old1", read(name("1").c_str()));
    EXPECT_EQ("new0", read(name("0").c_str()));
    EXPECT_EQ("old64", read(name("64").c_str()));
}
} // namespace
