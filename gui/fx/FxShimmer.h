#pragma once

#include "gui/fx/FxTablePage.h"

#include <memory>

namespace gui_modules
{
class Fx7Segment;
}

// The shimmer reverb: eight knobs, the pre-delay as digits, the insert switch with its lamp, and a
// button that opens both cut filters fully.
class FxShimmer : public FxTablePage, public juce::Button::Listener
{
public:
    // The reset button's row of the table.
    static constexpr size_t resetRow = 2;
    static constexpr int preDelaySlot = 0, loCutSlot = 3, hiCutSlot = 4;

    FxShimmer();
    ~FxShimmer() override;

    void setParams(ncl::Cpar* ins, ncl::Cpar** params) override;
    void buttonClicked(juce::Button* b) override;
    void resized() override;

    std::unique_ptr<gui_modules::Fx7Segment> preDelay;
};
