// The font folders the framework reads at the first font: only those holding the editor's fonts,
// unless the user chose them.
#include "app/FontFolders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace
{

// Restores JUCE_FONT_PATH as it was.
struct SavedFontPath
{
    SavedFontPath()
    {
        // The value is copied before the variable is unset, because the pointer from getenv may
        // not survive that change.
        if (const char* v = std::getenv("JUCE_FONT_PATH")) saved = v;
        unsetenv("JUCE_FONT_PATH");
    }
    ~SavedFontPath()
    {
        if (saved)
            setenv("JUCE_FONT_PATH", saved->c_str(), 1);
        else
            unsetenv("JUCE_FONT_PATH");
    }
    // Empty means the variable was not set at all, so the destructor unsets it rather than leaving
    // an empty value.
    std::optional<std::string> saved;
};

TEST(FontFolders, OnlyExistingCandidatesAreReadUnlessTheUserChose)
{
    const juce::TemporaryFile a, b;
    ASSERT_TRUE(a.getFile().createDirectory());
    ASSERT_TRUE(b.getFile().createDirectory());
    const juce::String pa = a.getFile().getFullPathName(), pb = b.getFile().getFullPathName();
    const juce::String missing = pa + "-missing";
    struct Case
    {
        const char* name;
        const char* userChoice;
        juce::StringArray candidates;
        juce::String chosen;
        juce::String pathAfter;
    };
    // With no user choice, {missing, pb} gives plain pb, with no separator for the dropped folder.
    // The last two rows return an empty string and leave the variable as the row set it.
    const Case cases[] = {
        {"both exist", nullptr, {pa, pb}, pa + ";" + pb, pa + ";" + pb},
        {"a missing one is left out", nullptr, {missing, pb}, pb, pb},
        {"none exists: every folder, as before", nullptr, {missing}, {}, {}},
        {"the user's choice stands", "/my/fonts", {pa}, {}, "/my/fonts"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Must come before the row's own setenv: it clears the variable for this row and puts the
        // earlier value back when the iteration ends.
        SavedFontPath saved;
        if (c.userChoice != nullptr) setenv("JUCE_FONT_PATH", c.userChoice, 1);
        EXPECT_EQ(limitFontFolders(c.candidates), c.chosen);
        const char* after = std::getenv("JUCE_FONT_PATH");
        EXPECT_EQ(juce::String(after != nullptr ? after : ""), c.pathAfter);
    }
    a.getFile().deleteRecursively();
    b.getFile().deleteRecursively();
}

} // namespace
