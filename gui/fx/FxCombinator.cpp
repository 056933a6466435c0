/*
 * Runs the multiband compressor page, where one set of band knobs serves five bands. setParams
 * binds the table, shifting band slots by the selected band, and moves the listeners to the new
 * parameters. A press into the graph does no more than set the band-select parameter; its message
 * then comes back through listener_callback and rebinds the knobs. The graph is drawn from edges,
 * recomputed when a width or the slope changes, and from liveChanges, refreshed by meterTick. The
 * listeners must be attached before the edges are computed, because computeEdges reads the widths
 * through them.
 */
#include "gui/fx/FxCombinator.h"

#include "core/colors.h"
#include "core/ncl_par.h"
#include "gui/base/Fonts.h"
#include "gui/base/Layout.h"
#include "gui/widgets/Pictures.h"
#include "gui/widgets/RtaGraph.h"
#include "model/fx/ae_fx.h"

#include <algorithm>

// Helpers of this file only, named so that the batched build keeps them apart from others.
namespace combinator_parts
{
using C = FxCombinator;
constexpr const char* cmbSmallKnob = "DynamicEqualizerKnob1_65X20Y20H40_png";
constexpr const char* cmbBigKnob = "DynamicEqualizerKnob2_65X28Y28H56_png";
constexpr const char* cmbSwitch = "DynamicEqualizerSwitch1_2X32Y32H64_png";
// In shapeListeners, entries 0 to 4 follow the widths, 5 the slope and 6 to 10 the gains; the ids
// given in the header follow the same order.
constexpr int cmbFirstGainListener = 6;

// The band rows name the first band's slots; the page binds them to the band selected. REL and SBC
// SPEED lie under their covers, and the band's THR and GAIN knobs over each other's edges.
constexpr PageRow cmbRows[] = {fxKnob(cmbSmallKnob, 64, 96, 65, 4, 527, 63, C::att),
                               fxKnob(cmbSmallKnob, 64, 96, 65, 4, 592, 63, C::rel),
                               fxToggle(cmbSwitch, 48, 48, litFirst, 656, 87, C::arel),
                               fxKnob(cmbSmallKnob, 64, 96, 65, 4, 710, 63, C::sbc),
                               fxToggle(cmbSwitch, 48, 48, litFirst, 772, 87, C::sbcon),
                               fxKnob(cmbSmallKnob, 64, 96, 65, 4, 827, 63, C::thr),
                               fxKnob(cmbSmallKnob, 64, 96, 65, 4, 893, 63, C::gain),
                               fxKnob(cmbSmallKnob, 64, 96, 65, 4, 959, 63, C::ratio),
                               fxToggle(cmbSwitch, 48, 48, litFirst, 909, 195, C::slope),
                               fxKnob(cmbSmallKnob, 64, 108, 65, 4, 959, 165, C::mix),
                               fxKnob(cmbBigKnob, 92, 108, 65, 4, 524, 165, C::bandThr),
                               fxKnob(cmbBigKnob, 92, 108, 65, 4, 614, 165, C::bandGain),
                               fxToggle(cmbSwitch, 48, 48, litFirst, 712, 195, C::bandBypass),
                               fxToggle(cmbSwitch, 48, 48, litFirst, 760, 195, C::bandSolo, "SOLO"),
                               fxKnob(cmbBigKnob, 92, 108, 65, 4, 814, 165, C::bandWidth)};

// Where no caption goes: the band panel's frame, and gutters between the columns of the top row and
// of the band panel, so that no name or scale runs over the frame or into the next column's.
const juce::Rectangle<int> cmbCaptionFree[] = {
    {520, 160, 388, 4}, {520, 273, 388, 4}, {520, 160, 4, 117}, {904, 160, 4, 117}, {769, 55, 6, 105},
    {823, 55, 4, 105},  {891, 55, 2, 105},  {957, 55, 2, 105},  {708, 164, 4, 109}, {808, 164, 6, 109}};

// Whether a row's slot is one of the first band's, which follows the band selected.
constexpr bool cmbIsBandSlot(int s)
{
    // SOLO has one slot for all bands although its switch stands among the band controls, so it is
    // not shifted.
    return s == C::bandThr || s == C::bandGain || s == C::bandBypass || s == C::bandWidth;
}

bool cmbIsOn(const ncl::Cpar* p)
{
    return p != nullptr && p->getPos() != 0;
}
} // namespace combinator_parts
using namespace combinator_parts;

