#include "gui/fx/FxPlateReverb.h"

#include "core/colors.h"
#include "core/ncl_par.h"
#include "core/strings.h"
#include "gui/base/Layout.h"
#include "gui/models/PageWidgets.h"
#include "gui/widgets/Fx13Segment.h"
#include "gui/widgets/Fx7Segment.h"
#include "gui/widgets/FxActiveButton.h"
#include "gui/widgets/FxRotary.h"
#include "gui/widgets/Pictures.h"

using gui_modules::Pictures;

// Helpers of this file only, named so that the batched build keeps them apart from others.
namespace platereverb_parts
{
using Slot = FxPlateReverb::Slot;

constexpr Slot plateKnobSlots[6] = {Slot::preDelay, Slot::size,     Slot::decay,
                                    Slot::damping,  Slot::bassMult, Slot::crossover};
constexpr Slot plateSwitchSlots[5] = {Slot::diffusion, Slot::lowCut, Slot::highCut, Slot::modDepth,
                                      Slot::modSpeed};
const char* const plateSwitchPictures[5] = {"PlateSwitch1X44Y28H88_png", "PlateSwitch2X44Y28H88_png",
                                            "PlateSwitch3X44Y28H88_png", "PlateSwitch4X44Y28H88_png",
                                            "PlateSwitch5X44Y28H88_png"};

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

FxPlateReverb::FxPlateReverb()
    : left(fxreadout::readout(*this, 126, 70)), right(fxreadout::readout(*this, 126, 70)),
      background(Pictures::get("BPLATE_png")),
      activeListener(this, &gui_modules::ControlElement::activeCtl, activeControlId)
{
    const juce::Image knob = Pictures::get("StereoKnob1_65X36Y36H72_png");
    for (size_t i = 0; i < knobs.size(); ++i)
    {
        knobs[i] = std::make_unique<gui_modules::FxRotary>(120, 120, knob, 65, nullptr, 0, 0);
        addAndMakeVisible(*knobs[i]);
        bind([this, i](ncl::Cpar* p) { bindPageWidget(*knobs[i], p); }, plateKnobSlots[i]);
    }
    for (size_t i = 0; i < switches.size(); ++i)
    {
        switches[i] =
            std::make_unique<gui_modules::FxActiveButton>(80, 56, Pictures::get(plateSwitchPictures[i]));
        addAndMakeVisible(*switches[i]);
        bind([this, i](ncl::Cpar* p) { bindPageWidget(*switches[i], p); }, plateSwitchSlots[i]);
    }
    resized();
}

FxPlateReverb::~FxPlateReverb()
{
    activeListener.reassign(nullptr);
}

void FxPlateReverb::resized()
{
    using layout::Overlap;
    // The diffusion switch reaches into the decay knob's corner.
    layout::apply({
        {"left value display", *left.value, {172, 52}},
        {"left name display", *left.name, {336, 60}},
        {"left unit display", *left.unit, {336, 92}},
        {"right value display", *right.value, {548, 52}},
        {"right name display", *right.name, {712, 60}},
        {"right unit display", *right.unit, {712, 92}},
        {"pre-delay", *knobs[0], {84, 188}},
        {"size", *knobs[1], {212, 188}},
        {"decay", *knobs[2], {340, 188}, Overlap::group1},
        {"damping", *knobs[3], {556, 188}},
        {"bass multiplier", *knobs[4], {724, 188}},
        {"crossover", *knobs[5], {892, 188}},
        {"diffusion", *switches[0], {360, 140}, Overlap::group1},
        {"low cut", *switches[1], {872, 20}},
        {"high cut", *switches[2], {952, 20}},
        {"modulation depth", *switches[3], {872, 100}},
        {"modulation speed", *switches[4], {952, 100}},
    });
}

void FxPlateReverb::setParams(ncl::Cpar* ins, ncl::Cpar** slots)
{
    FxModelBase::setParams(ins, slots);
    if (bound(Slot::decay) != nullptr) plateShow(left, bound(Slot::decay), fxreadout::twoDecimals, nullptr);
    if (bound(Slot::damping) != nullptr) plateShow(right, bound(Slot::damping), fxreadout::kilo, "KHZ");
}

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

void FxPlateReverb::listener_callback(int id, ncl::Cnode*)
{
    if (id != activeControlId) return;
    const gui_modules::ControlElement* active = gui_modules::getActiveControl();
    if (active == nullptr || active->param == nullptr) return;
    // Only the page's own controls: one of another page or window leaves the read-outs alone.
    for (int s = 0; s < Slot::slots; ++s)
        if (bound(s) == active->param)
        {
            follow(s);
            return;
        }
}

void FxPlateReverb::paint(juce::Graphics& g)
{
    g.drawImageAt(background, 0, 0);
}
