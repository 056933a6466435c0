#include "gui/models/PageCaptions.h"

#include "core/colors.h"
#include "core/ncl_par.h"
#include "core/strings.h"
#include "gui/base/Fonts.h"
#include "gui/models/PageWidgets.h"
#include "gui/widgets/BoundValue.h"
#include "gui/widgets/Fader.h"
#include "gui/widgets/FxButton.h"
#include "gui/widgets/FxDoubleVocalRotary.h"
#include "gui/widgets/FxPushButton.h"
#include "gui/widgets/FxRadioButton.h"
#include "gui/widgets/FxRotary.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>

namespace gui_models
{

namespace
{

constexpr float nameHeight = 13.0f;
constexpr float scaleHeight = 11.0f;
constexpr float smallHeight = 9.0f;
constexpr int gap = 2;
// The least room between a scale's text and a text of another control beside it, so that two
// values never read as one.
constexpr int apart = 8;

// The fonts of the captions, made once and shared by every page: a font made anew looks its face
// up again for each text it measures or draws.
const juce::Font& captionFont(float height, bool bold)
{
    static const std::array<juce::Font, 6> made{fonts::plain(nameHeight),  fonts::bold(nameHeight),
                                                fonts::plain(scaleHeight), fonts::bold(scaleHeight),
                                                fonts::plain(smallHeight), fonts::bold(smallHeight)};
    const size_t size = height == nameHeight ? 0 : height == scaleHeight ? 2 : 4;
    jassert(height == nameHeight || height == scaleHeight || height == smallHeight);
    return made[size + (bold ? 1 : 0)];
}

juce::Rectangle<int> centredIn(juce::Rectangle<int> bounds, int w, int h)
{
    return juce::Rectangle<int>(w, h).withCentre(bounds.getCentre()).getIntersection(bounds);
}

juce::String textAt(ncl::Cpar& p, int pos)
{
    if (p.textTable() != nullptr || p.longTable() != nullptr)
        return juce::String::fromUTF8(p.getEnum(pos, false));
    return pos != 0 ? "ON" : "OFF";
}

// Places texts one after another, each in the first of its candidate places that is free.
class Layout
{
public:
    Layout(juce::Rectangle<int> pageArea, std::vector<juce::Rectangle<int>> obstacles,
           juce::StringArray* missed)
        : page(pageArea), taken(std::move(obstacles)), unplaced(missed)
    {
    }

    static juce::Point<int> sizeOf(const juce::String& text, float height, bool bold)
    {
        const auto& font = captionFont(height, bold);
        return {int(std::ceil(framework_text::width(font, text))) + 2, int(std::ceil(font.getHeight())) + 1};
    }

    bool fits(juce::Rectangle<int> box) const
    {
        if (!page.contains(box)) return false;
        for (size_t i = 0; i < taken.size(); ++i)
            if (taken[i].intersects(box)) return false;
        // A switch's position that stands on one line with another text, nearer to it than a line's
        // height, reads as one text with it ("ADD ON", "OFF FREEZE").
        for (const auto& c : captions)
            if ((role == Caption::Role::position || c.role == Caption::Role::position) &&
                readTogether(box, c.box))
                return false;
        return true;
    }

    static bool readTogether(juce::Rectangle<int> a, juce::Rectangle<int> b)
    {
        const int lower = std::min(a.getHeight(), b.getHeight());
        const int overlap = std::min(a.getBottom(), b.getBottom()) - std::max(a.getY(), b.getY());
        const int gapX = std::max(a.getX(), b.getX()) - std::min(a.getRight(), b.getRight());
        return overlap * 2 >= lower && gapX < lower;
    }

    // Free, and at least `margin` pixels across from every text placed before.
    bool fitsApart(juce::Rectangle<int> box, int margin) const
    {
        if (!fits(box)) return false;
        for (const auto& c : captions)
            if (c.box.intersects(box.expanded(margin, 0))) return false;
        return true;
    }

