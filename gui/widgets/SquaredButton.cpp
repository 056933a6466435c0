/*
 * Paints a flat two-state button whose fill and caption colours follow its toggle state. The
 * colours are stored as JUCE colour ids, so a page can replace any of them after construction.
 */
#include "gui/widgets/SquaredButton.h"

#include "core/colors.h"
#include "gui/base/Fonts.h"

namespace gui_modules
{

SquaredButton::SquaredButton(const juce::String& name, juce::Colour color) : juce::Button(name)
{
    setButtonText(name);
    setColour(juce::TextButton::buttonOnColourId, color);
    setColour(juce::TextButton::textColourOnId, color);
    setColour(juce::TextButton::buttonColourId, juce::Colour(col_greyscale[4]));
    setColour(juce::TextButton::textColourOffId, juce::Colour(col_greyscale[6]));
}

void SquaredButton::colourChanged()
{
    // paintButton() looks its colours up on every paint, so a repaint is enough to show a new one.
    repaint();
}

void SquaredButton::paintButton(juce::Graphics& g, bool, bool)
{
    const bool lit = getToggleState();
    g.setColour(findColour(lit ? juce::TextButton::buttonOnColourId : juce::TextButton::buttonColourId));
    g.fillRoundedRectangle(getLocalBounds().toFloat(), 2.0f);
    g.setColour(findColour(lit ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId));
    // The font follows the height up to 14: a 10-pixel button gets 10, a 30-pixel one 14.
    g.setFont(fonts::plain(juce::jmin(static_cast<float>(getHeight()), 14.0f)));
    g.drawText(getButtonText(), getLocalBounds(), juce::Justification::centred, false);
}

} // namespace gui_modules
