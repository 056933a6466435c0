#include "help_text.h"
#include "shell_fixture.h"

#include <gtest/gtest.h>

namespace
{
juce::File editorBinary()
{
    return juce::File::getSpecialLocation(juce::File::currentExecutableFile)
        .getParentDirectory()
        .getParentDirectory()
        .getChildFile("app/vexo-edit");
}

struct EditorRun
{
    int exitCode;
    juce::String output;
};

// Starts the editor in the given home; with `bench` it quits after its first paint.
EditorRun runEditor(const juce::File& home, juce::StringArray args, bool bench)
{
    juce::StringArray command{"env", "-u", "XDG_CONFIG_HOME", "HOME=" + home.getFullPathName()};
    if (bench) command.add("VEXO_STARTUP_BENCH=" + juce::String(juce::Time::currentTimeMillis()));
    command.add(editorBinary().getFullPathName());
    command.addArray(args);
    juce::ChildProcess process;
    if (!process.start(command, juce::ChildProcess::wantStdOut)) return {-1, {}};
    // An editor that never paints (or never quits) must not hang the test run.
    if (!process.waitForProcessToFinish(60000))
    {
        process.kill();
        return {-2, {}};
    }
    return {static_cast<int>(process.getExitCode()), process.readAllProcessOutput()};
}

class EditorProcess : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!editorBinary().existsAsFile()) GTEST_SKIP() << "build the vexo-edit target first";
        home = shelltest::makeTempHome("vexo-process-test-home");
    }
    void TearDown() override { home.deleteRecursively(); }

    juce::File configDir() const { return home.getChildFile(".config/VexoEdit"); }

    juce::File home;
};
} // namespace

TEST_F(EditorProcess, RefusedCommandLineQuitsBeforeAnyWindow)
{
    struct Case
    {
        juce::StringArray args;
        const char* firstLine;
    };
    const Case cases[] = {
        {{"--help"}, ""},
        {{"-x", "what", "-h"}, "Skipping unknown argument: what"},
        {{"-s", "100"}, "Invalide scene number: 100"},
        {{"--size", "0.1"}, "Invalide size parameter: 0.1"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.args.joinIntoString(" ").toStdString());
        const EditorRun run = runEditor(home, c.args, false);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(juce::StringArray::fromLines(run.output)[0], c.firstLine);
        EXPECT_FALSE(run.output.contains("first-paint-ms"));
        // Nothing started: no model, so no state was read or written.
        EXPECT_FALSE(configDir().exists());
    }
    EXPECT_EQ(runEditor(home, {"-h"}, false).output, juce::String(helpText));
}

TEST_F(EditorProcess, SecondStartLoadsTheStateTheFirstSaved)
{
    const EditorRun first = runEditor(home, {}, true);
    EXPECT_EQ(first.exitCode, 0);
    EXPECT_TRUE(first.output.contains("Could not load console state."));
    EXPECT_TRUE(first.output.contains("first-paint-ms"));
    EXPECT_TRUE(configDir().getChildFile(".state_data_file_2.bin.0").existsAsFile());
    EXPECT_TRUE(configDir().getChildFile("vexo_edit.keys").existsAsFile());

    const EditorRun second = runEditor(home, {"-n", "FOH", "-z", "1.5"}, true);
    EXPECT_EQ(second.exitCode, 0);
    EXPECT_TRUE(second.output.contains("first-paint-ms"));
    EXPECT_FALSE(second.output.contains("Could not load console state."));
}
