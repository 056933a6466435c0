#include "app/WindowGeometry.h"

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
