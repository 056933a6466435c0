#include "gui/channel/ExtFxSourceSelect.h"

#include "core/colors.h"

ExtFxSourceSelect::ExtFxSourceSelect()
{
    setName("ExtFxSourceSelect");
}

void ExtFxSourceSelect::setParams(ncl::Cpar* group, ncl::Cpar* index)
{
    if (bindSelector) bindSelector(group, index);
}

void ExtFxSourceSelect::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(col_greyscale[0]).withAlpha(COL_overlayopacity));
}

void ExtFxSourceSelect::mouseDown(const juce::MouseEvent&)
{
    setVisible(false);
}
