#pragma once

#include "gui/widgets/ActionButton.h"
#include "gui/widgets/TextLabel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <memory>

// The alert and question box: a child that dims its owner's area and shows a centred panel with a
// heading, up to three lines and up to three buttons. Callers arm it with init, fill the texts, add
// their own button listener, show it and act on the answer in their click handler.
class AlertWin : public juce::Component, public juce::Button::Listener
{
public:
    using AlertType = int32_t;
    static constexpr AlertType ALERT = 0;
    static constexpr AlertType CONFIRM = 1;
    static constexpr AlertType QUESTION = 2;
    static constexpr AlertType QUESTION3 = 3;
    static constexpr AlertType WARNING = 4;
    static constexpr AlertType ERROR = 5;
    static constexpr AlertType INFO = 6;

    static constexpr int panelWidth = 480;
    static constexpr int panelHeight = 304;

    explicit AlertWin(AlertType type);

    // Re-arms the box for a new message; with `listen` a one-button box closes itself on its click.
    void init(AlertType type, bool listen);
    void setText(const char* line1, const char* line2);
    // Shows a message under any heading with the OK button alone; the box closes on its click.
    void showMessage(AlertType type, const juce::String& line1, const juce::String& line2);

    void buttonClicked(juce::Button*) override;
    void resized() override;
    void paint(juce::Graphics& g) override;

    static const char* heading(AlertType type);

    const std::unique_ptr<gui_modules::ActionButton> confirmButton;
    const std::unique_ptr<gui_modules::ActionButton> cancelButton;
    const std::unique_ptr<gui_modules::ActionButton> noButton;
    // The caller's number of the open question; the box itself never touches it.
    int32_t alertCode = 0;
    const std::unique_ptr<gui_modules::TextLabel> headingLabel;
    const std::unique_ptr<gui_modules::TextLabel> line1Label;
    const std::unique_ptr<gui_modules::TextLabel> line2Label;
    const std::unique_ptr<gui_modules::TextLabel> line3Label;
    AlertType alertType = ALERT;
    int32_t panelX = 0;
    int32_t panelY = 0;
    bool oneButton = false;
    bool threeButtons = false;
};
