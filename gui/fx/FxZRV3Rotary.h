#pragma once

#include "gui/widgets/ControlElement.h"
#include "gui/widgets/TextLabel.h"

// A control of the ZRV3 parameter screen that draws itself: a panel with the parameter's name above
// and its value below, and between them an arc around a ring or, for a list of choices, two
// stepper arrows.
class FxZRV3Rotary : public gui_modules::ControlElement
{
public:
    // How the arc is drawn: from the minimum, from the centre, as a pointer, or arrows instead.
    static constexpr int fromMinimum = 0, fromCentre = 2, pointer = 5, stepper = 12;
    static constexpr int radius = 22;
    // The positions a parameter's range is scaled to for the arc.
    static constexpr int positions = 300;

    FxZRV3Rotary(int w, int h);
    ~FxZRV3Rotary() override;

    // Binds to `par` (null lets go) and draws it by `type`.
    void setParam(ncl::Cpar* par, int type);
    void listener_callback(int id, ncl::Cnode* node) override;
    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& e) override;

    // The arc from `start` to `end` degrees (0 at the bottom, clockwise) of `type` at position
    // `pos` (0..299); a stepper keeps the angles it had.
    static std::pair<int, int> arcAngles(int type, int pos, std::pair<int, int> previous);

    gui_modules::TextLabel nameLabel, valueLabel;
    int type = fromMinimum;
    int startAngle = 30, endAngle = 330;
    juce::Point<int> centre;
};