    // The first free candidate, taken; an empty rectangle when none is free. A scale's text keeps
    // `margin` pixels across from the texts beside it.
    juce::Rectangle<int> place(const juce::String& text, float height, bool bold,
                               const std::vector<juce::Rectangle<int>>& candidates, bool report = true,
                               int margin = 0)
    {
        for (const auto& box : candidates)
            if (fitsApart(box, margin))
            {
                taken.push_back(box);
                captions.push_back({box, text, height, bold, {}, role, control});
                return box;
            }
        if (report && unplaced != nullptr) unplaced->add(text);
        return {};
    }

    // Boxes of a size around an area: below, above, right, left; then the same a little further
    // out, and at the corners.
    static std::vector<juce::Rectangle<int>> around(juce::Rectangle<int> area, juce::Point<int> size)
    {
        const int w = size.x, h = size.y;
        std::vector<juce::Rectangle<int>> boxes;
        for (int out : {0, 12, 24})
        {
            const auto a = area.expanded(out);
            boxes.insert(boxes.end(), {{a.getCentreX() - w / 2, a.getBottom() + gap, w, h},
                                       {a.getCentreX() - w / 2, a.getY() - gap - h, w, h},
                                       {a.getRight() + gap + 2, a.getCentreY() - h / 2, w, h},
                                       {a.getX() - gap - 2 - w, a.getCentreY() - h / 2, w, h}});
        }
        boxes.insert(boxes.end(), {{area.getRight() + gap, area.getBottom() + gap, w, h},
                                   {area.getX() - gap - w, area.getBottom() + gap, w, h},
                                   {area.getRight() + gap, area.getY() - gap - h, w, h},
                                   {area.getX() - gap - w, area.getY() - gap - h, w, h}});
        return boxes;
    }

    // Boxes by one end of an area: beyond it, then beside it towards that end.
    static std::vector<juce::Rectangle<int>> byEnd(juce::Rectangle<int> a, juce::Point<int> size, bool alongX,
                                                   bool far)
    {
        const int w = size.x, h = size.y;
        if (alongX)
        {
            const int x = far ? a.getRight() + gap : a.getX() - gap - w;
            const int nearX = far ? a.getRight() - w : a.getX();
            return {{x, a.getCentreY() - h / 2, w, h},
                    {nearX, a.getBottom() + gap, w, h},
                    {nearX, a.getY() - gap - h, w, h}};
        }
        const int y = far ? a.getBottom() + gap : a.getY() - gap - h;
        const int nearY = far ? a.getBottom() - h : a.getY();
        return {{a.getCentreX() - w / 2, y, w, h},
                {a.getRight() + gap, nearY, w, h},
                {a.getX() - gap - w, nearY, w, h}};
    }

    // A name by an area, in the name's size or, where that finds no room, smaller.
    // `headFirst`: above the area before below it.
    juce::Rectangle<int> placeName(const juce::String& name, juce::Rectangle<int> area,
                                   bool headFirst = false)
    {
        role = Caption::Role::name;
        for (float height : {nameHeight, scaleHeight, smallHeight})
        {
            auto boxes = around(area, sizeOf(name, height, true));
            if (headFirst)
                for (size_t i = 0; i + 1 < boxes.size() && i < 12; i += 4) std::swap(boxes[i], boxes[i + 1]);
            const auto box = place(name, height, true, boxes, false);
            if (!box.isEmpty()) return box;
        }
        // A long control (a fader's travel) may carry its name a fifth of its length off.
        const auto size = sizeOf(name, smallHeight, true);
        const int out = std::max(area.getWidth(), area.getHeight()) / 5 - gap - size.y - 1;
        std::vector<juce::Rectangle<int>> further;
        // Below, above, right and left of it, at that distance.
        if (out > 24) further = around(area.expanded(out), size);
        further.resize(std::min<size_t>(further.size(), 4));
        return place(name, smallHeight, true, further);
    }

    void forget(juce::Rectangle<int> box)
    {
        for (size_t i = taken.size(); i-- > 0;)
            if (taken[i] == box)
            {
                taken.erase(taken.begin() + long(i));
                break;
            }
        for (size_t i = captions.size(); i-- > 0;)
            if (captions[i].box == box)
            {
                captions.erase(captions.begin() + long(i));
                break;
            }
    }

