#include "app/WindowGeometry.h"

#include <algorithm>

void placeMainWindow(juce::DocumentWindow& window, const juce::String& storedState,
                     juce::Rectangle<int> totalUserArea)
{
    if (storedState.length() > 10)
        window.restoreWindowStateFromString(storedState);
    else if (totalUserArea.getWidth() < 1400 || totalUserArea.getHeight() < 1000)
        window.setFullScreen(true);
    else
        window.centreWithSize(window.getWidth(), window.getHeight());
}

juce::Rectangle<int> placeExtraWindow(juce::Rectangle<int> bounds, bool stored, juce::Rectangle<int> area)
{
    if (area.isEmpty()) return bounds;
    bounds.setSize(std::min(bounds.getWidth(), area.getWidth()),
                   std::min(bounds.getHeight(), area.getHeight()));
    if (!stored) bounds.setCentre(area.getCentre());
    const int x = std::max(area.getX(), std::min(bounds.getX(), area.getRight() - bounds.getWidth()));
    const int y = std::max(area.getY(), std::min(bounds.getY(), area.getBottom() - bounds.getHeight()));
    return bounds.withPosition(x, y);
}

juce::Rectangle<int> displayAreaOf(const juce::Component& window)
{
    const auto& displays = juce::Desktop::getInstance().getDisplays();
    const auto* display = displays.getDisplayForRect(window.getScreenBounds());
    if (display == nullptr) display = displays.getPrimaryDisplay();
    return display != nullptr ? display->userArea : juce::Rectangle<int>();
}
