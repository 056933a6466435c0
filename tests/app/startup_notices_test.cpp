// What the editor finds wrong while it starts (a state area or the settings set aside, settings it
// cannot save, no library folder) is shown in its window once it appears, one box at a time, as a
// user meets it: the editor starts in a child process over a damaged home, through its real start
// order, and each box is read where it shows, in front of the window.

#include "shown_alert.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{

// The boxes shown, each read while it shows and closed with OK, until no further box comes.
juce::StringArray readShownBoxes()
{
    juce::StringArray shown;
    for (juce::String box = shelltest::shownAlert(); box.isNotEmpty() && shown.size() < 8;
         box = shelltest::shownAlert())
    {
        shown.add(box);
        shelltest::closeAlert();
    }
    return shown;
}

// Run by the case below in a child process with VEXO_TEST_HOME as home: prints the boxes shown.
TEST(StartupNotices, ShownInTheWindow)
{
    if (std::getenv("VEXO_TEST_HOME") == nullptr) GTEST_SKIP() << "run by StartupNoticesOfADamagedHome";
    shelltest::app();
    std::printf("shown: %s\n", readShownBoxes().joinIntoString(" | ").toRawUTF8());
}

juce::File configFolder(const juce::File& home)
{
    return home.getChildFile(".config/VexoEdit");
}

void garbage(const juce::File& file)
{
    file.getParentDirectory().createDirectory();
    file.replaceWithText(juce::String::repeatedString("damaged ", 100));
}

void damageState(const juce::File& home)
{
    for (int n = 0; n < 4; ++n)
        garbage(configFolder(home).getChildFile(".state_data_file_2.bin." + juce::String(n)));
}

void damageSettings(const juce::File& home)
{
    garbage(configFolder(home).getChildFile("persistent_data_file.txt"));
}

juce::File documents(const juce::File& home)
{
    return home.getChildFile("Documents");
}

struct Damage
{
    const char* what;
    // Damages the home before the start.
    void (*damage)(const juce::File& home);
    // The boxes the start shows, in any order; $HOME stands for the home folder.
    juce::StringArray shown;
};

const Damage damages[] = {
    {"every state area damaged",
     &damageState,
     {"CONSOLE STATE DAMAGED, DEFAULTS IN USE / KEPT AS .state_data_file_2.bin.0.bad AND 3 MORE"}},
    {"the settings file damaged",
     &damageSettings,
     {"SETTINGS FILE DAMAGED, DEFAULTS IN USE / KEPT AS persistent_data_file.txt.bad"}},
    {"a folder in the settings file's place",
     [](const juce::File& home)
     { configFolder(home).getChildFile("persistent_data_file.txt/x").createDirectory(); },
     {"SETTINGS FILE DAMAGED / LEFT AS IT IS, SETTINGS WILL NOT BE SAVED"}},
    // Root may write a read-only folder: a file in its place stops everyone.
    {"a file where the documents folder should be",
     [](const juce::File& home) { documents(home).replaceWithText("not a folder"); },
     {"NO LIBRARY FOLDER / $HOME/Documents/VexoEdit/Library"}},
    {"the state and the settings damaged",
     [](const juce::File& home)
     {
         damageState(home);
         damageSettings(home);
     },
     {"CONSOLE STATE DAMAGED, DEFAULTS IN USE / KEPT AS .state_data_file_2.bin.0.bad AND 3 MORE",
      "SETTINGS FILE DAMAGED, DEFAULTS IN USE / KEPT AS persistent_data_file.txt.bad"}},
};

TEST(StartupNoticesOfADamagedHome, EachIsShownOnceInTheWindow)
{
    const juce::String self = shelltest::testProgram().getFullPathName();
    for (const Damage& d : damages)
    {
        SCOPED_TRACE(d.what);
        const juce::File home = shelltest::makeTempHome("vexo-startup-notices");
        d.damage(home);
        juce::ChildProcess child;
        const juce::StringArray command{"env",      "VEXO_TEST_HOME=" + home.getFullPathName(),
                                        "xvfb-run", "-a",
                                        self,       "--gtest_filter=StartupNotices.ShownInTheWindow"};
        ASSERT_TRUE(child.start(command, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr));
        const juce::String output = child.readAllProcessOutput();
        ASSERT_TRUE(child.waitForProcessToFinish(120000));
        EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output;
        juce::StringArray shown;
        shown.addTokens(
            output.fromFirstOccurrenceOf("shown: ", false, false).upToFirstOccurrenceOf("\n", false, false),
            "|", "");
        shown.trim();
        shown.removeEmptyStrings();
        shown.sort(false);
        juce::StringArray expected;
        for (const juce::String& line : d.shown) expected.add(line.replace("$HOME", home.getFullPathName()));
        expected.sort(false);
        EXPECT_EQ(shown.joinIntoString(" | "), expected.joinIntoString(" | ")) << output;
        home.deleteRecursively();
    }
}

} // namespace
