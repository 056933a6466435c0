/*
 * Draws a rounded button whose fill, colours and caption follow the lit state kept by VexoButton;
 * the setters store new values and rely on applyLitRule to repaint.
 */
#include "gui/widgets/TxtButton.h"

#include "core/colors.h"
#include "gui/base/Fonts.h"

namespace gui_modules
{

// hasSecondCaption is worked out from the member, not from the moved-from argument, which relies
// on secondCaption being declared ahead of it.
TxtButton::TxtButton(int width, int height, ncl::Cpar* par, juce::String caption_,
                     juce::String secondCaption_, bool outlined_)
    : VexoButton(width, height, par), caption(std::move(caption_)), secondCaption(std::move(secondCaption_)),
      outlined(outlined_), hasSecondCaption(secondCaption.isNotEmpty()), lineWidth(width > 64 ? 3 : 2)
{
    offColor = outlined ? colours::midGrey : colours::unlitGrey;
}

TxtButton::TxtButton(int width, int height, juce::String caption_, bool outlined_)
    : TxtButton(width, height, nullptr, std::move(caption_), {}, outlined_)
{
}

void TxtButton::setTextColor(unsigned onText, unsigned offText)
{
    onTextColor = onText;
    offTextColor = offText;
    applyLitRule();
}

void TxtButton::setText(juce::String text, unsigned inset)
{
    caption = std::move(text);
    textInset = static_cast<int32_t>(inset);
    applyLitRule();
}

juce::String TxtButton::shownText() const
{
    // If there is a second caption, text given to setText appears only while the button is lit.
    return hasSecondCaption && !getToggleState() ? secondCaption : caption;
}

void TxtButton::paintButton(juce::Graphics& g, bool, bool)
{
    const bool lit = getToggleState();
    const float alpha = isEnabled() ? 1.0f : 0.4f;
    const auto bounds = getLocalBounds().toFloat();
    g.setColour(juce::Colour(lit ? onColor : offColor).withAlpha(alpha));
    if (outlined && !lit)
        g.drawRoundedRectangle(bounds, 2.0f, static_cast<float>(lineWidth));
    else
        g.fillRoundedRectangle(bounds, 2.0f);

    // A height of 40 gives a font size of 22; from 44 up the cap of 24 applies.
    g.setFont(fonts::plain(juce::jmin(0.55f * static_cast<float>(getHeight()), 24.0f)));
    g.setColour(juce::Colour(lit ? onTextColor : offTextColor).withAlpha(alpha));
    // An inset of more than half the size leaves an empty area instead of a negative one.
    const int w = juce::jmax(0, getWidth() - 2 * textInset);
    const int h = juce::jmax(0, getHeight() - 2 * textInset);
    g.drawFittedText(shownText(), textInset, textInset, w, h, juce::Justification::centred, 2);
}

} // namespace gui_modules
