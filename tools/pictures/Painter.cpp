#include "Painter.h"

#include "FontLock.h"
#include "PanelArt.h"
#include "Shapes.h"

#include <cmath>
#include <cstring>

namespace picture_tool
{

namespace
{

const juce::Colour titleText{0xFFA0A2A6};
const juce::Colour unlit{0xFF2A2A2A};
const juce::Colour lit{0xFFE0A030};
const juce::Colour knobBody{0xFF303236};
const juce::Colour knobRing{0xFF76787C};
const juce::Colour metal{0xFFB8BABE};
const juce::Colour iconColour{0xFFE0E0E0};
const juce::Colour segmentColour{0xFFFF5020};
const juce::Colour green{0xFF30D040};
const juce::Colour red{0xFFE03030};

juce::Rectangle<float> frameArea(const PictureEntry& entry, int k)
{
    const int fw = entry.frameWidth();
    const int fh = entry.frameHeight();
    return entry.vertical ? juce::Rectangle<float>(0.0f, float(k * fh), float(fw), float(fh))
                          : juce::Rectangle<float>(float(k * fw), 0.0f, float(fw), float(fh));
}

// 0 for the first frame, 1 for the last.
float position(int k, int frames)
{
    return frames > 1 ? float(k) / float(frames - 1) : 0.5f;
}

// The square in the middle of r whose side is `scale` of r's shorter side.
juce::Rectangle<float> centredSquare(juce::Rectangle<float> r, float scale)
{
    const float size = std::min(r.getWidth(), r.getHeight()) * scale;
    return juce::Rectangle<float>(size, size).withCentre(r.getCentre());
}

float shorter(juce::Rectangle<float> r)
{
    return std::min(r.getWidth(), r.getHeight());
}

// A stable number from a name, so that each device keeps its own colours from build to build.
juce::uint32 hashOf(const juce::String& s)
{
    juce::uint32 h = 2166136261u;
    for (auto c : s) h = (h ^ juce::uint32(c)) * 16777619u;
    return h;
}

// The face colour of a device: the tones real equipment comes in, chosen by name.
juce::Colour faceOf(const juce::String& name)
{
    static const juce::uint32 faces[] = {0xFF2E3034, 0xFF8C8F94, 0xFF1C1D20, 0xFF3A4656, 0xFF4B4A3C,
                                         0xFF5A2424, 0xFFC8C2B0, 0xFF2F4A44, 0xFF444448, 0xFF6B5A3A};
    return juce::Colour(faces[hashOf(name) % std::size(faces)]);
}

juce::Colour inkOn(juce::Colour face)
{
    return face.getPerceivedBrightness() > 0.55f ? juce::Colour(0xFF202020) : juce::Colour(0xFFE8E8E8);
}

// The round body of knobs, with its ring.
void paintRoundBody(juce::Graphics& g, juce::Rectangle<float> body, float ringWidth)
{
    g.setColour(knobBody);
    g.fillEllipse(body);
    g.setColour(knobRing);
    g.drawEllipse(body.reduced(1.0f), ringWidth);
}

// A knob filmstrip's frame: the knob on a dark skirt that carries its scale, eleven ticks over its
// travel with the end ticks long, so that where it stands reads at rest on any panel.
void paintKnob(juce::Graphics& g, juce::Rectangle<float> r, float pos)
{
    const auto skirt = centredSquare(r, 0.98f);
    const float half = skirt.getWidth() * 0.5f;
    const auto c = skirt.getCentre();
    g.setColour(juce::Colour(0xFF16171A));
    g.fillEllipse(skirt);
    g.setColour(juce::Colour(0xFFD8D8D8));
    for (int t = 0; t <= 10; ++t)
    {
        const float a = juce::degreesToRadians(-135.0f + 27.0f * float(t));
        const float outer = half * 0.96f, inner = half * (t == 0 || t == 10 ? 0.7f : 0.8f);
        g.drawLine(c.x + inner * std::sin(a), c.y - inner * std::cos(a), c.x + outer * std::sin(a),
                   c.y - outer * std::cos(a), std::max(1.0f, half * 0.05f));
    }
    const auto body = centredSquare(r, 0.66f);
    const float size = body.getWidth();
    paintRoundBody(g, body, std::max(1.0f, size * 0.05f));
    const float angle = juce::degreesToRadians(-135.0f + 270.0f * pos);
    const float len = size * 0.46f;
    g.setColour(juce::Colours::white);
    g.drawLine(c.x, c.y, c.x + len * std::sin(angle), c.y - len * std::cos(angle),
               std::max(1.5f, size * 0.08f));
}

// A single knob picture is a pointer or a knob without travel of its own: no scale.
void paintPlainKnob(juce::Graphics& g, juce::Rectangle<float> r)
{
    const auto body = centredSquare(r, 0.86f);
    const float size = body.getWidth();
    paintRoundBody(g, body, std::max(1.0f, size * 0.05f));
    const auto c = body.getCentre();
    g.setColour(juce::Colours::white);
    g.drawLine(c.x, c.y, c.x, c.y - size * 0.42f, std::max(1.5f, size * 0.07f));
}

// A tape reel: a metal flange, the wound tape pack on it and a hub whose three windows turn with it.
void paintReel(juce::Graphics& g, juce::Rectangle<float> r, float turn)
{
    const auto flange = centredSquare(r, 0.9f);
    const float size = flange.getWidth();
    const auto c = flange.getCentre();
    g.setColour(juce::Colour(0xFF9A9CA0));
    g.fillEllipse(flange);
    g.setColour(juce::Colour(0xFF6A6C70));
    g.drawEllipse(flange.reduced(1.0f), 2.0f);
    g.setColour(juce::Colour(0xFF3A2A1C));
    g.fillEllipse(centredSquare(flange, 0.78f));
    g.setColour(juce::Colour(0xFF4A3826));
    g.drawEllipse(centredSquare(flange, 0.6f), 1.0f);
    const auto hub = centredSquare(flange, 0.34f);
    g.setColour(juce::Colour(0xFFC8CACE));
    g.fillEllipse(hub);
    g.setColour(juce::Colour(0xFF202124));
    for (int window = 0; window < 3; ++window)
    {
        const float a = juce::MathConstants<float>::twoPi * (turn + float(window) / 3.0f);
        const float d = size * 0.1f;
        g.fillEllipse(juce::Rectangle<float>(d, d).withCentre(
            {c.x + size * 0.1f * std::sin(a), c.y - size * 0.1f * std::cos(a)}));
    }
    g.fillEllipse(juce::Rectangle<float>(size * 0.05f, size * 0.05f).withCentre(c));
}

// A switch shows where its lever stands, not a light: frame 0 up (or left, on a wide switch), the
// last frame down (or right), the others in between. Which position means "on" is the page's to
// say, and pages use the same picture both ways.
void paintSwitch(juce::Graphics& g, juce::Rectangle<float> r, float pos)
{
    const auto face = r.reduced(std::max(1.0f, shorter(r) * 0.08f));
    const float s = shorter(face);
    if (face.getWidth() > 1.3f * face.getHeight())
    {
        // A slide switch: a slot and a knob that slides along it.
        const auto slot = face.withSizeKeepingCentre(face.getWidth() * 0.8f, s * 0.34f);
        g.setColour(juce::Colour(0xFF141414));
        g.fillRoundedRectangle(slot, slot.getHeight() * 0.5f);
        const float knobWidth = slot.getWidth() * 0.42f;
        const auto knob =
            juce::Rectangle<float>(knobWidth, s * 0.6f)
                .withCentre({slot.getX() + knobWidth * 0.5f + (slot.getWidth() - knobWidth) * pos,
                             slot.getCentreY()});
        g.setColour(metal);
        g.fillRoundedRectangle(knob, s * 0.08f);
        g.setColour(juce::Colour(0xFF606266));
        g.drawLine(knob.getCentreX(), knob.getY() + 2.0f, knob.getCentreX(), knob.getBottom() - 2.0f, 1.5f);
        return;
    }
    // A toggle: a nut in the middle and the lever's bat leaning up or down from it.
    const auto c = face.getCentre();
    g.setColour(juce::Colour(0xFF55575B));
    g.fillEllipse(centredSquare(face, 0.46f));
    g.setColour(juce::Colour(0xFF1E1E1E));
    g.fillEllipse(centredSquare(face, 0.22f));
    const float lean = 1.0f - 2.0f * pos; // 1 up, -1 down, 0 straight at the viewer
    const juce::Point<float> tip(c.x, c.y - face.getHeight() * 0.42f * lean);
    g.setColour(metal);
    g.drawLine(c.x, c.y, tip.x, tip.y, std::max(2.0f, s * 0.14f));
    g.fillEllipse(juce::Rectangle<float>(s * 0.24f, s * 0.24f).withCentre(tip));
}

juce::Colour lampColour(const juce::String& name)
{
    if (name.containsIgnoreCase("red") || name.contains("_rd")) return red;
    if (name.containsIgnoreCase("green") || name.contains("_gn")) return green;
    if (name.containsIgnoreCase("yellow")) return juce::Colour(0xFFE8E030);
    if (name.containsIgnoreCase("blue")) return juce::Colour(0xFF3080F0);
    return lit;
}

void paintLamp(juce::Graphics& g, juce::Rectangle<float> r, juce::Colour colour, bool on, bool bar)
{
    auto face = r.reduced(std::max(0.5f, shorter(r) * 0.1f));
    // A wide lamp is one LED of a column that pages draw at a pitch under its height, and beside
    // a second column nearer than its width: the bar keeps to the middle, so the LEDs stand apart.
    // So is a lamp the manifest names a bar, whose column's pitch is half its height.
    if (bar)
        face = face.withSizeKeepingCentre(std::round(r.getWidth() * 0.7f), std::round(r.getHeight() * 0.4f));
    else if (face.getWidth() > 2.0f * face.getHeight() && r.getHeight() >= 10.0f)
        face = face.withSizeKeepingCentre(std::round(r.getWidth() * 0.7f), std::round(r.getHeight() * 0.45f));
    const bool round =
        face.getWidth() <= 2.0f * face.getHeight() && face.getHeight() <= 2.0f * face.getWidth();
    const juce::Colour fill = on ? colour : colour.interpolatedWith(unlit, 0.82f);
    g.setColour(fill);
    if (round)
        g.fillEllipse(face);
    else
        g.fillRect(face);
    if (!on || !round || face.getWidth() < 6.0f) return;
    // The glint of a lit lens.
    g.setColour(juce::Colours::white.withAlpha(0.55f));
    g.fillEllipse(
        face.reduced(face.getWidth() * 0.3f).translated(-face.getWidth() * 0.12f, -face.getHeight() * 0.12f));
}

// The segments a seven-segment cell lights for a character: top, upper right, lower right, bottom,
// lower left, upper left, middle.
int segmentsOf(char c)
{
    static const int digits[] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
    if (c >= '0' && c <= '9') return digits[c - '0'];
    return c == '-' ? 0x40 : 0;
}

// One segment from a to b (along x or y), pointed at both ends, `t` thick.
juce::Path segment(juce::Point<float> a, juce::Point<float> b, float t)
{
    const float h = t * 0.5f;
    const bool across = a.y == b.y;
    const juce::Point<float> along = across ? juce::Point<float>(h, 0.0f) : juce::Point<float>(0.0f, h);
    const juce::Point<float> side = across ? juce::Point<float>(0.0f, h) : juce::Point<float>(h, 0.0f);
    juce::Path p;
    p.startNewSubPath(a);
    p.lineTo(a + along - side);
    p.lineTo(b - along - side);
    p.lineTo(b);
    p.lineTo(b - along + side);
    p.lineTo(a + along + side);
    p.closeSubPath();
    return p;
}

// A character of a segment read-out: a seven-segment digit (or the minus) that fills its cell from
// top to foot, so that the point the display draws at a cell's foot stands on the digits' baseline;
// the point itself fills most of its own small frame.
void paintSegmentCell(juce::Graphics& g, juce::Rectangle<float> r, char c)
{
    g.setColour(segmentColour);
    if (c == '.')
    {
        g.fillRect(centredSquare(r, 0.75f));
        return;
    }
    const auto cell = r.reduced(r.getWidth() * 0.12f, r.getHeight() * 0.02f);
    const float t = std::max(1.5f, std::min(cell.getWidth() * 0.25f, cell.getHeight() * 0.12f));
    const float gap = t * 0.15f;
    const float l = cell.getX() + t * 0.5f, rr = cell.getRight() - t * 0.5f;
    const float top = cell.getY() + t * 0.5f, bottom = cell.getBottom() - t * 0.5f;
    const float mid = (top + bottom) * 0.5f;
    const std::pair<juce::Point<float>, juce::Point<float>> ends[] = {
        {{l + gap, top}, {rr - gap, top}},     {{rr, top + gap}, {rr, mid - gap}},
        {{rr, mid + gap}, {rr, bottom - gap}}, {{l + gap, bottom}, {rr - gap, bottom}},
        {{l, mid + gap}, {l, bottom - gap}},   {{l, top + gap}, {l, mid - gap}},
        {{l + gap, mid}, {rr - gap, mid}}};
    const int lit = segmentsOf(c);
    for (int s = 0; s < 7; ++s)
        if ((lit & (1 << s)) != 0) g.fillPath(segment(ends[s].first, ends[s].second, t));
}

// Frame k of a ladder lights its k lowest LEDs: the strip's frames run from none to all.
void paintLadder(juce::Graphics& g, juce::Rectangle<float> r, int k, int frames)
{
    const int leds = frames - 1;
    const auto column = r.reduced(r.getWidth() * 0.25f, 2.0f);
    const float pitch = column.getHeight() / float(leds);
    for (int j = 0; j < leds; ++j)
    {
        const auto cell = juce::Rectangle<float>(column.getX(), column.getBottom() - pitch * float(j + 1),
                                                 column.getWidth(), pitch);
        const juce::Colour colour = j >= leds * 5 / 6 ? red : j >= leds * 2 / 3 ? lit : green;
        const juce::Colour shown = j < k ? colour : colour.interpolatedWith(unlit, 0.82f);
        // The rim between LEDs is the LED's own colour, darker: every pixel tells lit from dark.
        g.setColour(shown.darker(0.8f));
        g.fillRect(cell);
        g.setColour(shown);
        g.fillRect(cell.reduced(0.0f, pitch * 0.2f));
    }
}

// A meter's needle: thin, dark-tipped, along the picture's longer side.
void paintNeedle(juce::Graphics& g, juce::Rectangle<float> r)
{
    const bool upright = r.getHeight() >= r.getWidth();
    const auto c = r.getCentre();
    const float half = (upright ? r.getHeight() : r.getWidth()) * 0.5f - 0.5f;
    const float width = std::max(1.0f, shorter(r) * 0.18f);
    g.setColour(juce::Colour(0xFF202020));
    if (upright)
        g.drawLine(c.x, r.getBottom() - 0.5f, c.x, c.y - half, width);
    else
        g.drawLine(r.getX() + 0.5f, c.y, c.x + half, c.y, width);
    g.setColour(red);
    if (upright)
        g.drawLine(c.x, c.y - half * 0.3f, c.x, c.y - half, width);
    else
        g.drawLine(c.x + half * 0.3f, c.y, c.x + half, c.y, width);
}

// A fader cap: grip ridges across it and its index line, across the way it travels.
void paintFader(juce::Graphics& g, juce::Rectangle<float> r, bool sideways)
{
    const auto cap = r.reduced(1.0f);
    g.setColour(juce::Colour(0xFF606266));
    g.fillRoundedRectangle(cap, 3.0f);
    g.setColour(juce::Colour(0xFF44464A));
    for (float f : {0.2f, 0.32f, 0.68f, 0.8f})
        if (sideways)
            g.fillRect(cap.getX() + cap.getWidth() * f, cap.getY() + 2.0f, 1.0f, cap.getHeight() - 4.0f);
        else
            g.fillRect(cap.getX() + 2.0f, cap.getY() + cap.getHeight() * f, cap.getWidth() - 4.0f, 1.0f);
    g.setColour(juce::Colours::white);
    if (sideways)
        g.fillRect(cap.getCentreX() - 1.0f, cap.getY(), 2.0f, cap.getHeight());
    else
        g.fillRect(cap.getX(), cap.getCentreY() - 1.0f, cap.getWidth(), 2.0f);
}

void paintScrew(juce::Graphics& g, juce::Point<float> at, float size)
{
    const auto head = juce::Rectangle<float>(size, size).withCentre(at);
    g.setColour(juce::Colour(0xFF9A9CA0));
    g.fillEllipse(head);
    g.setColour(juce::Colour(0xFF505256));
    g.drawLine(head.getX() + size * 0.2f, at.y, head.getRight() - size * 0.2f, at.y,
               std::max(1.0f, size * 0.15f));
}

// A device's front: its face colour shaded from top to bottom, an edge, and screws in the corners
// of a large panel. Carries no name: the page draws its captions.
void paintFaceplate(juce::Graphics& g, juce::Rectangle<float> r, juce::Colour face, bool screws)
{
    g.setGradientFill(juce::ColourGradient(face.brighter(0.12f), r.getX(), r.getY(), face.darker(0.18f),
                                           r.getX(), r.getBottom(), false));
    g.fillRect(r);
    const float edge = std::min(2.0f, shorter(r) * 0.1f);
    g.setColour(face.brighter(0.35f));
    g.fillRect(r.withHeight(edge));
    g.setColour(face.darker(0.5f));
    g.fillRect(r.withTrimmedTop(r.getHeight() - edge));
    if (!screws || r.getWidth() < 200.0f || r.getHeight() < 100.0f) return;
    const float size = 10.0f, inset = 14.0f;
    for (auto at : {r.getTopLeft() + juce::Point<float>(inset, inset),
                    r.getTopRight() + juce::Point<float>(-inset, inset),
                    r.getBottomLeft() + juce::Point<float>(inset, -inset),
                    r.getBottomRight() + juce::Point<float>(-inset, -inset)})
        paintScrew(g, at, size);
}

// The console pictures of the connection page: a desk with its screen, channel knobs and a row of
// faders, or a rack unit; the name tells which.
void paintConsole(juce::Graphics& g, juce::Rectangle<float> r, const juce::String& name)
{
    const bool rack = name.containsIgnoreCase("rack");
    const bool compact = name.containsIgnoreCase("compact");
    const juce::Colour body =
        name.containsIgnoreCase("black") ? juce::Colour(0xFF141416) : juce::Colour(0xFF3A3C40);
    const auto area =
        rack ? r.withSizeKeepingCentre(r.getWidth() * 0.96f, r.getHeight() * 0.42f) : r.reduced(4.0f);
    g.setColour(body);
    g.fillRoundedRectangle(area, 6.0f);
    g.setColour(body.brighter(0.4f));
    g.drawRoundedRectangle(area.reduced(1.0f), 6.0f, 2.0f);
    if (rack)
    {
        // Rack ears with their holes, a screen and rows of encoders.
        for (float x : {area.getX(), area.getRight() - 18.0f})
        {
            g.setColour(body.brighter(0.25f));
            g.fillRect(x, area.getY(), 18.0f, area.getHeight());
            g.setColour(juce::Colour(0xFF0A0A0A));
            for (float y : {area.getY() + 14.0f, area.getBottom() - 22.0f})
                g.fillEllipse(x + 5.0f, y, 8.0f, 8.0f);
        }
        const auto screen = juce::Rectangle<float>(area.getX() + 30.0f, area.getY() + 14.0f, 120.0f,
                                                   area.getHeight() - 28.0f);
        g.setColour(juce::Colour(0xFF1D4E7A));
        g.fillRect(screen);
        for (int k = 0; k < 12; ++k)
            paintKnob(g,
                      {screen.getRight() + 16.0f + 22.0f * float(k % 6),
                       area.getY() + 18.0f + 36.0f * float(k / 6), 20.0f, 20.0f},
                      position(k % 5, 5));
        return;
    }
    const int faders = compact ? 8 : 16;
    const auto screen = area.withSizeKeepingCentre(area.getWidth() * 0.36f, area.getHeight() * 0.26f)
                            .withY(area.getY() + 12.0f);
    g.setColour(juce::Colour(0xFF1D4E7A));
    g.fillRect(screen);
    g.setColour(juce::Colour(0xFF5AA0D8));
    g.fillRect(screen.reduced(8.0f).withHeight(6.0f));
    const auto strip = area.reduced(16.0f, 0.0f);
    const float pitch = strip.getWidth() / float(faders);
    for (int k = 0; k < faders; ++k)
    {
        const float x = strip.getX() + pitch * (float(k) + 0.5f);
        const float knob = std::min(pitch * 0.7f, 18.0f);
        paintKnob(g, juce::Rectangle<float>(knob, knob).withCentre({x, screen.getBottom() + 20.0f}),
                  position(k % 7, 7));
        const float top = screen.getBottom() + 40.0f, bottom = area.getBottom() - 14.0f;
        g.setColour(juce::Colour(0xFF0C0C0C));
        g.fillRect(x - 1.5f, top, 3.0f, bottom - top);
        const float capY = top + (bottom - top) * (0.3f + 0.4f * position(k % 5, 5));
        paintFader(g, juce::Rectangle<float>(pitch * 0.6f, 12.0f).withCentre({x, capY}), false);
    }
}

// A stage box: a front with rows of sockets under a plate that carries its name.
void paintDevice(juce::Graphics& g, juce::Rectangle<float> r, const juce::String& name)
{
    const auto box = r.reduced(4.0f, 8.0f);
    const juce::Colour face = faceOf(name);
    g.setColour(face);
    g.fillRoundedRectangle(box, 4.0f);
    g.setColour(face.brighter(0.4f));
    g.drawRoundedRectangle(box.reduced(0.5f), 4.0f, 1.5f);
    const auto sockets = box.withTrimmedTop(box.getHeight() * 0.42f).reduced(8.0f, 6.0f);
    g.setColour(juce::Colour(0xFF0E0E0E));
    for (int row = 0; row < 2; ++row)
        for (int k = 0; k < 6; ++k)
        {
            const float d = std::min(sockets.getWidth() / 7.0f, sockets.getHeight() / 2.6f);
            g.fillEllipse(sockets.getX() + sockets.getWidth() / 6.0f * (float(k) + 0.5f) - d / 2,
                          sockets.getY() + sockets.getHeight() / 2.0f * (float(row) + 0.5f) - d / 2, d, d);
        }
}

juce::Rectangle<float> devicePlate(juce::Rectangle<float> r)
{
    const auto box = r.reduced(4.0f, 8.0f);
    return box.withHeight(box.getHeight() * 0.42f).reduced(6.0f, 4.0f);
}

// Where an icon frame shows its glyph and its caption. "top" keeps the lower part free for the
// caption that the button writes under the picture.
struct IconAreas
{
    juce::Rectangle<float> glyph;
    juce::Rectangle<float> caption;
    juce::Rectangle<float> marks;
};

IconAreas iconAreas(juce::Rectangle<float> frame, bool hasGlyph, bool hasCaption, bool top, int marks)
{
    const float w = frame.getWidth(), h = frame.getHeight();
    if (top || marks > 0)
    {
        // Marks take a band under the glyph, inside the part the picture keeps for itself.
        const float room = top ? 0.62f : 1.0f;
        const float markBand = marks > 0 ? std::round(h * 0.14f) : 0.0f;
        const float glyphHeight = std::round(h * room) - markBand;
        const auto square = juce::Rectangle<float>(glyphHeight, glyphHeight)
                                .withCentre({frame.getCentreX(), frame.getY() + glyphHeight * 0.5f});
        return {square, {}, frame.withTrimmedTop(glyphHeight).withHeight(markBand)};
    }
    if (!hasCaption) return {centredSquare(frame, 1.0f), {}, {}};
    if (!hasGlyph) return {{}, frame.reduced(1.0f), {}};
    // Wide frames put the caption beside the glyph, the others under it.
    if (w >= 1.6f * h) return {frame.withWidth(h), frame.withTrimmedLeft(h).reduced(1.0f), {}};
    const float glyphHeight = std::round(h * 0.62f);
    return {centredSquare(frame.withHeight(glyphHeight), 1.0f),
            frame.withTrimmedTop(glyphHeight).reduced(1.0f, 0.0f),
            {}};
}

bool isIcon(const std::string& kind)
{
    return kind == "icon" || kind == "mask" || kind == "sheet" || kind == "label";
}

bool placesGlyphOnTop(const PictureEntry& entry)
{
    return (entry.kind == "icon" || entry.kind == "mask") && entry.text == "top";
}

// The caption of an icon frame: a label's text, the icon number on sheets. Icons and masks carry
// none: the buttons that show them write their own.
juce::String captionOf(const PictureEntry& entry, int k)
{
    if (entry.kind == "sheet") return juce::String(juce::String(entry.text).getIntValue() + k);
    if (entry.kind != "label") return {};
    juce::String caption(entry.text);
    if (entry.frames > 1) caption = (caption + " " + juce::String(k + 1)).trim();
    return caption;
}

juce::Colour iconColourOf(const PictureEntry& entry)
{
    return entry.kind == "icon" || entry.kind == "label" ? iconColour : juce::Colours::white;
}

IconAreas iconAreasOf(const PictureEntry& entry, int k)
{
    const auto parsed = parseGlyph(entry.glyph);
    return iconAreas(frameArea(entry, k), !parsed.name.empty(), captionOf(entry, k).isNotEmpty(),
                     placesGlyphOnTop(entry), parsed.marks);
}

void paintGlyph(juce::Graphics& g, const IconFont& icons, const GlyphSpec& parsed, const IconAreas& areas,
                juce::Colour colour)
{
    g.setColour(colour);
    if (!parsed.name.empty() && !areas.glyph.isEmpty())
    {
        const auto outline = parsed.drawn ? shapeOutline(parsed.name) : icons.outline(parsed.name);
        const auto& square = areas.glyph;
        g.fillPath(outline, juce::AffineTransform::scale(square.getWidth(), square.getHeight())
                                .translated(square.getX(), square.getY()));
    }
    // Marks that tell ports apart: one, two or three dots under the glyph.
    const float d = std::min(areas.marks.getHeight() * 0.7f, areas.marks.getWidth() / 8.0f);
    for (int m = 0; m < parsed.marks; ++m)
    {
        const float x = areas.marks.getCentreX() + (float(m) - float(parsed.marks - 1) * 0.5f) * d * 1.8f;
        g.fillEllipse(juce::Rectangle<float>(d, d).withCentre({x, areas.marks.getCentreY()}));
    }
}

void add(std::vector<PlacedText>& texts, PlacedText placed, int k, juce::Colour colour)
{
    if (placed.text.isEmpty()) return;
    placed.frame = k;
    placed.colour = colour;
    texts.push_back(std::move(placed));
}

// Glyph strips show every character at one height: the largest at which each fits its frame.
void placeGlyphStrip(const PictureEntry& entry, std::vector<PlacedText>& texts)
{
    const auto colour = juce::String(entry.name).contains("Segment") ? segmentColour : juce::Colours::white;
    auto charAt = [&](int k) { return k < int(entry.text.size()) ? entry.text[size_t(k)] : '_'; };
    float height = 0.0f;
    for (int k = 0; k < entry.frames; ++k)
        if (charAt(k) != '_' && charAt(k) != ' ')
        {
            const auto r = frameArea(entry, k);
            const float fits =
                fittingHeight(juce::String::charToString(charAt(k)), r, r.getHeight() * 0.95f, 1, true);
            if (fits > 0.0f) height = height > 0.0f ? std::min(height, fits) : fits;
        }
    if (height <= 0.0f) return;
    for (int k = 0; k < entry.frames; ++k)
        if (charAt(k) != '_' && charAt(k) != ' ')
            add(texts, fitText(juce::String::charToString(charAt(k)), frameArea(entry, k), height, 1, true),
                k, colour);
}

// A preview row's title: the model's name, with '_' for its spaces.
juce::String rowTitle(const PictureEntry& entry, int k)
{
    const auto titles = juce::StringArray::fromTokens(juce::String(entry.text), " ", "");
    return k < titles.size() ? titles[k].replaceCharacter('_', ' ') : juce::String();
}

// The model's name engraved on the left of its front; knobs take the right.
juce::Rectangle<float> previewPlate(juce::Rectangle<float> r)
{
    return r.withWidth(r.getWidth() * 0.62f).reduced(6.0f, 6.0f);
}

void paintPreview(juce::Graphics& g, juce::Rectangle<float> r, const juce::String& title)
{
    paintFaceplate(g, r.reduced(1.0f), faceOf(title), false);
    const auto knobs = r.withTrimmedLeft(r.getWidth() * 0.62f).reduced(4.0f, 8.0f);
    const float size = std::min(knobs.getHeight(), knobs.getWidth() / 3.0f) * 0.9f;
    for (int k = 0; k < 3; ++k)
        paintKnob(
            g,
            juce::Rectangle<float>(size, size)
                .withCentre({knobs.getX() + knobs.getWidth() / 6.0f * float(2 * k + 1), knobs.getCentreY()}),
            position(int(hashOf(title) >> (k * 4)) % 9, 9));
}

juce::Colour panelFace(const PictureEntry& entry)
{
    return entry.kind == "background" ? faceOf(juce::String(entry.name)) : juce::Colour(0xFF1A1B1E);
}

// What the manifest lists as built into the picture; the manifest reader has checked it.
std::vector<ArtItem> artOf(const PictureEntry& entry)
{
    std::vector<ArtItem> items;
    std::string error;
    parseArt(entry.kind, entry.text, items, error);
    return items;
}

} // namespace

std::vector<PlacedText> placeTexts(const PictureEntry& entry)
{
    std::vector<PlacedText> texts;
    if (entry.kind == "glyphs")
    {
        placeGlyphStrip(entry, texts);
        return texts;
    }
    if (entry.kind == "background" || entry.kind == "picture")
    {
        placeArtTexts(artOf(entry), inkOn(panelFace(entry)), texts);
        return texts;
    }
    for (int k = 0; k < entry.frames; ++k)
    {
        const auto r = frameArea(entry, k);
        if (isIcon(entry.kind))
        {
            const auto caption = captionOf(entry, k);
            const auto areas = iconAreasOf(entry, k);
            add(texts,
                fitText(caption, areas.caption, areas.caption.getHeight(), entry.glyph.empty() ? 2 : 1), k,
                iconColourOf(entry));
        }
        else if (entry.kind == "preview")
        {
            const auto title = rowTitle(entry, k);
            add(texts, fitText(title, previewPlate(r), std::min(18.0f, r.getHeight() * 0.36f), 2, true), k,
                inkOn(faceOf(title)));
        }
        else if (entry.kind == "device")
        {
            const auto plate = devicePlate(r);
            add(texts, fitText(juce::String(entry.text), plate, plate.getHeight() * 0.8f, 1, true), k,
                inkOn(faceOf(juce::String(entry.text))));
        }
    }
    return texts;
}

juce::Image paintPicture(const PictureEntry& entry, const IconFont& icons)
{
    const bool opaque = entry.kind == "background" || entry.kind == "preview";
    juce::Image image(opaque ? juce::Image::RGB : juce::Image::ARGB, entry.width, entry.height, true,
                      juce::SoftwareImageType());
    juce::Graphics g(image);
    const juce::String name(entry.name);
    // Most lamps are lit in their first frame; the manifest names the others ("lit 1").
    const int litFrame = entry.text == "lit 1" ? 1 : 0;

    for (int k = 0; k < entry.frames; ++k)
    {
        const auto r = frameArea(entry, k);
        const float pos = position(k, entry.frames);
        if (entry.kind == "knob" && entry.frames > 1)
            paintKnob(g, r, pos);
        else if (entry.kind == "knob")
            paintPlainKnob(g, r);
        else if (entry.kind == "reel")
            paintReel(g, r, float(k) / float(3 * entry.frames)); // the strip turns by one spoke
        else if (entry.kind == "button")
            paintSwitch(g, r, pos);
        else if (entry.kind == "lamp")
        {
            if (entry.frames > 2) // status sprites: off, ok, error
                paintLamp(g, r, k == 1 ? green : red, k != 0, false);
            else
                paintLamp(g, r, lampColour(name), entry.frames == 1 || k == litFrame, entry.text == "bar");
        }
        else if (entry.kind == "ladder")
            paintLadder(g, r, k, entry.frames);
        else if (entry.kind == "segments")
            paintSegmentCell(g, r, k < int(entry.text.size()) ? entry.text[size_t(k)] : '_');
        else if (entry.kind == "meter")
            paintNeedle(g, r);
        else if (entry.kind == "fader")
            paintFader(g, capArea(artOf(entry), r), isSideways(artOf(entry)));
        else if (entry.kind == "preview")
            paintPreview(g, r, rowTitle(entry, k));
        else if (isIcon(entry.kind))
            paintGlyph(g, icons, parseGlyph(entry.glyph), iconAreasOf(entry, k), iconColourOf(entry));
        else if (entry.kind == "background" || entry.kind == "picture")
        {
            paintFaceplate(g, r, panelFace(entry), entry.kind == "background" && !name.contains("KEEP"));
            paintArt(g, artOf(entry), inkOn(panelFace(entry)));
        }
        else if (entry.kind == "console")
            paintConsole(g, r, name);
        else if (entry.kind == "device")
            paintDevice(g, r, juce::String(entry.text));
    }
    const std::lock_guard<std::recursive_mutex> hold(fontLock());
    for (const auto& text : placeTexts(entry))
    {
        g.setColour(text.colour);
        text.glyphs.draw(g);
    }
    return image;
}

} // namespace picture_tool
