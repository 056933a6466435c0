#include "gui/fx/FxPlateReverb.h"

#include "core/ncl_par.h"
#include "core/strings.h"

// Helpers of this file only, named so that the batched build keeps them apart from others.
namespace platereverb_parts
{
using Slot = FxPlateReverb::Slot;

// The diffusion switch reaches into the decay knob's corner.
constexpr PageRow plateRows[] = {
    readoutKnob(84, Slot::preDelay),
    readoutKnob(212, Slot::size),
    readoutKnob(340, Slot::decay),
    readoutKnob(556, Slot::damping),
    readoutKnob(724, Slot::bassMult),
    readoutKnob(892, Slot::crossover),
    readoutButton("PlateSwitch1X44Y28H88_png", 360, 140, Slot::diffusion, "DIFFUSION"),
    readoutButton("PlateSwitch2X44Y28H88_png", 872, 20, Slot::lowCut, "LOW CUT"),
    readoutButton("PlateSwitch3X44Y28H88_png", 952, 20, Slot::highCut, "HIGH CUT"),
    readoutButton("PlateSwitch4X44Y28H88_png", 872, 100, Slot::modDepth, "MOD DEPTH"),
    readoutButton("PlateSwitch5X44Y28H88_png", 952, 100, Slot::modSpeed, "MOD SPEED")};

// Shows `p` on `r` in `form` under its long name; the unit is the parameter's own, or `fixedUnit`
// where one is given.
void plateShow(fxreadout::Readout& r, ncl::Cpar* p, int form, const char* fixedUnit)
{
    Cstr<16> name;
    p->getLongName(&name);
    fxreadout::show(r, p, form, name.len() > 0 ? name.c_str() : "?", fixedUnit);
}
} // namespace platereverb_parts
using namespace platereverb_parts;

FxPlateReverb::FxPlateReverb() : FxReadoutPage("BPLATE_png", plateRows, 126, 70) {}

void FxPlateReverb::setParams(ncl::Cpar* ins, ncl::Cpar** slots)
{
    FxModelBase::setParams(ins, slots);
    if (bound(Slot::decay) != nullptr) plateShow(left, bound(Slot::decay), fxreadout::twoDecimals, nullptr);
    if (bound(Slot::damping) != nullptr) plateShow(right, bound(Slot::damping), fxreadout::kilo, "KHZ");
}

// The read-outs' law: the decay, pre-delay, size and diffusion on the left, the rest on the right;
// the decay in seconds with two decimals, the damping and high cut in kHz, the bass multiplier with
// two decimals, the rest whole.
void FxPlateReverb::follow(int s)
{
    ncl::Cpar* p = bound(s);
    switch (s)
    {
    case Slot::decay:
        plateShow(left, p, fxreadout::twoDecimals, "s");
        break;
    case Slot::preDelay:
    case Slot::size:
    case Slot::diffusion:
        plateShow(left, p, fxreadout::whole, nullptr);
        break;
    case Slot::damping:
    case Slot::highCut:
        plateShow(right, p, fxreadout::kilo, "KHZ");
        break;
    case Slot::bassMult:
        plateShow(right, p, fxreadout::twoDecimals, nullptr);
        break;
    default:
        plateShow(right, p, fxreadout::whole, nullptr);
        break;
    }
}
