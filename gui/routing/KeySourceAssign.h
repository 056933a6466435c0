#pragma once

#include "gui/widgets/TextLabel.h"
#include "gui/widgets/TxtButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

namespace ncl
{
class Cpar;
}

// The key-source popup of the gate and dynamics pages: one button per source of a side chain's
// "src"; a choice writes it and closes the popup.
class KeySourceAssign : public juce::Component, public juce::Button::Listener
{
public:
    KeySourceAssign(int w, int h, bool gate);

    void setParam(ncl::Cpar* source);
    void buttonClicked(juce::Button* b) override;
    void paint(juce::Graphics& g) override;

    const bool gate;
    gui_modules::TextLabel title;
    std::vector<std::unique_ptr<gui_modules::TxtButton>> sources;
};
