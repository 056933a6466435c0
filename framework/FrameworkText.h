#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cmath>

// Text as the framework sets it, where its interface differs between the versions the editor builds
// on: JUCE 8 makes fonts from options and measures text through a glyph arrangement, and asks which
// metrics a typeface's glyph calls use, where JUCE 7 took a face name, height and style and measured
// with the font itself. Everything else reaches fonts through here. Glyphs keep the metrics JUCE 7
// used, so that pictures and layouts come out alike on both.
namespace framework_text
{

inline juce::Font font(const juce::String& face, float height, int styleFlags)
{
#if JUCE_MAJOR_VERSION >= 8
    return juce::Font(juce::FontOptions(face, height, styleFlags));
#else
    return juce::Font(face, height, styleFlags);
#endif
}

// The framework's default sans-serif face.
inline juce::Font font(float height, int styleFlags = juce::Font::plain)
{
    return font(juce::Font::getDefaultSansSerifFontName(), height, styleFlags);
}

inline float width(const juce::Font& font, const juce::String& text)
{
#if JUCE_MAJOR_VERSION >= 8
    // The shaped line's width, as the glyph arrangement's own shorthand measures it from 8.0.2 on;
    // 8.0.0 and 8.0.1 have no shorthand.
    juce::GlyphArrangement line;
    line.addLineOfText(font, text, 0.0f, 0.0f);
    return line.getBoundingBox(0, line.getNumGlyphs(), true).getWidth();
#else
    return font.getStringWidthFloat(text);
#endif
}

inline int widthInt(const juce::Font& font, const juce::String& text)
{
#if JUCE_MAJOR_VERSION >= 8
    return static_cast<int>(std::ceil(width(font, text)));
#else
    return font.getStringWidth(text);
#endif
}

// The outline of the one glyph that `character` maps to, one unit high with the baseline at the
// ascent below its top; empty where the typeface maps it to none or to several.
inline juce::Path glyphOutline(juce::Typeface& typeface, juce::juce_wchar character)
{
    juce::Array<int> glyphs;
    juce::Array<float> offsets;
    juce::Path path;
#if JUCE_MAJOR_VERSION >= 8
    constexpr auto metrics = juce::TypefaceMetricsKind::legacy;
    typeface.getGlyphPositions(metrics, juce::String::charToString(character), glyphs, offsets);
    if (glyphs.size() != 1) return {};
    typeface.getOutlineForGlyph(metrics, glyphs[0], path);
    const auto ascent = typeface.getMetrics(metrics).ascent;
#else
    typeface.getGlyphPositions(juce::String::charToString(character), glyphs, offsets);
    if (glyphs.size() != 1 || !typeface.getOutlineForGlyph(glyphs[0], path)) return {};
    const auto ascent = typeface.getAscent();
#endif
    path.applyTransform(juce::AffineTransform::translation(0.0f, ascent));
    return path;
}

} // namespace framework_text
