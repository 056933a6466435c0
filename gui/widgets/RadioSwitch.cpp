/*
 * Ties a captioned box to one fixed position of a parameter and recolours the caption from the
 * toggle state after construction and after each notification.
 */
#include "gui/widgets/RadioSwitch.h"

#include "core/colors.h"

namespace gui_modules
{

RadioSwitch::RadioSwitch(int width, int height, int pos, const char* text, ncl::Cpar* par, unsigned fill)
    : VexoButton(width, height, nullptr), onFill(fill)
{
    radioPos = pos;
    fixedPosValue = pos;
    fixedPos = true;
    // The label must exist before a notification arrives, since followLit dereferences it
    // unchecked.
    label = std::make_unique<TextLabel>(width, height, 18.0f, colours::black,
                                        juce::String::fromUTF8(text != nullptr ? text : ""),
                                        juce::Justification::centred, false);
    addAndMakeVisible(*label);
    setParam(par);
    followLit();
}

void RadioSwitch::listener_callback(int, ncl::Cnode*)
{
    applyLitRule();
    // followLit reads the toggle state, so it runs after the lit rule has been applied.
    followLit();
}

void RadioSwitch::followLit()
{
    label->setColour(juce::Label::textColourId,
                     juce::Colour(getToggleState() ? colours::black : colours::lightGrey));
}

void RadioSwitch::paintButton(juce::Graphics& g, bool, bool)
{
    const auto bounds = getLocalBounds().toFloat();
    g.setColour(juce::Colour(getToggleState() ? onFill : offFill));
    g.fillRoundedRectangle(bounds, 2.0f);
    g.setColour(juce::Colour(col_greyscale[0]));
    g.drawRoundedRectangle(bounds.reduced(1.0f), 2.0f, 2.0f);
}

} // namespace gui_modules