FxCombinator::Ccurves::Ccurves(const FxCombinator& owner) : page(owner)
{
    setSize(fxlaws::graphWidth, fxlaws::graphHeight);
    // Presses pass through to the page, whose mouseDown selects the band.
    setInterceptsMouseClicks(false, false);
}

void FxCombinator::Ccurves::paint(juce::Graphics& g)
{
    const int selected = page.selectedBand();
    const fxlaws::Slope s = fxlaws::slopeShape(cmbIsOn(page.bound(slope)));
    for (int k = 0; k < bands; ++k)
    {
        const fxlaws::BandOutline o =
            fxlaws::bandOutline(k, page.edges, fxlaws::bandOffset(page.bandGainDb(k)), s);
        juce::Path outline;
        // The path is left open at the base, so the stroke draws two flanks and a top; the fill
        // below closes a copy.
        outline.startNewSubPath(float(o.d - s.a), float(o.base));
        outline.lineTo(float(o.d - o.widen), float(o.top));
        outline.lineTo(float(o.e + o.widen), float(o.top));
        outline.lineTo(float(o.e + s.a), float(o.base));
        const juce::Colour colour(cols[static_cast<size_t>(k)]);
        if (k == selected)
        {
            juce::Path area(outline);
            area.closeSubPath();
            g.setColour(colour.withAlpha(0.25f));
            g.fillPath(area);
        }
        g.setColour(colour);
        g.strokePath(outline, juce::PathStrokeType(2.0f));
    }
}

FxCombinator::Cdisabler::Cdisabler()
{
    setSize(64, 96);
}

void FxCombinator::Cdisabler::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(colours::combinatorVeil).withAlpha(0.75f));
}

// The page's own code: the band graph and its covers' law (the band covers, the curves, the band
// selected by a press into the graph, the analyser).
FxCombinator::FxCombinator()
    : FxModelBase(pageHeight, true), table(*this, cmbRows, captioner, layout::Overlap::group1),
      releaseCover(std::make_unique<Cdisabler>()), sbcCover(std::make_unique<Cdisabler>()),
      curves(std::make_unique<Ccurves>(*this)),
      analyser(std::make_unique<gui_modules::RtaGraph>(360, 70, 0x4A90E2, 155, false)),
      background(gui_modules::Pictures::get("C5CombinatorRGB_png"))
{
    // The covers start hidden; the AUTO REL and SBC ON messages show them once a unit is bound.
    addChildComponent(*releaseCover);
    addChildComponent(*sbcCover);
    captioner.overlay(*releaseCover);
    captioner.overlay(*sbcCover);
    for (const auto& r : cmbCaptionFree) captioner.keepClear(r);
    captioner.keepClear(gainAxisArea());
    captioner.keepClear(bandNumbersArea());
    // The analyser lies over the band graph.
    addAndMakeVisible(*curves);
    addAndMakeVisible(*analyser);
    // A resize during the base class's construction cannot reach this override, so the children
    // are placed here.
    resized();
}

FxCombinator::~FxCombinator()
{
    // Detached first, while the page and its widgets still stand, as a message calls into them.
    bandSelect.reassign(nullptr);
    releaseCoverListener.reassign(nullptr);
    sbcCoverListener.reassign(nullptr);
    for (auto& l : shapeListeners) l.reassign(nullptr);
}

juce::Rectangle<int> FxCombinator::graphArea()
{
    return {84, 61, fxlaws::graphWidth, fxlaws::graphHeight};
}

juce::Rectangle<int> FxCombinator::bandPanelArea()
{
    return {512, 158, 400, 120};
}

