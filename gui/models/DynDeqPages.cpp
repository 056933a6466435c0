/*
 * Builds the pages of the one-band and two-band dynamic equalisers from constexpr widget tables
 * and keeps knobs, keys and graph on the same node. setParams binds widget i to the slot named in
 * row i, shifted to the shown band, then designs the static response. From then on listener
 * callbacks drive the graph: a meter tick moves the live curve, a node change redesigns the
 * response. The two-band page adds a band index that must be set before binding, because the slot
 * offset and the graph both depend on it.
 */
#include "gui/models/DynDeqPages.h"

#include "core/online_state.h"
#include "gui/base/Layout.h"
#include "gui/models/PageWidgets.h"
#include "model/dynamics_eq/ae_dynamics.h"

#include <array>

namespace
{
// The six keys share slot 4 and each stands for one position of it.
constexpr PageRow filterKey(const char* pic, int x, int y, int pos)
{
    return {
        PageRow::radio, pic, 2, 64, 48, x, y, 4, 0, litSecond, gui_modules::FxButton::Role::key, pos, pos};
}

using FilterPictures = std::array<const char*, 6>;
// Seven knobs, one switch and six filter keys. The keys share a slot, so the rows cover slots 0 to
// 8, one band's span.
constexpr int bandRowCount = 14;

// The band's widgets; the filter keys by position 0..5: OFF and BP in the middle column, the
// low-passes left and the high-passes right, 6 dB above 12 dB.
constexpr std::array<PageRow, bandRowCount> bandRows(const FilterPictures& filter)
{
    constexpr const char* big = "DynamicEqualizerKnob2_65X28Y28H56_png";
    constexpr const char* small = "DynamicEqualizerKnob1_65X20Y20H40_png";
    return {{
        {PageRow::knob, big, 65, 120, 104, 80, 180, 0, 4, litSecond, gui_modules::FxButton::Role::key, -1,
         -1},
        {PageRow::knob, big, 65, 120, 104, 432, 180, 1, 0, litSecond, gui_modules::FxButton::Role::key, -1,
         -1},
        {PageRow::knob, small, 65, 80, 96, 56, 64, 2, 4, litSecond, gui_modules::FxButton::Role::key, -1, -1},
        {PageRow::knob, small, 65, 80, 96, 144, 64, 3, 4, litSecond, gui_modules::FxButton::Role::key, -1,
         -1},
        {PageRow::knob, small, 65, 80, 96, 320, 64, 5, 4, litSecond, gui_modules::FxButton::Role::key, -1,
         -1},
        {PageRow::knob, small, 65, 80, 96, 408, 64, 6, 4, litSecond, gui_modules::FxButton::Role::key, -1,
         -1},
        {PageRow::knob, small, 65, 80, 96, 496, 64, 7, 4, litSecond, gui_modules::FxButton::Role::key, -1,
         -1},
        dynSwitch("DynamicEqualizerSwitch1_2X32Y32H64_png", 64, 48, 240, 88, 8, litFirst),
        filterKey(filter[0], 284, 186, 0),
        filterKey(filter[1], 284, 232, 1),
        filterKey(filter[2], 220, 186, 2),
        filterKey(filter[3], 220, 232, 3),
        filterKey(filter[4], 348, 186, 4),
        filterKey(filter[5], 348, 232, 5),
    }};
}

constexpr auto deqRows =
    bandRows({"DynamicEqualizerSwitch6_2X40Y40H80_png", "DynamicEqualizerSwitch3_2X40Y40H80_png",
              "DynamicEqualizerSwitch4_2X40Y40H80_png", "DynamicEqualizerSwitch7_2X40Y40H80_png",
              "DynamicEqualizerSwitch2_2X40Y40H80_png", "DynamicEqualizerSwitch5_2X40Y40H80_png"});

// The band keys come first, below the band toggle. "$page" has no texts: each key is named by its
// band.
constexpr auto deq2Rows = []
{
    constexpr auto band =
        bandRows({"SpeakerManager_DynEQ_flatX40Y40H80_png", "SpeakerManager_DynEQ_bpX40Y40H80_png",
                  "SpeakerManager_DynEQ_lp6dbX40Y40H80_png", "SpeakerManager_DynEQ_lp12dbX40Y40H80_png",
                  "SpeakerManager_DynEQ_hp6dbX40Y40H80_png", "SpeakerManager_DynEQ_hp12dbX40Y40H80_png"});
    // The band rows keep their order but move up by two. Slot 18 lies past both bands' slots, 0 to
    // 8 and 9 to 17, so it is bound without an offset.
    std::array<PageRow, bandRowCount + 2> t{};
    t[0] = fxRadio("DEQ2_Band_1X39Y19H88_png", 88, 48, 419, 3, DynDeq2::pageSlot, 0, "BAND 1");
    t[1] = fxRadio("DEQ2_Band_2X39Y19H88_png", 88, 48, 499, 3, DynDeq2::pageSlot, 1, "BAND 2");
    for (size_t i = 0; i < band.size(); ++i) t[i + 2] = band[i];
    return t;
}();

constexpr juce::Point<int> graphAt{644, 58};
} // namespace

