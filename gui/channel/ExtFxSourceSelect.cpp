/*
 * Wraps a SourceSelector in a layer that hides itself when pressed instead of being deleted, so
 * the selector lives on for the next opening.
 */
#include "gui/channel/ExtFxSourceSelect.h"

#include "core/colors.h"
#include "gui/base/Layout.h"
#include "gui/routing/SourceSelector.h"

ExtFxSourceSelect::ExtFxSourceSelect()
    : selector(std::make_unique<SourceSelector>(SourceSelector::ExtFx, nullptr, false))
{
    setName("ExtFxSourceSelect");
    addAndMakeVisible(*selector);
}

// Defined here, where SourceSelector is a complete type, because the unique_ptr in the header sees
// only its declaration.
ExtFxSourceSelect::~ExtFxSourceSelect() = default;

void ExtFxSourceSelect::setParams(ncl::Cpar* group, ncl::Cpar* index)
{
    selector->groupFollow = true;
    selector->setParams(group, index);
}

void ExtFxSourceSelect::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(col_greyscale[0]).withAlpha(COL_overlayopacity));
}

void ExtFxSourceSelect::mouseDown(const juce::MouseEvent&)
{
    setVisible(false);
}

void ExtFxSourceSelect::resized()
{
    layout::apply({{"selector", *selector, {selectorX, 0}}});
}
