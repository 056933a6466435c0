/*
 * Draws a page tab and switches its caption between two ready-made labels, one for the lit look
 * and one for the unlit. A parameter change updates the toggle state first; label visibility and
 * painting both follow from that state.
 */
#include "gui/widgets/TabField.h"

#include "core/colors.h"
#include "gui/base/Fonts.h"

namespace gui_modules
{

namespace
{
constexpr uint32_t litFill = colours::unlitGrey;
constexpr uint32_t unlitFill = colours::panelGrey;

void setUpLabel(juce::Label& label, const juce::String& text, bool bold, uint32_t colour)
{
    label.setFont(bold ? fonts::bold(18.0f) : fonts::plain(18.0f));
    label.setColour(juce::Label::textColourId, juce::Colour(colour));
    label.setJustificationType(juce::Justification::centred);
    label.setInterceptsMouseClicks(false, false);
    label.setText(text, juce::dontSendNotification);
}
} // namespace

TabField::TabField(int width, int height, ncl::Cpar* par, int pos, const char* text, juce::Image image,
                   unsigned accent)
    : VexoButton(width, height, nullptr), picture(image), accentColor(accent)
{
    radioPos = pos;
    const auto caption = juce::String::fromUTF8(text != nullptr ? text : "");
    // Both labels carry the same text and share the same bounds, so changing state only swaps
    // which one is visible.
    setUpLabel(onLabel, caption, true, accentColor);
    setUpLabel(offLabel, caption, false, offTextColor);
    addChildComponent(onLabel);
    addChildComponent(offLabel);
    resized();
    showLabels();
    // Bound last, so that a callback coming from it finds both labels set up.
    setParam(par);
}

void TabField::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    // The caption moves right of the icon when there is one.
    const auto bounds = picture.isValid() ? juce::Rectangle<int>(48, 4, w - 50, h - 12)
                                          : juce::Rectangle<int>(0, 4, w - 2, h - 12);
    // With an icon, a 150 by 50 tab puts the caption at x = 48 with width 100 and height 38;
    // without one it starts at 0 and is 148 wide.
    onLabel.setBounds(bounds);
    offLabel.setBounds(bounds);
}

void TabField::listener_callback(int, ncl::Cnode*)
{
    // The order matters: showLabels() reads the toggle state, so the lit rule has to be applied
    // before it.
    applyLitRule();
    showLabels();
}

void TabField::showLabels()
{
    const bool lit = getToggleState();
    onLabel.setVisible(lit);
    offLabel.setVisible(!lit);
}

void TabField::paintButton(juce::Graphics& g, bool, bool)
{
    const bool lit = getToggleState();
    const int w = getWidth();
    const int h = getHeight();
    g.setColour(juce::Colour(lit ? litFill : unlitFill));
    // The body stops 2 pixels short of the right edge, which separates neighbouring tabs, and 8
    // short of the bottom. The strip below spans the full width, leaving a 2-pixel gap under the
    // body.
    g.fillRect(0, 0, w - 2, h - 8);
    g.setColour(juce::Colour(unlitFill));
    g.fillRect(0, h - 6, w, 6);
    // An unlit tab draws its top bar in the body's own colour, so the bar disappears.
    g.setColour(juce::Colour(lit ? accentColor : unlitFill));
    g.fillRoundedRectangle(0.0f, 0.0f, static_cast<float>(w - 2), 4.0f, 2.0f);
    if (picture.isValid())
    {
        g.setColour(juce::Colour(lit ? accentColor : offTextColor));
        g.drawImageAt(picture, 4, 0, true);
    }
}

} // namespace gui_modules
