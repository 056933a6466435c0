/*
 * Loads an icon typeface with a map from glyph names to character codes, and returns outlines by
 * name. load checks that both files can be read before it clears the old codes, so an unreadable
 * file leaves them as they were. File reading, parsing and name lookup run outside the font lock;
 * creating the typeface and taking an outline from it hold it.
 */
#include "IconFont.h"

#include "FontLock.h"

#include <framework/FrameworkText.h>

#include <cctype>
#include <fstream>

namespace picture_tool
{

namespace
{

// Reads `"name": hex` from a line; false for any other line.
bool parseNameLine(const std::string& line, std::string& name, juce::juce_wchar& code)
{
    const auto open = line.find('"');
    if (open == std::string::npos) return false;
    const auto close = line.find('"', open + 1);
    // A missing closing quote carries npos through, so one test covers both failures.
    const auto colon = close == std::string::npos ? close : line.find(':', close);
    if (colon == std::string::npos) return false;
    size_t end = colon + 1;
    while (end < line.size() && line[end] == ' ') ++end;
    const auto start = end;
    while (end < line.size() && std::isxdigit(static_cast<unsigned char>(line[end])) != 0) ++end;
    // At most six digits are accepted, which keeps stoul within range. For `"home": e88a,` the
    // comma ends the digits and the code is 0xe88a.
    if (end == start || end - start > 6) return false;
    name = line.substr(open + 1, close - open - 1);
    code = static_cast<juce::juce_wchar>(std::stoul(line.substr(start, end - start), nullptr, 16));
    return !name.empty();
}

} // namespace

bool IconFont::load(const std::string& fontPath, const std::string& namesPath, std::string& error)
{
    juce::MemoryBlock data;
    if (!juce::File(fontPath).loadFileAsData(data) || data.getSize() == 0)
    {
        error = fontPath + ": cannot read the icon font";
        return false;
    }
    std::ifstream names(namesPath);
    if (!names)
    {
        error = namesPath + ": cannot read the icon names";
        return false;
    }
    codes.clear();
    std::string line, name;
    juce::juce_wchar code = 0;
    // Lines that do not parse are skipped, and emplace keeps the first code when a name occurs
    // twice.
    while (std::getline(names, line))
        if (parseNameLine(line, name, code)) codes.emplace(name, code);
    if (codes.empty())
    {
        error = namesPath + ": no icon names found";
        return false;
    }
    const std::lock_guard<std::recursive_mutex> hold(fontLock());
    typeface = juce::Typeface::createSystemTypefaceFor(data.getData(), data.getSize());
    if (typeface == nullptr)
    {
        error = fontPath + ": not a font";
        return false;
    }
    return true;
}

juce::Path IconFont::outline(const std::string& glyph) const
{
    const auto found = codes.find(glyph);
    if (found == codes.end() || typeface == nullptr) return {};
    const std::lock_guard<std::recursive_mutex> hold(fontLock());
    return framework_text::glyphOutline(*typeface, found->second);
}

} // namespace picture_tool
