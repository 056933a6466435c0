#include "gui/fx/FxTripleDeq.h"

#include "core/ncl_par.h"
#include "core/online_state.h"
#include "gui/base/Layout.h"
#include "gui/fx/FxPageParts.h"
#include "gui/models/PageWidgets.h"
#include "gui/widgets/DynEqGraph.h"
#include "gui/widgets/Pictures.h"
#include "model/fx/ae_fx.h"

// Helpers of this file only, named so that the batched build keeps them apart from others.
namespace tripledeq_parts
{
const char* const deqBigKnob = "DynamicEqualizerKnob2_65X28Y28H56_png";
const char* const deqSmallKnob = "DynamicEqualizerKnob1_65X20Y20H40_png";
constexpr int deqLabelBelow = 4;
const char* const deqFilterPictures[6] = {
    "DynamicEqualizerSwitch6_2X40Y40H80_png", "DynamicEqualizerSwitch3_2X40Y40H80_png",
    "DynamicEqualizerSwitch4_2X40Y40H80_png", "DynamicEqualizerSwitch7_2X40Y40H80_png",
    "DynamicEqualizerSwitch2_2X40Y40H80_png", "DynamicEqualizerSwitch5_2X40Y40H80_png"};
const char* const deqTabPictures[3] = {"DEQ_deq1X43Y19H96_png", "DEQ_deq2X43Y19H96_png",
                                       "DEQ_deq3X43Y19H96_png"};
} // namespace tripledeq_parts
using namespace tripledeq_parts;

FxTripleDeq::FxTripleDeq()
    : FxModelBase(pageHeight, true), threshold(fxparts::knob(120, 104, deqBigKnob, deqLabelBelow)),
      ratioKnob(fxparts::knob(120, 104, deqBigKnob, 0)),
      attack(fxparts::knob(80, 96, deqSmallKnob, deqLabelBelow)),
      release(fxparts::knob(80, 96, deqSmallKnob, deqLabelBelow)),
      gainKnob(fxparts::knob(80, 96, deqSmallKnob, deqLabelBelow)),
      frequency(fxparts::knob(80, 96, deqSmallKnob, deqLabelBelow)),
      qKnob(fxparts::knob(80, 96, deqSmallKnob, deqLabelBelow)),
      modeSwitch(fxparts::toggle(64, 48, "DynamicEqualizerSwitch1_2X32Y32H64_png", gui_modules::litFirst)),
      graph(std::make_unique<gui_modules::DynEqGraph>(408, 220)),
      background(gui_modules::Pictures::get("DynEqRGB_png")),
      bandPar(std::make_unique<ncl::CparInt>(nullptr, "", nullptr, 0, 0, bands - 1))
{
    bandPar->setPos(0);
    for (int b = 0; b < bands; ++b)
    {
        auto& t = tabs[static_cast<size_t>(b)];
        t = fxparts::selector(96, 48, b, deqTabPictures[b]);
        t->setParam(bandPar.get());
        addAndMakeVisible(*t);
    }
    for (juce::Component* c : bandWidget())
        if (c != nullptr) addAndMakeVisible(*c);
    for (int f = 0; f < 6; ++f)
    {
        filters[static_cast<size_t>(f)] = fxparts::selector(64, 48, f, deqFilterPictures[f]);
        addAndMakeVisible(*filters[static_cast<size_t>(f)]);
    }
    graph->grid = true;
    addAndMakeVisible(*graph);
    bandListener.reassign(bandPar.get());
    resized();
}

FxTripleDeq::~FxTripleDeq()
{
    bandListener.reassign(nullptr);
    unitListener.reassign(nullptr);
    for (auto& t : tabs) t->setParam(nullptr);
}

std::array<juce::Component*, FxTripleDeq::slotsPerBand> FxTripleDeq::bandWidget() const
{
    return {threshold.get(), ratioKnob.get(), attack.get(), release.get(),   nullptr,
            gainKnob.get(),  frequency.get(), qKnob.get(),  modeSwitch.get()};
}

int FxTripleDeq::band() const
{
    return bandPar->getPos();
}

void FxTripleDeq::resized()
{
    using layout::Overlap;
    // The tabs, and the filter selectors stacked in pairs, share their edges.
    layout::apply({
        {"band 1 tab", *tabs[0], {280, 4}, Overlap::group1},
        {"band 2 tab", *tabs[1], {368, 4}, Overlap::group1},
        {"band 3 tab", *tabs[2], {456, 4}, Overlap::group1},
        {"threshold", *threshold, {80, 180}},
        {"ratio", *ratioKnob, {432, 180}},
        {"attack", *attack, {56, 64}},
        {"release", *release, {144, 64}},
        {"gain", *gainKnob, {320, 64}},
        {"frequency", *frequency, {408, 64}},
        {"Q", *qKnob, {496, 64}},
        {"mode", *modeSwitch, {240, 88}},
        {"filter off", *filters[0], {284, 186}, Overlap::group2},
        {"band pass", *filters[1], {284, 232}, Overlap::group2},
        {"low pass 6", *filters[2], {220, 186}, Overlap::group2},
        {"low pass 12", *filters[3], {220, 232}, Overlap::group2},
        {"high pass 6", *filters[4], {348, 186}, Overlap::group2},
        {"high pass 12", *filters[5], {348, 232}, Overlap::group2},
        {"response graph", *graph, {644, 58}},
    });
}

void FxTripleDeq::setParams(ncl::Cpar* ins, ncl::Cpar** slots)
{
    FxModelBase::setParams(ins, slots);
    unitSlots = slots;
    const int first = slotsPerBand * band();
    // Any change inside the unit reaches the page.
    unitListener.reassign(slots != nullptr ? unit() : nullptr);
    const auto widgets = bandWidget();
    for (int s = 0; s < slotsPerBand; ++s)
        if (widgets[static_cast<size_t>(s)] != nullptr)
            bindPageWidget(*widgets[static_cast<size_t>(s)], bound(first + s));
    for (auto& f : filters) bindPageWidget(*f, bound(first + filt));
    graph->set3DEQFx(slots, unitIndex(), band());
}

void FxTripleDeq::listener_callback(int id, ncl::Cnode* node)
{
    if (id == meterTickId)
    {
        FxModelBase::listener_callback(id, node);
        return;
    }
    if (id == bandId && unitSlots != nullptr) setParams(nullptr, unitSlots);
    if (id == unitId && unitSlots != nullptr) graph->set3DEQFx(unitSlots, unitIndex(), band());
    // Online, the next meter packet redraws the curve.
    if (!ncl::isOnline()) graph->updateCurve();
}

void FxTripleDeq::meterTick(ae::Cfxunit&)
{
    graph->updateCurve();
}

void FxTripleDeq::paint(juce::Graphics& g)
{
    g.drawImageAt(background, 0, 0);
}
