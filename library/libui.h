#pragma once

#include <juce_core/juce_core.h>

#include <functional>

// What the library shows to the user. The GUI registers its alert box, busy overlay, file choosers
// and message box here; the library layer itself has no GUI. Without a registered interface the
// alert texts go to the console stream, the overlay does nothing and every chooser is cancelled.
class LibraryUi
{
public:
    // The alert box's types: 0 ALERT, 1 CONFIRM, 2 QUESTION, 3 QUESTION with three buttons,
    // 4 WARNING, 5 ERROR, 6 INFO.
    enum AlertType
    {
        ALERT = 0,
        CONFIRM = 1,
        QUESTION = 2,
        QUESTION3 = 3,
        WARNING = 4,
        ERROR = 5,
        INFO = 6
    };

    struct FileRequest
    {
        bool save = false;
        juce::String title;
        // Folder to start in and, for a save, the proposed file.
        juce::File start;
        juce::String pattern;
    };

    virtual ~LibraryUi() = default;

    // Re-arms the alert box for `type` with three text lines (the third may be empty) and, when
    // `show` is set, makes it visible and brings it to the front.
    virtual void alert(AlertType type, const char* line1, const char* line2, const char* line3,
                       bool show) = 0;
    // Shows (and brings to the front) or hides the busy overlay.
    virtual void setBusyVisible(bool visible) = 0;
    // Asks for a file; `done` runs on the message thread with the chosen file, or with an empty
    // File when the user cancelled.
    virtual void chooseFile(const FileRequest& request, std::function<void(const juce::File&)> done) = 0;
    // The framework's asynchronous warning box with its default button.
    virtual void showMessage(const char* title, const char* text) = 0;
};

// The registered interface, or null. Message thread only.
void setLibraryUi(LibraryUi* ui);
LibraryUi* getLibraryUi();

// Prepares the alert box (shown unless `quiet`); without an interface the lines go to cns.
void libAlert(LibraryUi::AlertType type, const char* line1, const char* line2, const char* line3 = "",
              bool quiet = false);

// Keeps the busy overlay up while at least one section is open.
class BusySection
{
public:
    BusySection();
    ~BusySection();
    BusySection(const BusySection&) = delete;
    BusySection& operator=(const BusySection&) = delete;

    // Open sections; 0 at start.
    static int nesting;
};
