/*
 * Turns a parameter's text, or one given by setText, into glyphs cut from a character strip.
 * Binding a parameter and each change it reports both go through refreshText, which rebuilds the
 * text from paramType, and then ask for a repaint. Painting asks cellFrames to place the text in a
 * fixed array of cells and draws the frame chosen for each.
 */
#include "gui/widgets/Fx13Segment.h"

#include "core/colors.h"
#include "gui/widgets/CornerMarks.h"

#include <algorithm>
#include <string>

namespace gui_modules
{

namespace
{
// Upper and lower case share the same glyphs: 'C' and 'c' both give 12 + 2 = 14, while '7' gives 1
// + 7 = 8.
int frameOf(char ch)
{
    if (ch == ' ') return Fx13Segment::blankFrame;
    if (ch == '%') return 39;
    if (ch == '-') return 38;
    if (ch == '>') return 41;
    if (ch == '.') return 0;
    if (ch >= '0' && ch <= '9') return 1 + ch - '0';
    if (ch >= 'A' && ch <= 'Z') return 12 + ch - 'A';
    if (ch >= 'a' && ch <= 'z') return 12 + ch - 'a';
    return Fx13Segment::noFrame;
}
} // namespace

Fx13Segment::Fx13Segment(int w, int h, juce::Image strip, FxParamType type, FxParamAlign textAlign)
    : ControlElement(w, h, nullptr, 4, true), image(std::move(strip)), paramType(type), align(textAlign),
      cells(w / 14), colour(col_fixcol[17])
{
}

void Fx13Segment::setParam(ncl::Cpar* p)
{
    listener->reassign(p);
    param = p;
    if (p == nullptr) return;
    refreshText();
    repaint();
}

void Fx13Segment::listener_callback(int, ncl::Cnode*)
{
    refreshText();
    repaint();
}

void Fx13Segment::refreshText()
{
    // Clearing comes first, so a text from setText lasts only until the next refresh, and types
    // other than 4 to 6 end up empty.
    text.clr();
    if (param == nullptr) return;
    if (paramType == 4)
        param->getLongName(&text);
    else if (paramType == 5)
        param->getString(&text, true, true, false);
    else if (paramType == 6)
        param->getUnitString(&text);
}

void Fx13Segment::setText(const char* s)
{
    text.set(s != nullptr ? s : "");
    repaint();
}

std::array<int, Fx13Segment::maxCells> Fx13Segment::cellFrames() const
{
    std::array<int, maxCells> frames;
    frames.fill(noFrame);
    std::string shown(text.c_str());
    if (align == 0)
    {
        // A text of spaces alone has no first character to keep; passing npos on to substr would
        // throw.
        const auto first = shown.find_first_not_of(' ');
        shown = first == std::string::npos ? std::string()
                                           : shown.substr(first, shown.find_last_not_of(' ') - first + 1);
    }
    const int length = static_cast<int>(shown.size());
    int pad = 0;
    // With cells 10 and the text "ABCD", centring gives pad 3: cells 0 to 2 are blank, 3 to 6 hold
    // the letters, 7 to 10 are blank and 11 to 15 stay noFrame.
    if (align != 0 && cells > length) pad = align == 1 ? (cells - length) / 2 : cells - length;
    const int last = std::min(cells, maxCells - 1);
    for (int i = 0; i < std::min(pad, maxCells); ++i) frames[static_cast<size_t>(i)] = blankFrame;
    if (pad >= maxCells) return frames;
    for (int i = pad; i <= last; ++i)
    {
        const int k = i - pad;
        frames[static_cast<size_t>(i)] = k < length ? frameOf(shown[static_cast<size_t>(k)]) : blankFrame;
    }
    return frames;
}

void Fx13Segment::paint(juce::Graphics& g)
{
    const int h = getHeight();
    const int fw = image.getWidth() / 42;
    const int fh = image.getHeight();
    g.setColour(juce::Colour(colour));
    const auto frames = cellFrames();
    for (int i = 0; i < maxCells; ++i)
    {
        const int f = frames[static_cast<size_t>(i)];
        if (f == noFrame) continue;
        g.drawImage(image, xOffset + i * pitch, (h - fh) / 2, fw, fh, f * fw, 0, fw, fh, true);
    }
    if (!highlight || paramType != 5) return;
    g.setColour(juce::Colour(col_greyscale[8]));
    paintCornerMarks(g, getWidth(), h, 12);
}

} // namespace gui_modules
