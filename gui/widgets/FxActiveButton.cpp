/*
 * Draws a button whose lit state is not stored but worked out at each paint, by comparing its
 * parameter with that of the active control. Parameter changes only ask for a repaint.
 */
#include "gui/widgets/FxActiveButton.h"

#include "core/colors.h"
#include "gui/widgets/CornerMarks.h"
#include "gui/widgets/Filmstrip.h"

namespace gui_modules
{

FxActiveButton::FxActiveButton(int w, int h, juce::Image strip)
    : ControlElement(w, h, nullptr, 4, true), image(std::move(strip))
{
}

void FxActiveButton::setParam(ncl::Cpar* p)
{
    listener->reassign(p);
    ControlElement::setParam(p);
    listener_callback(0, p);
}

void FxActiveButton::listener_callback(int, ncl::Cnode*)
{
    repaint();
}

bool FxActiveButton::isLit() const
{
    const ControlElement* active = getActiveControl();
    // Without the null test, an unbound button would light whenever the active control had no
    // parameter either.
    return active != nullptr && active->param != nullptr && active->param == param;
}

void FxActiveButton::paint(juce::Graphics& g)
{
    drawFrameCentred(g, image, 2, isLit() ? 1 : 0, stacked, getWidth(), getHeight());
    if (!highlight) return;
    g.setColour(juce::Colour(col_greyscale[8]));
    paintCornerMarks(g, getWidth(), getHeight(), 12);
}

} // namespace gui_modules
