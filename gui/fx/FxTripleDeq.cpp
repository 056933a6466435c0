#include "gui/fx/FxTripleDeq.h"

#include "core/ncl_par.h"
#include "core/online_state.h"
#include "gui/base/Layout.h"
#include "gui/widgets/DynEqGraph.h"
#include "gui/widgets/Pictures.h"
#include "model/fx/ae_fx.h"

// Helpers of this file only, named so that the batched build keeps them apart from others.
namespace tripledeq_parts
{
using Slot = FxTripleDeq::BandSlot;
constexpr const char* deqBigKnob = "DynamicEqualizerKnob2_65X28Y28H56_png";
constexpr const char* deqSmallKnob = "DynamicEqualizerKnob1_65X20Y20H40_png";
// The band rows' slots are a band's own; the page adds the band shown. The tabs, and the filter
// selectors stacked in pairs, share their edges.
constexpr PageRow deqRows[] = {
    fxRadio("DEQ_deq1X43Y19H96_png", 96, 48, 280, 4, PageRow::unbound, 0, "BAND 1"),
    fxRadio("DEQ_deq2X43Y19H96_png", 96, 48, 368, 4, PageRow::unbound, 1, "BAND 2"),
    fxRadio("DEQ_deq3X43Y19H96_png", 96, 48, 456, 4, PageRow::unbound, 2, "BAND 3"),
    fxKnob(deqBigKnob, 120, 104, 65, 4, 80, 180, Slot::thr),
    fxKnob(deqBigKnob, 120, 104, 65, 0, 432, 180, Slot::ratio),
    fxKnob(deqSmallKnob, 80, 96, 65, 4, 56, 64, Slot::att),
    fxKnob(deqSmallKnob, 80, 96, 65, 4, 144, 64, Slot::rel),
    fxKnob(deqSmallKnob, 80, 96, 65, 4, 320, 64, Slot::gain),
    fxKnob(deqSmallKnob, 80, 96, 65, 4, 408, 64, Slot::freq),
    fxKnob(deqSmallKnob, 80, 96, 65, 4, 496, 64, Slot::q),
    fxToggle("DynamicEqualizerSwitch1_2X32Y32H64_png", 64, 48, litFirst, 240, 88, Slot::mode),
    fxRadio("DynamicEqualizerSwitch6_2X40Y40H80_png", 64, 48, 284, 186, Slot::filt, 0),
    fxRadio("DynamicEqualizerSwitch3_2X40Y40H80_png", 64, 48, 284, 232, Slot::filt, 1),
    fxRadio("DynamicEqualizerSwitch4_2X40Y40H80_png", 64, 48, 220, 186, Slot::filt, 2),
    fxRadio("DynamicEqualizerSwitch7_2X40Y40H80_png", 64, 48, 220, 232, Slot::filt, 3),
    fxRadio("DynamicEqualizerSwitch2_2X40Y40H80_png", 64, 48, 348, 186, Slot::filt, 4),
    fxRadio("DynamicEqualizerSwitch5_2X40Y40H80_png", 64, 48, 348, 232, Slot::filt, 5)};
} // namespace tripledeq_parts
using namespace tripledeq_parts;

// The page's own code: the tabs' band selector, which re-binds the band rows, and the response graph.
FxTripleDeq::FxTripleDeq()
    : FxModelBase(pageHeight, true), table(*this, deqRows, captioner, layout::Overlap::group1),
      graph(std::make_unique<gui_modules::DynEqGraph>(408, 220)),
      background(gui_modules::Pictures::get("DynEqRGB_png")),
      bandPar(std::make_unique<ncl::CparInt>(nullptr, "", nullptr, 0, 0, bands - 1))
{
    bandPar->setPos(0);
    for (int b = 0; b < bands; ++b) table.bindRow(firstTab + static_cast<size_t>(b), bandPar.get());
    graph->grid = true;
    addAndMakeVisible(*graph);
    bandListener.reassign(bandPar.get());
    resized();
}

FxTripleDeq::~FxTripleDeq()
{
    bandListener.reassign(nullptr);
    unitListener.reassign(nullptr);
    for (int b = 0; b < bands; ++b) table.bindRow(firstTab + static_cast<size_t>(b), nullptr);
}

int FxTripleDeq::band() const
{
    return bandPar->getPos();
}

void FxTripleDeq::resized()
{
    table.place();
    layout::apply({{"response graph", *graph, {644, 58}}});
}

void FxTripleDeq::setParams(ncl::Cpar* ins, ncl::Cpar** slots)
{
    FxModelBase::setParams(ins, slots);
    unitSlots = slots;
    const int first = slotsPerBand * band();
    // Any change inside the unit reaches the page.
    unitListener.reassign(slots != nullptr ? unit() : nullptr);
    table.bind([this, first](int s) { return bound(first + s); });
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
