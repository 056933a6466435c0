#include "app/WindowGeometry.h"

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
