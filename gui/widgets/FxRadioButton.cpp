/*
 * Lights the button when its parameter stands at one of its positions; the callback stores the
 * result as the toggle state, and the repaint it asks for turns that state into a frame of the
 * strip.
 */
#include "gui/widgets/FxRadioButton.h"

#include "gui/widgets/Filmstrip.h"

#include <framework/FrameworkButtons.h>

namespace gui_modules
{

FxRadioButton::FxRadioButton(int width, int height, int pos, juce::Image image, Frames frames, Role role)
    : VexoButton(width, height, nullptr), strip(std::move(image)),
      offFrameWhenLit(frames == Frames::onThenOff), secondPos(pos)
{
    const bool clickable = role == Role::key;
    radioPos = pos;
    clickEnabled = clickable;
    setInterceptsMouseClicks(clickable, clickable);
}

void FxRadioButton::listener_callback(int, ncl::Cnode*)
{
    if (auto* par = getParam())
    {
        const int pos = par->getPos();
        framework_buttons::setLit(*this, pos == radioPos || (secondPos != radioPos && pos == secondPos));
    }
    repaint();
}

void FxRadioButton::paintButton(juce::Graphics& g, bool, bool)
{
    // With offFrameWhenLit set, lit gives frame 0 and unlit frame 1; with it clear the two swap.
    const int frame = getToggleState() == offFrameWhenLit ? 0 : 1;
    drawFrameCentred(g, strip, 2, frame, false, getWidth(), getHeight());
}

} // namespace gui_modules
