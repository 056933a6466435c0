#pragma once

#include "gui/fx/FxTablePage.h"

// The stereo chorus: eleven knobs, the insert switch and a button that opens both cut filters.
class FxChorus : public FxTablePage, public juce::Button::Listener
{
public:
    static constexpr size_t insertSwitch = 0, filterReset = 1, loCut = 2, hiCut = 3;

    FxChorus();
    ~FxChorus() override;

    void buttonClicked(juce::Button*) override;
};
