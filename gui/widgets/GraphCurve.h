#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>

namespace gui_modules
{

// A response curve through one point per pixel column: y(i) gives the row of column i.
template <class Row> juce::Path columnCurve(int width, Row y)
{
    juce::Path curve;
    for (int i = 0; i < width; ++i)
    {
        if (i == 0)
            curve.startNewSubPath(0.0f, y(0));
        else
            curve.lineTo(static_cast<float>(i), y(i));
    }
    return curve;
}

// The curve shaded towards the row `baseY` at a quarter opacity, then stroked over it.
inline void paintShadedCurve(juce::Graphics& g, const juce::Path& curve, int width, float baseY,
                             uint32_t colour)
{
    juce::Path area(curve);
    area.lineTo(static_cast<float>(width), baseY);
    area.lineTo(0.0f, baseY);
    area.closeSubPath();
    g.setColour(juce::Colour(colour));
    g.setOpacity(0.25f);
    g.fillPath(area);
    g.setOpacity(1.0f);
    g.strokePath(curve, juce::PathStrokeType(2.0f));
}

} // namespace gui_modules
