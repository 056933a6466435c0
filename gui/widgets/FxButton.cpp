/*
 * Mirrors a parameter's position in the button's toggle state, any position but 0 counting as lit,
 * and picks the strip frame from that state when painting.
 */
#include "gui/widgets/FxButton.h"

#include "gui/widgets/Filmstrip.h"

#include <framework/FrameworkButtons.h>

namespace gui_modules
{

FxButton::FxButton(int width, int height, juce::Image image, Frames frames, Role role, Strip layout)
    : VexoButton(width, height, nullptr), strip(std::move(image)),
      offFrameWhenLit(frames == Frames::onThenOff), vertical(layout == Strip::stacked)
{
    clickEnabled = role == Role::key;
    setInterceptsMouseClicks(clickEnabled, clickEnabled);
}

void FxButton::listener_callback(int, ncl::Cnode* node)
{
    const auto* par = dynamic_cast<ncl::Cpar*>(node);
    framework_buttons::setLit(*this, par != nullptr && par->getPos() != 0);
    repaint();
}

void FxButton::paintButton(juce::Graphics& g, bool, bool)
{
    // With offFrameWhenLit false, unlit gives frame 0 and lit frame 1; with it true the two swap.
    const int frame = getToggleState() == offFrameWhenLit ? 0 : 1;
    drawFrameCentred(g, strip, 2, frame, vertical, getWidth(), getHeight());
}

} // namespace gui_modules
