#include "app/VEXOEditApplication.h"

#include "app/AppIcon.h"
#include "app/AppMain.h"
#include "app/ExtraWindows.h"
#include "app/FontFolders.h"
#include "app/GuiScale.h"
#include "app/KeymapComponent.h"
#include "app/MainComponent.h"
#include "app/QuitSignals.h"
#include "app/WindowGeometry.h"
#include "core/colors.h"
#include "core/user_notice.h"
#include "gui/setup/Setup.h"
#include "model/control/ce.h"
#include "model/control/locals.h"
#include "model/control/state_storage.h"

#include <cstdio>
#include <cstdlib>

namespace
{
constexpr int windowIconSize = 128;
} // namespace

juce::ApplicationCommandManager* getGlobalCommandManager()
{
    return &static_cast<VEXOEditApplication*>(juce::JUCEApplication::getInstance())->commandManager;
}

VEXOEditApplication::VEXOEditApplication() = default;
VEXOEditApplication::~VEXOEditApplication() = default;

void VEXOEditApplication::initialise(const juce::String& commandLine)
{
    if (commandLine.isNotEmpty() && performCommandLine(getCommandLineParameterArray()) == 0)
    {
        quit();
        return;
    }
    // Without a display the window can never show: the editor would run unseen and unreachable.
    if (juce::Desktop::getInstance().isHeadless())
    {
        const char* display = std::getenv("DISPLAY");
        std::fprintf(stderr, "VEXO-Edit: no display could be opened (DISPLAY=%s).\n",
                     display != nullptr ? display : "");
        setApplicationReturnValue(1);
        quit();
        return;
    }
    // First, so that a signal during the start is held until the event loop runs.
    quitSignals = std::make_unique<QuitSignals>([this] { quitOnSignal(); });

    // Before the first font is asked for, which reads the font folders.
    limitFontFolders();
    juce::LookAndFeel::setDefaultLookAndFeel(&lookAndFeel);
    // The shortcut-key page edits this application's keys; the page's layer cannot reach it.
    Setup::commandManager = &commandManager;
    auto window = std::make_unique<MainWindow>(getApplicationName());
    window->setResizable(true, false);
    window->setResizeLimits(400, 300, 12000, 10000);
    window->setOpaque(true);
    window->setUsingNativeTitleBar(true);
    window->addToDesktop(window->getDesktopWindowStyleFlags());
    // The desktop entry's icon: the window's own for its title bar, and its peer's for the task bar
    // and the window switcher, which the window does not hand on.
    const juce::Image icon = appIcon(windowIconSize);
    window->setIcon(icon);
    if (juce::ComponentPeer* peer = window->getPeer()) peer->setIcon(icon);

    window->content = std::make_unique<MainComponent>(window.get());
    window->setContentNonOwned(window->content.get(), true);
    // The palette exists only now that the model has started.
    window->setBackgroundColour(juce::Colour(col_greyscale[6]));

    // Without a stored geometry the window opens at the scale that fits the display: that scale is
    // stored, so the next start restores what this one showed.
    ncl::CparLinFloat* stored = CE->guiprefs->guiscale;
    const float scale = placeMainWindow(*window, CE->guiprefs->windows[0]->state->getString(false),
                                        stored->value.load(), primaryDisplayArea());
    if (scale != stored->value.load())
    {
        guiscale::setScaleOld(scale);
        stored->set(scale);
    }

    window->setVisible(true);
    window->toFront(true);
    window->setWantsKeyboardFocus(true);
    window->triggerAsyncUpdate();
    mainWindow = std::move(window);
}

void VEXOEditApplication::systemRequestedQuit()
{
    if (!saveBeforeQuit()) return;
    savedForQuit = true;
    quit();
}

bool VEXOEditApplication::saveBeforeQuit()
{
    if (mainWindow == nullptr) return true;
    const int told = notice::told();
    KeymapComponent::writeKeyMap();
    // The geometry that closing the windows stores at shutdown goes into this save already, so
    // that shutdown need not save again.
    CE->guiprefs->windows[0]->state->setString(mainWindow->getWindowStateAsString().toRawUTF8());
    storeExtraWindowGeometry();
    ce::state_save_2file();
    return notice::told() == told;
}

void VEXOEditApplication::quitOnSignal()
{
    saveBeforeQuit();
    quit();
}

void VEXOEditApplication::shutdown()
{
    quitSignals.reset();
    if (mainWindow == nullptr) return;
    CE->guiprefs->windows[0]->state->setString(mainWindow->getWindowStateAsString().toRawUTF8());
    mainWindow->content->saveWindowsStates(false);
    mainWindow.reset();
    // Deleted here rather than by a static destructor, which would run after the framework is gone.
    tvkcontrol.reset();
    // Saves the state once, with the geometry that the windows stored on deletion, unless the quit
    // request saved it all already; then stops the link and the model.
    appshutdown(!savedForQuit);
    juce::LookAndFeel::setDefaultLookAndFeel(nullptr);
}
