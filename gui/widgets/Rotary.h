#pragma once

#include "gui/widgets/ControlElement.h"

#include <cstdint>

namespace gui_modules
{

// A knob painted as a thick arc, with the parameter's name and value beside or below it.
class Rotary : public ControlElement
{
public:
    // Arc set by each parameter change, p being the position on a 300-step scale (270 for type 3):
    // 0 from the minimum to p, 1 from p to the maximum, 2 from p to the top and never thinner than
    // 4 degrees, 3 symmetric about the top in red below the centre and green above it, 4 and 5 a
    // 20-degree pointer, 6 the whole arc, 7 nothing at all (dragged vertically).
    using RotaryType = int;
    enum class Arc : int
    {
        fromMinimum = 0,
        toMaximum = 1,
        fromTop = 2,
        aboutTop = 3,
        pointer = 4,
        pointerToo = 5,
        wholeArc = 6,
        none = 7
    };
    // Where the name and value stand: beside the knob, or stacked under it.
    enum class Labels
    {
        beside,
        stacked
    };

    Rotary(int w, int h, ncl::Cpar* par, const char* name, RotaryType type, bool editOnHold, bool stacked);
    Rotary(int w, int h, ncl::Cpar* par, const char* name, Arc arc, bool editOnHold, Labels labels)
        : Rotary(w, h, par, name, static_cast<RotaryType>(arc), editOnHold, labels == Labels::stacked)
    {
    }

    void resized() override;
    void listener_callback(int id, ncl::Cnode* node) override;
    void paint(juce::Graphics& g) override;

    juce::Label nameLabel;
    juce::Label valueLabel;
    bool stacked;
    // Degrees clockwise from the bottom of the knob: 180 is the top.
    int startAngle = 30;
    int endAngle = 330;
    uint32_t arcColour;
    // 1 leaves the background unpainted.
    uint32_t backColour;
    RotaryType rotaryType;
};

} // namespace gui_modules
