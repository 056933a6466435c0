#pragma once

#include "gui/fx/FxTablePage.h"

// The spring reverb: four knobs under a fixed picture of the springs. The page shows no insert
// switch and no meter.
class FxSpringReverb : public FxTablePage
{
public:
    static inline const juce::Point<int> screenAt{155, 72};

    FxSpringReverb();

    void paint(juce::Graphics& g) override;

private:
    juce::Image screen;
};
