/*
 * Puts notices, alerts and questions through one shared alert box, and message boxes, the busy
 * screen and file picking through their own windows. Notices wait in a queue that moves on when
 * the box hides, whereas an alert or a question fills the box at once and withdraws the question
 * before it. A question lives in open, and resetting that pointer is what ends it, for the buttons
 * as well as for the caller's handle. The queue, open and raised have no lock, so calls belong on
 * the message thread.
 */
#include "gui/dialogs/AlertUi.h"

#include "core/thread_check.h"
#include "gui/dialogs/BusyScreen.h"
#include "gui/dialogs/FileDialog.h"

// The caller's hold on a question: destroying it takes the question down without calling the
// answer.
class AlertUi::Handle : public UserUi::Question
{
public:
    explicit Handle(const std::shared_ptr<Open>& open) : asked(open) {}
    ~Handle() override
    {
        // Still the box's question: take it down unanswered.
        if (const auto open = asked.lock()) open->ui.withdraw();
    }

private:
    // Weak, so that it expires once the question is answered, withdrawn or replaced. A handle kept
    // too long then does nothing, and cannot close a later question.
    std::weak_ptr<Open> asked;
};

AlertUi::AlertUi(AlertWin& b, BusyScreen* busy, std::function<void(bool)> r)
    : box(b), busyScreen(busy), raise(std::move(r))
{
    box.addComponentListener(this);
    juce::Desktop::getInstance().addFocusChangeListener(this);
    setUserUi(this);
}

AlertUi::~AlertUi()
{
    // Cleared only if still registered, so a successor that has already taken the place keeps it.
    if (getUserUi() == this) setUserUi(nullptr);
    withdraw();
    juce::Desktop::getInstance().removeFocusChangeListener(this);
    box.removeComponentListener(this);
}

void AlertUi::notify(Box type, const Lines& lines)
{
    VEXO_MESSAGE_THREAD_ONLY();
    waiting.push_back({type, lines.line1, lines.line2, lines.line3});
    if (!box.isVisible()) showNext();
}

void AlertUi::showNext()
{
    if (waiting.empty()) return;
    const Notice next = waiting.front();
    waiting.pop_front();
    box.showMessage(next.type, next.line1, next.line2);
    box.line3Label->setText(next.line3, juce::dontSendNotification);
    present();
}

// Whatever shows the box brings its owner in front of what the user sees: a box shown behind the page
// or another window would hold back every notice after it, unseen.
void AlertUi::present()
{
    // raised stays true from one notice to the next, so raise(true) runs once for the whole run,
    // and componentVisibilityChanged pairs it with one raise(false).
    if (!raised && raise) raise(true);
    raised = true;
    box.setVisible(true);
    box.toFront(true);
}

void AlertUi::componentVisibilityChanged(juce::Component&)
{
    // Also called when the box appears; only its hiding moves the queue on.
    if (box.isVisible()) return;
    if (!waiting.empty())
    {
        showNext();
        return;
    }
    if (raised && raise) raise(false);
    raised = false;
}

// The box keeps the keyboard of its window while it shows: a window given the focus back (once a
// dialog over it has closed) hands it to what had it before the box came.
void AlertUi::globalFocusChanged(juce::Component* focused)
{
    // Focus already inside the box is left alone, which also ends the round that
    // grabKeyboardFocus() below sets off.
    if (focused == nullptr || !box.isShowing() || box.isParentOf(focused)) return;
    if (focused->getTopLevelComponent() == box.getTopLevelComponent()) box.grabKeyboardFocus();
}

void AlertUi::fill(Box type, const Lines& lines, bool closesItself)
{
    // The earlier question ends first, with its answer never called, so its buttons cannot answer
    // for the new text.
    withdraw();
    box.init(type, closesItself);
    box.setText(lines.line1.toRawUTF8(), lines.line2.toRawUTF8());
    box.line3Label->setText(lines.line3, juce::dontSendNotification);
    // A colour of 0 means none was asked for and leaves the label as it is.
    if (lines.line1Colour != 0)
        box.line1Label->setColour(juce::Label::textColourId, juce::Colour(lines.line1Colour));
}

void AlertUi::alert(Box type, const Lines& lines, bool show)
{
    VEXO_MESSAGE_THREAD_ONLY();
    fill(type, lines, true);
    // With show false the box is filled but not brought up.
    if (show) present();
}

std::unique_ptr<UserUi::Question> AlertUi::ask(Box type, const Lines& lines,
                                               std::function<void(Answer)> answer)
{
    VEXO_MESSAGE_THREAD_ONLY();
    // The answer closes the box: were it to close itself too, a notice let in between would go with it.
    fill(type, lines, false);
    // open holds the only lasting strong reference and the handle a weak one, so a reset here is
    // enough to tell the handle that the question is over.
    open = std::make_shared<Open>(Open{*this, std::move(answer)});
    for (juce::Button* b : {box.confirmButton.get(), box.cancelButton.get(), box.noButton.get()})
        b->addListener(this);
    present();
    return std::make_unique<Handle>(open);
}

