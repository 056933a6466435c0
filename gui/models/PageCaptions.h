#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <map>
#include <set>
#include <vector>

namespace ncl
{
class Cpar;
}

namespace gui_models
{

// A value written beside a meter where the meter shows it: `at` is its place along the meter in the
// page's pixels, a y on a column and an x on a row.
struct MeterMark
{
    int at;
    juce::String text;
};

// A meter the page paints itself: the area its LEDs or needle take, its name, and the values at its
// two ends (the end where the first LED lights, and the other one), with marks between them.
struct MeterLegend
{
    enum class From
    {
        left,
        right,
        bottom,
        top
    };
    juce::Rectangle<int> area;
    juce::String name;
    juce::String first, last;
    From from = From::left;
    // Written all on one side of the meter, the left of a column or under a row where there is room.
    std::vector<MeterMark> marks{};
};

// One text the page draws over its background.
struct Caption
{
    // What the text says of its control: its name, a value at an end of its range, the value a
    // switch's lever or a selector stands for, or a meter's name or end.
    enum class Role
    {
        name,
        scale,
        position,
        meter
    };
    juce::Rectangle<int> box;
    juce::String text;
    float height;
    bool bold;
    // Chosen to read on what lies under the text.
    juce::Colour colour{};
    Role role = Role::name;
    // The control it belongs to; null for a meter's.
    const juce::Component* control = nullptr;
};

// A control to caption: the widget, and its name where the parameter's own would not do ("-" for
// none: a lamp beside its switch).
struct CaptionSource
{
    juce::Component* widget;
    juce::String name;
    // The page's picture carries the knob's or fader's scale: no range is written for it.
    bool scaleDrawn = false;
};

// Where a model page's widget shows its picture, in the page's coordinates: a frame of its
// filmstrip centred in the widget and cut to it, or the whole widget when it has no picture.
juce::Rectangle<int> drawnArea(const juce::Component& widget);

// The name a control is known by: its parameter's long name, else its name.
juce::String nameOf(ncl::Cpar& p);
// The values at the two ends of a parameter's range, with their unit, as its value reads there.
juce::StringArray scaleEnds(ncl::Cpar& p);

// Lays out the captions of a page: each control's name and scale (a knob's or fader's range ends,
// a switch's two positions, a selector's position) and each meter's name and end values. Every
// text lies inside `page` and clear of every drawn picture, every meter, every area in `keepClear`
// and every other text; where no place is clear, the text is left out and named in `unplaced`.
std::vector<Caption> layoutCaptions(const std::vector<CaptionSource>& controls,
                                    const std::vector<MeterLegend>& meters, juce::Rectangle<int> page,
                                    std::vector<juce::Rectangle<int>> keepClear,
                                    juce::StringArray* unplaced = nullptr);

// The captions of a page: its controls' names and scales and its meters' legends, laid out anew
// whenever what shows on the page changed (a widget shown, hidden, moved or bound to another
// parameter) and drawn over the page. Every visible knob, fader, switch, lamp and selector of the page
// is captioned; every other visible child (a display, a graph, a click area) is kept clear.
class PageCaptioner
{
public:
    explicit PageCaptioner(juce::Component& page);

    // The picture under the texts, which sets their colour; without one the page's own painting is.
    void setGround(juce::Image picture);
    // A widget's name where its parameter's would not do ("-" for none: a lamp beside its switch).
    void name(const juce::Component& widget, juce::String text);
    // A meter the page paints, named and scaled with the controls.
    void addMeterLegend(MeterLegend legend)
    {
        legends.push_back(std::move(legend));
        stale = true;
    }
    // The meters shown now, in place of those named before (a page whose sections show others).
    void setMeterLegends(std::vector<MeterLegend> shown)
    {
        legends = std::move(shown);
        stale = true;
    }
    const std::vector<MeterLegend>& meterLegends() const { return legends; }
    // An area the page draws itself (a display, a screen): no text goes over it.
    void keepClear(juce::Rectangle<int> area) { clear.push_back(area); }
    // A child drawn see-through over the controls (a cover that dims a disabled control, an analyser
    // over the faders' feet): texts may lie under it.
    void overlay(const juce::Component& child) { overlays.insert(&child); }
    // A knob or fader whose scale the page's picture carries, so that its range is not written too.
    void scaleDrawn(const juce::Component& widget) { drawnScales.insert(&widget); }
    bool isOverlay(const juce::Component& child) const { return overlays.count(&child) != 0; }

    const std::vector<Caption>& captions();
    // The texts that found no clear place: none on a page that reads whole.
    juce::StringArray uncaptioned();
    // Draws the captions where `g` may draw.
    void paint(juce::Graphics& g);

private:
    struct Shown
    {
        const juce::Component* widget;
        juce::Rectangle<int> bounds;
        ncl::Cpar* param;
        // The parameter's definition: a model switch redefines a slot in place, with other names
        // and another range.
        const void* definition;
        // Where a knob writes its value, which the texts keep clear of.
        juce::Rectangle<int> value;
        bool operator==(const Shown&) const = default;
    };
    std::vector<Shown> shownNow() const;
    std::vector<Caption> layout(juce::StringArray* unplaced);

    juce::Component& page;
    juce::Image ground;
    std::map<const juce::Component*, juce::String> names;
    std::vector<MeterLegend> legends;
    std::vector<juce::Rectangle<int>> clear;
    std::set<const juce::Component*> overlays;
    std::set<const juce::Component*> drawnScales;
    std::vector<Shown> laidOutFor;
    std::vector<Caption> laidOut;
    bool stale = true;
};

// A component that writes captions over its children: a page, or a panel of one.
class CaptionedPage
{
public:
    virtual ~CaptionedPage() = default;
    virtual PageCaptioner& pageCaptions() = 0;
};

} // namespace gui_models
