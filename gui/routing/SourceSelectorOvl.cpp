/*
 * Lays a source selector at a fixed point over a dimming veil; the selector is built without a
 * mute group and without multi-selection.
 */
#include "gui/routing/SourceSelectorOvl.h"

#include "gui/base/Layout.h"

SourceSelectorOvl::SourceSelectorOvl(SourceSelector::SourceSelectType type, int x, int y)
    : selector(type, nullptr, false), selectorAt(x, y)
{
    addAndMakeVisible(selector);
}

void SourceSelectorOvl::resized()
{
    layout::apply({{"selector", selector, {selectorAt.x, selectorAt.y}}});
}

void SourceSelectorOvl::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colours::black.withAlpha(0.75f));
}
