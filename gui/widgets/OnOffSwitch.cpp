/*
 * Keeps the toggle state in step with the parameter and derives the colours from it at paint time.
 * Greying and disabling change only these colours, not the lit state.
 */
#include "gui/widgets/OnOffSwitch.h"

#include "core/colors.h"
#include "gui/base/Fonts.h"

#include <framework/FrameworkButtons.h>

namespace gui_modules
{

OnOffSwitch::OnOffSwitch(int width, int height, ncl::Cpar* par, Off off, unsigned litColor_)
    : VexoButton(width, height, par), litColor(litColor_), large(width > 63), offPos(off == Off::atOne)
{
    // The base applied the plain toggle rule while this part was not built yet.
    if (par != nullptr) listener_callback(0, par);
}

void OnOffSwitch::setGreyed(bool on)
{
    greyed = on;
    repaint();
}

void OnOffSwitch::listener_callback(int, ncl::Cnode*)
{
    // Any position other than the off one lights the switch: with Off::atOne, offPos converts to
    // 1, so position 0 is lit and 1 is not. Without a parameter the toggle state is left alone.
    if (auto* par = getParam()) framework_buttons::setLit(*this, par->getPos() != static_cast<int>(offPos));
    repaint();
}

juce::Colour OnOffSwitch::fillColour() const
{
    // Greyed wins over disabled here, so a switch that is both fills at 0.5, while its text still
    // drops to 0.3.
    const float alpha = greyed ? 0.5f : (isEnabled() ? 1.0f : 0.3f);
    return juce::Colour(getToggleState() ? litColor : colours::unlitGrey).withAlpha(alpha);
}

juce::Colour OnOffSwitch::textColour() const
{
    uint32_t c = colours::lightGrey;
    if (getToggleState())
        c = colours::black;
    else if (greyed)
        c = colours::dimGrey;
    else if (large)
        c = colours::midGrey;
    return juce::Colour(c).withAlpha(isEnabled() ? 1.0f : 0.3f);
}

void OnOffSwitch::paintButton(juce::Graphics& g, bool, bool)
{
    const auto box = juce::Rectangle<int>(1, 1, getWidth() - 2, getHeight() - 2).toFloat();
    g.setColour(fillColour());
    g.fillRoundedRectangle(box, 2.0f);
    g.setColour(juce::Colour(col_greyscale[0]));
    g.drawRoundedRectangle(box, 2.0f, large ? 3.0f : 2.0f);
    g.setFont(fonts::plain(large ? 18.0f : 14.0f));
    g.setColour(textColour());
    g.drawText(text, getLocalBounds(), juce::Justification::centred, true);
}

} // namespace gui_modules
