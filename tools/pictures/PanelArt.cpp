/*
 * Turns the manifest's art text into checked items, then draws their shapes and places their words
 * as separate steps. parseArt has to run first: it compares every item with the table of forms,
 * and the painters index an item's numbers by position without checking again. paintArt draws the
 * shapes, while placeArtTexts only appends fitted texts to a list for the caller to draw. Both
 * take a meter's geometry from NeedleMeter, and both space tracks and scales by the same formula,
 * so the printed numbers line up with the drawn marks.
 */
#include "PanelArt.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

namespace picture_tool
{

namespace
{

const juce::Colour meterFace{0xFFEDE4C8};
const juce::Colour meterInk{0xFF1E1E1E};
const juce::Colour meterRed{0xFFC02020};
const juce::Colour trackSlot{0xFF0A0A0C};
const juce::Colour metalWire{0xFFB8BABE};
// The white of a paper label: the white a page paints over the label to blank what is written on it.
const juce::Colour paperWhite{0xFFF6F2F6};

// The needle's sweep either side of upright, in radians: the needles' laws keep within it.
constexpr float sweep = 0.84f;

// The count of numbers each item takes, and where it may stand.
struct ItemForm
{
    // Words are not counted: leds takes six numbers and then its colour as a seventh field.
    size_t numbers;
    bool words;
    bool onPanel; // backgrounds and pictures; otherwise fader caps
};
// The counts must cover what the painters read by index. A needle's seven are four for its box,
// two for the pivot and one for the length. A new item needs an entry here and a branch in
// paintArt or placeArtTexts, since both pass over names they do not know.
const std::map<std::string, ItemForm> forms{
    {"needle", {7, false, true}}, {"tracks", {6, false, true}}, {"scale", {6, false, true}},
    {"row", {4, true, true}},     {"tape", {5, false, true}},   {"plate", {4, false, true}},
    {"spring", {4, false, true}}, {"deck", {4, false, true}},   {"paper", {4, false, true}},
    {"leds", {6, true, true}},    {"cap", {2, false, false}},   {"sideways", {0, false, false}},
};

// An empty string gives no parts, and an empty part after a trailing separator is dropped: "1,2,"
// gives two parts, but "1,,2" gives three with an empty one in the middle.
std::vector<std::string> split(const std::string& s, char by)
{
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(s);
    while (std::getline(in, part, by)) parts.push_back(part);
    return parts;
}

bool parseInt(const std::string& s, int& out)
{
    // Six characters at most, sign included, keep the value between -99999 and 999999, so
    // std::stoi cannot overflow and throws only where no digits lead the text.
    if (s.empty() || s.size() > 6) return false;
    size_t used = 0;
    try
    {
        out = std::stoi(s, &used);
    }
    catch (const std::exception&)
    {
        return false;
    }
    // Refuses trailing characters: "12px" stops after two. `out` already holds 12 by then, so
    // callers must look at the result first.
    return used == s.size();
}

// Needs at least four numbers from `first` on, which the counts in `forms` ensure for the items
// painted through it.
juce::Rectangle<float> box(const ArtItem& item, size_t first = 0)
{
    const auto& n = item.numbers;
    return {float(n[first]), float(n[first + 1]), float(n[first + 2]), float(n[first + 3])};
}

// Where on a meter's arc the scale's marks stand, 0 at its left end and 1 at its right, and their
// numbers: a VU scale, whose upper fifth (above 0) is red.
struct ScaleMark
{
    // A fraction of the sweep, not an angle; onArc turns it into a point.
    float at;
    const char* text;
};
constexpr ScaleMark vuMarks[] = {{0.0f, "-20"}, {0.3f, "-10"}, {0.52f, "-5"},
                                 {0.66f, "-3"}, {0.8f, "0"},   {1.0f, "+3"}};
// The same fraction as the mark "0". Colours are chosen with "greater than", so the 0 itself stays
// in ink and red begins just after it.
constexpr float redFrom = 0.8f;

// The angle is measured clockwise from upright, and y grows downwards, hence the minus before the
// cosine. At 0.5 the point stands straight above the pivot; at 0 with radius 100 it lies about 74
// left of the pivot and 67 above it.
juce::Point<float> onArc(juce::Point<float> pivot, float radius, float at)
{
    const float angle = -sweep + 2.0f * sweep * at;
    return {pivot.x + radius * std::sin(angle), pivot.y - radius * std::cos(angle)};
}

// The geometry that the meter's painting and its texts share. Change a proportion here rather than
// in one of them, or the numbers drift off the ticks.
struct NeedleMeter
{
    juce::Rectangle<float> face;
    juce::Point<float> pivot;
    float length;

