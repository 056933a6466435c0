#include "Shapes.h"

#include <cctype>
#include <functional>
#include <map>

namespace picture_tool
{

namespace
{

constexpr float stroke = 0.09f;

juce::Path stroked(const juce::Path& line)
{
    juce::Path out;
    juce::PathStrokeType(stroke, juce::PathStrokeType::curved, juce::PathStrokeType::rounded)
        .createStrokedPath(out, line);
    return out;
}

// A filter's magnitude curve through the points, smoothed at its corners.
juce::Path curve(std::initializer_list<juce::Point<float>> points)
{
    juce::Path line;
    auto it = points.begin();
    line.startNewSubPath(*it);
    for (++it; it != points.end(); ++it) line.lineTo(*it);
    return stroked(line.createPathWithRoundedCorners(0.12f));
}

juce::Path ring(float cx, float cy, float r)
{
    juce::Path circle;
    circle.addEllipse(cx - r, cy - r, 2 * r, 2 * r);
    return stroked(circle);
}

juce::Path joined(std::initializer_list<juce::Path> parts)
{
    juce::Path all;
    for (const auto& p : parts) all.addPath(p);
    return all;
}

const std::map<std::string, std::function<juce::Path()>>& shapes()
{
    static const std::map<std::string, std::function<juce::Path()>> table{
        // Low cut: the response rises from the low end to a flat top.
        {"highpass",
         [] {
             return curve({{0.1f, 0.88f}, {0.38f, 0.3f}, {0.9f, 0.3f}});
         }},
        // High cut: flat, then falling towards the high end.
        {"lowpass",
         [] {
             return curve({{0.1f, 0.3f}, {0.62f, 0.3f}, {0.9f, 0.88f}});
         }},
        {"lowshelf",
         [] {
             return curve({{0.1f, 0.3f}, {0.35f, 0.3f}, {0.6f, 0.7f}, {0.9f, 0.7f}});
         }},
        {"highshelf",
         [] {
             return curve({{0.1f, 0.7f}, {0.4f, 0.7f}, {0.65f, 0.3f}, {0.9f, 0.3f}});
         }},
        // Tilt: one line turning about the middle.
        {"tilt",
         [] {
             return joined({curve({{0.12f, 0.78f}, {0.88f, 0.22f}}), ring(0.5f, 0.5f, 0.07f)});
         }},
        // All-pass: a flat response with the phase turning over it.
        {"allpass",
         []
         {
             juce::Path arc;
             arc.addCentredArc(0.5f, 0.45f, 0.22f, 0.22f, 0.0f, -2.4f, 2.4f, true);
             return joined({curve({{0.1f, 0.75f}, {0.9f, 0.75f}}), stroked(arc)});
         }},
        // Second order: the phase turns a whole round.
        {"allpass2",
         []
         {
             juce::Path loops;
             loops.addCentredArc(0.35f, 0.45f, 0.16f, 0.16f, 0.0f, -2.6f, 2.6f, true);
             loops.addCentredArc(0.65f, 0.45f, 0.16f, 0.16f, 0.0f, -2.6f, 2.6f, true);
             return joined({curve({{0.1f, 0.75f}, {0.9f, 0.75f}}), stroked(loops)});
         }},
        {"mono", [] { return ring(0.5f, 0.5f, 0.3f); }},
        {"stereo",
         [] {
             return joined({ring(0.34f, 0.5f, 0.24f), ring(0.66f, 0.5f, 0.24f)});
         }},
        // Mid and side: one circle and the figure of eight across it.
        {"midside",
         [] {
             return joined({ring(0.5f, 0.5f, 0.32f), ring(0.5f, 0.33f, 0.15f), ring(0.5f, 0.67f, 0.15f)});
         }},
    };
    return table;
}

} // namespace

GlyphSpec parseGlyph(const std::string& column)
{
    GlyphSpec parsed;
    std::string name = column;
    if (const auto plus = name.find('+'); plus != std::string::npos)
    {
        const std::string count = name.substr(plus + 1);
        if (count.size() != 1 || count[0] < '1' || count[0] > '4') return {};
        parsed.marks = count[0] - '0';
        name = name.substr(0, plus);
    }
    if (!name.empty() && name[0] == '@')
    {
        parsed.drawn = true;
        name = name.substr(1);
    }
    parsed.name = name;
    return parsed;
}

bool isShape(const std::string& name)
{
    return shapes().count(name) != 0;
}

juce::Path shapeOutline(const std::string& name)
{
    const auto it = shapes().find(name);
    return it != shapes().end() ? it->second() : juce::Path();
}

} // namespace picture_tool
