#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <initializer_list>

// A page's widgets as data: one row per widget with its name, its place and whether it lies over
// other widgets on purpose, applied by one call from the page's resized(). The page layout test
// reads what apply() leaves on each widget.
namespace layout
{

// Interactive widgets of one group other than `none` may lie over each other: a click area over the
// box it opens, an overlay over the page. Widgets of no group never do.
enum class Overlap : int
{
    none,
    group1,
    group2,
    group3,
    // Covers the whole page while it shows (a picker or settings overlay).
    cover
};

// Where a widget goes: its top-left corner, where it keeps its own size, or its bounds.
struct At
{
    At(int x, int y) : bounds(x, y, -1, -1) {}
    At(int x, int y, int w, int h) : bounds(x, y, w, h) {}
    At(juce::Rectangle<int> r) : bounds(r) {}

    // A negative size keeps the widget's own.
    juce::Rectangle<int> bounds;
};

struct Place
{
    Place(const char* n, juce::Component& w, At at, Overlap o = Overlap::none)
        : name(n), widget(w), bounds(at.bounds), overlap(o)
    {
    }

    const char* name;
    juce::Component& widget;
    juce::Rectangle<int> bounds;
    Overlap overlap;
};

// Puts every widget at its place and records its name and overlap group on it.
void apply(std::initializer_list<Place> places);

// The name and overlap group apply() gave a widget; an unplaced widget has none.
juce::String nameOf(const juce::Component& widget);
Overlap overlapOf(const juce::Component& widget);

} // namespace layout