    std::vector<Caption> captions;
    // What the texts placed next say, and of which control.
    Caption::Role role = Caption::Role::name;
    const juce::Component* control = nullptr;

private:
    juce::Rectangle<int> page;
    std::vector<juce::Rectangle<int>> taken;
    juce::StringArray* unplaced;
};

// A knob's or fader's range: the ends beside the lower corners of a knob, or at the two ends of a
// fader's travel; failing that, in one line by its name (`nameBox`). A range with no room is left
// out: the name is what a control must carry.
void captionRange(Layout& layout, juce::Rectangle<int> area, juce::Rectangle<int> nameBox,
                  const juce::StringArray& ends, bool upright)
{
    layout.role = Caption::Role::scale;
    for (float height : {scaleHeight, smallHeight})
    {
        const auto low = Layout::sizeOf(ends[0], height, false),
                   high = Layout::sizeOf(ends[1], height, false);
        juce::Rectangle<int> lowBox, highBox;
        if (upright)
        {
            lowBox = {area.getCentreX() - low.x / 2, area.getBottom() + gap, low.x, low.y};
            highBox = {area.getCentreX() - high.x / 2, area.getY() - gap - high.y, high.x, high.y};
        }
        else
        {
            const int y = area.getY() + area.getHeight() * 4 / 5;
            lowBox = {area.getX() - gap - low.x, y - low.y / 2, low.x, low.y};
            highBox = {area.getRight() + gap, y - high.y / 2, high.x, high.y};
        }
        if (layout.fitsApart(lowBox, apart) && layout.fitsApart(highBox, apart) &&
            !lowBox.intersects(highBox))
        {
            layout.place(ends[0], height, false, {lowBox});
            layout.place(ends[1], height, false, {highBox});
            return;
        }
        const juce::String range = ends[0] + " .. " + ends[1];
        const auto size = Layout::sizeOf(range, height, false);
        std::vector<juce::Rectangle<int>> candidates;
        if (!nameBox.isEmpty())
        {
            candidates.push_back({nameBox.getCentreX() - size.x / 2, nameBox.getBottom(), size.x, size.y});
            candidates.push_back(
                {nameBox.getCentreX() - size.x / 2, nameBox.getY() - size.y, size.x, size.y});
        }
        for (const auto& c : Layout::around(area, size)) candidates.push_back(c);
        if (!layout.place(range, height, false, candidates, false, apart).isEmpty()) return;
    }
}

// A lamp that shows a switch's parameter, and whether it is lit at the second of the positions
// written for the switch.
struct SwitchLamp
{
    juce::Point<int> at;
    bool litAtSecond;
};

// The meaning of a switch's two positions, at the two places its lever goes to (the first up or
// left), by the lever's ends or a little beyond them, where there is room. Beside the lever, a
// position goes first to the side where the next control lies further off (`roomBefore`: before
// it), so that it does not stand between two controls' levers. A lamp of the switch reads as lit for
// the word nearest it: the word of the position it lights at goes as near it as there is room, the
// other as far.
void captionPositions(Layout& layout, juce::Rectangle<int> area, const juce::String& first,
                      const juce::String& second, bool sideways, bool roomBefore,
                      const SwitchLamp* lamp = nullptr)
{
    if (first.isEmpty()) return;
    layout.role = Caption::Role::position;
    const auto atEnd = [&](juce::Point<int> size, bool far)
    {
        auto boxes = Layout::byEnd(area, size, sideways, far);
        for (const auto& b :
             Layout::byEnd(area.expanded(sideways ? 12 : 0, sideways ? 0 : 12), size, sideways, far))
            boxes.push_back(b);
        if (roomBefore)
            for (size_t i = 1; i + 1 < boxes.size(); i += 3) std::swap(boxes[i], boxes[i + 1]);
        if (lamp != nullptr)
        {
            const bool lit = far == lamp->litAtSecond;
            std::stable_sort(boxes.begin(), boxes.end(),
                             [&](juce::Rectangle<int> a, juce::Rectangle<int> b)
                             {
                                 const float toA = a.getCentre().getDistanceFrom(lamp->at);
                                 const float toB = b.getCentre().getDistanceFrom(lamp->at);
                                 return lit ? toA < toB : toA > toB;
                             });
        }
        return boxes;
    };
    layout.place(first, scaleHeight, false, atEnd(Layout::sizeOf(first, scaleHeight, false), false), false,
                 apart);
    layout.place(second, scaleHeight, false, atEnd(Layout::sizeOf(second, scaleHeight, false), true), false,
                 apart);
}

// Whether a switch's lever goes left and right: a frame whose face is well wider than high is drawn
// as a slide switch, any other as a lever that goes up and down, however the widget cuts it.
bool slidesSideways(const gui_modules::FxButton& button)
{
    const float w = float(button.vertical ? button.strip.getWidth() : button.strip.getWidth() / 2);
    const float h = float(button.vertical ? button.strip.getHeight() / 2 : button.strip.getHeight());
    const float rim = std::max(1.0f, std::min(w, h) * 0.08f);
    return w - 2 * rim > 1.3f * (h - 2 * rim);
}

// Whether the next control before a switch (left of a lever, above a slide) lies further off than the
// next one after it.
bool moreRoomBefore(juce::Rectangle<int> area, const std::vector<juce::Rectangle<int>>& others, bool sideways)
{
    int before = std::numeric_limits<int>::max(), after = std::numeric_limits<int>::max();
    for (const auto& o : others)
    {
        if (o == area) continue;
        const bool facing = sideways ? o.getX() < area.getRight() && area.getX() < o.getRight()
                                     : o.getY() < area.getBottom() && area.getY() < o.getBottom();
        if (!facing) continue;
        const int start = sideways ? area.getY() : area.getX(),
                  end = sideways ? area.getBottom() : area.getRight();
        const int oStart = sideways ? o.getY() : o.getX(), oEnd = sideways ? o.getBottom() : o.getRight();
        if (oEnd <= start) before = std::min(before, start - oEnd);
        if (oStart >= end) after = std::min(after, oStart - end);
    }
    return before > after;
}

// A meter's marks, all on one side of it where they all find room: left of a column, else right;
// under a row, else above; in the scale's size, else smaller. Marks with no room are named.
void captionMarks(Layout& layout, const MeterLegend& m)
{
    if (m.marks.empty()) return;
    using From = MeterLegend::From;
    const auto& a = m.area;
    const bool column = m.from == From::bottom || m.from == From::top;
    for (float height : {scaleHeight, smallHeight})
        for (const bool far : {false, true})
        {
            std::vector<juce::Rectangle<int>> boxes;
            bool free = true;
            for (const auto& mark : m.marks)
            {
                const auto size = Layout::sizeOf(mark.text, height, false);
                const juce::Rectangle<int> box =
                    column ? juce::Rectangle<int>(far ? a.getRight() + gap : a.getX() - gap - size.x,
                                                  mark.at - size.y / 2, size.x, size.y)
                           : juce::Rectangle<int>(mark.at - size.x / 2,
                                                  far ? a.getY() - gap - size.y : a.getBottom() + gap, size.x,
                                                  size.y);
                free = free && layout.fitsApart(box, apart) &&
                       std::none_of(boxes.begin(), boxes.end(),
                                    [&](const auto& b) { return b.intersects(box); });
                boxes.push_back(box);
            }
            if (!free) continue;
            for (size_t i = 0; i < boxes.size(); ++i)
                layout.place(m.marks[i].text, height, false, {boxes[i]});
            return;
        }
    for (const auto& mark : m.marks) layout.place(mark.text, scaleHeight, false, {});
}

void captionMeter(Layout& layout, const MeterLegend& m)
{
    layout.role = Caption::Role::meter;
    layout.control = nullptr;
    using From = MeterLegend::From;
    const auto& a = m.area;
    const bool alongX = m.from == From::left || m.from == From::right;
    const juce::String& lowEnd = m.from == From::left || m.from == From::top ? m.first : m.last;
    const juce::String& highEnd = m.from == From::left || m.from == From::top ? m.last : m.first;
    const auto lo = Layout::sizeOf(lowEnd, scaleHeight, false),
               hi = Layout::sizeOf(highEnd, scaleHeight, false);
    if (lowEnd.isNotEmpty())
        layout.place(lowEnd, scaleHeight, false, Layout::byEnd(a, lo, alongX, false), true, apart);
    if (highEnd.isNotEmpty())
        layout.place(highEnd, scaleHeight, false, Layout::byEnd(a, hi, alongX, true), true, apart);
    captionMarks(layout, m);
    if (m.name.isNotEmpty()) layout.placeName(m.name, a);
}

// The part of a two-frame strip's frame that either frame paints (not see-through), in the frame's
// own coordinates: a switch's art is often a small lever in a large clear frame. Worked out once
// for each picture.
juce::Rectangle<int> paintedPart(const juce::Image& strip, bool vertical)
{
    // Each picture is kept with its part, so that no other picture takes its place in memory.
    static std::map<std::pair<const void*, bool>, std::pair<juce::Image, juce::Rectangle<int>>> known;
    const auto key = std::make_pair(static_cast<const void*>(strip.getPixelData()), vertical);
    if (const auto found = known.find(key); found != known.end()) return found->second.second;
    const int fw = vertical ? strip.getWidth() : strip.getWidth() / 2;
    const int fh = vertical ? strip.getHeight() / 2 : strip.getHeight();
    // Faint shadows round the art do not count.
    constexpr juce::uint8 seen = 48;
    juce::Rectangle<int> part;
    const juce::Image::BitmapData pixels(strip, juce::Image::BitmapData::readOnly);
    for (int frame = 0; frame < 2; ++frame)
        for (int y = 0; y < fh; ++y)
            for (int x = 0; x < fw; ++x)
            {
                const int px = vertical ? x : x + frame * fw, py = vertical ? y + frame * fh : y;
                if (pixels.getPixelColour(px, py).getAlpha() < seen) continue;
                const juce::Rectangle<int> dot(x, y, 1, 1);
                part = part.isEmpty() ? dot : part.getUnion(dot);
            }
    if (part.isEmpty()) part = {fw, fh};
    known.emplace(key, std::make_pair(strip, part));
    return part;
}

} // namespace

juce::Rectangle<int> drawnArea(const juce::Component& widget)
{
    const auto bounds = widget.getBounds();
    if (auto* knob = dynamic_cast<const gui_modules::FxRotary*>(&widget))
        return (knob->pictureArea() + bounds.getPosition()).getIntersection(bounds);
    if (auto* key = dynamic_cast<const gui_modules::FxPushButton*>(&widget))
        return key->drawnBounds() + bounds.getPosition();
    const juce::Image* strip = nullptr;
    bool vertical = false;
    if (auto* button = dynamic_cast<const gui_modules::FxButton*>(&widget))
    {
        // A switch or lamp shows the painted part of its frame, centred in it and cut to it.
        if (!button->strip.isValid()) return bounds;
        const auto part = paintedPart(button->strip, button->vertical);
        const int fw = button->vertical ? button->strip.getWidth() : button->strip.getWidth() / 2;
        const int fh = button->vertical ? button->strip.getHeight() / 2 : button->strip.getHeight();
        const auto frame = juce::Rectangle<int>(fw, fh).withCentre(bounds.getCentre());
        const auto shown = (part + frame.getPosition()).getIntersection(bounds);
        return shown.isEmpty() ? frame.getIntersection(bounds) : shown;
    }
    if (auto* radio = dynamic_cast<const gui_modules::FxRadioButton*>(&widget)) strip = &radio->strip;
    if (strip == nullptr || !strip->isValid()) return bounds;
    return centredIn(bounds, vertical ? strip->getWidth() : strip->getWidth() / 2,
                     vertical ? strip->getHeight() / 2 : strip->getHeight());
}

juce::String nameOf(ncl::Cpar& p)
{
    Cstr<64> text;
    p.getLongName(&text);
    return juce::String::fromUTF8(text.c_str());
}

juce::StringArray scaleEnds(ncl::Cpar& p)
{
    juce::StringArray ends;
    // A list of values reads as its texts at both ends.
    for (int pos : {0, std::max(0, p.steps() - 1)})
        if (p.textTable() != nullptr || p.longTable() != nullptr)
            ends.add(juce::String::fromUTF8(p.getEnum(pos, false)).trim());
    if (ends.size() == 2 && ends[0].isNotEmpty() && ends[1].isNotEmpty()) return ends;
    ends.clear();
    for (bool max : {false, true})
    {
        const char* display = max ? p.lastText() : p.firstText();
        Cstr<32> text;
        if (display != nullptr)
            text.write(display);
        else
            p.getMinMaxString(&text, max, true);
        ends.add(juce::String::fromUTF8(text.c_str()).trim());
    }
    return ends;
}

std::vector<Caption> layoutCaptions(const std::vector<CaptionSource>& controls,
                                    const std::vector<MeterLegend>& meters, juce::Rectangle<int> page,
                                    std::vector<juce::Rectangle<int>> keepClear, juce::StringArray* unplaced)
{
    // Each control's picture, found once: a knob is looked for inside every other control.
    std::vector<juce::Rectangle<int>> areas;
    areas.reserve(controls.size());
    for (const auto& c : controls) areas.push_back(drawnArea(*c.widget));
    for (const auto& c : controls)
    {
        keepClear.push_back(areas[size_t(&c - controls.data())]);
        // A knob's value, written all the time or in a box while the knob is pointed at, is kept
        // clear as well.
        if (auto* knob = dynamic_cast<gui_modules::FxRotary*>(c.widget); knob != nullptr)
            if (const auto band = knob->valueBand(); !band.isEmpty())
                keepClear.push_back(band + knob->getPosition());
    }
    for (const auto& m : meters) keepClear.push_back(m.area);
    Layout layout(page, std::move(keepClear), unplaced);

    // Parameters shown by more than one widget: a lamp beside its switch needs no name of its own.
    // Switches that take clicks, by parameter: two on one parameter show its two values. Lamps, by
    // parameter.
    std::map<ncl::Cpar*, int> shown, keys;
    std::map<ncl::Cpar*, std::vector<juce::Rectangle<int>>> lamps;
    for (size_t i = 0; i < controls.size(); ++i)
        if (ncl::Cpar* p = pageWidgetParam(*controls[i].widget))
        {
            ++shown[p];
            if (auto* b = dynamic_cast<gui_modules::FxButton*>(controls[i].widget); b != nullptr)
            {
                if (b->clickEnabled)
                    ++keys[p];
                else
                    lamps[p].push_back(areas[i]);
            }
        }
    std::map<ncl::Cpar*, juce::Rectangle<int>> radioGroups;

    // The names first, every control's, then the scales and positions in the room that is left.
    std::map<juce::Component*, juce::Rectangle<int>> nameBoxes;
    for (const bool names : {true, false})
        for (size_t i = 0; i < controls.size(); ++i)
        {
            const auto& c = controls[i];
            ncl::Cpar* p = pageWidgetParam(*c.widget);
            const auto area = areas[i];
            layout.control = c.widget;
            // A button the page answers itself reads by the name the page gives it.
            if (p == nullptr)
            {
                if (names && c.name.isNotEmpty() && c.name != "-") layout.placeName(c.name, area);
                continue;
            }
            const juce::String name = c.name == "-"         ? juce::String()
                                      : c.name.isNotEmpty() ? c.name
                                                            : nameOf(*p);
            auto* knob = dynamic_cast<gui_modules::FxRotary*>(c.widget);
            auto* arc = dynamic_cast<gui_modules::FxDoubleVocalRotary*>(c.widget);
            if (knob != nullptr || arc != nullptr || dynamic_cast<gui_modules::Fader*>(c.widget) != nullptr)
            {
                // A knob inside another (gain on frequency) is written by the outer one's side.
                auto outer = area;
                if (knob != nullptr)
                    for (size_t j = 0; j < controls.size(); ++j)
                        if (controls[j].widget != c.widget && areas[j].contains(area)) outer = areas[j];
                const bool upright = arc == nullptr && (knob == nullptr || knob->frames <= 0);
                if (!names)
                {
                    if (!c.scaleDrawn)
                        captionRange(layout, outer, nameBoxes[c.widget], scaleEnds(*p), upright);
                }
                else if (name.isNotEmpty())
                    // A knob that shows its value on its cap, its foot and head being crowded, is
                    // named at its head where that is clear, as the others are.
                    nameBoxes[c.widget] =
                        layout.placeName(name, upright ? outer.expanded(0, int(scaleHeight) + 2) : outer,
                                         knob != nullptr && knob->valueOnCap && outer == area);
            }
            else if (auto* radio = dynamic_cast<gui_modules::FxRadioButton*>(c.widget))
            {
                if (!names) continue;
                // A position named by the page (a section tab) reads so; else as its parameter's text.
                const juce::String position =
                    c.name.isNotEmpty() && c.name != "-" ? c.name : textAt(*p, radio->radioPos);
                const auto size = Layout::sizeOf(position, scaleHeight, false);
                std::vector<juce::Rectangle<int>> candidates;
                // A selector without a picture is only its area: the text stands in it.
                if (!radio->strip.isValid()) candidates.push_back(centredIn(area, size.x, size.y));
                for (const auto& box : Layout::around(area, size)) candidates.push_back(box);
                if (!radio->strip.isValid()) layout.forget(area);
                layout.role = Caption::Role::position;
                layout.place(position, scaleHeight, false, candidates);
                radioGroups[p] = radioGroups[p].isEmpty() ? area : radioGroups[p].getUnion(area);
            }
            else if (auto* button = dynamic_cast<gui_modules::FxButton*>(c.widget))
            {
                // A lamp beside the switch of its parameter is named with the switch; a click area
                // without a picture carries the name of what it switches.
                const bool lamp = !button->clickEnabled;
                // Two switches of one parameter (a pair of keys, one for each value, either of which
                // toggles it) are each named by the value it shows its first frame at, and have no
                // positions of their own; a key held only while pressed has none either.
                const bool pair = !lamp && keys[p] > 1 && p->steps() == 2;
                if (names)
                {
                    if (pair && c.name.isEmpty())
                        layout.placeName(nameOf(*p) + " " + textAt(*p, button->offFrameWhenLit ? 1 : 0),
                                         area);
                    else if (name.isNotEmpty() && (!lamp || shown[p] < 2))
                        layout.placeName(name, area);
                    continue;
                }
                if (lamp || pair || button->momentary || !button->strip.isValid() || p->steps() != 2)
                    continue;
                // The first frame, lever up or left, shows while the lit state equals this flag. A lone
                // lamp of the parameter is lit while it is on.
                const bool sideways = slidesSideways(*button);
                const auto& lampsOfP = lamps[p];
                const SwitchLamp by{lampsOfP.empty() ? juce::Point<int>() : lampsOfP[0].getCentre(),
                                    !button->offFrameWhenLit};
                captionPositions(layout, area, textAt(*p, button->offFrameWhenLit ? 1 : 0),
                                 textAt(*p, button->offFrameWhenLit ? 0 : 1), sideways,
                                 moreRoomBefore(area, areas, sideways), lampsOfP.size() == 1 ? &by : nullptr);
            }
            // Any other control the page names (a button that makes itself the active control) reads
            // by that name.
            else if (names && c.name.isNotEmpty() && c.name != "-")
                layout.placeName(c.name, area);
        }
    // A selector's name by its positions; the page's own section tabs are named by their positions.
    layout.control = nullptr;
    for (const auto& [p, area] : radioGroups)
        if (const auto groupName = nameOf(*p); groupName.isNotEmpty())
            layout.placeName(groupName, area.expanded(int(scaleHeight) + 2));
    for (const auto& m : meters) captionMeter(layout, m);
    return layout.captions;
}

namespace
{
// The widgets a caption names; any other child is only kept clear.
bool captioned(const juce::Component& c)
{
    return dynamic_cast<const gui_modules::FxRotary*>(&c) != nullptr ||
           dynamic_cast<const gui_modules::FxDoubleVocalRotary*>(&c) != nullptr ||
           dynamic_cast<const gui_modules::Fader*>(&c) != nullptr ||
           dynamic_cast<const gui_modules::FxButton*>(&c) != nullptr ||
           dynamic_cast<const gui_modules::FxRadioButton*>(&c) != nullptr;
}
} // namespace

PageCaptioner::PageCaptioner(juce::Component& shownOn) : page(shownOn) {}

void PageCaptioner::setGround(juce::Image picture)
{
    ground = std::move(picture);
}

void PageCaptioner::name(const juce::Component& widget, juce::String text)
{
    names[&widget] = std::move(text);
    stale = true;
}

std::vector<PageCaptioner::Shown> PageCaptioner::shownNow() const
{
    std::vector<Shown> shown;
    for (const auto* child : page.getChildren())
    {
        if (!child->isVisible()) continue;
        const auto* value = dynamic_cast<const gui_modules::BoundValue*>(child);
        ncl::Cpar* p = value != nullptr ? value->boundParam() : nullptr;
        const auto* knob = dynamic_cast<const gui_modules::FxRotary*>(child);
        shown.push_back({child, child->getBounds(), p, p != nullptr ? &p->def() : nullptr,
                         knob != nullptr ? knob->valueBand() : juce::Rectangle<int>()});
    }
    return shown;
}

std::vector<Caption> PageCaptioner::layout(juce::StringArray* unplaced)
{
    std::vector<CaptionSource> sources;
    std::vector<juce::Rectangle<int>> keepClearToo = clear;
    for (auto* child : page.getChildren())
    {
        if (!child->isVisible()) continue;
        const auto named = names.find(child);
        if (!captioned(*child) && named == names.end())
        {
            if (!isOverlay(*child)) keepClearToo.push_back(child->getBounds());
            continue;
        }
        sources.push_back(
            {child, named != names.end() ? named->second : juce::String(), drawnScales.count(child) != 0});
    }
    return layoutCaptions(sources, legends, page.getLocalBounds(), std::move(keepClearToo), unplaced);
}

const std::vector<Caption>& PageCaptioner::captions()
{
    auto shown = shownNow();
    if (!stale && shown == laidOutFor) return laidOut;
    laidOut = layout(nullptr);
    laidOutFor = std::move(shown);
    stale = false;
    // The texts' colours are chosen against the picture under them, or, without one, against what
    // the page paints under its children, drawn coarsely at an eighth of its size and let go.
    const int scale = ground.isValid() ? 1 : 8;
    juce::Image under = ground;
    if (!under.isValid())
    {
        under = juce::Image(juce::Image::RGB, std::max(1, page.getWidth() / scale),
                            std::max(1, page.getHeight() / scale), true);
        juce::Graphics g(under);
        g.setImageResamplingQuality(juce::Graphics::lowResamplingQuality);
        g.addTransform(juce::AffineTransform::scale(1.0f / float(scale)));
        page.paint(g);
    }
    const auto colourAt = [&](juce::Point<int> at)
    {
        const auto pixel = under.getPixelAt(juce::jlimit(0, under.getWidth() - 1, at.x / scale),
                                            juce::jlimit(0, under.getHeight() - 1, at.y / scale));
        return pixel.getPerceivedBrightness() > 0.5f ? juce::Colour(colours::captionOnLight)
                                                     : juce::Colour(colours::captionOnDark);
    };
    for (auto& c : laidOut) c.colour = colourAt(c.box.getCentre());
    // A value written under a knob all the time reads against the picture under it too.
    for (auto* child : page.getChildren())
        if (auto* knob = dynamic_cast<gui_modules::FxRotary*>(child);
            knob != nullptr && knob->valueAlwaysShown)
            knob->valueLabel.setColour(
                juce::Label::textColourId,
                colourAt(knob->valueLabel.getBounds().getCentre() + knob->getPosition()));
    return laidOut;
}

juce::StringArray PageCaptioner::uncaptioned()
{
    juce::StringArray names;
    layout(&names);
    return names;
}

void PageCaptioner::paint(juce::Graphics& g)
{
    for (const auto& c : captions())
    {
        if (!g.clipRegionIntersects(c.box)) continue;
        g.setColour(c.colour);
        g.setFont(captionFont(c.height, c.bold));
        g.drawText(c.text, c.box, juce::Justification::centred, false);
    }
}

} // namespace gui_models
