/*
 * Lays a three-quarters opaque black cover over the component, then draws the busy picture on top.
 */
#include "gui/dialogs/BusyScreen.h"

#include "gui/widgets/Pictures.h"

void BusyScreen::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colours::black.withAlpha(0.75f));
    const auto picture = gui_modules::Pictures::get("busyX45Y80LA_png");
    const auto at = pictureOrigin();
    g.drawImageAt(picture, at.x, at.y, false);
}