    // The pivot is in picture pixels like the face, not relative to it, and may lie outside the
    // face.
    explicit NeedleMeter(const ArtItem& item)
        : face(box(item)), pivot(float(item.numbers[4]), float(item.numbers[5])),
          length(float(item.numbers[6]))
    {
    }
    // The arc stays short of the needle's full length, which leaves room beyond it for ticks up to
    // a tenth of the length.
    float arc() const { return length * 0.8f; }
    float textHeight() const { return juce::jlimit(minTextHeight, 13.0f, length * 0.1f); }
    // Where a mark's number stands: outside the arc where the face has room for all of them, else
    // inside it.
    juce::Rectangle<float> numberArea(float at) const
    {
        const float h = textHeight();
        const auto area = [&](float r, float mark)
        { return juce::Rectangle<float>(h * 2.2f, h * 1.3f).withCentre(onArc(pivot, r, mark)); };
        // Clears the long ticks, which end a tenth of the length beyond the arc. With a length of
        // 100 and a text height of 10 the centres stand at radius 97, or at 71 when the numbers go
        // inside.
        const float outside = arc() + length * 0.1f + h * 0.7f;
        bool fits = true;
        // One decision for all marks: a single box that leaves the face moves every number inside,
        // so that they keep a common radius whichever mark is asked for.
        for (const auto& mark : vuMarks) fits = fits && face.reduced(1.0f).contains(area(outside, mark.at));
        return area(fits ? outside : arc() - h * 0.9f, at);
    }
};

// Draws no numbers; those come from placeArtTexts.
void paintNeedleMeter(juce::Graphics& g, const NeedleMeter& m)
{
    g.setGradientFill(juce::ColourGradient(meterFace.brighter(0.08f), m.face.getX(), m.face.getY(),
                                           meterFace.darker(0.12f), m.face.getX(), m.face.getBottom(),
                                           false));
    g.fillRoundedRectangle(m.face, 3.0f);
    const juce::Graphics::ScopedSaveState saved(g);
    // The arc's ends and the ticks may reach past the face when the pivot or length puts them
    // there; the clip cuts them off. `saved` lifts it again on return, so later items are not
    // clipped.
    g.reduceClipRegion(m.face.getSmallestIntegerContainer());
    // The arc, red above 0, and its ticks: long at the numbered marks.
    const float width = std::max(1.0f, m.length * 0.012f);
    // addCentredArc also measures clockwise from upright, so the same fractions land on the same
    // points as in onArc.
    const auto arcPath = [&](float from, float to, float r)
    {
        juce::Path p;
        p.addCentredArc(m.pivot.x, m.pivot.y, r, r, 0.0f, -sweep + 2.0f * sweep * from,
                        -sweep + 2.0f * sweep * to, true);
        return p;
    };
    g.setColour(meterInk);
    g.strokePath(arcPath(0.0f, redFrom, m.arc()), juce::PathStrokeType(width));
    g.setColour(meterRed);
    // Three times as wide and moved out by one width, so that its inner edge meets that of the
    // black arc: both lie half a width inside the arc's radius.
    g.strokePath(arcPath(redFrom, 1.0f, m.arc() + width), juce::PathStrokeType(width * 3.0f));
    for (int t = 0; t <= 20; ++t)
    {
        const float at = float(t) / 20.0f;
        bool major = false;
        for (const auto& mark : vuMarks) major = major || std::abs(mark.at - at) < 0.001f;
        // The small margin keeps the tick at 0.8 black even if rounding puts it a hair above
        // redFrom.
        g.setColour(at > redFrom + 0.001f ? meterRed : meterInk);
        g.drawLine(juce::Line<float>(onArc(m.pivot, m.arc(), at),
                                     onArc(m.pivot, m.arc() + m.length * (major ? 0.1f : 0.05f), at)),
                   width);
    }
    // The bezel.
    g.setColour(meterInk.withAlpha(0.8f));
    // A line two pixels wide, drawn one pixel in, ends exactly at the face's edge.
    g.drawRoundedRectangle(m.face.reduced(1.0f), 3.0f, 2.0f);
}

void paintTracks(juce::Graphics& g, const ArtItem& item, juce::Colour ink)
{
    const auto& n = item.numbers;
    const float top = float(n[1]), bottom = float(n[2]), pitch = float(n[4]);
    // At least two ticks, one at each end of the travel; this also keeps the division by `ticks -
    // 1` below from dividing by zero.
    const int ticks = std::max(2, n[5]);
    for (int i = 0; i < n[3]; ++i)
    {
        const float x = float(n[0]) + pitch * float(i);
        // The slot runs six pixels past both ends of the travel, so the end ticks do not sit on
        // its rounded ends.
        const auto track = juce::Rectangle<float>(x - 3.0f, top - 6.0f, 6.0f, bottom - top + 12.0f);
        g.setColour(trackSlot);
        g.fillRoundedRectangle(track, 3.0f);
        g.setColour(ink.withAlpha(0.35f));
        g.drawRoundedRectangle(track.expanded(0.5f), 3.0f, 1.0f);
        // Less than half the pitch, so that the ticks of neighbouring tracks do not meet: a pitch
        // of 30 gives 13.5 on either side and leaves 3 pixels between them. Without a positive
        // pitch the limit of 16 applies.
        const float reach = pitch > 0.0f ? std::min(pitch * 0.45f, 16.0f) : 16.0f;
        for (int t = 0; t < ticks; ++t)
        {
            // The spacing that placeArtTexts uses for a scale; numbers and ticks are level when
            // top, bottom and count agree.
            const float y = top + (bottom - top) * float(t) / float(ticks - 1);
            // Only an odd count has a middle tick: of 11 it is number 5, counted from 0, and it is
            // drawn twice as thick.
            const bool middle = ticks % 2 == 1 && t == ticks / 2;
            const float w = middle ? 2.0f : 1.0f;
            g.setColour(ink);
            g.fillRect(juce::Rectangle<float>(x - reach, y - w / 2.0f, reach - 5.0f, w));
            g.fillRect(juce::Rectangle<float>(x + 5.0f, y - w / 2.0f, reach - 5.0f, w));
        }
    }
}

// A coil spring between two transducers: the front turns bright, the back turns dark.
void paintSpring(juce::Graphics& g, juce::Rectangle<float> r)
{
    g.setColour(juce::Colour(0xFF0C0D10));
    g.fillRect(r);
    g.setColour(juce::Colour(0xFF505258));
    g.drawRect(r, 2.0f);
    // The springs share the height evenly: a window 120 high holds three, at 30, 60 and 90 from
    // its top, each swinging 9.6 either way, so neighbours stay apart.
    const int springs = r.getHeight() >= 90.0f ? 3 : 2;
    const float can = r.getWidth() * 0.06f;
    for (int s = 0; s < springs; ++s)
    {
        const float y = r.getY() + r.getHeight() * float(s + 1) / float(springs + 1);
        const float amp = r.getHeight() / float(springs + 1) * 0.32f;
        const float left = r.getX() + can + 6.0f, right = r.getRight() - can - 6.0f;
        const float turn = amp * 1.6f;
        // The back goes first so that the front turns cover it where they cross.
        for (bool front : {false, true})
        {
            // Each half turn on the side drawn is a piece of its own.
            juce::Path coil;
            // Whether the previous sample was on this side. Without it, lineTo would join separate
            // half turns by straight strokes across the hidden ones.
            bool drawing = false;
            for (float x = left; x <= right; x += 1.0f)
            {
                const float phase = (x - left) / turn * juce::MathConstants<float>::twoPi;
                const juce::Point<float> at{x, y + amp * std::sin(phase)};
                const bool facing = (std::cos(phase) > 0.0f) == front;
                if (facing && drawing)
                    coil.lineTo(at);
                else if (facing)
                    coil.startNewSubPath(at);
                drawing = facing;
            }
            g.setColour(front ? metalWire : metalWire.darker(1.2f));
            g.strokePath(coil, juce::PathStrokeType(1.6f));
        }
        for (float x : {r.getX() + 4.0f, r.getRight() - 4.0f - can})
        {
            g.setColour(juce::Colour(0xFF3C3E44));
            g.fillRoundedRectangle(x, y - amp * 1.3f, can, amp * 2.6f, 2.0f);
            g.setColour(juce::Colour(0xFF76787C));
            g.drawRoundedRectangle(x, y - amp * 1.3f, can, amp * 2.6f, 2.0f, 1.0f);
        }
    }
}

// A tape deck's transport: on the left a recessed plate for its power switch, on the right the
// tape path, from guide roller past the head block to guide roller.
void paintDeck(juce::Graphics& g, juce::Rectangle<float> r)
{
    g.setColour(juce::Colour(0xFF2A2B2F));
    g.fillRoundedRectangle(r, 4.0f);
    g.setColour(juce::Colour(0xFF8C8F94));
    g.drawRoundedRectangle(r.reduced(1.0f), 4.0f, 1.5f);
    const auto plate = r.withWidth(r.getWidth() * 0.45f).reduced(4.0f);
    g.setColour(juce::Colour(0xFF17181B));
    g.fillRoundedRectangle(plate, 3.0f);
    const auto path = r.withTrimmedLeft(r.getWidth() * 0.45f).reduced(4.0f);
    // Bound by both height and width, so a narrow deck still has room for two rollers and the head
    // between them.
    const float roller = std::min(path.getHeight() * 0.34f, path.getWidth() * 0.2f);
    const float y = path.getY() + path.getHeight() * 0.4f;
    g.setColour(juce::Colour(0xFF5C4A2E));
    // Level with the tops of the rollers, half a diameter above their centres. It is drawn before
    // rollers and head, which cover it where they overlap.
    g.drawLine(path.getX() + roller * 0.5f, y - roller * 0.5f, path.getRight() - roller * 0.5f,
               y - roller * 0.5f, 2.0f);
    for (float x : {path.getX() + roller * 0.6f, path.getRight() - roller * 0.6f})
    {
        const auto guide = juce::Rectangle<float>(roller, roller).withCentre({x, y});
        g.setColour(metalWire);
        g.fillEllipse(guide);
        g.setColour(juce::Colour(0xFF303236));
        g.fillEllipse(guide.reduced(roller * 0.3f));
    }
    const auto head = juce::Rectangle<float>(path.getWidth() * 0.34f, path.getHeight() * 0.4f)
                          .withCentre({path.getCentreX(), y + roller * 0.15f});
    g.setColour(juce::Colour(0xFF9A9CA0));
    g.fillRoundedRectangle(head, 2.0f);
    g.setColour(juce::Colour(0xFF1C1D20));
    // Two slots at a third and two thirds of the head's width, cut into its upper half, the side
    // the tape passes.
    for (int k = 1; k <= 2; ++k)
        g.fillRect(head.getX() + head.getWidth() * float(k) / 3.0f - 1.0f, head.getY(), 2.0f,
                   head.getHeight() * 0.5f);
}

// A tape loop in its window, round the capstan and a guide; splice marks along it show the loop at
// step `step` of five, so that the pictures in turn make it run.
void paintTapeLoop(juce::Graphics& g, juce::Rectangle<float> r, int step)
{
    g.setColour(juce::Colour(0xFF121316));
    g.fillRoundedRectangle(r, 4.0f);
    g.setColour(juce::Colour(0xFF505258));
    g.drawRoundedRectangle(r.reduced(1.0f), 4.0f, 1.5f);
    const auto loopArea = r.reduced(r.getHeight() * 0.18f);
    juce::Path loop;
    // A corner radius of half the height makes the ends half circles; the wheels below are centred
    // on the same points.
    loop.addRoundedRectangle(loopArea, loopArea.getHeight() * 0.5f);
    g.setColour(juce::Colour(0xFF6A5232));
    g.strokePath(loop, juce::PathStrokeType(std::max(3.0f, r.getHeight() * 0.07f)));
    const float roller = loopArea.getHeight() * 0.6f;
    for (float x :
         {loopArea.getX() + loopArea.getHeight() * 0.5f, loopArea.getRight() - loopArea.getHeight() * 0.5f})
    {
        const auto wheel = juce::Rectangle<float>(roller, roller).withCentre({x, loopArea.getCentreY()});
        g.setColour(metalWire);
        g.fillEllipse(wheel);
        g.setColour(juce::Colour(0xFF303236));
        g.fillEllipse(wheel.reduced(roller * 0.32f));
    }
    constexpr int marks = 6, steps = 5;
    const float length = loop.getLength();
    g.setColour(juce::Colour(0xFFE8E0C8));
    for (int m = 0; m < marks; ++m)
    {
        // Marks stand a sixth of the loop apart and each step moves them a fifth of that gap. On a
        // loop of 300 they are 50 apart and move 10 a step, so after five steps each mark stands
        // where the next one began and the run repeats without a jump.
        const float at = length * (float(m) + float(step % steps) / float(steps)) / float(marks);
        g.fillEllipse(juce::Rectangle<float>(4.0f, 4.0f).withCentre(loop.getPointAlongPath(at)));
    }
}

// A paper label stuck on the panel, edged so that it reads as part of the device.
void paintPaperLabel(juce::Graphics& g, juce::Rectangle<float> r)
{
    g.setColour(paperWhite);
    g.fillRoundedRectangle(r, 2.0f);
    g.setColour(juce::Colour(0xFF9A968E));
    g.drawRoundedRectangle(r.reduced(0.5f), 2.0f, 1.0f);
}

// A column of LEDs that are not lit: `count` frames of w x h, the first at (x, y), each next `step`
// further down (up where negative), each segment where the lamp picture of that frame size lights
// its own (a wide frame its bar in the middle, a low one nearly all of it), so that the page lights
// them over their own places, in the colour they light in.
void paintLedColumn(juce::Graphics& g, const ArtItem& item)
{
    const auto& n = item.numbers;
    // There is a first word, as parseArt refuses leds without one. A word other than green or red
    // is not an error and gives amber.
    const auto& lit = item.words.front();
    const juce::Colour colour = lit == "green" ? juce::Colour(0xFF30D040)
                                : lit == "red" ? juce::Colour(0xFFE03030)
                                               : juce::Colour(0xFFE0A030);
    // Mostly grey with a trace of the lit colour: 0.82 is the share of the grey.
    g.setColour(colour.interpolatedWith(juce::Colour(0xFF2A2A2A), 0.82f));
    for (int k = 0; k < n[4]; ++k)
    {
        // With Y 100 and STEP -12 the frames start at 100, 88, 76 and so on upwards.
        const auto frame =
            juce::Rectangle<float>(float(n[0]), float(n[1] + k * n[5]), float(n[2]), float(n[3]));
        // A frame of 30 x 12 loses 1.2 on each side, is still more than twice as wide as high, and
        // so gets a centred bar of 21 x 5. One of 30 x 8 is too low for the bar and keeps its face
        // of 28.4 x 6.4.
        auto face = frame.reduced(std::max(0.5f, std::min(frame.getWidth(), frame.getHeight()) * 0.1f));
        if (face.getWidth() > 2.0f * face.getHeight() && frame.getHeight() >= 10.0f)
            face = face.withSizeKeepingCentre(std::round(frame.getWidth() * 0.7f),
                                              std::round(frame.getHeight() * 0.45f));
        g.fillRect(face);
    }
}

// A blank plate screwed over a control this version of the device lacks.
void paintCoverPlate(juce::Graphics& g, juce::Rectangle<float> r)
{
    g.setGradientFill(juce::ColourGradient(juce::Colour(0xFF8C8F94), r.getX(), r.getY(),
                                           juce::Colour(0xFF5A5C60), r.getX(), r.getBottom(), false));
    g.fillRoundedRectangle(r, 3.0f);
    g.setColour(juce::Colour(0xFF303236));
    g.drawRoundedRectangle(r.reduced(0.5f), 3.0f, 1.0f);
    // The screws shrink with low plates: a height of 20 gives a diameter of 6, with centres 7.2
    // from the ends.
    const float d = std::min(8.0f, r.getHeight() * 0.3f);
    for (float x : {r.getX() + d * 1.2f, r.getRight() - d * 1.2f})
    {
        const auto head = juce::Rectangle<float>(d, d).withCentre({x, r.getCentreY()});
        g.setColour(juce::Colour(0xFFB8BABE));
        g.fillEllipse(head);
        g.setColour(juce::Colour(0xFF404246));
        g.drawLine(head.getX() + 1.0f, head.getCentreY(), head.getRight() - 1.0f, head.getCentreY(), 1.0f);
    }
}

// Drops a text without a message when the fit comes back empty, so the list may hold fewer texts
// than the items name.
void addText(std::vector<PlacedText>& texts, const juce::String& text, juce::Rectangle<float> area,
             float height, juce::Colour colour)
{
    auto placed = fitText(text, area, height, 1);
    if (placed.text.isEmpty()) return;
    placed.colour = colour;
    texts.push_back(std::move(placed));
}

} // namespace

// Appends to `items` and stops at the first bad word, leaving the items before it in place; after
// false the list is incomplete. Empty text is valid and adds nothing. `error` is written only on
// failure.
bool parseArt(const std::string& kind, const std::string& text, std::vector<ArtItem>& items,
              std::string& error)
{
    // Any other kind is held to the fader cap's items.
    const bool panel = kind == "background" || kind == "picture";
    std::istringstream in(text);
    for (std::string word; in >> word;)
    {
        const auto colon = word.find(':');
        // Without a colon the whole word is looked up, so the missing colon has to be tested as
        // well: a bare "sideways" is refused.
        const auto form = forms.find(word.substr(0, colon));
        if (colon == std::string::npos || form == forms.end())
        {
            error = "unknown art '" + word + "'";
            return false;
        }
        if (form->second.onPanel != panel)
        {
            error = "art '" + form->first + "' does not belong on a " + kind;
            return false;
        }
        ArtItem item{form->first, {}, {}};
        auto fields = split(word.substr(colon + 1), ',');
        // "sideways:" gives no fields at all, but "sideways:," gives one empty field, which would
        // fail as a number.
        if (form->second.numbers == 0 && fields.size() == 1 && fields[0].empty()) fields.clear();
        // One field beyond the numbers holds the words: "row:10,20,40,12,LOW_CUT/HIGH" leaves four
        // numbers and the words "LOW CUT" and "HIGH". The underscore is needed because a space
        // would end the item.
        if (form->second.words && fields.size() == form->second.numbers + 1)
        {
            for (auto w : split(fields.back(), '/'))
            {
                std::replace(w.begin(), w.end(), '_', ' ');
                item.words.push_back(w);
            }
            fields.pop_back();
        }
        for (const auto& f : fields)
        {
            int v = 0;
            if (!parseInt(f, v))
            {
                error = "art '" + word + "' holds '" + f + "', not a number";
                return false;
            }
            item.numbers.push_back(v);
        }
        // The check that the painters' unchecked indexing rests on. Words that were left out also
        // end here, as their list is still empty.
        if (item.numbers.size() != form->second.numbers || (form->second.words && item.words.empty()))
        {
            error = "art '" + word + "' needs " + std::to_string(form->second.numbers) + " numbers" +
                    (form->second.words ? " and its words" : "");
            return false;
        }
        // placeArtTexts divides by the step and counts down from HI, so a step of zero and a HI
        // not above LO are refused here.
        if (item.name == "scale" && (item.numbers[5] <= 0 || item.numbers[3] <= item.numbers[4]))
        {
            error = "art '" + word + "' runs from a higher number down to a lower one in positive steps";
            return false;
        }
        items.push_back(std::move(item));
    }
    return true;
}

// Items are painted in the order listed, later ones over earlier ones. Those that only print words
// or describe a cap have no branch and draw nothing; `ink` reaches the tracks alone.
void paintArt(juce::Graphics& g, const std::vector<ArtItem>& items, juce::Colour ink)
{
    for (const auto& item : items)
    {
        if (item.name == "needle")
            paintNeedleMeter(g, NeedleMeter(item));
        else if (item.name == "tracks")
            paintTracks(g, item, ink);
        else if (item.name == "spring")
            paintSpring(g, box(item));
        else if (item.name == "deck")
            paintDeck(g, box(item));
        else if (item.name == "plate")
            paintCoverPlate(g, box(item));
        else if (item.name == "paper")
            paintPaperLabel(g, box(item));
        else if (item.name == "leds")
            paintLedColumn(g, item);
        else if (item.name == "tape")
            paintTapeLoop(g, box(item), item.numbers[4]);
    }
}

void placeArtTexts(const std::vector<ArtItem>& items, juce::Colour ink, std::vector<PlacedText>& texts)
{
    for (const auto& item : items)
    {
        const auto& n = item.numbers;
        if (item.name == "needle")
        {
            const NeedleMeter m(item);
            for (const auto& mark : vuMarks)
                addText(texts, mark.text, m.numberArea(mark.at), m.textHeight(),
                        mark.at > redFrom ? meterRed : meterInk);
            // The scale's name under the arc, where the face has room for it.
            const float h = m.textHeight() * 1.3f;
            // Centred straight above the pivot, a little over half way to the arc. With a length
            // of 100 and numbers 10 high, the box is 32.5 x 16.9 at radius 44.
            const auto name =
                juce::Rectangle<float>(h * 2.5f, h * 1.3f).withCentre(onArc(m.pivot, m.arc() * 0.55f, 0.5f));
            if (m.face.reduced(2.0f).contains(name)) addText(texts, "VU", name, h, meterInk);
        }
        else if (item.name == "scale")
        {
            // Both ends count: from 10 down to -20 in steps of 5 makes 7 numbers, which are level
            // with a track of 7 ticks.
            const int count = (n[3] - n[4]) / n[5] + 1;
            for (int t = 0; t < count; ++t)
            {
                const int v = n[3] - t * n[5];
                // A step larger than the range leaves one number, at the top; the maximum then
                // avoids a division by zero.
                const float y = float(n[1]) + float(n[2] - n[1]) * float(t) / float(std::max(1, count - 1));
                // The plus appears only on scales that go below zero; one from 10 to 0 prints a
                // plain 10.
                const juce::String number = (v > 0 && n[4] < 0 ? "+" : "") + juce::String(v);
                addText(texts, number, {float(n[0]) - 26.0f, y - 6.0f, 24.0f, 12.0f}, 10.0f, ink);
            }
        }
        else if (item.name == "row")
        {
            for (size_t i = 0; i < item.words.size(); ++i)
                addText(texts, juce::String(item.words[i]),
                        {float(n[0] + n[2] * int(i)), float(n[1]), float(n[2]), float(n[3])},
                        float(n[3]) * 0.9f, ink);
        }
    }
}

bool isSideways(const std::vector<ArtItem>& items)
{
    return std::any_of(items.begin(), items.end(),
                       [](const ArtItem& item) { return item.name == "sideways"; });
}

// The first cap item decides. Each side is limited to the frame's: cap:30,80 in a frame of 40 x 60
// gives 30 x 60 around the same centre.
juce::Rectangle<float> capArea(const std::vector<ArtItem>& items, juce::Rectangle<float> frame)
{
    for (const auto& item : items)
        if (item.name == "cap")
            return frame.withSizeKeepingCentre(std::min(frame.getWidth(), float(item.numbers[0])),
                                               std::min(frame.getHeight(), float(item.numbers[1])));
    return frame;
}

} // namespace picture_tool
