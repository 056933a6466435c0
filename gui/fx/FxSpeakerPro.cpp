/*
 * Shows three sections of one speaker-processing unit on one page, with all their widgets built at
 * once and showSection deciding which are visible. The page's own parameter sectionPar holds the
 * section; a tab changes it, and its listener binds the unit again and refreshes what shows.
 * Single widgets join a section through place, table widgets through their table's index. Meter
 * readings run from meterTick through meterStep into counts, and a changed ladder is repainted
 * from there. The graph belongs to no section and stays in view.
 */
#include "gui/fx/FxSpeakerPro.h"

#include "core/colors.h"
#include "core/ncl_par.h"
#include "core/online_state.h"
#include "gui/base/Layout.h"
#include "gui/fx/FxSpeakerLaws.h"
#include "gui/widgets/DynEqGraph.h"
#include "gui/widgets/FxRadioButton.h"
#include "gui/widgets/FxRotary.h"
#include "gui/widgets/Pictures.h"
#include "gui/widgets/TextLabel.h"
#include "gui/widgets/VexoButton.h"
#include "gui/widgets/VexoListBox.h"
#include "model/fx/ae_fx.h"

#include <cmath>

using gui_modules::Pictures;

// Helpers of this file only, named so that the batched build keeps them apart from others.
namespace speakerpro_parts
{
constexpr const char* spkBigKnob = "DynamicEqualizerKnob2_65X28Y28H56_png";
constexpr const char* spkSmallKnob = "DynamicEqualizerKnob1_65X20Y20H40_png";
const char* const spkSwitch = "DynamicEqualizerSwitch1_2X32Y32H64_png";
constexpr int spkLabelBelow = 4, spkLabelRaised = 8;
// The numbers hang together: 31 LEDs of 6 px make the height of 186, and the lowest LED sits at 79
// + 30 * 6 = 259. Changing one means changing the others and the LED limit in fxlaws.
constexpr int spkLedHeight = 6, spkLadderTop = 79, spkLadderHeight = 186, spkLowestLedY = 259;
// The tabs edit the page's own section selector, numbered past the unit's slots.
constexpr int spkSectionParam = 40;

// The big knobs show their value below, the page lifts it into the knob's frame.
constexpr PageRow spkBig(int w, int x, int y, int slot, int show = spkLabelBelow)
{
    return fxKnob(spkBigKnob, w, 120, 65, show, x, y, slot);
}
constexpr PageRow spkSmall(int x, int y, int slot)
{
    return fxKnob(spkSmallKnob, 80, 96, 65, spkLabelBelow, x, y, slot);
}

// The section selector is the page's own and has no texts: each tab is named by its section.
const PageRow spkTabs[] = {
    fxRadio("SpeakerManager_FILTERX43Y19H96_png", 96, 48, 180, 6, spkSectionParam, 0, "FILTER"),
    fxRadio("SpeakerManager_DEQX43Y19H96_png", 96, 48, 268, 6, spkSectionParam, 1, "DEQ"),
    fxRadio("SpeakerManager_LIMITERX43Y19H96_png", 96, 48, 356, 6, spkSectionParam, 2, "LIMITER"),
};
const PageRow spkFilterRows[] = {
    spkBig(104, 45, 56, FxSpeakerPro::hpf),
    spkBig(104, 153, 56, FxSpeakerPro::tiltg),
    spkBig(104, 261, 56, FxSpeakerPro::lpf),
    spkBig(104, 369, 56, FxSpeakerPro::phaseSlot),
    spkBig(108, 475, 56, FxSpeakerPro::dist),
    spkBig(108, 475, 169, FxSpeakerPro::pos),
    spkBig(104, 153, 169, FxSpeakerPro::tiltf),
    fxToggle("SpeakerManager_INVERTX40Y40H80_png", 64, 48, litSecond, 389, 205, FxSpeakerPro::invertSlot),
};
// The last six rows are the filter selectors, flat to high pass 12.
const PageRow spkDeqRows[] = {
    spkBig(104, 153, 169, FxSpeakerPro::deqthr),
    spkBig(104, 460, 169, FxSpeakerPro::deqratio, 0),
    spkSmall(56, 56, FxSpeakerPro::deqatt),
    spkSmall(144, 56, FxSpeakerPro::deqrel),
    spkSmall(320, 56, FxSpeakerPro::deqg),
    spkSmall(408, 56, FxSpeakerPro::deqf),
    spkSmall(496, 56, FxSpeakerPro::deqq),
    fxToggle(spkSwitch, 64, 48, litFirst, 241, 80, FxSpeakerPro::deqmode),
    fxToggle("SpeakerManager_OFFONX40Y40H80_png", 64, 48, litSecond, 64, 205, FxSpeakerPro::dyneq),
    fxRadio("SpeakerManager_DynEQ_flatX40Y40H80_png", 64, 48, 326, 182, FxSpeakerPro::deqfilt, 0),
    fxRadio("SpeakerManager_DynEQ_bpX40Y40H80_png", 64, 48, 326, 228, FxSpeakerPro::deqfilt, 1),
    fxRadio("SpeakerManager_DynEQ_lp6dbX40Y40H80_png", 64, 48, 262, 182, FxSpeakerPro::deqfilt, 2),
    fxRadio("SpeakerManager_DynEQ_lp12dbX40Y40H80_png", 64, 48, 262, 228, FxSpeakerPro::deqfilt, 3),
    fxRadio("SpeakerManager_DynEQ_hp6dbX40Y40H80_png", 64, 48, 390, 182, FxSpeakerPro::deqfilt, 4),
    fxRadio("SpeakerManager_DynEQ_hp12dbX40Y40H80_png", 64, 48, 390, 228, FxSpeakerPro::deqfilt, 5),
};
const PageRow spkLimiterRows[] = {
    spkBig(104, 45, 56, FxSpeakerPro::limthr),
    spkBig(104, 45, 169, FxSpeakerPro::limrel),
    fxToggle(spkSwitch, 64, 48, litFirst, 176, 92, FxSpeakerPro::lim, "LIMITER ON"),
    fxToggle(spkSwitch, 64, 48, litFirst, 176, 205, FxSpeakerPro::limrms, "RMS"),
};
// Indexed by section, like tables, so the order must follow the filter, dynamicEq and limiter
// values.
const std::span<const PageRow> spkSectionRows[FxSpeakerPro::sections] = {spkFilterRows, spkDeqRows,
                                                                         spkLimiterRows};

std::unique_ptr<gui_modules::TextLabel> spkTypeLabel()
{
    // Empty until the type listener's first message after binding fills it in.
    return std::make_unique<gui_modules::TextLabel>(60, 26, 12.0f, col_greyscale[6], "",
                                                    juce::Justification::centred);
}
} // namespace speakerpro_parts
using namespace speakerpro_parts;

