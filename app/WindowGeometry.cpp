#include "app/WindowGeometry.h"

#include <algorithm>

bool isWindowState(const juce::String& state)
{
    if (state.length() > 128 || !state.containsOnly("fsrameFSRAME0123456789- ")) return false;
    juce::StringArray tokens;
    tokens.addTokens(state, " ", "");
    tokens.removeEmptyStrings();
    for (const juce::String& token : tokens)
    {
        const juce::String digits = token.trimCharactersAtStart("-");
        const bool word = token.equalsIgnoreCase("fs") || token.equalsIgnoreCase("frame");
        // Seven digits hold any screen coordinate and stay far from the int range.
        if (!word && (digits.isEmpty() || digits.length() > 7 || !digits.containsOnly("0123456789") ||
                      token.length() > digits.length() + 1))
            return false;
    }
    return true;
}

void placeMainWindow(juce::DocumentWindow& window, const juce::String& storedState,
                     juce::Rectangle<int> totalUserArea)
{
    if (storedState.length() > 10 && isWindowState(storedState))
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
