/*
 * Reads a list of pictures, one per line, into entries sorted by name. readManifest splits each
 * line into fields and passes the entry to checkEntry, which returns an empty string for a good
 * entry and otherwise the problem, to be reported with path and line number. Reading stops at the
 * first bad line. Which fields a line has and what its text may hold depend on its kind, through
 * the small predicates below.
 */
#include "Manifest.h"

#include "PanelArt.h"
#include "Shapes.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <set>
#include <sstream>

namespace picture_tool
{

namespace
{

const std::set<std::string> kinds{"knob",  "fader",   "button",     "lamp",    "ladder",  "meter",
                                  "reel",  "glyphs",  "segments",   "icon",    "mask",    "sheet",
                                  "label", "preview", "background", "picture", "console", "device"};

// Kinds whose text starts with a glyph ("-" for none).
bool namesGlyph(const std::string& kind)
{
    return kind == "icon" || kind == "mask" || kind == "sheet" || kind == "label";
}

// Kinds whose picture holds words: characters (font glyphs, or the digits of segment read-outs), icon
// numbers, a caption shown where no widget writes one, a device's name plate, the model names of a picker.
// Every other kind stands where a page or widget draws the caption, and holds none.
bool holdsText(const std::string& kind)
{
    return kind == "glyphs" || kind == "segments" || kind == "sheet" || kind == "label" || kind == "device" ||
           kind == "preview";
}

// Kinds whose text lists what is built into or printed on them (PanelArt.h): scales, meter faces,
// fader tracks, a cap's size. Never a control's caption: the page draws those.
bool carriesArt(const std::string& kind)
{
    return kind == "background" || kind == "picture" || kind == "fader";
}

std::string countWords(const std::string& text)
{
    // Words are split at white space, so a title that contains a space would count as two. The
    // count is returned as text.
    std::istringstream words(text);
    int n = 0;
    for (std::string w; words >> w;) ++n;
    return std::to_string(n);
}

bool isIdentifier(const std::string& s)
{
    // The first character may not be a digit, and an empty name fails before s[0] is read.
    if (s.empty() || (s[0] >= '0' && s[0] <= '9')) return false;
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; });
}

std::string checkEntry(const PictureEntry& p)
{
    if (!isIdentifier(p.name)) return "name is not an identifier";
    if (p.width <= 0 || p.height <= 0 || p.width > 16384 || p.height > 16384) return "bad size";
    // Has to come before the modulo below, which would divide by zero for a frame count of 0.
    if (p.frames <= 0) return "bad frame count";
    // Frames lie along one axis: a vertical strip 400 high with 8 frames passes at 50 each, while
    // 7 frames would leave a remainder.
    if ((p.vertical ? p.height : p.width) % p.frames != 0) return "size is not a whole number of frames";
    if (kinds.count(p.kind) == 0) return "unknown kind '" + p.kind + "'";
    if (p.source != "layout" && p.source != "name" && p.source != "guess") return "unknown source";
    // Only a label may go without a glyph, and a later check then requires it to have text.
    if (namesGlyph(p.kind) && p.glyph.empty() && p.kind != "label") return "names no glyph";
    if (!p.glyph.empty() && parseGlyph(p.glyph).name.empty()) return "bad glyph '" + p.glyph + "'";
    if ((p.kind == "icon" || p.kind == "mask") && !p.text.empty() && p.text != "top")
        return "holds text, but its button writes the caption";
    if (p.kind == "lamp" && !p.text.empty() && p.text != "lit 1" && p.text != "bar")
        return "holds text other than 'lit 1' or 'bar'";
    if (carriesArt(p.kind))
    {
        // The parsed items are dropped; only whether the text parses matters here.
        std::vector<ArtItem> items;
        std::string error;
        if (!parseArt(p.kind, p.text, items, error)) return error;
    }
    else if (!namesGlyph(p.kind) && p.kind != "lamp" && !holdsText(p.kind) && !p.text.empty())
        return "holds text, but its page draws the caption";
    if (p.kind == "label" && p.glyph.empty() && p.text.empty()) return "label without glyph or text";
    if (p.kind == "device" && p.text.empty()) return "device without its name";
    // A preview with 3 frames needs exactly three words.
    if (p.kind == "preview" && countWords(p.text) != std::to_string(p.frames)) return "not one title per row";
    if (p.kind == "sheet" &&
        (p.text.empty() ||
         !std::all_of(p.text.begin(), p.text.end(), [](unsigned char c) { return std::isdigit(c) != 0; })))
        return "sheet without the number of its first icon";
    return {};
}

} // namespace

bool readManifest(const std::string& path, std::vector<PictureEntry>& out, std::string& error)
{
    std::ifstream in(path);
    if (!in)
    {
        error = path + ": cannot open";
        return false;
    }
    std::set<std::string> seen;
    std::string line;
    for (int lineNo = 1; std::getline(in, line); ++lineNo)
    {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        PictureEntry p;
        std::string layout;
        fields >> p.name >> p.width >> p.height >> p.frames >> layout >> p.kind >> p.source;
        // The stream fails when a field is missing or a number does not parse.
        if (fields.fail() || (layout != "h" && layout != "v"))
        {
            error =
                path + ":" + std::to_string(lineNo) + ": expected name width height frames h|v kind source";
            return false;
        }
        p.vertical = layout == "v";
        // The glyph field exists only for these kinds; for the others the same word already
        // belongs to the text.
        if (namesGlyph(p.kind))
        {
            fields >> p.glyph;
            if (p.glyph == "-") p.glyph.clear();
        }
        // Takes the rest of the line, spaces included. With nothing left the read fails and the
        // text stays empty, which checkEntry judges by kind.
        std::getline(fields >> std::ws, p.text);
        // The name is recorded only if the entry is good, so an empty problem inside this branch
        // can only mean a duplicate.
        if (auto problem = checkEntry(p); !problem.empty() || !seen.insert(p.name).second)
        {
            error =
                path + ":" + std::to_string(lineNo) + ": " + (problem.empty() ? "duplicate name" : problem);
            return false;
        }
        // Entries are appended, so those read before a bad line stay in out when false is
        // returned.
        out.push_back(std::move(p));
    }
    // Sorts the whole of out, including entries it held before the call, so the result does not
    // follow the order of the lines.
    std::sort(out.begin(), out.end(),
              [](const PictureEntry& a, const PictureEntry& b) { return a.name < b.name; });
    return true;
}

} // namespace picture_tool
