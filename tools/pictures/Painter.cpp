#include "Painter.h"

#include "FontLock.h"

#include <cmath>
#include <cstring>

namespace picture_tool
{

namespace
{

const juce::Colour panel{0xFF2A2C30};
const juce::Colour panelEdge{0xFF4A4C50};
const juce::Colour titleText{0xFFA0A2A6};
const juce::Colour unlit{0xFF2A2A2A};
const juce::Colour unlitEdge{0xFF5A5A5A};
const juce::Colour lit{0xFFE0A030};
const juce::Colour knobBody{0xFF303236};
const juce::Colour knobRing{0xFF76787C};
const juce::Colour iconColour{0xFFE0E0E0};
const juce::Colour segmentColour{0xFFFF5020};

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

bool isPanel(const std::string& kind)
{
    return kind == "background" || kind == "picture";
}

// The round body of knobs and reels, with its ring.
void paintRoundBody(juce::Graphics& g, juce::Rectangle<float> body, float ringWidth)
{
    g.setColour(knobBody);
    g.fillEllipse(body);
    g.setColour(knobRing);
    g.drawEllipse(body.reduced(1.0f), ringWidth);
}

void paintKnob(juce::Graphics& g, juce::Rectangle<float> r, float pos)
{
    const auto body = centredSquare(r, 0.86f);
    const float size = body.getWidth();
    paintRoundBody(g, body, std::max(1.0f, size * 0.05f));
    const float angle = juce::degreesToRadians(-135.0f + 270.0f * pos);
    const auto c = body.getCentre();
    const float len = size * 0.42f;
    g.setColour(juce::Colours::white);
    g.drawLine(c.x, c.y, c.x + len * std::sin(angle), c.y - len * std::cos(angle),
               std::max(1.5f, size * 0.07f));
}

void paintReel(juce::Graphics& g, juce::Rectangle<float> r, float turn)
{
    const auto body = centredSquare(r, 0.9f);
    const float size = body.getWidth();
    paintRoundBody(g, body, 2.0f);
    const auto c = body.getCentre();
    for (int spoke = 0; spoke < 3; ++spoke)
    {
        const float a = juce::MathConstants<float>::twoPi * (turn + float(spoke) / 3.0f);
        g.drawLine(c.x, c.y, c.x + size * 0.45f * std::sin(a), c.y - size * 0.45f * std::cos(a), 2.0f);
    }
}

void paintButton(juce::Graphics& g, juce::Rectangle<float> r, float pos)
{
    const auto face = r.reduced(std::max(1.0f, std::min(r.getWidth(), r.getHeight()) * 0.06f));
    const float corner = std::min(face.getWidth(), face.getHeight()) * 0.15f;
    g.setColour(unlit.interpolatedWith(lit, pos));
    g.fillRoundedRectangle(face, corner);
    g.setColour(unlitEdge.interpolatedWith(juce::Colours::white, pos));
    g.drawRoundedRectangle(face.reduced(0.5f), corner, 1.0f);
    // A bar that moves with the frame, so that each frame can be told apart.
    const float bar = std::max(1.0f, face.getHeight() * 0.12f);
    g.fillRect(face.getX() + face.getWidth() * (0.2f + 0.4f * pos), face.getBottom() - 2.0f * bar,
               face.getWidth() * 0.2f, bar);
}

juce::Colour lampColour(const juce::String& name, int k, int frames)
{
    if (frames > 2) // status sprites: off, ok, error and on
    {
        const juce::Colour states[] = {unlit, juce::Colour(0xFF30D040), juce::Colour(0xFFE03030), lit};
        return states[k % 4];
    }
    juce::Colour on = lit;
    if (name.containsIgnoreCase("red") || name.contains("_rd")) on = juce::Colour(0xFFE03030);
    if (name.containsIgnoreCase("green") || name.contains("_gn")) on = juce::Colour(0xFF30D040);
    if (name.containsIgnoreCase("yellow")) on = juce::Colour(0xFFE8E030);
    if (name.containsIgnoreCase("blue")) on = juce::Colour(0xFF3080F0);
    return k == 0 && frames > 1 ? unlit : on;
}

void paintLamp(juce::Graphics& g, juce::Rectangle<float> r, juce::Colour colour)
{
    const auto face = r.reduced(std::max(0.5f, std::min(r.getWidth(), r.getHeight()) * 0.1f));
    g.setColour(colour);
    if (face.getWidth() > 2.0f * face.getHeight() || face.getHeight() > 2.0f * face.getWidth())
        g.fillRect(face);
    else
        g.fillEllipse(face);
}

void paintFader(juce::Graphics& g, juce::Rectangle<float> r)
{
    const auto cap = r.reduced(1.0f);
    g.setColour(juce::Colour(0xFF606266));
    g.fillRoundedRectangle(cap, 3.0f);
    g.setColour(juce::Colours::white);
    if (cap.getHeight() >= cap.getWidth())
        g.fillRect(cap.getX(), cap.getCentreY() - 1.0f, cap.getWidth(), 2.0f);
    else
        g.fillRect(cap.getCentreX() - 1.0f, cap.getY(), 2.0f, cap.getHeight());
}

void paintPanel(juce::Graphics& g, juce::Rectangle<float> r, bool opaque)
{
    if (opaque)
    {
        g.setColour(panel);
        g.fillRect(r);
    }
    g.setColour(panelEdge);
    g.drawRect(r, std::min(2.0f, std::min(r.getWidth(), r.getHeight()) * 0.25f));
}

// Where an icon frame shows its glyph and its caption.
struct IconAreas
{
    juce::Rectangle<float> glyph;
    juce::Rectangle<float> caption;
};

IconAreas iconAreas(juce::Rectangle<float> frame, bool hasGlyph, bool hasCaption)
{
    const float w = frame.getWidth(), h = frame.getHeight();
    if (!hasCaption) return {centredSquare(frame, 1.0f), {}};
    if (!hasGlyph) return {{}, frame.reduced(1.0f)};
    // Wide frames put the caption beside the glyph, the others under it.
    if (w >= 1.6f * h) return {frame.withWidth(h), frame.withTrimmedLeft(h).reduced(1.0f)};
    const float glyphHeight = std::round(h * 0.62f);
    return {centredSquare(frame.withHeight(glyphHeight), 1.0f),
            frame.withTrimmedTop(glyphHeight).reduced(1.0f, 0.0f)};
}

// The caption of an icon frame: the manifest's text, the icon number on sheets, and the frame
// number where several frames show one glyph.
juce::String captionOf(const PictureEntry& entry, int k)
{
    if (entry.kind == "sheet") return juce::String(juce::String(entry.text).getIntValue() + k);
    juce::String caption(entry.text);
    if (entry.frames > 1) caption = (caption + " " + juce::String(k + 1)).trim();
    return caption;
}

bool showsIcon(const std::string& kind)
{
    return kind == "icon" || kind == "mask" || kind == "sheet";
}

juce::Colour iconColourOf(const PictureEntry& entry)
{
    return entry.kind == "icon" ? iconColour : juce::Colours::white;
}

void paintGlyph(juce::Graphics& g, const IconFont& icons, const std::string& glyph,
                juce::Rectangle<float> square, juce::Colour colour)
{
    if (glyph.empty() || square.isEmpty()) return;
    const auto outline = icons.outline(glyph);
    g.setColour(colour);
    g.fillPath(outline, juce::AffineTransform::scale(square.getWidth(), square.getHeight())
                            .translated(square.getX(), square.getY()));
}

// The title shown on panels: the text column, or the name without its size and format suffixes.
juce::String titleOf(const PictureEntry& entry)
{
    if (!entry.text.empty()) return juce::String(entry.text);
    auto stem = juce::String(entry.name).upToLastOccurrenceOf("_png", false, false);
    for (auto suffix : {"RGBKEEP", "RGB"})
        if (stem.endsWith(suffix)) stem = stem.dropLastCharacters(int(std::strlen(suffix)));
    return stem.replaceCharacter('_', ' ').trim();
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

} // namespace

std::vector<PlacedText> placeTexts(const PictureEntry& entry)
{
    std::vector<PlacedText> texts;
    if (entry.kind == "glyphs")
    {
        placeGlyphStrip(entry, texts);
        return texts;
    }
    const auto rowTitles = juce::StringArray::fromTokens(juce::String(entry.text), " ", "");
    for (int k = 0; k < entry.frames; ++k)
    {
        const auto r = frameArea(entry, k);
        if (showsIcon(entry.kind))
        {
            const auto caption = captionOf(entry, k);
            const auto areas = iconAreas(r, !entry.glyph.empty(), caption.isNotEmpty());
            add(texts,
                fitText(caption, areas.caption, areas.caption.getHeight(), entry.glyph.empty() ? 2 : 1), k,
                iconColourOf(entry));
        }
        else if (entry.kind == "preview")
        {
            const auto title = k < rowTitles.size() ? rowTitles[k] : "MODEL " + juce::String(k);
            add(texts, fitText(title, r.reduced(2.0f), std::min(24.0f, r.getHeight() * 0.4f), 2), k,
                titleText);
        }
        else if (isPanel(entry.kind))
        {
            const auto band = r.withHeight(std::min(r.getHeight(), 40.0f)).reduced(2.0f);
            add(texts, fitText(titleOf(entry), band, std::min(24.0f, band.getHeight() * 0.45f), 2), k,
                titleText);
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

    for (int k = 0; k < entry.frames; ++k)
    {
        const auto r = frameArea(entry, k);
        const float pos = position(k, entry.frames);
        if (entry.kind == "knob")
            paintKnob(g, r, pos);
        else if (entry.kind == "reel")
            paintReel(g, r, float(k) / float(3 * entry.frames)); // the strip turns by one spoke
        else if (entry.kind == "button")
            paintButton(g, r, pos);
        else if (entry.kind == "lamp")
            paintLamp(g, r, lampColour(name, k, entry.frames));
        else if (entry.kind == "meter")
            paintLamp(g, r, juce::Colours::white);
        else if (entry.kind == "fader")
            paintFader(g, r);
        else if (entry.kind == "preview")
        {
            g.setColour(k % 2 == 0 ? panel : panel.brighter(0.1f));
            g.fillRect(r);
        }
        else if (showsIcon(entry.kind))
        {
            const auto areas = iconAreas(r, !entry.glyph.empty(), captionOf(entry, k).isNotEmpty());
            paintGlyph(g, icons, entry.glyph, areas.glyph, iconColourOf(entry));
        }
        else if (isPanel(entry.kind))
            paintPanel(g, r, true);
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
