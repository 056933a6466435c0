#pragma once

#include "gui/fx/FxModelBase.h"
#include "gui/fx/FxSegmentReadout.h"

#include <array>
#include <memory>

namespace gui_modules
{
class FxActiveButton;
class FxRotary;
} // namespace gui_modules

// The plate reverb page: six knobs, five switch-style controls, and two read-outs (value, name,
// unit) that show whichever of the page's controls was made active last: the left one the decay,
// pre-delay, size and diffusion, the right one the rest.
class FxPlateReverb : public FxModelBase
{
public:
    static constexpr int activeControlId = 0;
    // The slots of the plate model.
    enum Slot
    {
        preDelay,
        size,
        decay,
        bassMult,
        damping,
        lowCut,
        highCut,
        crossover,
        modDepth,
        modSpeed,
        diffusion,
        slots
    };

    FxPlateReverb();
    ~FxPlateReverb() override;

    void setParams(ncl::Cpar* ins, ncl::Cpar** params) override;
    void listener_callback(int id, ncl::Cnode* node) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    fxreadout::Readout left, right;
    // By slot: a knob or a switch.
    std::array<std::unique_ptr<gui_modules::FxRotary>, 6> knobs;
    std::array<std::unique_ptr<gui_modules::FxActiveButton>, 5> switches;

private:
    // Shows slot `s` on its read-out.
    void follow(int s);

    juce::Image background;
    // Declared last: released before the read-outs it updates.
    ncl::Clistener activeListener;
};
