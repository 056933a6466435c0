#pragma once

#include "gui/widgets/ControlElement.h"

namespace gui_modules
{

// The vocal doubler's knob: no picture, but a value arc and a pointer drawn round its centre, and
// the value with its unit written below. Angles are in degrees from straight down, clockwise on
// the screen.
class FxDoubleVocalRotary : public ControlElement
{
public:
    FxDoubleVocalRotary(int w, int h, bool arc);
    ~FxDoubleVocalRotary() override;

    // Follows `par` (null lets go) and shows its value at once.
    void setParam(ncl::Cpar* par);
    void bindParam(ncl::Cpar* par) override { setParam(par); }
    void listener_callback(int id, ncl::Cnode* node) override;
    void paint(juce::Graphics& g) override;

    // The pointer's end relative to the centre for a pointer of `length` at `angle`.
    static juce::Point<int> pointerEnd(int length, int angle);

    const bool arcMode;
    const int startAngle;
    int valueAngle;
    juce::Point<int> centre, pointer;
    juce::Label valueLabel;
};

} // namespace gui_modules
