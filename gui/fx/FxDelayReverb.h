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

// The delay/reverb: six knobs and five buttons, and two read-outs (delay on the left, reverb on the
// right) that show the value, name and unit of the control last made active. The page shows no
// insert switch.
class FxDelayReverb : public FxModelBase
{
public:
    static constexpr int activeControlId = 0;
    // The model's slots.
    enum Slot
    {
        time,
        feed,
        feedHiCut,
        delayLevel,
        delayToReverb,
        preDelay,
        size,
        decay,
        damping,
        reverbLoCut,
        inToReverb
    };

    FxDelayReverb();
    ~FxDelayReverb() override;

    void setParams(ncl::Cpar* ins, ncl::Cpar** params) override;
    void listener_callback(int id, ncl::Cnode* node) override;
    void resized() override;
    void paint(juce::Graphics& g) override;

    // TIME, FEED, DLY LVL, DLY->REV, IN->REV, DECAY.
    std::array<std::unique_ptr<gui_modules::FxRotary>, 6> knobs;
    // FEED HC, SIZE, PRE DLY, DAMPING, REV LCUT.
    std::array<std::unique_ptr<gui_modules::FxActiveButton>, 5> buttons;
    fxreadout::Readout left, right;

private:
    // Released before the read-outs it updates.
    ncl::Clistener activeListener;
    juce::Image background;
};
