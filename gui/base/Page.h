#pragma once

#include "model/control/page.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <span>

class MainComponent;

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
    return pageNumber(page);
}

// Stands for "no page shown yet": no page has this number.
constexpr int noPage = -1;

// What other parts of the window decide by page, as flags of its row.
enum Trait : unsigned
{
    // The top bar's previous and next channel, initialise and copy buttons.
    channelTools = 1u << 0,
    // The top bar's page set-up button.
    setupPanel = 1u << 1,
    // The top bar's mix-view page buttons.
    mixViewButtons = 1u << 2,
    // A click on the top bar's channel number opens the channel picker.
    channelPicker = 1u << 3,
    // The sends-on-fader frame marks the selected channel's talkback and source solo.
    channelFlags = 1u << 4,
    // Page Up and Page Down step between neighbours that have this flag too.
    stripPaging = 1u << 5,
    // The editor does not follow the console to this page.
    notFollowed = 1u << 6,
    // The view is built with the section: it works while it is hidden.
    atStart = 1u << 7,
    // Its controls reach across the whole page area: while it shows, the master section folds in a
    // window too narrow for both.
    acrossPageArea = 1u << 8
};
using Traits = unsigned;

// What the console's analyser should measure while the page shows its graph.
enum class Analyser
{
    none,
    eq,
    preInsert,
    postInsert,
    gateKey,
    dynamicsKey,
    crossover,
    preEq,
    filter,
    monitorEq
};

// Builds a page's view for the main component (which some views keep).
using ViewFactory = std::unique_ptr<juce::Component> (*)(MainComponent* owner);

// One page: what the section shows while the page index holds its number. A new page is one row
// (in gui/pages/PageTable.cpp) and its view class.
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
    Traits traits = 0;
    Analyser analyser = Analyser::none;
    // Runs each time the page is entered, before its view shows.
    void (*entered)(juce::Component& view) = nullptr;
    // The view shows only while this holds; null: always.
    bool (*shows)(const juce::Component& view) = nullptr;

    bool has(Trait t) const { return (traits & t) != 0; }
};

// A page button: its caption and icon picture, and the page it switches on.
struct Button
{
    PageButton button;
    const char* caption;
    const char* icon;
    Page page;
};

// The control engine's page index: the page shown, whether it is `page`, and a switch to `page`.
int shown();
bool showing(Page page);
void open(Page page);
// Opens `page` and keeps the page shown now as the one `back` returns to (the filter page's way).
void openFrom(Page page);
void back();

// The page table (gui/pages/PageTable.cpp). Every page, in page-number order.
std::span<const Row> rows();
// The channel editor's pages inside the home view, in the home view's coordinates.
std::span<const Row> homeRows();
// The row of a page number in `table`, or null for a number that names no page.
const Row* find(int page, std::span<const Row> table = rows());
// The ten page buttons, top to bottom.
std::span<const Button> buttons();

// Calls on the table.
// A page of the channel editor, inside the home view.
bool isChannelPage(int page);
// Whether the page's row has the trait; false for a number that names no page.
bool has(int page, Trait trait);
Analyser analyser(int page);
// Page Up (step -1) and Page Down (+1) from `page`: both it and its neighbour page through the strip.
bool canPageStrip(int page, int step);
// Whether page `page` (a channel page by its own row) reaches across the whole page area.
bool fullWidth(int page);
// The page area's right edge in the section's coordinates.
int pageAreaRight();
// The routing pages, in the order of the routing sub-page parameter: the page of sub-page `sub`,
// and the sub-page of a page (-1 for a page that is not a routing page).
int routingPage(int sub);
int routingSub(int page);

} // namespace pages
