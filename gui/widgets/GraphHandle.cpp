/*
 * Draws a drag handle in one of two states: a ring of fixed size when idle, a disc as wide as the
 * component while pressed.
 */
#include "gui/widgets/GraphHandle.h"

namespace gui_modules
{

void paintGraphHandle(juce::Graphics& g, int w, int h, uint32_t colour, bool pressed)
{
    g.setColour(juce::Colour(colour));
    if (!pressed)
    {
        g.drawEllipse(static_cast<float>(w / 2 - 12), static_cast<float>(h / 2 - 12), 25.0f, 25.0f, 2.0f);
        return;
    }
    g.setOpacity(0.25f);
    g.fillEllipse(2.0f, 2.0f, static_cast<float>(w - 4), static_cast<float>(w - 4));
    // The opacity stays with the current colour, so it must return to full before the ring and
    // dot.
    g.setOpacity(1.0f);
    g.drawEllipse(1.0f, 1.0f, static_cast<float>(w - 2), static_cast<float>(w - 2), 2.0f);
    g.fillEllipse(static_cast<float>(w / 2 - 3), static_cast<float>(h / 2 - 3), 7.0f, 7.0f);
}

} // namespace gui_modules
