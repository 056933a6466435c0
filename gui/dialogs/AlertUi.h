#pragma once

#include "core/user_ui.h"
#include "gui/dialogs/AlertWin.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <deque>
#include <functional>
#include <memory>

class BusyScreen;

// The user interface of every layer, as the shell shows it: messages, notices and questions in the
// alert box, the busy overlay, the framework's message and question boxes, and the file dialog.
// Registered while it lives. Notices wait for the box: one shows at a time, and none over a question.
class AlertUi : public UserUi,
                private juce::Button::Listener,
                private juce::ComponentListener,
                private juce::FocusChangeListener
{
public:
    // `raise(true)` runs before the box shows anything, so that its owner can come to the front, and
    // `raise(false)` once the last notice has closed. Without `busy` the overlay stays away.
    AlertUi(AlertWin& box, BusyScreen* busy = nullptr, std::function<void(bool)> raise = nullptr);
    ~AlertUi() override;
    AlertUi(const AlertUi&) = delete;
    AlertUi& operator=(const AlertUi&) = delete;

    void notify(Box type, const Lines& lines) override;
    void alert(Box type, const Lines& lines, bool show) override;
    std::unique_ptr<Question> ask(Box type, const Lines& lines, std::function<void(Answer)> answer) override;
    void closeAlert() override;
    void message(Icon icon, const juce::String& title, const juce::String& text, const juce::String& button,
                 std::function<void()> closed) override;
    void askBox(Icon icon, const juce::String& title, const juce::String& text,
                const juce::StringArray& buttons, std::function<void(int)> answer) override;
    void setBusy(bool busy) override;
    void chooseFile(const FileRequest& request, std::function<void(const juce::File&)> done) override;

    // Closes the framework's message box with this title, if one is open, as its button does; every
    // other box and dialog stays.
    static void closeMessage(const juce::String& title);

private:
    // The question the box shows; its handle holds it weakly.
    struct Open
    {
        AlertUi& ui;
        std::function<void(Answer)> answer;
    };
    class Handle;
    struct Notice
    {
        Box type;
        juce::String line1, line2, line3;
    };

    // Re-arms the box; `closesItself`: a one-button message closes on its click.
    void fill(Box type, const Lines& lines, bool closesItself);
    void withdraw();
    void buttonClicked(juce::Button* button) override;
    void componentVisibilityChanged(juce::Component& component) override;
    void globalFocusChanged(juce::Component* focused) override;
    void showNext();
    // Shows the box in front of what the user sees, with the keyboard.
    void present();

    AlertWin& box;
    BusyScreen* const busyScreen;
    std::function<void(bool)> raise;
    std::shared_ptr<Open> open;
    std::deque<Notice> waiting;
    bool raised = false;
};
