#include "gui/fx/FxDelayReverb.h"

#include "core/colors.h"
#include "core/ncl_par.h"
#include "gui/base/Layout.h"
#include "gui/fx/FxSegmentReadout.h"
#include "gui/models/PageWidgets.h"
#include "gui/widgets/Fx13Segment.h"
#include "gui/widgets/Fx7Segment.h"
#include "gui/widgets/FxActiveButton.h"
#include "gui/widgets/FxRotary.h"
#include "gui/widgets/Pictures.h"

using gui_modules::Pictures;

// Helpers of this file only, named so that the batched build keeps them apart from others.
namespace fxdelayreverb_parts
{
using Slot = FxDelayReverb::Slot;

constexpr Slot drKnobSlots[6] = {Slot::time,          Slot::feed,       Slot::delayLevel,
                                 Slot::delayToReverb, Slot::inToReverb, Slot::decay};
constexpr Slot drButtonSlots[5] = {Slot::feedHiCut, Slot::size, Slot::preDelay, Slot::damping,
                                   Slot::reverbLoCut};
constexpr const char* drButtonPictures[5] = {"DelaySwitch1_2X44Y28H88_png", "DelaySwitch3_2X44Y28H88_png",
                                             "DelaySwitch4_2X44Y28H88_png", "DelaySwitch5_2X44Y28H88_png",
                                             "DelaySwitch6_2X44Y28H88_png"};

// Where a slot made active is shown: the read-out and the value's form. The first match counts.
struct DrShown
{
    Slot slot;
    bool right;
    int form;
};
constexpr DrShown drShown[] = {
    {Slot::feedHiCut, false, fxreadout::kilo},     {Slot::time, false, fxreadout::whole},
    {Slot::feed, false, fxreadout::whole},         {Slot::delayLevel, false, fxreadout::whole},
    {Slot::damping, true, fxreadout::kilo},        {Slot::decay, true, fxreadout::twoDecimals},
    {Slot::delayToReverb, true, fxreadout::whole}, {Slot::inToReverb, true, fxreadout::whole},
    {Slot::preDelay, true, fxreadout::whole},      {Slot::reverbLoCut, true, fxreadout::whole},
    {Slot::size, true, fxreadout::whole}};

void drShow(fxreadout::Readout& r, ncl::Cpar* p, int form)
{
    fxreadout::show(r, p, form, p->shownName());
}
} // namespace fxdelayreverb_parts
using namespace fxdelayreverb_parts;

FxDelayReverb::FxDelayReverb()
    : left(fxreadout::readout(*this, 136, 80)), right(fxreadout::readout(*this, 136, 80)),
      activeListener(this, &gui_modules::ControlElement::activeCtl, activeControlId),
      background(Pictures::get("DelayReverbRGB_png"))
{
    setOpaque(true);
    const juce::Image knob = Pictures::get("StereoKnob1_65X36Y36H72_png");
    for (size_t i = 0; i < knobs.size(); ++i)
    {
        knobs[i] = std::make_unique<gui_modules::FxRotary>(120, 120, knob, 65, nullptr, 0, 0);
        addAndMakeVisible(*knobs[i]);
        gui_modules::FxRotary& k = *knobs[i];
        bind([&k](ncl::Cpar* p) { bindPageWidget(k, p); }, drKnobSlots[i]);
    }
    for (size_t i = 0; i < buttons.size(); ++i)
    {
        buttons[i] =
            std::make_unique<gui_modules::FxActiveButton>(80, 56, Pictures::get(drButtonPictures[i]));
        addAndMakeVisible(*buttons[i]);
        gui_modules::FxActiveButton& b = *buttons[i];
        bind([&b](ncl::Cpar* p) { bindPageWidget(b, p); }, drButtonSlots[i]);
    }
    resized();
}

FxDelayReverb::~FxDelayReverb()
{
    activeListener.reassign(nullptr);
}

void FxDelayReverb::setParams(ncl::Cpar* ins, ncl::Cpar** slots)
{
    FxModelBase::setParams(ins, slots);
    if (ncl::Cpar* p = bound(Slot::time)) drShow(left, p, fxreadout::whole);
    if (ncl::Cpar* p = bound(Slot::delayToReverb)) drShow(right, p, fxreadout::whole);
}

void FxDelayReverb::listener_callback(int id, ncl::Cnode*)
{
    if (id != activeControlId) return;
    const gui_modules::ControlElement* active = gui_modules::getActiveControl();
    if (active == nullptr || active->param == nullptr) return;
    // Only the page's own controls: one of another page or window leaves the read-outs alone.
    for (const DrShown& s : drShown)
        if (bound(s.slot) == active->param)
        {
            drShow(s.right ? right : left, active->param, s.form);
            return;
        }
}

void FxDelayReverb::resized()
{
    using layout::Overlap;
    layout::apply({
        {"left value display", *left.value, {172, 52}},
        {"left name display", *left.name, {336, 60}},
        {"left unit display", *left.unit, {336, 92}},
        {"right value display", *right.value, {548, 52}},
        {"right name display", *right.name, {712, 60}},
        {"right unit display", *right.unit, {712, 92}},
        {"time", *knobs[0], {84, 188}},
        {"feed", *knobs[1], {212, 188}, Overlap::group1},
        {"dly lvl", *knobs[2], {340, 188}},
        {"dly->rev", *knobs[3], {556, 188}},
        {"in->rev", *knobs[4], {724, 188}},
        {"decay", *knobs[5], {892, 188}},
        {"feed hc", *buttons[0], {232, 140}, Overlap::group1},
        {"size", *buttons[1], {872, 20}},
        {"pre dly", *buttons[2], {952, 20}},
        {"damping", *buttons[3], {872, 100}},
        {"rev lcut", *buttons[4], {952, 100}},
    });
}

void FxDelayReverb::paint(juce::Graphics& g)
{
    g.drawImageAt(background, 0, 0);
}
