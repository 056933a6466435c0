#pragma once

#include "gui/widgets/GraphAxis.h"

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

// The grid of the response graphs in the current colour: the frequency lines from row `top` to
// `bottom` (column 0 for one off the axis), and the dB lines of a span of `span` dB over the
// height, every 10 dB above 99 dB, else every 5, where the height has room for them.
inline void paintGraphGrid(juce::Graphics& g, int width, int height, int span, float top, float bottom)
{
    for (float f : gridFrequencies)
    {
        const int col = graphColumn(f, width);
        g.drawVerticalLine(col >= 0 && col < width ? col : 0, top, bottom);
    }
    const int n = span > 99 ? span / 10 : span / 5;
    if (height >= 3 * n && span > 9)
        for (int k = 1; k < n; ++k)
            g.drawHorizontalLine(
                static_cast<int>(static_cast<float>(height) / static_cast<float>(n) * static_cast<float>(k)),
                1.0f, static_cast<float>(width - 1));
}

// The curve shaded towards the row `baseY` at a quarter opacity, then stroked over it.
inline void paintShadedCurve(juce::Graphics& g, const juce::Path& curve, int width, float baseY,
                             uint32_t colour, float thickness = 2.0f)
{
    juce::Path area(curve);
    area.lineTo(static_cast<float>(width), baseY);
    area.lineTo(0.0f, baseY);
    area.closeSubPath();
    g.setColour(juce::Colour(colour));
    g.setOpacity(0.25f);
    g.fillPath(area);
    g.setOpacity(1.0f);
    g.strokePath(curve, juce::PathStrokeType(thickness));
}

} // namespace gui_modules
