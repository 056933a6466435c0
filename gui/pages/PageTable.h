#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <span>

class MainComponent;

// The pages of the channel section's page area. The values are the page numbers that the control
// engine's page index holds; state files and the console use them, so a page keeps its number.
// 25 and 28..30 name no page.
enum class Page : int
{
    // The channel editor's pages, shown inside the home view.
    channelSetup = 0,
    input = 1,
    gate = 2,
    dynamics = 3,
    eq = 4,
    insert1 = 5,
    insert2 = 6,
    mainSends = 7,
    sends = 8,
    gateKey = 9,
    dynamicsKey = 10,
    crossover = 11,
    preEq = 12,
    filter = 13,
    effects = 14,
    meters = 15,
    inputEdit = 16,
    sourceEdit = 17,
    outputEdit = 18,
    setup = 19,
    library = 20,
    assignEdit = 21,
    monitor = 22,
    monitorEq = 23,
    mixView = 24,
    muteGroups = 26,
    faderAssign = 27
};

// The page buttons of the section's left column, top to bottom.
enum class PageButton : int
{
    home,
    mixView,
    effects,
    meters,
    routing,
    setup,
    monitor,
    library,
    assign,
    ccEdit
};

namespace pages
{

constexpr int number(Page page)
{
    return static_cast<int>(page);
}

constexpr bool isChannelPage(int page)
{
    return page >= number(Page::channelSetup) && page <= number(Page::filter);
}

// Builds a page's view for the main component (which some views keep).
using ViewFactory = std::unique_ptr<juce::Component> (*)(MainComponent* owner);

// One page: what the section shows while the page index holds its number. A new page is one row
// here (in PageTable.cpp) and its view class.
struct Row
{
    Page page;
    // The button whose row is highlighted while the page shows; `lit`: the button is on too.
    PageButton button;
    bool lit;
    // Builds the view on first use; null for a page without one. Rows with the same factory share
    // one view, and give it the same bounds.
    ViewFactory view;
    // In the section's coordinates.
    juce::Rectangle<int> bounds;
    // Built with the section instead: the view works while it is hidden.
    bool atStart = false;
    // Runs each time the page is entered, before its view shows.
    void (*entered)(juce::Component& view) = nullptr;
    // Its controls reach across the whole page area: while it shows, the master section folds in a
    // window too narrow for both.
    bool fullWidth = false;
};

// A page button: its caption and icon picture, and the page it switches on.
struct Button
{
    PageButton button;
    const char* caption;
    const char* icon;
    Page page;
};

// Every page, in page-number order.
std::span<const Row> rows();
// The channel editor's pages inside the home view, in the home view's coordinates.
std::span<const Row> homeRows();
// The row of a page number in `table`, or null for a number that names no page.
const Row* find(int page, std::span<const Row> table = rows());
// The ten page buttons, top to bottom.
std::span<const Button> buttons();
// Whether page `page` (a channel page by its own row) reaches across the whole page area.
bool fullWidth(int page);
// The page area's right edge in the section's coordinates.
int pageAreaRight();

// Factories for the rows.
template <class View> std::unique_ptr<juce::Component> make(MainComponent*)
{
    return std::make_unique<View>();
}
template <class View> std::unique_ptr<juce::Component> makeForOwner(MainComponent* owner)
{
    return std::make_unique<View>(owner);
}
// A channel page: its size, then its own arguments.
template <class View, auto... args> std::unique_ptr<juce::Component> makeChannelPage(MainComponent*)
{
    return std::make_unique<View>(1206, 438, args...);
}
template <class View, bool first> std::unique_ptr<juce::Component> makeInsertPage(MainComponent* owner)
{
    return std::make_unique<View>(1206, 438, first, owner);
}

} // namespace pages
