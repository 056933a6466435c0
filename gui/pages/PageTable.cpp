/*
 * Holds the two tables behind page switching and the lookups that read them. rows() has one row
 * per page with its button, view factory, area, traits and analyser, while homeRows() has the
 * pages that switch inside the home view. Each table is built on its first call and then stays
 * unchanged, so the spans and row pointers handed out stay valid for the rest of the run. The
 * routing list is filtered from rows(). For a page number without a row the lookups answer null,
 * false, none or -1 instead of failing.
 */
#include "gui/pages/PageTable.h"

#include "gui/assign/AssignEdit.h"
#include "gui/assign/FaderAssign.h"
#include "gui/channel/CrossOver.h"
#include "gui/channel/DynView.h"
#include "gui/channel/EqView.h"
#include "gui/channel/FilterView.h"
#include "gui/channel/HomeView.h"
#include "gui/channel/InputView.h"
#include "gui/channel/InsertView.h"
#include "gui/channel/KeyFilter.h"
#include "gui/channel/MainView.h"
#include "gui/channel/MonEqView.h"
#include "gui/channel/PreEqView.h"
#include "gui/channel/SendView.h"
#include "gui/channel/SetupView.h"
#include "gui/fx/EffectView.h"
#include "gui/library/Library.h"
#include "gui/pages/LibChannel.h"
#include "gui/pages/LibFx.h"
#include "gui/pages/LibSnap.h"
#include "gui/pages/LibSnip.h"
#include "gui/routing/InputEdit.h"
#include "gui/routing/MeterView.h"
#include "gui/routing/Monitor.h"
#include "gui/routing/MuteGroupsView.h"
#include "gui/routing/OutputEdit.h"
#include "gui/routing/SourceEdit.h"
#include "gui/setup/Setup.h"
#include "library/libaction.h"

#include <vector>

