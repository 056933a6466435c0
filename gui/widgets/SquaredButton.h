#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace gui_modules
{

// A filled rounded box with a centred caption in one of two colour pairs; the page handles its
// clicks (on release) and sets its lit state. Colours: buttonColourId / buttonOnColourId fill,
// textColourOffId / textColourOnId caption, unlit and lit.
class SquaredButton : public juce::Button, public juce::Button::Listener
{
public:
    SquaredButton(const juce::String& name, juce::Colour color);

    void buttonClicked(juce::Button*) override {}
    void colourChanged() override;

protected:
    void paintButton(juce::Graphics& g, bool isMouseOver, bool isButtonDown) override;
};

} // namespace gui_modules
