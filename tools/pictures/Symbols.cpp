/*
 * Picks a simple symbol for a picture from the words in its resource name, and draws it scaled to
 * a frame. The lookup and the initials both start from the same stem, the name cut before its size
 * and format. The lookup lowercases the stem and searches an ordered word table, falling back to
 * the box, while the initials need the original capitals to find where words begin. Painting takes
 * only the chosen symbol, so it does not depend on the name.
 */
#include "Symbols.h"

#include <utility>

namespace picture_tool
{

namespace
{

// The part of a name before its size and format.
juce::String rawStemOf(const std::string& name)
{
    const juce::String s(name);
    // Without "_png" this is -1: the loop is skipped and the stem comes out empty, which leads to
    // the box symbol and to empty initials.
    int end = s.indexOf("_png");
    // The name is cut at the first capital X or H with a digit after it, so "btn_saveH24_png"
    // gives "btn_save". The bound keeps that digit in front of "_png".
    for (int i = 0; i + 1 < end; ++i)
        if ((s[i] == 'X' || s[i] == 'H') && juce::CharacterFunctions::isDigit(s[i + 1]))
        {
            end = i;
            break;
        }
    return s.substring(0, end);
}

juce::String stemOf(const std::string& name)
{
    return rawStemOf(name).toLowerCase();
}

juce::Path triangle(float x1, float y1, float x2, float y2, float x3, float y3)
{
    juce::Path p;
    p.addTriangle(x1, y1, x2, y2, x3, y3);
    return p;
}

} // namespace

Symbol symbolFor(const std::string& name)
{
    const auto s = stemOf(name);
    // Order matters: the first matching word wins ("unlock" before "lock", "selectnone" before "select").
    static const std::pair<const char*, Symbol> words[] = {{"selectnone", Symbol::box},
                                                           {"selectall", Symbol::check},
                                                           {"done", Symbol::check},
                                                           {"exclamation", Symbol::warning},
                                                           {"error", Symbol::warning},
                                                           {"unlock", Symbol::box},
                                                           {"lock", Symbol::lock},
                                                           {"clear", Symbol::cross},
                                                           {"delete", Symbol::cross},
                                                           {"remove", Symbol::cross},
                                                           {"close", Symbol::cross},
                                                           {"add", Symbol::plus},
                                                           {"create", Symbol::plus},
                                                           {"reset", Symbol::circleArrow},
                                                           {"refresh", Symbol::circleArrow},
                                                           {"restore", Symbol::circleArrow},
                                                           {"update", Symbol::circleArrow},
                                                           {"setting", Symbol::gear},
                                                           {"setup", Symbol::gear},
                                                           {"configuration", Symbol::gear},
                                                           {"folder", Symbol::folder},
                                                           {"open", Symbol::folder},
                                                           {"load", Symbol::folder},
                                                           {"save", Symbol::disk},
                                                           {"listbox", Symbol::down},
                                                           {"list", Symbol::list},
                                                           {"stop", Symbol::stop},
                                                           {"pause", Symbol::pause},
                                                           {"record", Symbol::record},
                                                           {"play", Symbol::right},
                                                           {"left", Symbol::left},
                                                           {"arrowl", Symbol::left},
                                                           {"prev", Symbol::left},
                                                           {"right", Symbol::right},
                                                           {"arrowr", Symbol::right},
                                                           {"next", Symbol::right},
                                                           {"goprev", Symbol::left},
                                                           {"go", Symbol::right},
                                                           {"down", Symbol::down},
                                                           {"arrowup", Symbol::up},
                                                           {"up", Symbol::up}};
    // A word counts at the start of the stem or right after an underscore, and anywhere only if it
    // is longer than three letters. So "lock" is found inside "padlock", but "up" is not found
    // inside "group".
    for (const auto& [word, symbol] : words)
        if (s.startsWith(word) || s.contains(juce::String("_") + word) ||
            (juce::String(word).length() > 3 && s.contains(word)))
            return symbol;
    return Symbol::box;
}

juce::String initialsOf(const std::string& name)
{
    // The last word says most: "grp_xlrin" is XLR, "mainHome" is HOM. Words end at '_' and
    // where a capital follows a small letter.
    const auto stem = rawStemOf(name);
    juce::String word, last;
    // The index runs one past the last letter, where the string yields 0, so that the final word
    // is closed like the others.
    for (int i = 0; i <= stem.length(); ++i)
    {
        const auto c = stem[i];
        // A capital splits only after a small letter, so a run of capitals stays together:
        // "mainEQ" gives "main" and "EQ". A digit is no small letter, so "band2Gain" stays one
        // word and gives BAN.
        const bool wordEnds = c == 0 || c == '_' ||
                              (juce::CharacterFunctions::isUpperCase(c) && i > 0 &&
                               juce::CharacterFunctions::isLowerCase(stem[i - 1]));
        if (wordEnds)
        {
            // Words of a single letter are passed over and the previous longer word stays, so
            // "volume_L" gives VOL. If no word has two letters, the result is empty.
            if (word.length() > 1) last = word;
            word.clear();
        }
        // This comes after the word is closed, so a capital that ended one word becomes the first
        // letter of the next, while underscores are dropped.
        if (c != 0 && c != '_') word += juce::String::charToString(c);
    }
    // Other characters are removed before the cut to three, so they take up no place: "a-bcd"
    // gives ABC.
    return last.retainCharacters("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789")
        .substring(0, 3)
        .toUpperCase();
}

void paintSymbol(juce::Graphics& g, juce::Rectangle<float> frame, Symbol symbol, juce::Colour colour)
{
    const float size = std::min(frame.getWidth(), frame.getHeight());
    // The symbol is drawn in a centred square on the frame's shorter side, less a margin of 12% on
    // each side. A frame of 100 x 50 gives a size of 50, a margin of 6 and a drawing square of 38.
    // The fractions below are parts of that inner square, so the shapes keep their proportions in
    // a wide or tall frame.
    const auto r = juce::Rectangle<float>(size, size).withCentre(frame.getCentre()).reduced(size * 0.12f);
    const float x = r.getX(), y = r.getY(), w = r.getWidth(), h = r.getHeight();
    // Lines stay at least one pixel thick, which takes effect when the size is below 12.5.
    const float stroke = std::max(1.0f, size * 0.08f);
    g.setColour(colour);
    // There is no default case: a value added to the enum draws nothing until it gets a case here.
    switch (symbol)
    {
    case Symbol::box:
        g.drawRoundedRectangle(r, size * 0.1f, stroke);
        break;
    case Symbol::left:
        g.fillPath(triangle(x + w * 0.2f, y + h * 0.5f, x + w * 0.8f, y, x + w * 0.8f, y + h));
        break;
    case Symbol::right:
        g.fillPath(triangle(x + w * 0.8f, y + h * 0.5f, x + w * 0.2f, y, x + w * 0.2f, y + h));
        break;
    case Symbol::up:
        g.fillPath(triangle(x + w * 0.5f, y + h * 0.2f, x, y + h * 0.8f, x + w, y + h * 0.8f));
        break;
    case Symbol::down:
        g.fillPath(triangle(x + w * 0.5f, y + h * 0.8f, x, y + h * 0.2f, x + w, y + h * 0.2f));
        break;
    case Symbol::stop:
        g.fillRect(r.reduced(w * 0.1f));
        break;
    case Symbol::pause:
        g.fillRect(x + w * 0.15f, y, w * 0.25f, h);
        g.fillRect(x + w * 0.6f, y, w * 0.25f, h);
        break;
    case Symbol::record:
        g.fillEllipse(r.reduced(w * 0.1f));
        break;
    case Symbol::cross:
        g.drawLine(x, y, x + w, y + h, stroke * 1.5f);
        g.drawLine(x + w, y, x, y + h, stroke * 1.5f);
        break;
    case Symbol::plus:
        g.fillRect(x + w * 0.4f, y, w * 0.2f, h);
        g.fillRect(x, y + h * 0.4f, w, h * 0.2f);
        break;
    case Symbol::check:
    {
        juce::Path p;
        p.startNewSubPath(x, y + h * 0.55f);
        p.lineTo(x + w * 0.38f, y + h * 0.9f);
        p.lineTo(x + w, y + h * 0.1f);
        g.strokePath(p, juce::PathStrokeType(stroke * 1.5f));
        break;
    }
    case Symbol::circleArrow:
    {
        juce::Path p;
        // Angles are in radians, clockwise from the top. Going from 0.5 to 5.5 leaves a gap of
        // about 1.3 near the top, where the triangle below forms the arrowhead.
        p.addCentredArc(r.getCentreX(), r.getCentreY(), w * 0.4f, h * 0.4f, 0.0f, 0.5f, 5.5f, true);
        g.strokePath(p, juce::PathStrokeType(stroke));
        g.fillPath(triangle(x + w * 0.3f, y, x + w * 0.6f, y + h * 0.1f, x + w * 0.3f, y + h * 0.25f));
        break;
    }
    case Symbol::gear:
        // Taking 0.2 off each side leaves a radius of 0.3 of the width, which is where the teeth
        // below start. They end at 0.5, the edge of the square.
        g.drawEllipse(r.reduced(w * 0.2f), stroke * 1.5f);
        for (int i = 0; i < 8; ++i)
        {
            // Eight teeth stand 45 degrees apart. Sine for x and minus cosine for y put the first
            // at the top, as y grows downwards.
            const float a = juce::MathConstants<float>::twoPi * float(i) / 8.0f;
            const auto c = r.getCentre();
            g.drawLine(c.x + w * 0.3f * std::sin(a), c.y - h * 0.3f * std::cos(a),
                       c.x + w * 0.5f * std::sin(a), c.y - h * 0.5f * std::cos(a), stroke * 1.5f);
        }
        break;
    case Symbol::folder:
        // The tab ends at 0.3 of the height, exactly where the body begins, so the two join
        // without a gap.
        g.fillRect(x, y + h * 0.15f, w * 0.45f, h * 0.15f);
        g.fillRect(x, y + h * 0.3f, w, h * 0.55f);
        break;
    case Symbol::disk:
        g.drawRect(r, stroke);
        g.fillRect(x + w * 0.25f, y, w * 0.5f, h * 0.35f);
        break;
    case Symbol::lock:
        // The shackle reaches down to 0.6 of the height and the body starts at 0.45, so the body
        // covers the shackle's lower end.
        g.drawRoundedRectangle(x + w * 0.25f, y, w * 0.5f, h * 0.6f, w * 0.2f, stroke);
        g.fillRect(x + w * 0.1f, y + h * 0.45f, w * 0.8f, h * 0.55f);
        break;
    case Symbol::list:
        // The bars start at 0.1, 0.45 and 0.8 of the height, and the last one ends at 0.92.
        for (int i = 0; i < 3; ++i) g.fillRect(x, y + h * (0.1f + 0.35f * float(i)), w, h * 0.12f);
        break;
    case Symbol::warning:
        g.strokePath(triangle(x + w * 0.5f, y, x, y + h, x + w, y + h), juce::PathStrokeType(stroke));
        // The stem of the exclamation mark ends at 0.7 of the height and its dot starts at 0.78,
        // which keeps them apart.
        g.fillRect(x + w * 0.45f, y + h * 0.35f, w * 0.1f, h * 0.35f);
        g.fillRect(x + w * 0.45f, y + h * 0.78f, w * 0.1f, h * 0.1f);
        break;
    }
}

} // namespace picture_tool
