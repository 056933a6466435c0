/*
 * Turns the combinator's parameters into the graph's geometry. Width parameters become shares, and
 * their running sums, scaled to the graph, become the edges that both bandOutline and bandAt work
 * from; gain and slope settle an outline's height and flanks.
 */
#include "gui/fx/FxCombinatorLaws.h"

#include <cmath>

namespace fxlaws
{

double bandShare(double w)
{
    return w >= 0.0 ? 1.0 + w / 25.0 : 1.0 / (1.0 - w / 25.0);
}

BandEdges bandEdges(const std::array<double, combinatorBands>& widths)
{
    std::array<double, combinatorBands> sums{};
    double total = 0.0;
    for (int j = 0; j < combinatorBands; ++j)
    {
        total += bandShare(widths[static_cast<size_t>(j)]);
        sums[static_cast<size_t>(j)] = total;
    }
    BandEdges edges{};
    // Widths 50, 0, 0, 0, 0 give shares 3, 1, 1, 1, 1, so the first edge lies at 3 * 360 / 7,
    // about 154.
    for (size_t k = 0; k < edges.size(); ++k) edges[k] = static_cast<float>(sums[k] * graphWidth / total);
    return edges;
}

double bandGain(double gainParameter, int liveChange)
{
    return gainParameter + liveChange / 2048.0 * 6.0;
}

double bandOffset(double g)
{
    if (g > 20.0) return -140.0;
    if (g < -20.0) return 140.0;
    // Also NaN, which compares false above: drawn on the line rather than nowhere.
    return std::isnan(g) ? 0.0 : -g * 105.0 / 15.0;
}

Slope slopeShape(bool steep)
{
    if (steep) return {22.57725, 4.51545, 0.752575};
    return {45.1545, 9.0309, 1.50515};
}

BandOutline bandOutline(int k, const BandEdges& edges, double offset, const Slope& s)
{
    BandOutline o{};
    o.d = k == 0 ? -5.0 : edges[static_cast<size_t>(k - 1)] + s.b;
    o.e = k == combinatorBands - 1 ? graphWidth + 5.0 : edges[static_cast<size_t>(k)] - s.b;
    o.top = zeroDbY + offset;
    o.base = o.top + graphHeight - 1;
    if (o.e - o.d < 6.0)
    {
        // Too narrow: widened to a 6 px top, lowered along the slope.
        o.widen = (6.0 - (o.e - o.d)) / 2.0;
        o.top += o.widen / s.c * 105.0 / 15.0;
    }
    return o;
}

int bandAt(int pageX, const BandEdges& edges)
{
    // The first edge at or right of the press wins: with even widths edges[0] is 72, so page x 157
    // gives band 0 and 158 band 1.
    for (size_t k = 0; k < edges.size(); ++k)
        if (edges[k] >= pageX - 85.0) return static_cast<int>(k);
    return combinatorBands - 1;
}

} // namespace fxlaws