FxSpeakerPro::FxSpeakerPro()
    : FxModelBase(pageHeight, true), hpTypeLabel(spkTypeLabel()), lpTypeLabel(spkTypeLabel()),
      hpTypePicker(std::make_unique<gui_modules::jButton>()),
      lpTypePicker(std::make_unique<gui_modules::jButton>()),
      graph(std::make_unique<gui_modules::DynEqGraph>(408, 220)),
      thresholdMarker(std::make_unique<gui_modules::TextLabel>(28, 28, 24.0f, col_greyscale[6], ">",
                                                               juce::Justification::centred)),
      background(Pictures::get("SpeakerManager_MAINRGB_png")),
      deqOverlay(Pictures::get("SpeakerManager_DEQovlRGB_png")),
      limiterOverlay(Pictures::get("SpeakerManager_LIMITERovlRGB_png")),
      greenLed(Pictures::get("SpeakerManagerLED_gn_png")), redLed(Pictures::get("SpeakerManagerLED_rd_png")),
      sectionPar(std::make_unique<ncl::CparInt>(nullptr, "", nullptr, 0, 0, sections - 1)),
      // Neighbouring tabs share their edges.
      tabTable(*this, spkTabs, captioner, layout::Overlap::group3)
{
    // Set before the listener is attached, so the constructor does not run the section change on a
    // half-built page.
    sectionPar->setPos(filter);
    // Each tab edits the same parameter, so the slot number asked for is ignored.
    tabTable.bind([this](int) { return sectionPar.get(); });
    // Knobs stacked in a column and the filter selectors share their edges; the type pickers are
    // click areas over their labels.
    const auto makeTable = [this](int s, layout::Overlap group)
    {
        tables[static_cast<size_t>(s)] =
            std::make_unique<PictureRows>(*this, spkSectionRows[s], captioner, group);
    };
    // Big knobs are 120 px high but stand 113 px apart (y 56 and 169), so stacked frames overlap
    // by 7 px, which the overlap group admits.
    makeTable(filter, layout::Overlap::group1);
    place(*hpTypeLabel, filter);
    place(*lpTypeLabel, filter);
    // Added after the labels, so the pickers lie in front and get the clicks.
    place(*hpTypePicker, filter);
    place(*lpTypePicker, filter);
    makeTable(dynamicEq, layout::Overlap::group1);
    graph->grid = true;
    // Not registered through place: the graph shows in every section.
    addAndMakeVisible(*graph);
    makeTable(limiter, layout::Overlap::group2);
    place(*thresholdMarker, limiter);
    // The big knobs' values sit inside their frames, raised from where the knob puts them.
    for (const auto& table : tables)
        for (size_t i = 0; i < table->size(); ++i)
            if (table->row(i).picture == spkBigKnob)
            {
                // The cast holds because this picture is used solely by rows made with fxKnob.
                auto& knob = static_cast<gui_modules::FxRotary&>(table->widget(i));
                knob.restInset = spkLabelRaised;
                knob.setValuePlace(false, spkLabelRaised);
            }
    hpTypePicker->addListener(this);
    lpTypePicker->addListener(this);
    // The pickers are click areas over the type texts: named by what they choose.
    captioner.name(*hpTypePicker, "HP TYPE");
    captioner.name(*lpTypePicker, "LP TYPE");
    sectionListener.reassign(sectionPar.get());
    resized();
    showSection();
}

