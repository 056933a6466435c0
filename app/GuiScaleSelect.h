#pragma once

#include "app/GuiScale.h"
#include "app/ShellWidgets.h"
#include "gui/widgets/CloseOnRelease.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

class MainComponent;

// The RESIZE pop-up: four fixed sizes and two fits to the current window. It only writes the
// stored scale; the master section applies it.
class GuiScaleSelect : public juce::Component, public juce::Button::Listener
{
public:
    static constexpr int numButtons = 6;
    static constexpr const auto& scaling = guiscale::scaling;

    explicit GuiScaleSelect(MainComponent* owner);
    ~GuiScaleSelect() override;

    void buttonClicked(juce::Button* button) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    shell::TxtButton& getButton(int k) const { return *buttons[static_cast<size_t>(k)]; }

private:
    MainComponent* const owner;
    std::array<std::unique_ptr<shell::TxtButton>, numButtons> buttons;
    // The buttons choose on the press; the box closes on the release.
    CloseOnRelease closer{*this};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(GuiScaleSelect)
};
