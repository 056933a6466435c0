#include "gui/fx/FxDelayReverb.h"

#include "core/ncl_par.h"

// Helpers of this file only, named so that the batched build keeps them apart from others.
namespace fxdelayreverb_parts
{
using Slot = FxDelayReverb::Slot;

constexpr PageRow drRows[] = {
    readoutKnob(84, Slot::time),
    readoutKnob(212, Slot::feed),
    readoutKnob(340, Slot::delayLevel),
    readoutKnob(556, Slot::delayToReverb),
    readoutKnob(724, Slot::inToReverb),
    readoutKnob(892, Slot::decay),
    readoutButton("DelaySwitch1_2X44Y28H88_png", 232, 140, Slot::feedHiCut, "FEED HC"),
    readoutButton("DelaySwitch3_2X44Y28H88_png", 872, 20, Slot::size, "SIZE"),
    readoutButton("DelaySwitch4_2X44Y28H88_png", 952, 20, Slot::preDelay, "PRE DLY"),
    readoutButton("DelaySwitch5_2X44Y28H88_png", 872, 100, Slot::damping, "DAMPING"),
    readoutButton("DelaySwitch6_2X44Y28H88_png", 952, 100, Slot::reverbLoCut, "REV LCUT")};

void drShow(fxreadout::Readout& r, ncl::Cpar* p, int form)
{
    fxreadout::show(r, p, form, p->shownName());
}
} // namespace fxdelayreverb_parts
using namespace fxdelayreverb_parts;

FxDelayReverb::FxDelayReverb() : FxReadoutPage("DelayReverbRGB_png", drRows, 136, 80) {}

void FxDelayReverb::setParams(ncl::Cpar* ins, ncl::Cpar** slots)
{
    FxModelBase::setParams(ins, slots);
    if (ncl::Cpar* p = bound(Slot::time)) drShow(left, p, fxreadout::whole);
    if (ncl::Cpar* p = bound(Slot::delayToReverb)) drShow(right, p, fxreadout::whole);
}

// The read-outs' law: the delay's controls show on the left, the reverb's on the right; the two
// cut-offs in kHz, the decay with two decimals, the rest whole.
void FxDelayReverb::follow(int slot)
{
    const bool onRight =
        slot != Slot::feedHiCut && slot != Slot::time && slot != Slot::feed && slot != Slot::delayLevel;
    const int form = slot == Slot::feedHiCut || slot == Slot::damping ? fxreadout::kilo
                     : slot == Slot::decay                            ? fxreadout::twoDecimals
                                                                      : fxreadout::whole;
    drShow(onRight ? right : left, bound(slot), form);
}
