/*
 * Draws a plain grey panel for one effect model, whose code gives both the page's height and the
 * name written in its middle.
 */
#include "gui/fx/FxBlankPage.h"

#include "core/colors.h"
#include "gui/base/Fonts.h"
#include "gui/fx/FxPageTable.h"

FxBlankPage::FxBlankPage(int code) : FxModelBase(fxpages::height(code)), standsFor(code)
{
    setOpaque(true);
}

void FxBlankPage::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(col_greyscale[1]));
    g.setColour(juce::Colour(col_greyscale[5]));
    g.setFont(fonts::bold(18.0f));
    g.drawText(fxpages::displayName(standsFor), getLocalBounds(), juce::Justification::centred, false);
}