void AlertUi::withdraw()
{
    if (open == nullptr) return;
    // The question is cleared and the buttons released before the box hides, because hiding calls
    // componentVisibilityChanged at once, and that may already show the next notice.
    open.reset();
    for (juce::Button* b : {box.confirmButton.get(), box.cancelButton.get(), box.noButton.get()})
        b->removeListener(this);
    box.setVisible(false);
}

void AlertUi::closeAlert()
{
    VEXO_MESSAGE_THREAD_ONLY();
    withdraw();
    // withdraw() returns early when no question is open, so a plain alert has to be hidden here.
    box.setVisible(false);
}

void AlertUi::buttonClicked(juce::Button* button)
{
    if (open == nullptr) return;
    // Any button other than confirm and no counts as cancelled.
    const Answer chosen = button == box.confirmButton.get() ? confirmed
                          : button == box.noButton.get()    ? third
                                                            : cancelled;
    // Moved out first, since withdraw() destroys the Open that holds it. The call comes last so
    // that the answer may ask a new question: withdrawing afterwards would take that one down. No
    // member is touched after the call.
    const std::function<void(Answer)> answer = std::move(open->answer);
    withdraw();
    if (answer) answer(chosen);
}

void AlertUi::message(Icon icon, const juce::String& title, const juce::String& text,
                      const juce::String& button, std::function<void()> closed)
{
    VEXO_MESSAGE_THREAD_ONLY();
    juce::AlertWindow::showMessageBoxAsync(icon == Icon::warning ? juce::MessageBoxIconType::WarningIcon
                                                                 : juce::MessageBoxIconType::QuestionIcon,
                                           title, text, button, nullptr,
                                           juce::ModalCallbackFunction::create(
                                               [closed = std::move(closed)](int)
                                               {
                                                   // The result is ignored: closed runs however the
                                                   // message box was dismissed.
                                                   if (closed) closed();
                                               }));
}

void AlertUi::closeMessage(const juce::String& title)
{
    VEXO_MESSAGE_THREAD_ONLY();
    auto& modal = *juce::ModalComponentManager::getInstance();
    // JUCE gives index 0 to the topmost modal component, so counting down meets the oldest first.
    // With two boxes of the same title, the one opened earlier closes.
    for (int i = modal.getNumModalComponents(); --i >= 0;)
        if (auto* box = dynamic_cast<juce::AlertWindow*>(modal.getModalComponent(i));
            box != nullptr && box->getName() == title)
        {
            // Leaving the modal state runs the box's callback with 0, so a message still reports
            // that it closed, and an askBox question gets 0 as its answer.
            box->exitModalState(0);
            return;
        }
}

void AlertUi::askBox(Icon icon, const juce::String& title, const juce::String& text,
                     const juce::StringArray& buttons, std::function<void(int)> answer)
{
    VEXO_MESSAGE_THREAD_ONLY();
    jassert(buttons.size() == 2 || buttons.size() == 3);
    const auto type = icon == Icon::warning ? juce::MessageBoxIconType::WarningIcon
                                            : juce::MessageBoxIconType::QuestionIcon;
    auto* callback = juce::ModalCallbackFunction::create(
        [answer = std::move(answer)](int result)
        {
            if (answer) answer(result);
        });
    // The answer gets JUCE's result numbers, not button indexes: with three buttons the first
    // gives 1, the second 2 and the third 0; with two, the first gives 1 and the second 0.
    if (buttons.size() == 3)
        juce::AlertWindow::showYesNoCancelBox(type, title, text, buttons[0], buttons[1], buttons[2], nullptr,
                                              callback);
    else
        juce::AlertWindow::showOkCancelBox(type, title, text, buttons[0], buttons[1], nullptr, callback);
}

void AlertUi::setBusy(bool on)
{
    VEXO_MESSAGE_THREAD_ONLY();
    // The busy screen is optional; without one the call does nothing.
    if (busyScreen == nullptr) return;
    busyScreen->setVisible(on);
    // Brought to the front with the keyboard focus, so that typing does not go on to the page
    // behind.
    if (on) busyScreen->toFront(true);
}

void AlertUi::chooseFile(const FileRequest& request, std::function<void(const juce::File&)> done)
{
    VEXO_MESSAGE_THREAD_ONLY();
    FileDialog::launch({request.save ? FileDialog::Mode::save : FileDialog::Mode::open, request.title,
                        request.start, request.pattern},
                       std::move(done));
}
