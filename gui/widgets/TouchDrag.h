#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>

namespace gui_modules
{

class Pan;

// A 100 x 100 touch area centred on one point of the large pan dial: 0 and 1 the ends of the
// width arc, 2 the pan pointer. It follows the pointer freely while held and shows itself only
// then; the dial follows through the parameter.
class TouchDrag : public juce::Component
{
public:
    static constexpr int size = 100;

    TouchDrag(int index, Pan& pan);

    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void paint(juce::Graphics& g) override;

    // Moves the area to its point (top left = point - 50) and keeps that as its resting place.
    void place(juce::Point<int> point);

    const int index;
    Pan& pan;
    bool pressed = false;
    juce::Point<int> topLeft;
    uint32_t colour;
};

} // namespace gui_modules
