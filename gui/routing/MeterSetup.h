#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

namespace gui_modules
{
class IconButton;
class MultiSwitch;
class TextLabel;
} // namespace gui_modules

// The meter page's settings over a dimmed page: PRE or POST fader levels per strip kind and for
// the DCAs. A press outside the panel or on "CLOSE" clears the tool and pop-up selectors, which
// hides it.
class MeterSetup : public juce::Component, public juce::Button::Listener
{
public:
    static constexpr int numRows = 5;

    MeterSetup();
    ~MeterSetup() override;

    void mouseDown(const juce::MouseEvent& e) override;
    void resized() override;
    void paint(juce::Graphics& g) override;
    void buttonClicked(juce::Button* b) override;

    juce::Rectangle<int> panel() const { return panelArea; }
    gui_modules::IconButton& closeButton() const { return *close; }
    gui_modules::MultiSwitch& pointSwitch(int row) const { return *switches[static_cast<size_t>(row)]; }

private:
    const juce::Rectangle<int> panelArea{448, 80, 300, 300};
    std::unique_ptr<gui_modules::TextLabel> title;
    std::unique_ptr<gui_modules::IconButton> close;
    std::array<std::unique_ptr<gui_modules::TextLabel>, numRows> labels;
    std::array<std::unique_ptr<gui_modules::MultiSwitch>, numRows> switches;
};
