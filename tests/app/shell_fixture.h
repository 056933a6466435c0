#pragma once

#include "app/MainComponent.h"
#include "app/VEXOEditApplication.h"
#include "app/channelsection.h"
#include "gui/gui_test_util.h"

#include <cstdlib>
#include <dlfcn.h>

namespace shelltest
{

// The framework installs its lenient X error handler only in a real application; without it
// Xlib's default handler ends the process on the first harmless error (for example a query about
// a window that has just been destroyed). Do what the application does.
inline void tolerateXErrors()
{
    using Handler = int (*)(void*, void*);
    using SetHandler = Handler (*)(Handler);
    static const bool done = []
    {
        void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_GLOBAL);
        auto set = x11 != nullptr ? reinterpret_cast<SetHandler>(dlsym(x11, "XSetErrorHandler")) : nullptr;
        if (set != nullptr) set([](void*, void*) { return 0; });
        return true;
    }();
    (void)done;
}

// A fresh home folder, so that the editor's files never touch the user's (a unique name: test
// processes run side by side).
inline juce::File makeTempHome(const char* prefix)
{
    juce::File dir = juce::File::getSpecialLocation(juce::File::tempDirectory)
                         .getChildFile(juce::String(prefix) + "-" + juce::Uuid().toString());
    dir.createDirectory();
    return dir;
}

// The editor, started once per process in a temporary home: model, main window and content.
inline VEXOEditApplication& app()
{
    static VEXOEditApplication* instance = []
    {
        static const juce::File home = makeTempHome("vexo-app-test-home");
        std::atexit([] { home.deleteRecursively(); });
        setenv("HOME", home.getFullPathName().toRawUTF8(), 1);
        unsetenv("XDG_CONFIG_HOME");
        guitest::startGui();
        tolerateXErrors();
        auto* a = new VEXOEditApplication();
        a->initialise("");
        guitest::pump(100);
        return a;
    }();
    return *instance;
}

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
};

} // namespace shelltest
