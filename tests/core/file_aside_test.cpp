#include "core/file_aside.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

namespace
{
// The user's bytes are moved, never copied over or lost: each file set aside gets a name of its own,
// and one that cannot be moved stays where it was.
TEST(FileAside, EachFileGetsANameOfItsOwnOrStaysWhereItWas)
{
    const juce::TemporaryFile dir;
    const juce::File folder = dir.getFile();
    ASSERT_TRUE(folder.createDirectory());
    const juce::File file = folder.getChildFile("keys");
    struct Case
    {
        juce::File file;
        const char* contents;
        const char* asideName;
    };
    const juce::String longName = juce::String::repeatedString("n", 252);
    const Case cases[] = {
        {file, "first", "keys.bad"},
        {file, "second", "keys.2.bad"},
        {file, "third", "keys.3.bad"},
        {folder.getChildFile("missing"), nullptr, nullptr},
        // Its ".bad" name would be longer than a file name may be.
        {folder.getChildFile(longName), "long", nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file.getFileName());
        if (c.contents != nullptr)
        {
            // Written in place: a temporary beside it would need a longer name still.
            c.file.deleteFile();
            ASSERT_TRUE(c.file.appendText(c.contents));
        }
        const juce::File aside = set_file_aside(c.file);
        if (c.asideName == nullptr)
        {
            EXPECT_EQ(aside, juce::File());
            EXPECT_EQ(c.file.existsAsFile(), c.contents != nullptr);
            continue;
        }
        EXPECT_EQ(aside, folder.getChildFile(c.asideName));
        EXPECT_FALSE(c.file.exists());
        EXPECT_EQ(aside.loadFileAsString(), c.contents);
    }
    EXPECT_EQ(folder.getChildFile("keys.bad").loadFileAsString(), "first");
}
} // namespace
