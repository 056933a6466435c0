#include "app/VEXOEditApplication.h"

#include "app/AppMain.h"
#include "app/ExtraWindows.h"
#include "app/GuiScale.h"
#include "app/KeymapComponent.h"
#include "app/MainComponent.h"
#include "app/WindowGeometry.h"
#include "core/colors.h"
#include "core/user_notice.h"
#include "gui/setup/Setup.h"
#include "model/control/ce.h"
#include "model/control/locals.h"
#include "model/control/state_storage.h"

juce::ApplicationCommandManager* getGlobalCommandManager()
{
    return &static_cast<VEXOEditApplication*>(juce::JUCEApplication::getInstance())->commandManager;
}

void VEXOEditApplication::initialise(const juce::String& commandLine)
{
    if (commandLine.isNotEmpty() && performCommandLine(getCommandLineParameterArray()) == 0)
    {
        quit();
        return;
    }

    juce::LookAndFeel::setDefaultLookAndFeel(&lookAndFeel);
    // The shortcut-key page edits this application's keys; the page's layer cannot reach it.
    Setup::commandManager = &commandManager;
    auto window = std::make_unique<MainWindow>(getApplicationName());
    window->setResizable(true, false);
    window->setResizeLimits(400, 300, 12000, 10000);
    window->setOpaque(true);
    window->setUsingNativeTitleBar(true);
    window->addToDesktop(window->getDesktopWindowStyleFlags());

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
    if (saveBeforeQuit()) quit();
}

bool VEXOEditApplication::saveBeforeQuit()
{
    if (mainWindow == nullptr) return true;
    const int told = notice::told();
    KeymapComponent::writeKeyMap();
    ce::state_save_2file();
    return notice::told() == told;
}

void VEXOEditApplication::shutdown()
{
    if (mainWindow == nullptr) return;
    CE->guiprefs->windows[0]->state->setString(mainWindow->getWindowStateAsString().toRawUTF8());
    mainWindow->content->saveWindowsStates(false);
    ce::state_save_2file();
    mainWindow.reset();
    // Deleted here rather than by a static destructor, which would run after the framework is gone.
    tvkcontrol.reset();
    // Saves once more, so the geometry that the recorder and Tavix windows stored on deletion is
    // kept too, then stops the link and the model.
    appshutdown();
    juce::LookAndFeel::setDefaultLookAndFeel(nullptr);
}
