#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace ncl
{
class Cpar;
}

namespace gui_models
{

// A meter the page paints itself: the area its LEDs or needle take, its name, and the values at its
// two ends (the end where the first LED lights, and the other one).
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
};

// One text the page draws over its background.
struct Caption
{
    juce::Rectangle<int> box;
    juce::String text;
    float height;
    bool bold;
};

// A control to caption: the widget, and its name where the parameter's own would not do ("-" for
// none: a lamp beside its switch).
struct CaptionSource
{
    juce::Component* widget;
    juce::String name;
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

// A page's captions, laid out when first asked for after its controls moved. `Layout` takes the
// list that names what found no place, or null.
class CaptionCache
{
public:
    void invalidate() { stale = true; }
    template <class Layout> const std::vector<Caption>& get(Layout layout)
    {
        if (stale)
        {
            laidOut = layout(nullptr);
            stale = false;
        }
        return laidOut;
    }
    // What the layout leaves out, laid out afresh.
    template <class Layout> static juce::StringArray unplaced(Layout layout)
    {
        juce::StringArray names;
        layout(&names);
        return names;
    }

private:
    std::vector<Caption> laidOut;
    bool stale = true;
};

// Draws the captions in a colour that stands out from the background picture under each.
void paintCaptions(juce::Graphics& g, const std::vector<Caption>& captions, const juce::Image& background);

} // namespace gui_models