FxSpeakerPro::~FxSpeakerPro()
{
    for (ncl::Clistener* l :
         {&unitListener, &sectionListener, &hpTypeListener, &lpTypeListener, &thresholdListener})
        l->reassign(nullptr);
}

void FxSpeakerPro::place(juce::Component& c, int s)
{
    // The list holds plain pointers; the widgets stay owned by their own members. They start
    // hidden, and showSection shows those of its section.
    members.emplace_back(&c, s);
    addChildComponent(c);
}

// Gives the first widget of a slot in table order, or null. For deqfilt, which six rows share,
// that is the flat selector.
juce::Component* FxSpeakerPro::control(int slot) const
{
    for (const auto& table : tables)
        for (size_t i = 0; i < table->size(); ++i)
            if (table->row(i).param == slot) return &table->widget(i);
    return nullptr;
}

gui_modules::FxRadioButton& FxSpeakerPro::filterSelector(int f) const
{
    const PictureRows& deq = *tables[dynamicEq];
    // Counts back from the end, so the six selectors must stay the last rows: of 15 rows, f 2
    // gives index 11, the 6 dB low pass. f runs from 0 to 5.
    return static_cast<gui_modules::FxRadioButton&>(deq.widget(deq.size() - 6 + static_cast<size_t>(f)));
}

gui_modules::FxRadioButton& FxSpeakerPro::tab(int s) const
{
    return static_cast<gui_modules::FxRadioButton&>(tabTable.widget(static_cast<size_t>(s)));
}

