#pragma once

#include "gui/widgets/GraphAxis.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>
#include <cstdint>
#include <utility>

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

// The numbers of the grid's lines, inside the graph in the current colour and font: each dB line's
// level at the left edge just above the line, and the decade frequencies along the foot.
inline void paintGraphAxisNumbers(juce::Graphics& g, int width, int height, int span)
{
    const int n = span > 99 ? span / 10 : span / 5;
    const int textHeight = static_cast<int>(std::ceil(g.getCurrentFont().getHeight()));
    if (height >= 3 * n && span > 9)
        for (int k = 1; k < n; ++k)
        {
            const int db = span / 2 - span * k / n;
            const int y =
                static_cast<int>(static_cast<float>(height) / static_cast<float>(n) * static_cast<float>(k));
            const juce::String text = (db > 0 ? "+" : "") + juce::String(db) + (k == 1 ? " dB" : "");
            g.drawText(text, 3, y - textHeight - 1, 60, textHeight, juce::Justification::bottomLeft, false);
        }
    const std::pair<float, const char*> decades[] = {
        {100.0f, "100 Hz"}, {1000.0f, "1 kHz"}, {10000.0f, "10 kHz"}};
    for (const auto& [hz, text] : decades)
        g.drawText(text, graphColumn(hz, width) + 3, height - textHeight - 2, 60, textHeight,
                   juce::Justification::bottomLeft, false);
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
