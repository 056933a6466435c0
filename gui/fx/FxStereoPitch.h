#pragma once

#include "gui/fx/FxTablePage.h"

#include <array>
#include <memory>

namespace gui_modules
{
class Fx13Segment;
class Fx7Segment;
} // namespace gui_modules

// The stereo pitch shifter: SEMITONES, CENT and DELAY read as whole numbers on three large displays,
// each set with the knob below it, and the MIX and cut knobs. The page shows no insert switch and
// no meter.
class FxStereoPitch : public FxTablePage
{
public:
    // The slots the displays read, left to right.
    static constexpr int semitonesSlot = 0, centSlot = 1, delaySlot = 2;
    static constexpr size_t readouts = 3;

    FxStereoPitch();
    ~FxStereoPitch() override;

    void setParams(ncl::Cpar* ins, ncl::Cpar** params) override;
    void resized() override;

    std::array<std::unique_ptr<gui_modules::Fx7Segment>, readouts> values;
    std::array<std::unique_ptr<gui_modules::Fx13Segment>, readouts> captions;
};