// The limiter section's ladders, named, with marks where each lights its last LED at some levels.
std::vector<gui_models::MeterLegend> FxSpeakerPro::ladderLegends()
{
    // Gives the middle of the topmost lit LED: 31 lit gives 259 - 180 + 3 = 82, one lit gives 262.
    const auto upward = [](int count)
    { return spkLowestLedY - spkLedHeight * (count - 1) + spkLedHeight / 2; };
    const auto text = [](int db) { return db == 0 ? juce::String("0 dB") : juce::String(db); };
    std::vector<gui_models::MeterMark> in, reduced, out;
    for (const int db : {0, -6, -18, -42})
    {
        // Turns dB into the raw linear scale with 2048 as 0 dB: -6 dB gives 1026, which lights 21
        // LEDs, so its mark is at 259 - 120 + 3 = 142. The output takes 1/256 dB instead, -1536
        // for the same mark.
        const int raw = juce::roundToInt(2048.0 * std::pow(10.0, db / 20.0));
        in.push_back({upward(fxlaws::inputLadderCount(raw)), text(db)});
        out.push_back({upward(fxlaws::outputLadderCount(db * 256, db * 256)), text(db)});
        // At 0 dB the reduction ladder lights no LED, so there is nothing to mark. At -6 dB 11 are
        // lit from the top, with the mark at 79 + 60 + 3 = 142.
        if (db != 0)
            reduced.push_back(
                {spkLadderTop + spkLedHeight * (fxlaws::reductionLadderCount(raw) - 1) + spkLedHeight / 2,
                 text(db)});
    }
    using From = gui_models::MeterLegend::From;
    return {{ladderArea(input), "IN", {}, {}, From::bottom, in},
            {ladderArea(reduction), "GR", {}, {}, From::top, reduced},
            {ladderArea(output), "OUT", {}, {}, From::bottom, out}};
}

void FxSpeakerPro::showSection()
{
    const int s = section();
    // The legends describe ladders that are drawn in the limiter section alone, so the other
    // sections get an empty list.
    captioner.setMeterLegends(s == limiter ? ladderLegends() : std::vector<gui_models::MeterLegend>{});
    for (int t = 0; t < sections; ++t)
        for (size_t i = 0; i < tables[static_cast<size_t>(t)]->size(); ++i)
            tables[static_cast<size_t>(t)]->widget(i).setVisible(t == s);
    for (const auto& [widget, in] : members) widget->setVisible(in == s);
    // The section's knobs place their values among what shows with them.
    for (const auto& table : tables) table->place();
}

int FxSpeakerPro::section() const
{
    return sectionPar->getPos();
}

juce::Rectangle<int> FxSpeakerPro::ladderArea(int ladder)
{
    static constexpr int x[ladders] = {296, 421, 546};
    // Both paint and the repaint in meterStep take the place from here, so a ladder moved here is
    // still refreshed whole.
    return {x[ladder], spkLadderTop, 24, spkLadderHeight};
}

void FxSpeakerPro::resized()
{
    using layout::Overlap;
    layout::apply({
        {"high-pass type label", *hpTypeLabel, {59, 216}},
        {"low-pass type label", *lpTypeLabel, {275, 216}},
        {"high-pass type picker", *hpTypePicker, {59, 205, 80, 48}, Overlap::group1},
        {"low-pass type picker", *lpTypePicker, {275, 205, 80, 48}, Overlap::group2},
        {"response graph", *graph, {644, 58}},
        {"threshold marker", *thresholdMarker, {markerX, markerY}},
    });
    tabTable.place();
    for (const auto& table : tables) table->place();
}

void FxSpeakerPro::setParams(ncl::Cpar* ins, ncl::Cpar** slots)
{
    FxModelBase::setParams(ins, slots);
    // Kept so that a section change can bind the same unit again without the caller.
    unitSlots = slots;
    unitListener.reassign(slots != nullptr ? unit() : nullptr);
    for (const auto& table : tables) table->bind([this](int slot) { return bound(slot); });
    // Binding a switch shows it: the section decides after.
    showSection();
    // A first message each: the type texts and the marker follow shortly after binding.
    hpTypeListener.assign(bound(hptype));
    lpTypeListener.assign(bound(lptype));
    thresholdListener.assign(bound(limthr));
    graph->setSpkPro(slots, unitIndex());
}

void FxSpeakerPro::moveMarker()
{
    ncl::Cpar* p = bound(limthr);
    // While another section shows, the marker stays where it was; the section change calls here
    // again to catch up.
    if (section() != limiter || p == nullptr) return;
    // At -12 dB the offset is 61 + 6 * 61 / 12 = 91.5, cut to 91 px below markerTopY.
    markerY = markerTopY + fxlaws::thresholdMarkerOffset(p->value.load());
    layout::apply({{"threshold marker", *thresholdMarker, {markerX, markerY}}});
}

