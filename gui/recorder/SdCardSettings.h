#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

class AlertWin;
namespace gui_modules
{
class ActionButton;
class IconButton;
class MultiSwitch;
class OnOffSwitch;
class TextLabel;
} // namespace gui_modules

// The recorder's "SETTINGS" popup over the whole page: what both cards share (the meters, the
// automatic input switching) and the formatting of either card after a confirmation.
class SdCardSettings : public juce::Component, public juce::Button::Listener
{
public:
    static constexpr int dialogWidth = 380;
    static constexpr int dialogHeight = 400;

    // (x, y): the dialog's top left in the popup.
    SdCardSettings(int width, int height, int x, int y);
    ~SdCardSettings() override;

    void buttonClicked(juce::Button* b) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void paint(juce::Graphics& g) override;

    gui_modules::ActionButton& formatButton(int card) { return card == 0 ? *format1 : *format2; }
    gui_modules::IconButton& closeButton() { return *close; }
    AlertWin& alert() { return *alertBox; }

private:
    juce::Rectangle<int> dialog;
    std::unique_ptr<gui_modules::TextLabel> title;
    std::unique_ptr<gui_modules::IconButton> close;
    std::unique_ptr<gui_modules::TextLabel> autoLabel;
    std::array<std::unique_ptr<gui_modules::TextLabel>, 3> inputLabels;
    std::unique_ptr<gui_modules::TextLabel> card1Label, card2Label, metersLabel;
    std::unique_ptr<gui_modules::OnOffSwitch> metersSwitch;
    std::unique_ptr<gui_modules::MultiSwitch> autoSwitch;
    std::array<std::unique_ptr<gui_modules::MultiSwitch>, 3> inputSwitches;
    std::unique_ptr<gui_modules::ActionButton> format1, format2;
    std::unique_ptr<AlertWin> alertBox;
    int formatCard = 0;
};
