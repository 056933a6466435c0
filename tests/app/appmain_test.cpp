// The start-up routine, run twice in child processes with their own home folder: the model's
// roots are process globals, so each start gets a fresh process, as the application does.

#include "app/AppMain.h"
#include "core/ncl_test_util.h"
#include "core/sdlconsole.h"
#include "link/UdpConnection.h"
#include "link/vexo_server.h"
#include "model/ae_instance.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_globals.h"
#include "model/audio/ae_sysconfig.h"
#include "model/control/ce.h"
#include "model/control/consoleinit.h"
#include "shell_fixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace
{

// The parent sets this to "first" or "second" in the child's environment; without it StartUpChild
// skips itself in an ordinary run of the whole program.
constexpr const char* phaseVariable = "VEXO_APPMAIN_PHASE";

// Runs this executable's StartUpChild test with HOME pointing at `home`; its standard output.
std::string runChild(const std::string& home, const std::string& phase)
{
    const std::string exe = shelltest::testProgram().getFullPathName().toStdString();
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e)
    {
        const std::string entry = *e;
        // Inherited settings are dropped before the new ones are added, because getenv could
        // otherwise find the old one first. XDG_CONFIG_HOME goes as well, so that it cannot lead
        // the child away from the .config folder under the test's home.
        if (entry.rfind("HOME=", 0) == 0 || entry.rfind("XDG_CONFIG_HOME=", 0) == 0 ||
            entry.rfind(phaseVariable, 0) == 0)
            continue;
        env.push_back(entry);
    }
    env.push_back("HOME=" + home);
    env.push_back(std::string(phaseVariable) + "=" + phase);
    // These are pointers into the strings of env, so env must not grow or change from here until
    // the spawn.
    std::vector<char*> envp;
    for (auto& entry : env) envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string filter = "--gtest_filter=StartUpChild.Run";
    std::vector<char*> argv{const_cast<char*>(exe.c_str()), filter.data(), nullptr};

    int out[2];
    if (::pipe(out) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    // The parent's copy of the write end is closed by now; while it stayed open, read would never
    // report the end of the output.
    std::string text;
    if (rc == 0)
    {
        // The pipe is emptied before waitpid: a child with more output than the pipe holds would
        // block in write while the parent waited for it to exit.
        char buffer[4096];
        ssize_t n;
        while ((n = ::read(out[0], buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(n));
        int status = 0;
        ::waitpid(pid, &status, 0);
        // A gtest program exits with a non-zero code when a check fails, so this mark carries the
        // child's own failures, and a crash, to the parent's test. After a failed spawn the text
        // is just empty, and the parent's searches for expected lines fail.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) text += "\nCHILD FAILED\n";
    }
    ::close(out[0]);
    return text;
}

size_t find(const std::string& text, const std::string& what)
{
    return text.find(what);
}

// Both children share one home folder: the first finds it empty and must fall back to the
// defaults, the second must find what the first left and report the values it set.
TEST(StartUp, FirstStartInitialisesTheSecondRestores)
{
    const juce::TemporaryFile home;
    ASSERT_TRUE(home.getFile().createDirectory());
    const std::string path = home.getFile().getFullPathName().toStdString();

    const std::string first = runChild(path, "first");
    SCOPED_TRACE(first);
    EXPECT_EQ(first.find("CHILD FAILED"), std::string::npos);
    const size_t syscfg = find(first, "FIO: persistent syscfg data could not be read.\r\n");
    const size_t noState = find(first, "Could not load console state.\r\n");
    const size_t init = find(first, "Initializing console state...\r\n");
    ASSERT_NE(syscfg, std::string::npos);
    ASSERT_NE(noState, std::string::npos);
    ASSERT_NE(init, std::string::npos);
    // The offsets are places in the captured output, so smaller means printed earlier.
    EXPECT_LT(syscfg, noState);
    EXPECT_LT(noState, init);
    EXPECT_NE(find(first, "RESULT default-document-parsed=1"), std::string::npos);
    EXPECT_TRUE(home.getFile().getChildFile(".config/VexoEdit/persistent_data_file.txt").existsAsFile());

    const std::string second = runChild(path, "second");
    SCOPED_TRACE(second);
    EXPECT_EQ(second.find("CHILD FAILED"), std::string::npos);
    EXPECT_EQ(find(second, "FIO: persistent syscfg data could not be read."), std::string::npos);
    EXPECT_EQ(find(second, "Could not load console state."), std::string::npos);
    EXPECT_EQ(find(second, "Initializing console state..."), std::string::npos);
    EXPECT_NE(find(second, "RESULT name=START2"), std::string::npos);
    EXPECT_NE(find(second, "RESULT mains-muted=4"), std::string::npos);
}

// The child's side; skipped unless started by the test above.
TEST(StartUpChild, Run)
{
    const char* phase = std::getenv(phaseVariable);
    if (phase == nullptr) GTEST_SKIP() << "runs only as the child of StartUp";
    ncltest::becomeMessageThread();

    const double started = juce::Time::getMillisecondCounterHiRes();
    appmain();
    const double took = juce::Time::getMillisecondCounterHiRes() - started;
    std::printf("RESULT appmain-ms=%.0f\n", took);

    ASSERT_NE(AE, nullptr);
    ASSERT_NE(ruv::udp, nullptr);
    EXPECT_GT(ruv::udp->getPortNumber(), 0);
    EXPECT_FALSE(ruv::svr->handler.isConnected());
    EXPECT_EQ(CE->local->setup->network->status->getPos(), 0);
    EXPECT_EQ(CE->pageidx->getPos(), 24);
    EXPECT_STREQ(AE->syscfg->cnsmdl->getString(false), "vexo");
    // The default snapshots are parsed when first asked for: a start with a state file reads none,
    // a first start only the one of its console model.
    const bool first = std::string(phase) == "first";
    EXPECT_EQ(jdoc_full.is_object(), first);
    EXPECT_TRUE(jdoc_rack.is_null());
    EXPECT_TRUE(jdoc_compact.is_null());
    // Selecting a model and asking for its document triggers the parse where it is still due, so
    // all three texts are checked here. The loop ends on model 0, the one whose jdoc_full is
    // looked at below.
    for (int model : {2, 1, 0})
    {
        CE->guiprefs->vexoModel->setPos(model, true);
        EXPECT_TRUE(defaultSnapshotDocument().is_object()) << model;
    }

    if (first)
    {
        // Fresh from the default snapshot: the first channel carries its default name.
        const std::string fresh = AE->strips[0]->namePar->getString(false);
        const bool fromDefault = jdoc_full.contains("ae_data");
        std::printf("RESULT default-document-parsed=%d\n", fromDefault ? 1 : 0);
        EXPECT_NE(fresh, "START2");
        // These two changes are what the second child looks for: the name comes back as START2 and
        // startmute shows as muted mains.
        AE->strips[0]->namePar->setString("START2");
        AE->globals->startmute->setPos(1);
        vexotest::settleTree(AE);
    }
    else
    {
        int muted = 0;
        // Adds up the mute positions, so with mutes at 0 or 1 the parent's 4 means four muted
        // mains.
        for (ae::Cchannel* main : AE->mains) muted += main->mute->getPos();
        std::printf("RESULT name=%s\n", AE->strips[0]->namePar->getString(false));
        std::printf("RESULT mains-muted=%d\n", muted);
    }
    // Standard output is a pipe here and thus fully buffered; flushing now keeps the results even
    // if the shutdown crashes.
    std::fflush(stdout);
    appshutdown();
    EXPECT_EQ(AE, nullptr);
    EXPECT_EQ(ruv::udp, nullptr);
}

} // namespace
