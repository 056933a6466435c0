#pragma once

#include "gui/fx/FxModelBase.h"

// The page of an effect model whose own page is not built yet: a plain panel of the model's page
// size, so that the hosts lay out and switch as they will with the real page.
class FxBlankPage : public FxModelBase
{
public:
    // `code`: the model code it stands for.
    explicit FxBlankPage(int code);

    void paint(juce::Graphics& g) override;

    const int standsFor;
};
