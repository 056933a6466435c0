/*
 * Parses the compiled-in SVG text and draws it, scaled to fit and centred, into a square image,
 * returning an empty one when a step fails.
 */
#include "app/AppIcon.h"

#include <juce_gui_basics/juce_gui_basics.h>

extern const char vexoIconSvg[];

juce::Image appIcon(int size)
{
    const std::unique_ptr<juce::XmlElement> svg =
        juce::XmlDocument::parse(juce::String::fromUTF8(vexoIconSvg));
    if (svg == nullptr || size <= 0) return {};
    const std::unique_ptr<juce::Drawable> drawing = juce::Drawable::createFromSVG(*svg);
    if (drawing == nullptr) return {};
    // The last argument clears the pixels, so uncovered parts stay transparent.
    juce::Image image(juce::Image::ARGB, size, size, true);
    juce::Graphics g(image);
    drawing->drawWithin(
        g, juce::Rectangle<float>(0.0f, 0.0f, static_cast<float>(size), static_cast<float>(size)),
        juce::RectanglePlacement::centred, 1.0f);
    return image;
}
