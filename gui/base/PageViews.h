#pragma once

#include "gui/base/Page.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <span>
#include <vector>

// The views of a page area, made from page rows: each is built on first use (or by buildAtStart
// when its row asks) and afterwards only shown and hidden; one is visible at a time.
class PageViews
{
public:
    // Where the views go among the area's own children.
    enum class Stacking
    {
        // Behind them: the area's overlays show over any page.
        behindArea,
        // In front of those built before them: a page covers what the area shows beneath it.
        overArea
    };

    PageViews(juce::Component& area, MainComponent* owner, std::span<const pages::Row> rows = pages::rows(),
              Stacking stacking = Stacking::behindArea);

    // Builds the views whose rows want them from the start.
    void buildAtStart();
    // Shows the view of page `page`, building it if needed, and hides the others; the page's row,
    // or null for a number that names no page.
    const pages::Row* show(int page);
    // The page's view once it has been built, else null.
    juce::Component* builtView(int page) const;
    // Puts the built views at their rows' bounds.
    void layOut();

private:
    struct Built
    {
        pages::ViewFactory factory;
        std::unique_ptr<juce::Component> view;
    };

    juce::Component* build(const pages::Row& row);
    juce::Component* viewOf(pages::ViewFactory factory) const;

    juce::Component& area;
    MainComponent* const owner;
    const std::span<const pages::Row> rows;
    const Stacking stacking;
    std::vector<Built> built;
};
