#include "gui/routing/SourceSelectorOvl.h"

SourceSelectorOvl::SourceSelectorOvl(SourceSelector::SourceSelectType type, int x, int y)
    : selector(type, nullptr, false)
{
    selector.setTopLeftPosition(x, y);
    addAndMakeVisible(selector);
}

void SourceSelectorOvl::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colours::black.withAlpha(0.75f));
}
