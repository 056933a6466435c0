#pragma once

#include "gui/widgets/CloseOnRelease.h"
#include "gui/widgets/IconButton.h"
#include "gui/widgets/MultiButton.h"
#include "gui/widgets/OnOffSwitch.h"
#include "gui/widgets/TextLabel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// The MADI card's settings, opened from the top bar: which port carries the signal and whether the
// transmitter takes its clock from the received signal. Built anew for each opening; its widgets
// follow the parameters, so it keeps no state of its own.
class VMadiConfig : public juce::Component, public juce::Button::Listener
{
public:
    VMadiConfig();
    ~VMadiConfig() override;

    void buttonClicked(juce::Button* button) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    gui_modules::IconButton& getCloseButton() const { return *closeButton; }
    gui_modules::MultiButton& getModeButton() const { return *modeButton; }
    gui_modules::OnOffSwitch& getClockSwitch() const { return *clockSwitch; }
    const gui_modules::TextLabel& getClockLabel() const { return *clockLabel; }

private:
    // Deleted in the reverse order of their building.
    std::unique_ptr<gui_modules::TextLabel> heading;
    std::unique_ptr<gui_modules::IconButton> closeButton;
    std::unique_ptr<gui_modules::MultiButton> modeButton;
    std::unique_ptr<gui_modules::TextLabel> modeLabel;
    std::unique_ptr<gui_modules::TextLabel> clockLabel;
    std::unique_ptr<gui_modules::OnOffSwitch> clockSwitch;

    // A press that closes the pop-up closes it on the release.
    CloseOnRelease closer{*this};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VMadiConfig)
};
