#pragma once

#include "core/version.h"
#include "gui/widgets/EditorLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class MainComponent;
class PopupFocus;
class QuitSignals;

// The process's application object: validates the command line, owns the main window and the
// one command manager, and stops in a fixed order so that window geometry and console state
// survive a restart.
class VEXOEditApplication : public juce::JUCEApplication
{
public:
    // The window that holds the main component.
    class MainWindow : public juce::DocumentWindow, public juce::AsyncUpdater
    {
    public:
        explicit MainWindow(const juce::String& name);
        ~MainWindow() override;

        void closeButtonPressed() override;
        // Runs once the message loop turns: key commands, then the extra windows.
        void handleAsyncUpdate() override;

        // Its one owner; the window shows it without owning it.
        std::unique_ptr<MainComponent> content;

    private:
        // Keys and clicks reach the editor again once a pop-up has closed.
        std::unique_ptr<PopupFocus> popupFocus;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MainWindow)
    };

    VEXOEditApplication();
    ~VEXOEditApplication() override;

    const juce::String getApplicationName() override { return "VEXO-Edit"; }
    const juce::String getApplicationVersion() override { return editorVersion; }
    bool moreThanOneInstanceAllowed() override { return true; }
    void initialise(const juce::String& commandLine) override;
    void shutdown() override;
    void anotherInstanceStarted(const juce::String&) override {}
    void systemRequestedQuit() override;
    // Saves the key map and the console state, with the geometry of every open window, before a
    // quit; false when one of them could not be saved and the user has just been told so: the quit
    // then waits for the next request, which does not tell it again.
    bool saveBeforeQuit();
    // SIGTERM, SIGINT or SIGHUP: saves as a quit does and quits whatever the saves did, as the signal will
    // not wait for an answer.
    void quitOnSignal();

    // Walks the arguments; 1 to go on starting, 0 to quit at once. Writes only to standard output.
    static int performCommandLine(const juce::StringArray& args);

    MainWindow* getMainWindow() const { return mainWindow.get(); }

    juce::ApplicationCommandManager commandManager;

private:
    // Before the window, which uses it until it goes.
    gui_modules::EditorLookAndFeel lookAndFeel;
    std::unique_ptr<MainWindow> mainWindow;
    std::unique_ptr<QuitSignals> quitSignals;
    // A quit request saved the state with every window's geometry, and the quit goes on.
    bool savedForQuit = false;
};

// The command manager of the running application object.
juce::ApplicationCommandManager* getGlobalCommandManager();
