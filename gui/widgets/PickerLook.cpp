#include "gui/widgets/PickerLook.h"

namespace gui_modules
{

namespace
{
// The framework's call-out shadow.
constexpr int shadowRadius = 8;
const juce::Point<int> shadowOffset{0, 2};

juce::DropShadow boxShadow()
{
    return juce::DropShadow(juce::Colours::black.withAlpha(0.7f), shadowRadius, shadowOffset);
}

// The part of the shadow that is whole: the blur spreads an edge over twice its radius, so farther
// than that inside the outline nothing of its edge reaches.
juce::Rectangle<int> wholeShadow(juce::Rectangle<int> inside)
{
    return (inside + shadowOffset).reduced(2 * shadowRadius);
}
} // namespace

std::vector<juce::Rectangle<int>> PickerLook::blurredBands(const juce::Path& path,
                                                           juce::Rectangle<int> inside)
{
    const juce::Rectangle<int> all =
        (path.getBounds().getSmallestIntegerContainer() + shadowOffset).expanded(shadowRadius + 1);
    const juce::Rectangle<int> inner = wholeShadow(inside).getIntersection(all);
    if (inner.isEmpty()) return {all};
    return {
        juce::Rectangle<int>::leftTopRightBottom(all.getX(), all.getY(), all.getRight(), inner.getY()),
        juce::Rectangle<int>::leftTopRightBottom(all.getX(), inner.getBottom(), all.getRight(),
                                                 all.getBottom()),
        juce::Rectangle<int>::leftTopRightBottom(all.getX(), inner.getY(), inner.getX(), inner.getBottom()),
        juce::Rectangle<int>::leftTopRightBottom(inner.getRight(), inner.getY(), all.getRight(),
                                                 inner.getBottom())};
}

void PickerLook::drawShadow(juce::Graphics& g, const juce::Path& path, juce::Rectangle<int> inside)
{
    const juce::DropShadow shadow = boxShadow();
    // The framework's shadow blurs only what the clip lets it draw.
    for (const juce::Rectangle<int>& band : blurredBands(path, inside))
    {
        const juce::Graphics::ScopedSaveState kept(g);
        if (g.reduceClipRegion(band)) shadow.drawForPath(g, path);
    }
    g.setColour(shadow.colour);
    g.fillRect(wholeShadow(inside));
}

void PickerLook::drawCallOutBoxBackground(juce::CallOutBox& box, juce::Graphics& g, const juce::Path& path,
                                          juce::Image&)
{
    drawShadow(g, path, box.getLocalBounds().reduced(box.getBorderSize()));
    const ColourScheme& scheme = getCurrentColourScheme();
    g.setColour(scheme.getUIColour(ColourScheme::UIColour::widgetBackground).withAlpha(0.8f));
    g.fillPath(path);
    g.setColour(scheme.getUIColour(ColourScheme::UIColour::outline).withAlpha(0.8f));
    g.strokePath(path, juce::PathStrokeType(2.0f));
}

} // namespace gui_modules
