#include "gui/widgets/PickerLook.h"

#include <algorithm>

namespace gui_modules
{

namespace
{
// The framework's call-out shadow.
constexpr int shadowRadius = 8;
const juce::Point<int> shadowOffset{0, 2};
// How far the blur spreads an edge: farther than this from the outline, nothing of it reaches.
constexpr int blurReach = 2 * shadowRadius;

juce::DropShadow boxShadow()
{
    return juce::DropShadow(juce::Colours::black.withAlpha(0.7f), shadowRadius, shadowOffset);
}

// The part of the shadow that is whole.
juce::Rectangle<int> wholeShadow(juce::Rectangle<int> inside)
{
    return (inside + shadowOffset).reduced(blurReach);
}

// The body of an outline around `inside`: its bounds on the sides without the arrow, which stand
// equally far from the content.
juce::Rectangle<float> bodyOf(const juce::Path& path, juce::Rectangle<int> inside)
{
    const juce::Rectangle<float> bounds = path.getBounds();
    const juce::Rectangle<float> in = inside.toFloat();
    const float gap = std::min({in.getX() - bounds.getX(), in.getY() - bounds.getY(),
                                bounds.getRight() - in.getRight(), bounds.getBottom() - in.getBottom()});
    return in.expanded(gap);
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

juce::Rectangle<int> PickerLook::arrowPart(const juce::Path& path, juce::Rectangle<int> inside)
{
    // The arrow's tip is the corner of the outline outside its body; the corners before and after
    // it end its base.
    const juce::Rectangle<float> body = bodyOf(path, inside).expanded(0.5f);
    std::vector<juce::Point<float>> corners;
    for (juce::Path::Iterator i(path); i.next();)
        if (i.elementType == juce::Path::Iterator::startNewSubPath ||
            i.elementType == juce::Path::Iterator::lineTo)
            corners.push_back({i.x1, i.y1});
    std::vector<juce::Point<float>> arrow;
    for (size_t k = 0; k < corners.size(); ++k)
        if (!body.contains(corners[k]))
            for (size_t j = k > 0 ? k - 1 : k; j <= k + 1 && j < corners.size(); ++j)
                arrow.push_back(corners[j]);
    if (arrow.empty()) return {};
    const auto area =
        juce::Rectangle<float>::findAreaContainingPoints(arrow.data(), static_cast<int>(arrow.size()));
    return (area.getSmallestIntegerContainer() + shadowOffset).expanded(blurReach + 1);
}

void PickerLook::blurBody(juce::Rectangle<float> body, juce::Rectangle<int> inside, float cornerSize)
{
    juce::Path outline;
    outline.addBubble(body, body, body.getCentre(), cornerSize, 0.0f);
    const juce::DropShadow shadow = boxShadow();
    kept.clear();
    for (const juce::Rectangle<int>& band : blurredBands(outline, inside))
    {
        // The framework's shadow blurs only what the clip lets it draw.
        juce::Image strength(juce::Image::SingleChannel, band.getWidth(), band.getHeight(), true);
        {
            juce::Graphics bandGraphics(strength);
            bandGraphics.setOrigin(-band.getPosition());
            shadow.drawForPath(bandGraphics, outline);
        }
        kept.push_back({band, strength});
    }
    keptBody = body;
    keptInside = inside;
    keptCorner = cornerSize;
    ++blurs;
}

void PickerLook::drawShadow(juce::Graphics& g, const juce::Path& path, juce::Rectangle<int> inside,
                            float cornerSize)
{
    const juce::Rectangle<float> body = bodyOf(path, inside);
    if (kept.empty() || body != keptBody || inside != keptInside || cornerSize != keptCorner)
        blurBody(body, inside, cornerSize);
    const juce::Rectangle<int> arrow = arrowPart(path, inside);
    const juce::Rectangle<int> whole = wholeShadow(inside);
    g.setColour(juce::Colours::black);
    for (const Band& band : kept)
    {
        // Clipped to the band first: the framework turns the clip into a table of every edge of the
        // band's strength, and without it does so over the whole box.
        const juce::Graphics::ScopedSaveState clipped(g);
        if (!g.reduceClipRegion(band.area)) continue;
        g.excludeClipRegion(arrow);
        g.drawImageAt(band.strength, band.area.getX(), band.area.getY(), true);
    }
    const juce::DropShadow shadow = boxShadow();
    if (!arrow.isEmpty())
    {
        const juce::Graphics::ScopedSaveState clipped(g);
        g.excludeClipRegion(whole);
        if (g.reduceClipRegion(arrow)) shadow.drawForPath(g, path);
    }
    g.setColour(shadow.colour);
    g.fillRect(whole);
}

void PickerLook::prepareShadow(juce::Point<int> size)
{
    // A box of that size drawn where nothing shows: the framework's own outline of its body.
    juce::Component area;
    area.setSize(size.x + 200, size.y + 200);
    juce::Component content;
    content.setSize(size.x, size.y);
    juce::CallOutBox box(content, {area.getWidth() / 2, 0, 1, 1}, &area);
    box.setLookAndFeel(this);
    juce::Image pixel(juce::Image::ARGB, 1, 1, true);
    {
        juce::Graphics g(pixel);
        box.paintEntireComponent(g, false);
    }
    box.setLookAndFeel(nullptr);
}

void PickerLook::drawCallOutBoxBackground(juce::CallOutBox& box, juce::Graphics& g, const juce::Path& path,
                                          juce::Image&)
{
    drawShadow(g, path, box.getLocalBounds().reduced(box.getBorderSize()), getCallOutBoxCornerSize(box));
    const ColourScheme& scheme = getCurrentColourScheme();
    g.setColour(scheme.getUIColour(ColourScheme::UIColour::widgetBackground).withAlpha(0.8f));
    g.fillPath(path);
    g.setColour(scheme.getUIColour(ColourScheme::UIColour::outline).withAlpha(0.8f));
    g.strokePath(path, juce::PathStrokeType(2.0f));
}

} // namespace gui_modules
