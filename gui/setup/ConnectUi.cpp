/*
 * Shows the questions and messages that come up around connecting to a console, and holds a
 * BusySection between setBusy(true) and setBusy(false). The boxes open asynchronously: the method
 * returns at once, and a choice reaches the caller later through the function it passed in. That
 * function is copied into the box's callback and so outlives the call, but whatever it captures by
 * reference or pointer must still be valid when the box closes.
 */
#include "gui/setup/ConnectUi.h"

#include "library/libui.h"

#include <juce_gui_basics/juce_gui_basics.h>

FrameworkConnectUi::FrameworkConnectUi() = default;
FrameworkConnectUi::~FrameworkConnectUi() = default;

void FrameworkConnectUi::askSyncDirection(std::function<void(SyncAnswer)> answer)
{
    juce::AlertWindow::showYesNoCancelBox(
        juce::MessageBoxIconType::QuestionIcon, juce::translate("Synchronize (recommended)"),
        juce::translate("Do you want to transfer current settings?"), juce::translate("Mixer -> PC"),
        juce::translate("PC -> Mixer"), juce::translate("Cancel"), nullptr,
        juce::ModalCallbackFunction::create(
            [answer](int result)
            {
                // 1 is the first button, 2 the second, 0 cancel or a closed box.
                answer(result == 1 ? mixerToPc : (result == 2 ? pcToMixer : noSync));
            }));
}

// Continue yields 1 and Cancel 0, so dismissing the box answers false.
void FrameworkConnectUi::confirmPcToMixer(std::function<void(bool)> answer)
{
    juce::AlertWindow::showOkCancelBox(
        juce::MessageBoxIconType::QuestionIcon, juce::translate("Synchronize from PC"),
        juce::translate("Mixer parameters will be set to current Edit settings!"),
        juce::translate("Continue"), juce::translate("Cancel"), nullptr,
        juce::ModalCallbackFunction::create([answer](int result) { answer(result != 0); }));
}

void FrameworkConnectUi::firmwareRefused()
{
    juce::AlertWindow::showMessageBoxAsync(juce::MessageBoxIconType::WarningIcon,
                                           "Incompatible Mixer Firmware!",
                                           "Please update to the latest version", "Ok");
}

void FrameworkConnectUi::connectFailed(const juce::String& address)
{
    juce::AlertWindow::showMessageBoxAsync(juce::MessageBoxIconType::WarningIcon,
                                           juce::translate("No connection"),
                                           juce::translate("The console does not answer at ") + address);
}

namespace
{
// The reason, when there is one, on a line of its own above the box's own message.
juce::String withReason(const juce::String& reason, const juce::String& message)
{
    // With reason "Timeout" the box reads "Timeout", then the message on the next line; an empty
    // reason adds no blank line.
    return reason.isEmpty() ? message : reason + "\n" + message;
}
} // namespace

// There is one button, so the result is ignored and closed runs however the box goes away. It must
// not be empty, since calling an empty std::function throws.
void FrameworkConnectUi::lostWithAutoReconnect(const juce::String& reason, std::function<void()> closed)
{
    juce::AlertWindow::showMessageBoxAsync(
        juce::MessageBoxIconType::WarningIcon, juce::translate("    Lost connection!"),
        withReason(reason, juce::translate("Auto reconnect is active.")), {}, nullptr,
        juce::ModalCallbackFunction::create([closed](int) { closed(); }));
}

void FrameworkConnectUi::askReconnect(const juce::String& reason, std::function<void(bool)> answer)
{
    juce::AlertWindow::showOkCancelBox(
        juce::MessageBoxIconType::QuestionIcon, juce::translate("       Lost connection!"),
        withReason(reason, juce::translate("         Try to reconnect?")), juce::translate("Try reconnect"),
        juce::translate("Cancel"), nullptr,
        juce::ModalCallbackFunction::create([answer](int result) { answer(result != 0); }));
}

void FrameworkConnectUi::setBusy(bool on)
{
    // Calls are not counted: a second true keeps the existing section, and a single false ends it
    // however many trues came before. A false with nothing held does nothing.
    if (on && busy == nullptr)
        busy = std::make_unique<BusySection>();
    else if (!on)
        busy.reset();
}
