#pragma once

#include "gui/routing/SourceSelector.h"

#include <juce_gui_basics/juce_gui_basics.h>

// A source selector over a dimmed page: the source page's picker of the input a user patch
// returns. The owner sizes and shows it; the selector's CLOSE ends it through the pop-up selector.
class SourceSelectorOvl : public juce::Component
{
public:
    SourceSelectorOvl(SourceSelector::SourceSelectType type, int x, int y);

    void setParams(ncl::Cpar* group, ncl::Cpar* index) { selector.setParams(group, index); }
    void paint(juce::Graphics& g) override;
    void resized() override;

    SourceSelector selector;

private:
    const juce::Point<int> selectorAt;
};
