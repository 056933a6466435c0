#pragma once

#include "gui/fx/FxTablePage.h"

// The stereo flanger: twelve knobs and two buttons that open the feedback's and the output's cut
// filters. The page shows no insert switch.
class FxFlanger : public FxTablePage, public juce::Button::Listener
{
public:
    static constexpr size_t feedbackReset = 0, outputReset = 1, loCut = 2, hiCut = 3, feedLoCut = 4,
                            feedHiCut = 5;

    FxFlanger();
    ~FxFlanger() override;

    void buttonClicked(juce::Button* sender) override;
};
