#pragma once

#include "gui/widgets/OnOffSwitch.h"
#include "gui/widgets/TextLabel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// Which extra windows stay on top of the main window, opened from the general preferences page.
// Each row is one local preference per window; two group switches set the four custom-control and
// the sixteen effect windows together. The flags live in the preferences, so it keeps no state of
// its own.
class SetupOnTop : public juce::Component, public juce::Button::Listener
{
public:
    static constexpr int numRows = 12;
    // The rows of the two group switches.
    static constexpr int customRow = 9;
    static constexpr int effectsRow = 10;

    SetupOnTop(int width, int height);
    ~SetupOnTop() override;

    void buttonClicked(juce::Button* button) override;
    void resized() override;
    void paint(juce::Graphics& g) override;

    // The window numbers row k sets: one for a bound row, the group's for a group switch.
    static juce::Range<int> windowsOf(int row);

    std::unique_ptr<gui_modules::TextLabel> heading;
    std::unique_ptr<gui_modules::TextLabel> labels[numRows];
    std::unique_ptr<gui_modules::OnOffSwitch> switches[numRows];

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(SetupOnTop)
};