// rows is a view, not a copy, so the table must outlive the page; the tables above have static
// storage.
DynDeqPage::DynDeqPage(const char* background, std::span<const PageRow> table)
    : DynModelPage(background, table, true), rows(table)
{
    graph.grid = true;
    addAndMakeVisible(graph);
}

void DynDeqPage::setParams(ae::Cdynamics* d)
{
    dyn = d;
    nodeListener.reassign(d);
    const int offset = bandOffset();
    for (size_t i = 0; i < rows.size(); ++i)
    {
        // With offset 9, row slot 4 binds slot 13, while slot 18 stays 18. Without a node each
        // widget is handed a null parameter.
        const int slot = rows[i].param;
        bindPageWidget(*widget(static_cast<int>(i)),
                       d != nullptr ? d->slots[slot < bandSlots ? offset + slot : slot] : nullptr);
    }
    designGraph();
    refreshOffline();
    repaint();
}

void DynDeqPage::designGraph()
{
    graph.setDynDeq(dyn);
}

void DynDeqPage::refreshOffline()
{
    if (!ncl::isOnline() && dyn != nullptr) graph.updateCurve();
}

void DynDeqPage::resized()
{
    DynModelPage::resized();
    layout::apply({{"graph", graph, {graphAt.x, graphAt.y}}});
}

void DynDeqPage::listener_callback(int id, ncl::Cnode*)
{
    if (dyn == nullptr) return;
    if (id == meterTickId)
    {
        graph.updateCurve();
        return;
    }
    // Other ids skip the redesign but still reach the offline refresh.
    if (id == nodeId) designGraph();
    refreshOffline();
}

DynDeq::DynDeq() : DynDeqPage("DynEqRGB_png", deqRows) {}

DynDeq2::DynDeq2() : DynDeqPage("DynEq2RGB_png", deq2Rows)
{
    // JUCE puts later children in front, so the toggle covers the key made by the base and takes
    // its clicks.
    addAndMakeVisible(bandToggle);
    bandToggle.addListener(this);
}

int DynDeq2::bandOffset() const
{
    return bandSlots * band;
}

void DynDeq2::setParams(ae::Cdynamics* d)
{
    // Must precede the base call, which reads band through bandOffset and designGraph. A nonzero
    // position selects the second band; no node gives the first.
    band = d != nullptr && d->slots[pageSlot]->getPos() != 0 ? 1 : 0;
    bandListener.reassign(d != nullptr ? d->slots[pageSlot] : nullptr);
    DynDeqPage::setParams(d);
}

void DynDeq2::designGraph()
{
    graph.setDynDeq2(dyn, band);
}

void DynDeq2::resized()
{
    DynDeqPage::resized();
    layout::apply({{"band", bandToggle, {419, 3, 80, 80}}});
}

void DynDeq2::listener_callback(int id, ncl::Cnode* node)
{
    if (id == bandId && dyn != nullptr)
    {
        // A new band moves the slot offset, so the widgets are bound again. setParams also
        // refreshes the graph, hence the early return.
        setParams(dyn);
        return;
    }
    // Read again so that the graph is designed for the band the slot now holds, whichever of the
    // two callbacks comes first.
    if (id == nodeId && dyn != nullptr) band = dyn->slots[pageSlot]->getPos() != 0 ? 1 : 0;
    DynDeqPage::listener_callback(id, node);
}

void DynDeq2::buttonClicked(juce::Button* b)
{
    // Only the slot is clicked; band follows when a callback reads the slot back, the same path a
    // change from the console takes.
    if (b == &bandToggle && dyn != nullptr) dyn->slots[pageSlot]->click();
}
