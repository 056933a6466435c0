/*
 * Draws a selector whose toggle state mirrors whether the bound parameter sits at radioPos. A
 * notification compares the two and, on a change, updates the lit state, recolours the labels and
 * repaints. Painting then picks the fill from the toggle state alone.
 */
#include "gui/widgets/RadioButton.h"

#include "core/colors.h"
#include "gui/base/Fonts.h"

#include <framework/FrameworkButtons.h>

namespace gui_modules
{

namespace
{
// With a null text the label is styled but not added to the owner, so it stays unseen. Clicks pass
// through the label to the button.
void setUpLabel(juce::Component& owner, juce::Label& label, const char* text, uint32_t colour)
{
    label.setFont(fonts::plain(20.0f));
    label.setJustificationType(juce::Justification::centred);
    label.setColour(juce::Label::textColourId, juce::Colour(colour));
    label.setInterceptsMouseClicks(false, false);
    if (text == nullptr) return;
    label.setText(juce::String::fromUTF8(text), juce::dontSendNotification);
    owner.addAndMakeVisible(label);
}
} // namespace

RadioButton::RadioButton(int width, int height, int pos, const char* text, const char* name, Name place)
    : VexoButton(width, height, nullptr), textLeft(place == Name::besideText), textColor(col_greyscale[6])
{
    radioPos = pos;
    onColor = col_greyscale[8];
    offColor = col_greyscale[2];
    setUpLabel(*this, nameLabel, name, textColor);
    setUpLabel(*this, textLabel, text, textColor);
    // A virtual call made by a base constructor cannot reach this override, so the labels are laid
    // out here.
    resized();
}

void RadioButton::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    // At width 100 with textLeft, the name spans x 40 to 98 and the small text 0 to 45.
    nameLabel.setBounds(textLeft ? juce::Rectangle<int>(40, 0, w - 42, h) : juce::Rectangle<int>(0, 0, w, h));
    textLabel.setBounds(0, 0, w / 2 - 5, h);
}

// Any notification ends a hold frame; the labels and the look change only with the lit state.
void RadioButton::listener_callback(int, ncl::Cnode*)
{
    holdFrame = false;
    holdCount = 0;
    auto* par = getParam();
    if (par == nullptr) return;
    const bool lit = par->getPos() == radioPos;
    if (lit == getToggleState()) return;
    framework_buttons::setLit(*this, lit);
    // Lit text takes the unlit fill colour, because the box behind it changes to onColor.
    const auto colour = juce::Colour(lit ? offColor : textColor);
    nameLabel.setColour(juce::Label::textColourId, colour);
    if (textLabel.isEnabled()) textLabel.setColour(juce::Label::textColourId, colour);
    repaint();
}

void RadioButton::paintButton(juce::Graphics& g, bool, bool)
{
    const auto bounds = getLocalBounds().toFloat();
    g.setColour(juce::Colour(getToggleState() ? onColor : offColor));
    g.fillRoundedRectangle(bounds, 2.0f);
    if (framed)
    {
        g.setColour(juce::Colour(col_greyscale[0]));
        // The 2-pixel stroke is centred 1 pixel inside the bounds, so its outer edge is not
        // clipped.
        g.drawRoundedRectangle(bounds.reduced(1.0f), 2.0f, 2.0f);
    }
    paintHoldFrame(g);
}

} // namespace gui_modules
