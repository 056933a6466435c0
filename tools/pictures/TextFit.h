#pragma once

#include <juce_graphics/juce_graphics.h>

namespace picture_tool
{

// Text of a picture as it is drawn: what is shown, at which height, and the glyphs at their
// places, which stay inside `area` (the ink of every glyph included).
struct PlacedText
{
    int frame = 0;
    juce::Rectangle<float> area;
    juce::String text;
    float height = 0.0f;
    juce::GlyphArrangement glyphs;
    juce::Colour colour;
};

// Below this height text is not legible at all: a caption is shortened rather than shrunk further.
constexpr float minTextHeight = 7.0f;

juce::Font textFont(float height, bool bold);

// The ink of the glyphs: their outlines, not the font's line box.
juce::Rectangle<float> inkBounds(const juce::GlyphArrangement& glyphs);

// The largest height from minTextHeight up to maxHeight, in half-pixel steps, at which the text
// fits in `area` on at most maxLines lines; 0 when it does not fit even at the smallest.
float fittingHeight(const juce::String& text, juce::Rectangle<float> area, float maxHeight, int maxLines,
                    bool bold);

// The text at `height`, broken between words into as few lines as fit the width (at most
// maxLines), each line centred, the capitals of the block centred vertically in `area`.
juce::GlyphArrangement arrange(const juce::String& text, juce::Rectangle<float> area, float height,
                               int maxLines, bool bold);

// As much of the text as fits, at the largest height that fits: all of it when it fits at the
// smallest height, else shortened (whole words from the end first, then letters) until it does;
// empty when not even one letter fits.
PlacedText fitText(const juce::String& text, juce::Rectangle<float> area, float maxHeight, int maxLines,
                   bool bold = false);

} // namespace picture_tool
