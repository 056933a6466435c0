#include "gui/pages/PageTable.h"

#include "gui/assign/AssignEdit.h"
#include "gui/assign/FaderAssign.h"
#include "gui/channel/HomeView.h"
#include "gui/channel/MonEqView.h"
#include "gui/fx/EffectView.h"
#include "gui/library/Library.h"
#include "gui/routing/InputEdit.h"
#include "gui/routing/MeterView.h"
#include "gui/routing/Monitor.h"
#include "gui/routing/MuteGroupsView.h"
#include "gui/routing/OutputEdit.h"
#include "gui/routing/SourceEdit.h"
#include "gui/setup/Setup.h"

#include <vector>

namespace pages
{

namespace
{
const juce::Rectangle<int> pageArea{96, 48, 1230, 440};

void reloadFaderAssign(juce::Component& view)
{
    static_cast<FaderAssign&>(view).init(false);
}

std::vector<Row> buildRows()
{
    std::vector<Row> table;
    // The channel pages switch inside the one home view.
    for (int p = number(Page::channelSetup); p <= number(Page::filter); p++)
        table.push_back({static_cast<Page>(p), PageButton::home, true, &makeForOwner<HomeView>, pageArea});
    const Row others[] = {
        {Page::effects, PageButton::effects, true, &makeForOwner<EffectView>, pageArea},
        {Page::meters, PageButton::meters, true, &make<MeterView>, pageArea},
        {Page::inputEdit, PageButton::routing, true, &make<InputEdit>, pageArea},
        {Page::sourceEdit, PageButton::routing, true, &make<SourceEdit>, pageArea},
        {Page::outputEdit, PageButton::routing, true, &make<OutputEdit>, pageArea},
        // The connection page discovers consoles and connects from the start.
        {Page::setup, PageButton::setup, true, &makeForOwner<Setup>, pageArea, true},
        {Page::library, PageButton::library, true, &make<Library>, pageArea},
        {Page::assignEdit, PageButton::ccEdit, true, &make<AssignEdit>, pageArea},
        {Page::monitor, PageButton::monitor, true, &make<Monitor>, pageArea},
        {Page::monitorEq, PageButton::monitor, false, &make<MonEqView>, pageArea},
        // No view: the section goes behind the fader section.
        {Page::mixView, PageButton::mixView, true, nullptr, {}},
        {Page::muteGroups, PageButton::assign, false, &make<MuteGroupsView>, pageArea},
        {Page::faderAssign,
         PageButton::assign,
         true,
         &make<FaderAssign>,
         {96, 48, 1240, 440},
         false,
         &reloadFaderAssign},
    };
    table.insert(table.end(), std::begin(others), std::end(others));
    return table;
}
} // namespace

std::span<const Row> rows()
{
    static const std::vector<Row> table = buildRows();
    return table;
}

const Row* find(int page, std::span<const Row> table)
{
    for (const Row& row : table)
        if (number(row.page) == page) return &row;
    return nullptr;
}

std::span<const Button> buttons()
{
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
