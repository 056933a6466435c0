#include "help_text.h"
#include "shell_fixture.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace
{
juce::File editorBinary()
{
    return shelltest::testProgram().getParentDirectory().getParentDirectory().getChildFile("app/vexo-edit");
}

struct EditorRun
{
    int exitCode;
    juce::String output;
};

// Starts the editor in the given home; with `bench` it quits after its first paint. `environment`
// holds further NAME=value settings; the output holds the standard error too with `errors`.
EditorRun runEditor(const juce::File& home, juce::StringArray args, bool bench,
                    const juce::StringArray& environment = {}, bool errors = false)
{
    juce::StringArray command{"env", "-u", "XDG_CONFIG_HOME", "HOME=" + home.getFullPathName()};
    command.addArray(environment);
    if (bench) command.add("VEXO_STARTUP_BENCH=" + juce::String(juce::Time::currentTimeMillis()));
    command.add(editorBinary().getFullPathName());
    command.addArray(args);
    juce::ChildProcess process;
    const int streams = juce::ChildProcess::wantStdOut | (errors ? juce::ChildProcess::wantStdErr : 0);
    if (!process.start(command, streams)) return {-1, {}};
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

// Without a display the window can never show: the editor says so and ends at once with a failure,
// a stored window state or not, before it reads or writes any of its files.
TEST_F(EditorProcess, WithoutADisplayTheEditorSaysSoAndEnds)
{
    // The editor's files and folders, each with the time it was last written.
    const auto editorFiles = [this]
    {
        juce::StringArray files;
        for (const juce::File& top : {configDir(), home.getChildFile("Documents")})
        {
            if (!top.exists()) continue;
            files.add(top.getFullPathName() + " " +
                      juce::String(top.getLastModificationTime().toMilliseconds()));
            for (const juce::File& f : top.findChildFiles(juce::File::findFilesAndDirectories, true))
                files.add(f.getFullPathName() + " " +
                          juce::String(f.getLastModificationTime().toMilliseconds()));
        }
        return files;
    };
    // The first start stores the window's geometry.
    ASSERT_TRUE(runEditor(home, {}, true).output.contains("first-paint-ms"));
    for (bool stored : {true, false})
    {
        SCOPED_TRACE(stored ? "a stored window state" : "a fresh home");
        if (!stored)
        {
            home.deleteRecursively();
            home.createDirectory();
        }
        const juce::StringArray before = editorFiles();
        // No display server answers at this number.
        const EditorRun run = runEditor(home, {}, true, {"DISPLAY=:65000"}, true);
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_TRUE(run.output.contains("VEXO-Edit: no display could be opened (DISPLAY=:65000)."))
            << run.output;
        EXPECT_FALSE(run.output.contains("first-paint-ms"));
        EXPECT_EQ(editorFiles().joinIntoString("\n"), before.joinIntoString("\n"));
    }
}

namespace
{
// The editor started in `home` without a time limit of its own, for a signal to end it; -1 when it
// could not be started.
pid_t startEditor(const juce::File& home)
{
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e)
    {
        const std::string entry(*e);
        if (entry.rfind("HOME=", 0) != 0 && entry.rfind("XDG_CONFIG_HOME=", 0) != 0) env.push_back(entry);
    }
    env.push_back("HOME=" + home.getFullPathName().toStdString());
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    const std::string exe = editorBinary().getFullPathName().toStdString();
    char* argv[] = {const_cast<char*>(exe.c_str()), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    if (posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv, envp.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// The exit status once the process has ended, within a minute (a guard against a hang); -1 when
// it did not.
int waitForExit(pid_t pid)
{
    for (int i = 0; i < 6000; ++i)
    {
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid) return status;
        ::usleep(10000);
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    return -1;
}

// Waits, with a minute as a guard against a hang, until the file holds the text.
bool waitForText(const juce::File& file, const juce::String& text)
{
    for (int i = 0; i < 600; ++i)
    {
        if (file.loadFileAsString().contains(text)) return true;
        juce::Thread::sleep(100);
    }
    return false;
}
} // namespace

// What the editor prints also goes to a log file beside its state, and its files live where the
// XDG base directories say: $XDG_CONFIG_HOME when it is an absolute path, else ~/.config. The
// library folder is made at the first start.
TEST_F(EditorProcess, FilesLiveInTheXdgFoldersAndTheLogHoldsWhatWasPrinted)
{
    struct Case
    {
        const char* what;
        juce::StringArray environment;
        const char* folder;
    };
    const Case cases[] = {
        {"no XDG_CONFIG_HOME", {}, ".config/VexoEdit"},
        {"an absolute XDG_CONFIG_HOME",
         {"XDG_CONFIG_HOME=" + home.getChildFile("xdg").getFullPathName()},
         "xdg/VexoEdit"},
        {"a relative one, which XDG ignores", {"XDG_CONFIG_HOME=xdg"}, ".config/VexoEdit"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const EditorRun run = runEditor(home, {}, true, c.environment);
        EXPECT_EQ(run.exitCode, 0);
        const juce::File folder = home.getChildFile(c.folder);
        EXPECT_TRUE(folder.getChildFile(".state_data_file_2.bin.0").existsAsFile());
        EXPECT_TRUE(folder.getChildFile("vexo_edit.keys").existsAsFile());
        const juce::String log = folder.getChildFile("vexo-edit.log").loadFileAsString();
        for (const char* line : {"Could not load console state.", "Initializing console state..."})
        {
            EXPECT_TRUE(run.output.contains(line));
            EXPECT_TRUE(log.contains(line)) << log;
        }
        EXPECT_TRUE(home.getChildFile("Documents/VexoEdit/Library").isDirectory());
        home.deleteRecursively();
        home.createDirectory();
    }
}

// SIGTERM (the session ends), SIGINT (Ctrl-C) and SIGHUP (the terminal closes) save the console
// state and the key map as the close button does, and the next start loads that state.
TEST_F(EditorProcess, QuitSignalsSaveAsAQuitDoes)
{
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
    {
        SCOPED_TRACE(strsignal(signal));
        const pid_t pid = startEditor(home);
        ASSERT_GT(pid, 0);
        // Past the model's start: the handlers are in place from the start of the application.
        ASSERT_TRUE(waitForText(configDir().getChildFile("vexo-edit.log"), "Initializing console state..."));
        ::kill(pid, signal);
        const int status = waitForExit(pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        EXPECT_TRUE(configDir().getChildFile("vexo_edit.keys").existsAsFile());
        EXPECT_TRUE(configDir().getChildFile(".state_data_file_2.bin.0").existsAsFile());
        const EditorRun next = runEditor(home, {}, true);
        EXPECT_TRUE(next.output.contains("first-paint-ms"));
        EXPECT_FALSE(next.output.contains("Could not load console state."));
        home.deleteRecursively();
        home.createDirectory();
    }
}