void FxCombinator::resized()
{
    using layout::Overlap;
    table.place();
    layout::apply({
        {"release cover", *releaseCover, {592, 63}, Overlap::group1},
        {"SBC cover", *sbcCover, {710, 63}, Overlap::group1},
        {"band graph", *curves, {graphArea().getX(), graphArea().getY()}},
        {"analyser", *analyser, {84, 63}},
    });
}

void FxCombinator::setFxIndex(int index)
{
    FxModelBase::setFxIndex(index);
    analyser->fxIndex = index;
}

void FxCombinator::followRta()
{
    analyser->listener_callback(0, nullptr);
}

int FxCombinator::selectedBand() const
{
    const ncl::Cpar* p = bound(bandsel);
    // The clamp keeps the result usable as an index into cols and as a slot offset: position 7
    // gives 4 and -1 gives 0.
    return p != nullptr ? std::clamp(p->getPos(), 0, bands - 1) : 0;
}

double FxCombinator::bandGainDb(int k) const
{
    const ncl::Cpar* p = bound(bandGain + k);
    // An unbound gain counts as 0 dB. A parameter of 3 dB with a reported change of -1024 gives 3
    // - 3 = 0 dB.
    return fxlaws::bandGain(p != nullptr ? p->value.load() : 0.0, liveChanges[static_cast<size_t>(k)]);
}

void FxCombinator::setParams(ncl::Cpar* ins, ncl::Cpar** slots)
{
    FxModelBase::setParams(ins, slots);
    unitSlots = slots;
    curves->repaint();
    // The band-select callback calls setParams again, so this listener must not be given a first
    // message here.
    bandSelect.reassign(bound(bandsel));
    const int b = selectedBand();
    // Each group of band slots holds five in a row, so adding the band's index finds its slot:
    // with band 2 (0-based) selected, bandThr 10 becomes 12 while ratio stays 2.
    table.bind([this, b](int s) { return bound(cmbIsBandSlot(s) ? s + b : s); });
    for (int j = 0; j < bands; ++j)
    {
        shapeListeners[static_cast<size_t>(j)].reassign(bound(bandWidth + j));
        shapeListeners[static_cast<size_t>(cmbFirstGainListener + j)].reassign(bound(bandGain + j));
    }
    shapeListeners[bands].reassign(bound(slope));
    // A first message each: the covers follow shortly after binding.
    releaseCoverListener.assign(bound(arel));
    sbcCoverListener.assign(bound(sbcon));
    if (slots == nullptr)
    {
        releaseCover->setVisible(false);
        sbcCover->setVisible(false);
    }
    // Called directly so that the edges match the new widths now; the width listeners above must
    // be bound by this point.
    listener_callback(shapeId, nullptr);
}

void FxCombinator::computeEdges()
{
    std::array<double, bands> widths{};
    // A width that is not bound stays 0, a share of 1; with all five unbound the edges fall at 72,
    // 144, 216 and 288.
    for (int j = 0; j < bands; ++j)
        if (const auto* p = static_cast<const ncl::Cpar*>(shapeListeners[static_cast<size_t>(j)].get_par()))
            widths[static_cast<size_t>(j)] = p->value.load();
    edges = fxlaws::bandEdges(widths);
}

void FxCombinator::listener_callback(int id, ncl::Cnode* node)
{
    switch (id)
    {
    case bandSelectId:
        repaint(bandPanelArea());
        // Rebinds the same slots, so that the band controls move to the newly selected band.
        if (unitSlots != nullptr) setParams(nullptr, unitSlots);
        break;
    case shapeId:
        computeEdges();
        repaint(graphArea());
        repaint(bandNumbersArea());
        break;
    case releaseCoverId:
        // The release knob is covered while AUTO REL is on; the SBC speed knob below, the other
        // way round, while SBC ON is off.
        releaseCover->setVisible(unitSlots != nullptr && cmbIsOn(bound(arel)));
        break;
    case sbcCoverId:
        sbcCover->setVisible(unitSlots != nullptr && !cmbIsOn(bound(sbcon)));
        break;
    case gainId:
        // A gain moves a band up or down but not sideways, so the edges stay valid.
        repaint(graphArea());
        break;
    default:
        FxModelBase::listener_callback(id, node);
        break;
    }
}