namespace pages
{

namespace
{
// Spans x 96 to 96 + 1230 = 1326, the value pageAreaRight() returns. The fader assign row has its
// own rectangle, 10 px wider, so a change here does not move that page.
const juce::Rectangle<int> pageArea{96, 48, 1230, 440};

// Every channel page: the bar's channel picker and the frame's channel marks.
constexpr Traits channelPage = channelPicker | channelFlags;
// The pages the strip's fields open: the bar steps channels on them and Page Up and Down step
// through them.
constexpr Traits stripPage = channelPage | channelTools | stripPaging;

// A row of a page whose controls reach across the whole page area.
Row wide(Row row)
{
    // The row came in by value, so the trait is added to a copy that keeps the traits the caller
    // listed.
    row.traits |= acrossPageArea;
    return row;
}

// The library view with its preset tabs, which show effect units and so sit above it.
std::unique_ptr<juce::Component> makeLibrary(MainComponent*)
{
    // Both hooks are static members of Library, so they are assigned before the view is
    // constructed and are in place as soon as its constructor runs. A second call assigns the same
    // functions again.
    Library::makePage = [](int tab) -> std::unique_ptr<LibraryPage>
    {
        // The tab numbers must match the ones Library passes in. A tab that is not listed, such as
        // 4, gets a null pointer, so the code that calls this hook has to accept one.
        if (tab == 2) return std::make_unique<LibSnap>(538, 308);
        if (tab == 3) return std::make_unique<LibSnip>(538, 308);
        if (tab == 5) return std::make_unique<LibFx>(538, 308, &LibAction::getLibraryFolder);
        if (tab == 6) return std::make_unique<LibChannel>(538, 310, &LibAction::getLibraryFolder);
        return nullptr;
    };
    // The record is filled in place through the reference. Its type picks the filler: 2 goes to
    // the effects page's function and any other value to the channel page's.
    Library::fillPresetScene = [](ce::SceneRecord& scene, const juce::String& path)
    {
        if (scene.type == 2)
            LibFx::fillScene(scene, path);
        else
            LibChannel::fillScene(scene, path);
    };
    return std::make_unique<Library>();
}

void reloadFaderAssign(juce::Component& view)
{
    // The cast is unchecked, so this function may stand only on a row whose factory makes a
    // FaderAssign.
    static_cast<FaderAssign&>(view).init(false);
}

// An insert page shows only for a channel that has the insert.
bool insertAvailable(const juce::Component& view)
{
    // As with the reload function, the cast relies on the row: only rows built by makeInsertPage
    // with InsertView may name this check.
    return static_cast<const InsertView&>(view).isAvailable();
}

// Row fields are filled by position: after the factory come the area, the traits, the analyser
// and, for fader assign, the reload function. Fields left out at the end keep their defaults, so
// inserting a field in the middle of Row would shift the values here and in buildHomeRows().
std::vector<Row> buildRows()
{
    // The channel pages switch inside the one home view.
    const ViewFactory home = &makeForOwner<HomeView>;
    // The first fourteen rows carry the same factory because they are one view to the outside;
    // which page appears in it comes from buildHomeRows(). A channel page therefore needs a row in
    // both tables. The order of the routing rows matters too, since a routing sub-page number is a
    // position among them.
    return {
        {Page::channelSetup, PageButton::home, true, home, pageArea, stripPage},
        {Page::input, PageButton::home, true, home, pageArea, stripPage},
        {Page::gate, PageButton::home, true, home, pageArea, stripPage},
        {Page::dynamics, PageButton::home, true, home, pageArea, stripPage},
        {Page::eq, PageButton::home, true, home, pageArea, stripPage | setupPanel, Analyser::eq},
        {Page::insert1, PageButton::home, true, home, pageArea, stripPage, Analyser::preInsert},
        {Page::insert2, PageButton::home, true, home, pageArea, stripPage, Analyser::postInsert},
        {Page::mainSends, PageButton::home, true, home, pageArea, stripPage},
        {Page::sends, PageButton::home, true, home, pageArea, stripPage},
        {Page::gateKey, PageButton::home, true, home, pageArea, channelPage, Analyser::gateKey},
        {Page::dynamicsKey, PageButton::home, true, home, pageArea, channelPage, Analyser::dynamicsKey},
        {Page::crossover, PageButton::home, true, home, pageArea, channelPage, Analyser::crossover},
        {Page::preEq, PageButton::home, true, home, pageArea, channelPage | setupPanel, Analyser::preEq},
        {Page::filter, PageButton::home, true, home, pageArea, channelPage | channelTools | setupPanel,
         Analyser::filter},
        wide({Page::effects, PageButton::effects, true, &makeForOwner<EffectView>, pageArea, channelFlags}),
        wide({Page::meters, PageButton::meters, true, &make<MeterView>, pageArea, channelFlags | setupPanel}),
        wide({Page::inputEdit, PageButton::routing, true, &make<InputEdit>, pageArea}),
        wide({Page::sourceEdit, PageButton::routing, true, &make<SourceEdit>, pageArea}),
        wide({Page::outputEdit, PageButton::routing, true, &make<OutputEdit>, pageArea}),
        // The connection page discovers consoles and connects from the start.
        wide({Page::setup, PageButton::setup, true, &makeForOwner<Setup>, pageArea, channelFlags | atStart}),
        {Page::library, PageButton::library, true, &makeLibrary, pageArea},
        wide({Page::assignEdit, PageButton::ccEdit, true, &make<AssignEdit>, pageArea, channelFlags}),
        wide({Page::monitor, PageButton::monitor, true, &make<Monitor>, pageArea, channelFlags}),
        wide({Page::monitorEq, PageButton::monitor, false, &make<MonEqView>, pageArea,
              channelFlags | setupPanel, Analyser::monitorEq}),
        // No view: the section goes behind the fader section. The console shows the pages without a
        // view elsewhere; the section's area stays empty on them.
        {Page::mixView, PageButton::mixView, true, nullptr, {}, mixViewButtons | channelPicker},
        {Page::faderView, PageButton::home, false, nullptr, {}, mixViewButtons | channelPicker | notFollowed},
        {Page::muteGroups, PageButton::assign, false, &make<MuteGroupsView>, pageArea, mixViewButtons},
        // The effect parameters' unit tile, with its meters, reaches under the master section.
        wide({Page::faderAssign,
              PageButton::assign,
              true,
              &make<FaderAssign>,
              {96, 48, 1240, 440},
              mixViewButtons,
              Analyser::none,
              &reloadFaderAssign}),
        {Page::vexoLive, PageButton::home, false, nullptr, {}, channelFlags | setupPanel | notFollowed},
        {Page::usbPlayer, PageButton::home, false, nullptr, {}, channelFlags | setupPanel | notFollowed},
        {Page::sendsView, PageButton::home, false, nullptr, {}, channelPage | notFollowed},
    };
}

// Areas here are relative to the home view, not to the section, which is why they start at y 0.
// Whether a channel page is wide is stated in these rows and not in buildRows(); fullWidth()
// depends on that.
std::vector<Row> buildHomeRows()
{
    // The pages are 1206 wide but the home view only 1230: the right 52 px of a page (140 px of
    // the set-up page, which sits further right) fall outside it.
    const juce::Rectangle<int> page{76, 0, 1206, 438};
    // Traits are left out or 0 here because has() reads them from the main table; only
    // acrossPageArea, added by wide(), counts in these rows. The insert rows spell out the fields
    // in between to reach the last one, the availability check.
    return {
        {Page::channelSetup, PageButton::home, true, &makeChannelPage<SetupView>, page.withX(164)},
        {Page::input, PageButton::home, true, &makeChannelPage<InputView>, page},
        wide({Page::gate, PageButton::home, true, &makeChannelPage<DynView, true>, page}),
        wide({Page::dynamics, PageButton::home, true, &makeChannelPage<DynView, false>, page}),
        wide({Page::eq, PageButton::home, true, &makeChannelPage<EqView>, page}),
        wide({Page::insert1, PageButton::home, true, &makeInsertPage<InsertView, true>, page, 0,
              Analyser::none, nullptr, &insertAvailable}),
        wide({Page::insert2, PageButton::home, true, &makeInsertPage<InsertView, false>, page, 0,
              Analyser::none, nullptr, &insertAvailable}),
        {Page::mainSends, PageButton::home, true, &makeChannelPage<MainView>, page},
        {Page::sends, PageButton::home, true, &makeChannelPage<SendView>, page},
        {Page::gateKey, PageButton::home, true, &makeChannelPage<KeyFilter, true>, page},
        {Page::dynamicsKey, PageButton::home, true, &makeChannelPage<KeyFilter, false>, page},
        {Page::crossover, PageButton::home, true, &makeChannelPage<CrossOver>, page},
        wide({Page::preEq, PageButton::home, true, &makeChannelPage<PreEqView>, page}),
        wide({Page::filter, PageButton::home, true, &makeChannelPage<FilterView>, page}),
    };
}

// Collects copies of the rows under the routing button in table order: input edit becomes 0,
// source edit 1 and output edit 2. routingPage() and routingSub() both number from this list, so
// they stay inverse to each other.
std::vector<Row> routingRows()
{
    std::vector<Row> routing;
    for (const Row& row : rows())
        if (row.button == PageButton::routing) routing.push_back(row);
    return routing;
}
} // namespace

// The table is a function-local static, so it is built when first asked for and does not depend on
// the initialisation order of other source files.
std::span<const Row> homeRows()
{
    static const std::vector<Row> table = buildHomeRows();
    return table;
}

std::span<const Row> rows()
{
    static const std::vector<Row> table = buildRows();
    return table;
}

// Returns the first row with this number, as a pointer into the given table. It is valid only as
// long as that table lives, which for rows() and homeRows() is the whole run.
const Row* find(int page, std::span<const Row> table)
{
    for (const Row& row : table)
        if (number(row.page) == page) return &row;
    return nullptr;
}

// Membership in the home table is the test, so a page added there counts as a channel page without
// any trait being set.
bool isChannelPage(int page)
{
    return find(page, homeRows()) != nullptr;
}

bool has(int page, Trait trait)
{
    const Row* row = find(page);
    return row != nullptr && row->has(trait);
}

Analyser analyser(int page)
{
    const Row* row = find(page);
    return row != nullptr ? row->analyser : Analyser::none;
}

// Both the page and its target must have the trait, so paging stops at the ends of the strip
// pages. A target number without a row fails in has(), so no range check on page + step is needed.
bool canPageStrip(int page, int step)
{
    return has(page, stripPaging) && has(page + step, stripPaging);
}

int routingPage(int sub)
{
    static const std::vector<Row> routing = routingRows();
    // Out-of-range numbers are clamped: -1 opens input edit and 7 opens output edit. The clamp
    // needs at least one routing row, because with none the upper limit would be -1.
    const auto k = static_cast<size_t>(juce::jlimit(0, static_cast<int>(routing.size()) - 1, sub));
    return number(routing[k].page);
}

int routingSub(int page)
{
    static const std::vector<Row> routing = routingRows();
    for (size_t k = 0; k < routing.size(); k++)
        if (number(routing[k].page) == page) return static_cast<int>(k);
    // A page outside the routing group gives -1. Callers must test for it, because routingPage()
    // would clamp it to the first sub-page.
    return -1;
}

bool fullWidth(int page)
{
    // The home row has to be asked first. The gate page, for example, is wide in the home table
    // but not in the main one, so looking only there would give false. The main table decides only
    // for pages that are not in the home view.
    const Row* row = find(page, homeRows());
    if (row == nullptr) row = find(page);
    return row != nullptr && row->has(acrossPageArea);
}

int pageAreaRight()
{
    return pageArea.getRight();
}

std::span<const Button> buttons()
{
    // The static array outlives the call, so the returned span stays valid. Each PageButton value
    // used in buildRows() has one entry here, with the page it opens.
    static const Button table[] = {
        {PageButton::home, "HOME", "mainHome", Page::channelSetup},
        {PageButton::mixView, "MIXVIEW", "mainMixview", Page::mixView},
        {PageButton::effects, "EFFECTS", "mainFX", Page::effects},
        {PageButton::meters, "METERS", "mainMeters", Page::meters},
        // The section adds the routing sub-page the button returns to.
        {PageButton::routing, "ROUTING", "mainRouting", Page::inputEdit},
        {PageButton::setup, "SETUP", "mainSetup", Page::setup},
        {PageButton::monitor, "MONITOR", "mainMonitor", Page::monitor},
        {PageButton::library, "LIBRARY", "mainLib", Page::library},
        {PageButton::assign, "ASSIGN", "mainAssign", Page::faderAssign},
        {PageButton::ccEdit, "CC EDIT", "pan_SX16Y16LA", Page::assignEdit},
    };
    return table;
}

} // namespace pages
