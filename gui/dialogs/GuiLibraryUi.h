#pragma once

#include "library/libui.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// The library's view of the GUI: the global alert box and busy overlay, the native file chooser and
// the framework's message box. Registers itself while it lives; build it after the channel section
// has built alertwin and busyscreen.
class GuiLibraryUi : public LibraryUi
{
public:
    GuiLibraryUi();
    ~GuiLibraryUi() override;

    void alert(AlertType type, const char* line1, const char* line2, const char* line3, bool show) override;
    void setBusyVisible(bool visible) override;
    void chooseFile(const FileRequest& request, std::function<void(const juce::File&)> done) override;
    void showMessage(const char* title, const char* text) override;

private:
    std::unique_ptr<juce::FileChooser> chooser;
};