void FxCombinator::meterTick(ae::Cfxunit& unit)
{
    std::array<int, bands> now{};
    for (int k = 0; k < bands; ++k) now[static_cast<size_t>(k)] = unit.getRtnValue(k);
    if (now == liveChanges) return;
    liveChanges = now;
    repaint(graphArea());
}

void FxCombinator::mouseDown(const juce::MouseEvent& e)
{
    ncl::Cpar* p = bound(bandsel);
    const int x = e.getPosition().x, y = e.getPosition().y;
    // Accepts x 84 to 443 and y 62 to 272 in page coordinates, and nothing while unbound.
    if (p == nullptr || y <= 61 || y > 272 || x <= 83 || x > 443) return;
    // Writing the parameter is enough: bandSelect's message then rebinds the controls.
    p->setPos(fxlaws::bandAt(x, edges));
}

juce::Rectangle<int> FxCombinator::gainAxisArea()
{
    const auto graph = graphArea();
    return {graph.getX() - 40, graph.getY() - 8, 40, graph.getHeight() + 16};
}

juce::Rectangle<int> FxCombinator::bandNumbersArea()
{
    const auto graph = graphArea();
    return {graph.getX(), graph.getBottom() + 1, graph.getWidth(), 14};
}

void FxCombinator::paint(juce::Graphics& g)
{
    g.drawImageAt(background, 0, 0);
    // The gain axis: the levels the bands' tops stand at, with a tick at the graph's edge.
    const auto graph = graphArea();
    const auto axis = gainAxisArea();
    g.setFont(fonts::plain(11.0f));
    for (const int db : {10, 0, -10, -20})
    {
        // Uses the same law as the outlines, so that ticks and band tops agree: +10 dB lies at 61
        // + 71 - 70 = 62, -20 dB at 61 + 71 + 140 = 272.
        const int y = graph.getY() + fxlaws::zeroDbY + juce::roundToInt(fxlaws::bandOffset(db));
        g.setColour(juce::Colour(colours::captionOnDark));
        g.drawText((db > 0 ? "+" : "") + juce::String(db) + (db == 0 ? " dB" : ""), axis.getX(), y - 7,
                   axis.getWidth() - 6, 14, juce::Justification::centredRight, false);
        g.fillRect(graph.getX() - 4, y, 4, 1);
    }
    // Each band's number under its middle, in its colour.
    const auto numbers = bandNumbersArea();
    for (int k = 0; k < bands; ++k)
    {
        // The outer bands have no stored edge on their far side and end at the graph's sides. With
        // even widths band 1 spans 0 to 72, so its number is centred at 84 + 36 = 120.
        const float left = k == 0 ? 0.0f : edges[static_cast<size_t>(k - 1)];
        const float right = k == bands - 1 ? float(graph.getWidth()) : edges[static_cast<size_t>(k)];
        const int x = graph.getX() + juce::roundToInt((left + right) * 0.5f);
        g.setColour(juce::Colour(cols[static_cast<size_t>(k)]));
        g.drawText(juce::String(k + 1), x - 10, numbers.getY(), 20, numbers.getHeight(),
                   juce::Justification::centred, false);
    }
    // Frame and tint take the selected band's colour and stay inside bandPanelArea(), which is
    // what the band-select message repaints.
    const juce::Colour colour(cols[static_cast<size_t>(selectedBand())]);
    g.setColour(colour.withAlpha(0.75f));
    g.drawRoundedRectangle(juce::Rectangle<float>(522.0f, 162.0f, 384.0f, 113.0f), 4.0f, 2.0f);
    g.setColour(colour.withAlpha(0.25f));
    g.fillRect(524, 164, 380, 109);
}
