/*
 * Turns a drag over one point of the dial into calls to the owner's setAngle, with place setting
 * the position from which the next drag starts.
 */
#include "gui/widgets/TouchDrag.h"

#include "core/colors.h"
#include "gui/widgets/Pan.h"

namespace gui_modules
{

TouchDrag::TouchDrag(int handleIndex, Pan& owner) : index(handleIndex), pan(owner), colour(col_greyscale[8])
{
    setSize(size, size);
}

void TouchDrag::place(juce::Point<int> point)
{
    topLeft = point - juce::Point<int>(size / 2, size / 2);
    setTopLeftPosition(topLeft);
}

void TouchDrag::mouseDown(const juce::MouseEvent&)
{
    pressed = true;
    repaint();
}

void TouchDrag::mouseDrag(const juce::MouseEvent& e)
{
    // The offset counts from the press and topLeft stays unchanged during the drag, so events do
    // not add up: from (100, 100), an offset of (10, -5) moves the area to (110, 95) and passes
    // its centre (160, 145) on.
    const auto at = topLeft + e.getOffsetFromDragStart();
    pan.setAngle(index, at.x + size / 2, at.y + size / 2);
    setTopLeftPosition(at);
    repaint();
}

void TouchDrag::mouseUp(const juce::MouseEvent&)
{
    pan.initTouch();
    pressed = false;
    repaint();
}

void TouchDrag::paint(juce::Graphics& g)
{
    if (!pressed) return;
    const float w = static_cast<float>(getWidth());
    const juce::Rectangle<float> circle(w / 4.0f, w / 4.0f, w / 2.0f, w / 2.0f);
    g.setColour(juce::Colour(colour).withMultipliedAlpha(0.25f));
    g.fillEllipse(circle);
    g.setColour(juce::Colour(colour));
    g.drawEllipse(circle, 4.0f);
    g.fillEllipse(circle.withSizeKeepingCentre(20.0f, 20.0f));
}

} // namespace gui_modules
