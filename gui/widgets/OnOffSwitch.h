#pragma once

#include "gui/widgets/VexoButton.h"

namespace gui_modules
{

// A small switch reading "ON" that fills with a signal colour while its parameter is on.
class OnOffSwitch : public VexoButton
{
public:
    // The position at which the switch is off (unlit): 0 for a switch, 1 for one that lights while
    // its parameter is at 0.
    enum class Off
    {
        atZero,
        atOne
    };

    OnOffSwitch(int width, int height, ncl::Cpar* par, Off off, unsigned litColor);

    void setGreyed(bool on);
    void listener_callback(int id, ncl::Cnode* node) override;

    // Fill and text colours of the current state, alpha included.
    juce::Colour fillColour() const;
    juce::Colour textColour() const;

    uint32_t litColor;
    bool large;
    bool offPos;
    bool greyed = false;
    juce::String text{"ON"};

protected:
    void paintButton(juce::Graphics& g, bool isMouseOver, bool isButtonDown) override;
};

} // namespace gui_modules
