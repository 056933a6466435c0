#pragma once

#include <array>

// The combinator's band graph: where the bands meet, how high each sits, the shape of its outline
// and which band a press selects. Pure functions of the parameters and the reported gain change.
namespace fxlaws
{

inline constexpr int combinatorBands = 5;
// The graph's size; the 0 dB line lies at y 71.
inline constexpr int graphWidth = 360, graphHeight = 212;
inline constexpr int zeroDbY = 71;

using BandEdges = std::array<float, combinatorBands - 1>;

// A band's share of the width for its width parameter (-50..50): 1/3..3, 1 at 0.
double bandShare(double width);
// The x positions (0..360) of the boundaries of bands 1|2 .. 4|5.
BandEdges bandEdges(const std::array<double, combinatorBands>& widths);

// A band's gain in dB: its parameter plus the console's live change (2048 = 6 dB).
double bandGain(double gainParameter, int liveChange);
// The band's offset from the 0 dB line in px: 7 px per dB, up for gain, held at ±20 dB.
double bandOffset(double gainDb);

// The band outline's shape for a slope of 24 or 48 dB.
struct Slope
{
    double a, b, c;
};
Slope slopeShape(bool steep);

// Band k's outline (0-based): from (d - a, base) up to (d - widen, top), across to (e + widen,
// top) and down to (e + a, base).
struct BandOutline
{
    double d, e, widen, top, base;
};
BandOutline bandOutline(int k, const BandEdges& edges, double offset, const Slope& s);

// The band position (0..4) a press at page x selects, whose graph starts at page x 85.
int bandAt(int pageX, const BandEdges& edges);

} // namespace fxlaws
