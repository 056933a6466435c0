#include "app/WindowGeometry.h"

#include "app/GuiScale.h"

#include <algorithm>
#include <cmath>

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

FirstPlace firstPlace(juce::Rectangle<int> userArea, juce::BorderSize<int> frame)
{
    const int roomW = userArea.getWidth() - frame.getLeftAndRight();
    const int roomH = userArea.getHeight() - frame.getTopAndBottom();
    const double fit = std::min(roomW / double(guiscale::baseWidth), roomH / double(guiscale::baseHeight));
    // Where the standard size fits, the largest of the scale selector's sizes that fits, so that a
    // large screen opens at a size the selector offers. Below it, down to a step of 1/200, at which
    // 1400 x 1000 stays whole pixels both ways: the content keeps exactly its standard size in the
    // framework's units, and the stored scale holds it exactly.
    float scale = juce::jlimit(guiscale::minScale, 1.0f, float(std::floor(fit * 200.0 + 1e-6) / 200.0));
    for (const float size : guiscale::scaling)
        if (size > scale && size <= fit) scale = size;
    const int w = juce::roundToInt(guiscale::baseWidth * scale);
    const int h = juce::roundToInt(guiscale::baseHeight * scale);
    const auto outer = juce::Rectangle<int>(w + frame.getLeftAndRight(), h + frame.getTopAndBottom())
                           .withCentre(userArea.getCentre());
    return {scale, frame.subtractedFrom(outer)};
}

juce::BorderSize<int> mainWindowFrame(const juce::DocumentWindow& window)
{
    if (auto* peer = window.getPeer())
        if (const auto frame = peer->getFrameSizeIfPresent()) return *frame;
    // The window system tells a native title bar's size only some time after the window shows.
    constexpr int titleBarGuess = 32;
    return window.isUsingNativeTitleBar() ? juce::BorderSize<int>(titleBarGuess, 0, 0, 0)
                                          : juce::BorderSize<int>(window.getTitleBarHeight(), 0, 0, 0);
}

juce::Rectangle<int> storedBounds(const juce::String& state)
{
    if (!isWindowState(state)) return {};
    juce::StringArray tokens;
    tokens.addTokens(state, " ", "");
    tokens.removeEmptyStrings();
    const int first = tokens[0].equalsIgnoreCase("fs") ? 1 : 0;
    if (tokens.size() < first + 4) return {};
    for (int k = first; k < first + 4; ++k)
        if (tokens[k].equalsIgnoreCase("fs") || tokens[k].equalsIgnoreCase("frame")) return {};
    return {tokens[first].getIntValue(), tokens[first + 1].getIntValue(), tokens[first + 2].getIntValue(),
            tokens[first + 3].getIntValue()};
}

bool displaysHold(juce::Rectangle<int> bounds)
{
    if (bounds.isEmpty()) return false;
    for (const auto& display : juce::Desktop::getInstance().getDisplays().displays)
    {
        const auto area = display.userArea;
        if (area.contains(bounds.getCentre()) && bounds.getWidth() <= area.getWidth() &&
            bounds.getHeight() <= area.getHeight())
            return true;
    }
    return false;
}

float placeMainWindow(juce::DocumentWindow& window, const juce::String& storedState, float storedScale,
                      juce::Rectangle<int> userArea)
{
    auto& desktop = juce::Desktop::getInstance();
    if (storedState.length() > 10 && isWindowState(storedState))
    {
        // The framework's reader reaches for the display nearest to a place that no display shows,
        // and there is none while the displays are still unknown: only a place that a display holds
        // is handed to it.
        desktop.setGlobalScaleFactor(storedScale);
        if (displaysHold(storedBounds(storedState)) && window.restoreWindowStateFromString(storedState))
            return storedScale;
    }
    const FirstPlace place = firstPlace(userArea, mainWindowFrame(window));
    desktop.setGlobalScaleFactor(place.scale);
    window.setFullScreen(false);
    window.setBounds((place.bounds.toFloat() / place.scale).toNearestInt());
    return place.scale;
}

juce::Rectangle<int> placeExtraWindow(juce::Rectangle<int> bounds, bool stored, juce::Rectangle<int> area,
                                      OpenSide side)
{
    if (area.isEmpty()) return bounds;
    bounds.setSize(std::min(bounds.getWidth(), area.getWidth()),
                   std::min(bounds.getHeight(), area.getHeight()));
    if (!stored)
    {
        bounds.setCentre(area.getCentre());
        if (side == OpenSide::left) bounds.setX(area.getX());
        if (side == OpenSide::right) bounds.setX(area.getRight() - bounds.getWidth());
    }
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

juce::Rectangle<int> primaryDisplayArea()
{
    const auto& desktop = juce::Desktop::getInstance();
    const auto* display = desktop.getDisplays().getPrimaryDisplay();
    if (display == nullptr) return {};
    return (display->userArea.toFloat() * desktop.getGlobalScaleFactor()).toNearestInt();
}
