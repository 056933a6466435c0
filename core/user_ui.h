#pragma once

#include "core/file_pattern.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <functional>
#include <memory>

// Everything the editor shows the user that is not a page: failures, notices, questions, the busy
// overlay and file choosers, from any layer. The shell registers one implementation, over its
// alert box; tests register doubles. Without one, messages go to the console stream and questions
// and choosers stay unanswered; notices are also held (the first 16) and shown by the next one
// registered. Message thread only, except notice::tell (core/user_notice.h).
class UserUi
{
public:
    // The alert box's types, by its codes; the headings "ALERT", "CONFIRM", "QUESTION", "QUESTION",
    // "WARNING", "ERROR" and "INFO".
    enum Box
    {
        ALERT = 0,
        CONFIRM = 1,
        QUESTION = 2,
        QUESTION3 = 3,
        WARNING = 4,
        ERROR = 5,
        INFO = 6
    };
    // The alert box's buttons: the first ("OK", "CONFIRM" or "YES"), the second ("CANCEL" or "NO")
    // and the third of a three-button question ("NO").
    enum Answer
    {
        confirmed,
        cancelled,
        third
    };
    struct Lines
    {
        juce::String line1{}, line2{}, line3{};
        // The first line's colour (ARGB) where a question warns; 0 keeps the box's own.
        uint32_t line1Colour = 0;
    };

    // An open question in the alert box; letting it go takes the question down unanswered.
    class Question
    {
    public:
        virtual ~Question() = default;
    };

    // The framework's own message and question boxes, which some messages use instead of the alert
    // box.
    enum class Icon
    {
        warning,
        question
    };

    struct FileRequest
    {
        bool save = false;
        juce::String title;
        // Folder to start in and, for a save, the proposed file.
        juce::File start;
        // The files listed and, for a save, the file a chosen name stands for.
        FilePattern pattern;
    };

    virtual ~UserUi() = default;

    // A notice in the alert box, one button: notices wait for each other, one shows at a time.
    virtual void notify(Box type, const Lines& lines) = 0;
    // Fills the alert box for a one-button message, in place of whatever it shows, and shows it
    // unless `show` is false.
    virtual void alert(Box type, const Lines& lines, bool show) = 0;
    // Asks in the alert box, in place of whatever it shows; `answer` runs once, with the button
    // chosen, unless the question is let go or replaced first.
    virtual std::unique_ptr<Question> ask(Box type, const Lines& lines,
                                          std::function<void(Answer)> answer) = 0;
    // Takes down whatever the alert box shows; an open question stays unanswered.
    virtual void closeAlert() = 0;

    // The framework's message box: `button` empty for its default; `closed`, when given, runs once
    // the box has gone.
    virtual void message(Icon icon, const juce::String& title, const juce::String& text,
                         const juce::String& button = {}, std::function<void()> closed = nullptr) = 0;
    // The framework's question box with two or three buttons; `answer` gets 1 for the first, 2 for
    // the second of three, and 0 for the last (the cancel) or a box closed another way.
    virtual void askBox(Icon icon, const juce::String& title, const juce::String& text,
                        const juce::StringArray& buttons, std::function<void(int)> answer) = 0;

    // Shows or hides the busy overlay (BusySection keeps count).
    virtual void setBusy(bool busy) = 0;
    // Asks for a file; `done` runs with the chosen file (for a save, the one that the request's pattern
    // settles the name to, asked about before it is replaced), or an empty File when the user cancelled.
    virtual void chooseFile(const FileRequest& request, std::function<void(const juce::File&)> done) = 0;
};

// The registered interface, or null.
void setUserUi(UserUi* ui);
UserUi* getUserUi();
// The registered interface, or the stand-in that logs to the console stream.
UserUi& userUi();
// Drops the notices held for the next interface (tests).
void forgetHeldNotices();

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
