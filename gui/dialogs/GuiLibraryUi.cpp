/*
 * Answers the library's requests to the user through the global alert box, the busy overlay and
 * JUCE's own dialogs. The object makes itself the current library UI on construction and withdraws
 * on destruction. Alert and busy calls do nothing while their global component is null. File
 * choice and message boxes are asynchronous, so those calls return before the user has answered.
 */
#include "gui/dialogs/GuiLibraryUi.h"

#include "gui/dialogs/AlertWin.h"
#include "gui/dialogs/BusyScreen.h"

GuiLibraryUi::GuiLibraryUi()
{
    setLibraryUi(this);
}

GuiLibraryUi::~GuiLibraryUi()
{
    // Withdraws only its own registration, so an instance that registered later stays in place.
    if (getLibraryUi() == this) setLibraryUi(nullptr);
}

void GuiLibraryUi::alert(AlertType type, const char* line1, const char* line2, const char* line3, bool show)
{
    if (alertwin == nullptr) return;
    alertwin->init(type, true);
    alertwin->setText(line1, line2);
    // The third line is set on its label directly; a null becomes an empty text, which also wipes
    // the line left by an earlier alert.
    alertwin->line3Label->setText(juce::String::fromUTF8(line3 == nullptr ? "" : line3),
                                  juce::dontSendNotification);
    if (!show) return;
    alertwin->setVisible(true);
    alertwin->toFront(true);
}

void GuiLibraryUi::setBusyVisible(bool visible)
{
    if (busyscreen == nullptr) return;
    busyscreen->setVisible(visible);
    if (visible) busyscreen->toFront(true);
}

void GuiLibraryUi::chooseFile(const FileRequest& request, std::function<void(const juce::File&)> done)
{
    // Kept in a member because the dialog must outlive this call. A new request destroys the
    // previous chooser.
    chooser = std::make_unique<juce::FileChooser>(request.title, request.start, request.pattern);
    int flags = juce::FileBrowserComponent::canSelectFiles;
    flags |= request.save
                 ? juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::warnAboutOverwriting
                 : juce::FileBrowserComponent::openMode;
    chooser->launchAsync(flags,
                         [done = std::move(done)](const juce::FileChooser& fc)
                         {
                             // After a cancel JUCE yields an empty File, so the receiver has to
                             // expect one.
                             if (done) done(fc.getResult());
                         });
}

void GuiLibraryUi::showMessage(const char* title, const char* text)
{
    juce::AlertWindow::showMessageBoxAsync(juce::MessageBoxIconType::WarningIcon,
                                           juce::String::fromUTF8(title == nullptr ? "" : title),
                                           juce::String::fromUTF8(text == nullptr ? "" : text));
}