void FxSpeakerPro::showTypeText(gui_modules::TextLabel& label, int slot)
{
    if (ncl::Cpar* p = bound(slot)) label.setText(p->getString(false), juce::dontSendNotification);
}

void FxSpeakerPro::listener_callback(int id, ncl::Cnode* node)
{
    switch (id)
    {
    case sectionId:
        if (unitSlots != nullptr)
        {
            // Binds again with the remembered slots, which runs showSection and has the type texts
            // and the threshold sent anew.
            setParams(nullptr, unitSlots);
            repaint();
        }
        moveMarker();
        break;
    case thresholdId:
        moveMarker();
        break;
    case hpTypeId:
        showTypeText(*hpTypeLabel, hptype);
        break;
    case lpTypeId:
        showTypeText(*lpTypeLabel, lptype);
        break;
    case unitId:
        if (unitSlots != nullptr) graph->setSpkPro(unitSlots, unitIndex());
        // Online, the next meter packet redraws.
        if (!ncl::isOnline()) meterStep(isShowing() ? unit() : nullptr);
        break;
    default:
        FxModelBase::listener_callback(id, node);
        break;
    }
}

void FxSpeakerPro::buttonClicked(juce::Button* b)
{
    const int slot = b == hpTypePicker.get() ? hptype : lptype;
    ncl::Cpar* p = bound(slot);
    if (p == nullptr) return;
    // The call-out owns the list and lives on after this method returns. With a null parent JUCE
    // wants the target area in screen coordinates.
    juce::CallOutBox::launchAsynchronously(std::make_unique<gui_modules::VexoListBox>(320, 40, 0, p, 0),
                                           b->getScreenBounds(), nullptr);
}

void FxSpeakerPro::meterTick(ae::Cfxunit& u)
{
    meterStep(&u);
}

// Refreshes the curve in every section, but the ladders just in the limiter one and with a unit; a
// null unit, as passed while the page is hidden offline, leaves the counts alone. Counts also keep
// their last values while another section shows.
void FxSpeakerPro::meterStep(ae::Cfxunit* u)
{
    graph->updateCurve();
    if (section() != limiter || u == nullptr) return;
    int left = 0, right = 0;
    u->getOutLevels(&left, &right);
    const std::array<int, ladders> now{fxlaws::inputLadderCount(u->getRtnValue(2)),
                                       fxlaws::reductionLadderCount(u->getRtnValue(4)),
                                       fxlaws::outputLadderCount(left, right)};
    for (int l = 0; l < ladders; ++l)
    {
        int& shown = counts[static_cast<size_t>(l)];
        // Compares what would be drawn, not the raw counts: a move from 33 to 35 draws 31 LEDs
        // both times and repaints nothing, though the new count is stored.
        const bool changed = fxlaws::ledsDrawn(shown) != fxlaws::ledsDrawn(now[static_cast<size_t>(l)]);
        shown = now[static_cast<size_t>(l)];
        if (changed) repaint(ladderArea(l));
    }
}

void FxSpeakerPro::paint(juce::Graphics& g)
{
    g.drawImageAt(background, 0, 0);
    const int s = section();
    if (s == dynamicEq) g.drawImageAt(deqOverlay, 54, 60);
    if (s != limiter) return;
    g.drawImageAt(limiterOverlay, 54, 60);
    // The level ladders grow upwards from y 259, three LEDs standing at 259, 253 and 247;
    // reduction grows down from 79, at 79, 85 and 91.
    for (int j = 0; j < fxlaws::ledsDrawn(counts[input]); ++j)
        g.drawImageAt(greenLed, ladderArea(input).getX(), spkLowestLedY - spkLedHeight * j);
    for (int k = 0; k < fxlaws::ledsDrawn(counts[reduction]); ++k)
        g.drawImageAt(redLed, ladderArea(reduction).getX(), spkLadderTop + spkLedHeight * k);
    for (int j = 0; j < fxlaws::ledsDrawn(counts[output]); ++j)
        g.drawImageAt(greenLed, ladderArea(output).getX(), spkLowestLedY - spkLedHeight * j);
}
