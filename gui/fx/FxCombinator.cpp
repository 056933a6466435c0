#include "gui/fx/FxCombinator.h"

#include "core/colors.h"
#include "core/ncl_par.h"
#include "gui/base/Layout.h"
#include "gui/fx/FxPageParts.h"
#include "gui/models/PageWidgets.h"
#include "gui/widgets/Pictures.h"
#include "gui/widgets/RtaGraph.h"
#include "model/fx/ae_fx.h"

#include <algorithm>

// Helpers of this file only, named so that the batched build keeps them apart from others.
namespace combinator_parts
{
const char* const cmbSmallKnob = "DynamicEqualizerKnob1_65X20Y20H40_png";
const char* const cmbBigKnob = "DynamicEqualizerKnob2_65X28Y28H56_png";
const char* const cmbSwitch = "DynamicEqualizerSwitch1_2X32Y32H64_png";
constexpr int cmbLabelBelow = 4;
constexpr int cmbFirstGainListener = 6;

std::unique_ptr<gui_modules::FxButton> cmbSwitch48()
{
    return fxparts::toggle(48, 48, cmbSwitch, gui_modules::litFirst);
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

FxCombinator::FxCombinator()
    : FxModelBase(pageHeight, true), attack(fxparts::knob(64, 96, cmbSmallKnob, cmbLabelBelow)),
      release(fxparts::knob(64, 96, cmbSmallKnob, cmbLabelBelow)),
      sbcSpeed(fxparts::knob(64, 96, cmbSmallKnob, cmbLabelBelow)),
      threshold(fxparts::knob(64, 96, cmbSmallKnob, cmbLabelBelow)),
      gainKnob(fxparts::knob(64, 96, cmbSmallKnob, cmbLabelBelow)),
      ratioKnob(fxparts::knob(64, 96, cmbSmallKnob, cmbLabelBelow)),
      mixKnob(fxparts::knob(64, 108, cmbSmallKnob, cmbLabelBelow)), autoRelease(cmbSwitch48()),
      sbcOn(cmbSwitch48()), slopeSwitch(cmbSwitch48()),
      bandThreshold(fxparts::knob(92, 108, cmbBigKnob, cmbLabelBelow)),
      bandGainKnob(fxparts::knob(92, 108, cmbBigKnob, cmbLabelBelow)),
      bandWidthKnob(fxparts::knob(92, 108, cmbBigKnob, cmbLabelBelow)), bandBypassSwitch(cmbSwitch48()),
      bandSoloSwitch(cmbSwitch48()), releaseCover(std::make_unique<Cdisabler>()),
      sbcCover(std::make_unique<Cdisabler>()), curves(std::make_unique<Ccurves>(*this)),
      analyser(std::make_unique<gui_modules::RtaGraph>(360, 70, 0x4A90E2, 155, false)),
      background(gui_modules::Pictures::get("C5CombinatorRGB_png"))
{
    for (juce::Component* c : std::initializer_list<juce::Component*>{
             attack.get(), release.get(), autoRelease.get(), sbcSpeed.get(), sbcOn.get(), threshold.get(),
             gainKnob.get(), ratioKnob.get(), slopeSwitch.get(), mixKnob.get(), bandThreshold.get(),
             bandGainKnob.get(), bandBypassSwitch.get(), bandSoloSwitch.get(), bandWidthKnob.get()})
        addAndMakeVisible(*c);
    addChildComponent(*releaseCover);
    addChildComponent(*sbcCover);
    captioner.overlay(*releaseCover);
    captioner.overlay(*sbcCover);
    // The analyser lies over the band graph.
    addAndMakeVisible(*curves);
    addAndMakeVisible(*analyser);
    const std::pair<gui_modules::FxRotary*, int> knobs[] = {
        {attack.get(), att},    {release.get(), rel},     {sbcSpeed.get(), sbc}, {threshold.get(), thr},
        {gainKnob.get(), gain}, {ratioKnob.get(), ratio}, {mixKnob.get(), mix}};
    for (auto [k, slot] : knobs) bind([w = k](ncl::Cpar* p) { bindPageWidget(*w, p); }, slot);
    const std::pair<gui_modules::FxButton*, int> switches[] = {{autoRelease.get(), arel},
                                                               {sbcOn.get(), sbcon},
                                                               {slopeSwitch.get(), slope},
                                                               {bandSoloSwitch.get(), bandSolo}};
    for (auto [b, slot] : switches) bind([w = b](ncl::Cpar* p) { bindPageWidget(*w, p); }, slot);
    resized();
}

FxCombinator::~FxCombinator()
{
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
    layout::apply({
        {"attack", *attack, {527, 63}},
        {"release", *release, {592, 63}, Overlap::group1},
        {"release cover", *releaseCover, {592, 63}, Overlap::group1},
        {"auto release", *autoRelease, {656, 87}},
        {"SBC speed", *sbcSpeed, {710, 63}, Overlap::group2},
        {"SBC cover", *sbcCover, {710, 63}, Overlap::group2},
        {"SBC on", *sbcOn, {772, 87}, Overlap::group2},
        {"threshold", *threshold, {827, 63}},
        {"gain", *gainKnob, {893, 63}},
        {"ratio", *ratioKnob, {959, 63}},
        {"slope", *slopeSwitch, {909, 195}},
        {"mix", *mixKnob, {959, 165}},
        {"band threshold", *bandThreshold, {524, 165}, Overlap::group3},
        {"band gain", *bandGainKnob, {614, 165}, Overlap::group3},
        {"band bypass", *bandBypassSwitch, {712, 195}},
        {"band solo", *bandSoloSwitch, {760, 195}},
        {"band width", *bandWidthKnob, {814, 165}},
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
    return p != nullptr ? std::clamp(p->getPos(), 0, bands - 1) : 0;
}

double FxCombinator::bandGainDb(int k) const
{
    const ncl::Cpar* p = bound(bandGain + k);
    return fxlaws::bandGain(p != nullptr ? p->value.load() : 0.0, liveChanges[static_cast<size_t>(k)]);
}

void FxCombinator::setParams(ncl::Cpar* ins, ncl::Cpar** slots)
{
    FxModelBase::setParams(ins, slots);
    unitSlots = slots;
    curves->repaint();
    bandSelect.reassign(bound(bandsel));
    const int b = selectedBand();
    bindPageWidget(*bandThreshold, bound(bandThr + b));
    bindPageWidget(*bandGainKnob, bound(bandGain + b));
    bindPageWidget(*bandBypassSwitch, bound(bandBypass + b));
    bindPageWidget(*bandWidthKnob, bound(bandWidth + b));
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
    listener_callback(shapeId, nullptr);
}

void FxCombinator::computeEdges()
{
    std::array<double, bands> widths{};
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
        if (unitSlots != nullptr) setParams(nullptr, unitSlots);
        break;
    case shapeId:
        computeEdges();
        repaint(graphArea());
        break;
    case releaseCoverId:
        releaseCover->setVisible(unitSlots != nullptr && cmbIsOn(bound(arel)));
        break;
    case sbcCoverId:
        sbcCover->setVisible(unitSlots != nullptr && !cmbIsOn(bound(sbcon)));
        break;
    case gainId:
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
    if (p == nullptr || y <= 61 || y > 272 || x <= 83 || x > 443) return;
    p->setPos(fxlaws::bandAt(x, edges));
}

void FxCombinator::paint(juce::Graphics& g)
{
    g.drawImageAt(background, 0, 0);
    const juce::Colour colour(cols[static_cast<size_t>(selectedBand())]);
    g.setColour(colour.withAlpha(0.75f));
    g.drawRoundedRectangle(juce::Rectangle<float>(522.0f, 162.0f, 384.0f, 113.0f), 4.0f, 2.0f);
    g.setColour(colour.withAlpha(0.25f));
    g.fillRect(524, 164, 380, 109);
}
