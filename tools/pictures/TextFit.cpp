/*
 * Fits a caption into a rectangle by trying layouts and measuring the ink they leave. Shortening
 * is the outer loop: for each version of the text a binary search looks for the largest height
 * that fits, and each height tried is laid out in full and checked against the area. A layout
 * takes the fewest lines that fit the width, with the breaks that make the widest line narrowest.
 * The final glyphs come from the same layout routine as the trials, so they match what was
 * measured.
 */
#include "TextFit.h"

#include "FontLock.h"

#include <framework/FrameworkText.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <vector>

namespace picture_tool
{

namespace
{

using Lock = std::lock_guard<std::recursive_mutex>;

// Line breaks are chosen among all ways to break the words, which must stay few.
constexpr int maxWords = 12;

// The words of each line when `words` go onto `lines` lines so that the widest is least.
std::vector<juce::String> narrowestLines(const juce::StringArray& words, int lines, const juce::Font& font)
{
    // Needs at least one word, and a line count from 1 to the number of words; arrange limits the
    // count to that.
    const int n = words.size();
    std::vector<juce::String> best;
    float bestWidth = 0.0f;
    // Each line break is a bit among the n - 1 gaps between words.
    for (unsigned breaks = 0; breaks < (1u << (n - 1)); ++breaks)
    {
        // Only masks with the right number of breaks count. Four words on two lines try 001, 010
        // and 100 out of 8 masks; twelve words give 2048 masks.
        if (std::popcount(breaks) != lines - 1) continue;
        std::vector<juce::String> candidate(1);
        for (int w = 0; w < n; ++w)
        {
            // Bit w - 1 stands for the gap before word w; a gap without a break becomes a space.
            if (w > 0 && (breaks & (1u << (w - 1))) != 0)
                candidate.emplace_back();
            else if (w > 0)
                candidate.back() += " ";
            candidate.back() += words[w];
        }
        float widest = 0.0f;
        for (const auto& line : candidate) widest = std::max(widest, framework_text::width(font, line));
        // The strict comparison keeps the first of equally wide candidates.
        if (best.empty() || widest < bestWidth)
        {
            best = candidate;
            bestWidth = widest;
        }
    }
    return best;
}

juce::GlyphArrangement arrangeLines(const std::vector<juce::String>& lines, juce::Rectangle<float> area,
                                    const juce::Font& font)
{
    juce::GlyphArrangement capital;
    capital.addLineOfText(font, "H", 0.0f, 0.0f);
    // The H stands on baseline 0 and y grows downwards, so its top is negative and the sign is
    // turned.
    const float capHeight = -inkBounds(capital).getY();
    const float lineStep = font.getHeight();
    const float block = lineStep * float(lines.size() - 1) + capHeight;
    // The block runs from the top of the first line's capitals to the last baseline. With a line
    // step of 20, capitals of 14 and a centre at 50, two lines make a block of 34 and baselines at
    // 47 and 67, so it spans 33 to 67.
    float baseline = area.getCentreY() - block / 2.0f + capHeight;
    juce::GlyphArrangement glyphs;
    for (const auto& line : lines)
    {
        const float width = framework_text::width(font, line);
        glyphs.addLineOfText(font, line, area.getCentreX() - width / 2.0f, baseline);
        baseline += lineStep;
    }
    return glyphs;
}

bool fitsAt(const juce::String& text, juce::Rectangle<float> area, float height, int maxLines, bool bold)
{
    const auto glyphs = arrange(text, area, height, maxLines, bold);
    // This also rejects a layout whose lines are still too wide at the largest line count, which
    // arrange returns all the same.
    return area.contains(inkBounds(glyphs));
}

} // namespace

juce::Font textFont(float height, bool bold)
{
    return framework_text::font("Liberation Sans", height, bold ? juce::Font::bold : juce::Font::plain);
}

juce::Rectangle<float> inkBounds(const juce::GlyphArrangement& glyphs)
{
    // The mutex is recursive because arrange already holds it when it gets here through
    // arrangeLines.
    const Lock hold(fontLock());
    juce::Path outline;
    glyphs.createPath(outline);
    return outline.getBounds();
}

juce::GlyphArrangement arrange(const juce::String& text, juce::Rectangle<float> area, float height,
                               int maxLines, bool bold)
{
    const Lock hold(fontLock());
    const auto font = textFont(height, bold);
    auto words = juce::StringArray::fromTokens(text, " ", "");
    words.removeRange(maxWords, words.size());
    // No more lines than words, and between 1 and 8 whatever the caller asks for.
    const int most = std::clamp(std::min(maxLines, words.size()), 1, 8);
    std::vector<juce::String> lines;
    for (int count = 1; count <= most; ++count)
    {
        lines = narrowestLines(words, count, font);
        float widest = 0.0f;
        for (const auto& line : lines) widest = std::max(widest, framework_text::width(font, line));
        if (widest <= area.getWidth()) break;
    }
    return arrangeLines(lines, area, font);
}

float fittingHeight(const juce::String& text, juce::Rectangle<float> area, float maxHeight, int maxLines,
                    bool bold)
{
    // Halving the steps: a text that fits at one height fits at every smaller one.
    const int top = int(std::floor((maxHeight - minTextHeight) * 2.0f));
    auto heightAt = [](int step) { return minTextHeight + 0.5f * float(step); };
    auto fits = [&](int step) { return fitsAt(text, area, heightAt(step), maxLines, bold); };
    if (top < 0 || !fits(0)) return 0.0f;
    // The search below relies on the top step failing, and could not return that step itself.
    if (fits(top)) return heightAt(top);
    int low = 0, high = top; // fits at low, not at high
    // Ends when the two are neighbours. With 10 steps and a text that fits up to step 6, it tries
    // 5, 7 and 6 and returns 10.
    while (high - low > 1)
    {
        const int middle = (low + high) / 2;
        (fits(middle) ? low : high) = middle;
    }
    return heightAt(low);
}

PlacedText fitText(const juce::String& text, juce::Rectangle<float> area, float maxHeight, int maxLines,
                   bool bold)
{
    PlacedText placed;
    placed.area = area;
    auto words = juce::StringArray::fromTokens(text.trim(), " ", "");
    // Double spaces would otherwise leave empty words that count towards the limit.
    words.removeEmptyStrings();
    // No picture has room for more words than these.
    words.removeRange(maxWords, words.size());
    while (!words.isEmpty())
    {
        const auto shown = words.joinIntoString(" ");
        if (const float height = fittingHeight(shown, area, maxHeight, maxLines, bold); height > 0.0f)
        {
            placed.text = shown;
            placed.height = height;
            placed.glyphs = arrange(shown, area, height, maxLines, bold);
            return placed;
        }
        // Each failed pass removes something, so the loop ends: "Main Out" becomes "Main", "Mai",
        // "Ma", "M" and then nothing.
        if (words.size() > 1)
            words.remove(words.size() - 1);
        else
            words.set(0, words[0].dropLastCharacters(1));
        // Drops the last word once its letters are used up, which ends the loop with the text
        // empty and the height 0.
        words.removeEmptyStrings();
    }
    return placed;
}

} // namespace picture_tool
