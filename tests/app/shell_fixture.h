#pragma once

#include "app/ChannelSection.h"
#include "app/GuiScale.h"
#include "app/MainComponent.h"
#include "app/VEXOEditApplication.h"
#include "gui/base/IdleSteps.h"
#include "gui/gui_test_util.h"
#include "gui/setup/ConnectPage.h"
#include "gui/widgets/Pictures.h"
#include "model/control/ce.h"
#include "model/control/locals.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

namespace shelltest
{

using guitest::tolerateXErrors;

// A fresh home folder, so that the editor's files never touch the user's (a unique name: test
// processes run side by side).
inline juce::File makeTempHome(const char* prefix)
{
    juce::File dir = juce::File::getSpecialLocation(juce::File::tempDirectory)
                         .getChildFile(juce::String(prefix) + "-" + juce::Uuid().toString());
    dir.createDirectory();
    return dir;
}

// This test program, wherever the working folder is now: the editor makes its library folder the
// working folder, so a program started by a relative name is no longer found by that name.
inline juce::File testProgram()
{
    return juce::File("/proc/self/exe").getLinkedTarget();
}

// The editor this process started, if it did.
inline VEXOEditApplication*& startedApp()
{
    static VEXOEditApplication* started = nullptr;
    return started;
}

// The pictures the start decoded, each with the number of times, taken once the window has shown
// and painted and before any test acts: a later test may leave a picture unused long enough for the
// image cache to let it go, so that it is decoded again.
inline std::map<juce::String, int>& startDecodes()
{
    static std::map<juce::String, int> decodes;
    return decodes;
}

// The editor, started once per process in a temporary home: model, main window and content.
inline VEXOEditApplication& app()
{
    static VEXOEditApplication* instance = []
    {
        // A home that a caller gives (to start the editor again on what it stored) stays.
        const char* given = std::getenv("VEXO_TEST_HOME");
        static const juce::File home =
            given != nullptr ? juce::File(given) : makeTempHome("vexo-app-test-home");
        if (given == nullptr) std::atexit([] { home.deleteRecursively(); });
        setenv("HOME", home.getFullPathName().toRawUTF8(), 1);
        unsetenv("XDG_CONFIG_HOME");
        // The editor's discovery asks nobody: a simulated console that a test of another process
        // runs in the same network namespace would answer, and change the window's title and the
        // connection page under the test.
        ConnectPage::broadcaster = [](const char*) {};
        guitest::startGui();
        tolerateXErrors();
        auto* a = new VEXOEditApplication();
        a->initialise("");
        guitest::settle();
        if (auto* window = a->getMainWindow()) window->repaint();
        guitest::settle();
        // What the editor builds once idle after its start, done before any test acts.
        if (auto* window = a->getMainWindow())
            guitest::pumpUntil([window] { return window->content->getIdleWork().done(); }, 30000);
        for (const juce::String& name : gui_modules::Pictures::decodedNames())
            startDecodes()[name] = gui_modules::Pictures::decodeCount(name.toRawUTF8());
        startedApp() = a;
        return a;
    }();
    return *instance;
}

// Shuts the editor down when the process's tests end: a window left to the process's exit keeps
// its shared-memory images in the system after the process is gone.
class ShellEnvironment : public ::testing::Environment
{
public:
    void TearDown() override
    {
        if (VEXOEditApplication* a = startedApp()) a->shutdown();
    }
};

inline ::testing::Environment* const shellEnvironment =
    ::testing::AddGlobalTestEnvironment(new ShellEnvironment);

class ShellTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        app();
        ASSERT_NE(app().getMainWindow(), nullptr) << "the editor has already quit";
    }

    static VEXOEditApplication::MainWindow& window() { return *app().getMainWindow(); }
    static MainComponent& content() { return *window().content; }
    static ChannelSection& section() { return *content().getChannelSection(); }

    // The editor's own scale and size again, for the tests after one that changed them.
    static void restoreScale()
    {
        CE->guiprefs->guiscale->set(1.0f);
        guitest::settle();
        content().setSize(guiscale::baseWidth, guiscale::baseHeight);
        guitest::settle();
    }
};

} // namespace shelltest
