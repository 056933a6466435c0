/*
 * Shows one position of a parameter as a tab, with a text label, a picture or both. The listener
 * callback compares the parameter's position with radioPos and stores the result as the toggle
 * state, which paintButton() then reads.
 */
#include "gui/widgets/TabButton.h"

#include "core/colors.h"
#include "gui/base/Fonts.h"

#include <framework/FrameworkButtons.h>

namespace gui_modules
{

TabButton::TabButton(int width, int height, int pos, juce::Image image, const char* text)
    : VexoButton(width, height, nullptr), picture(std::move(image)), textColor(col_greyscale[8])
{
    radioPos = pos;
    // Without text the label is never added as a child, so it stays invisible.
    if (text == nullptr) return;
    // Tall tabs without a picture carry a larger caption.
    const float size = !picture.isValid() && height > 48 ? 28.0f : 20.0f;
    label.setFont(fonts::plain(size));
    label.setJustificationType(juce::Justification::centred);
    label.setColour(juce::Label::textColourId, juce::Colour(textColor));
    label.setBorderSize(juce::BorderSize<int>(0));
    label.setInterceptsMouseClicks(false, false);
    label.setText(juce::String::fromUTF8(text), juce::dontSendNotification);
    addAndMakeVisible(label);
    // A resize during the base constructor cannot reach this override, so the label gets its
    // bounds here.
    resized();
}

void TabButton::resized()
{
    label.setBounds(getLocalBounds());
}

void TabButton::listener_callback(int, ncl::Cnode*)
{
    auto* par = getParam();
    if (par == nullptr) return;
    const bool lit = par->getPos() == radioPos;
    framework_buttons::setLit(*this, lit);
    // A lit caption takes the unlit fill colour, to stand out against onColor.
    label.setColour(juce::Label::textColourId, juce::Colour(lit ? offColor : textColor));
    repaint();
}

void TabButton::paintButton(juce::Graphics& g, bool, bool)
{
    const bool lit = getToggleState();
    g.setColour(juce::Colour(lit ? onColor : offColor));
    g.fillRoundedRectangle(getLocalBounds().toFloat(), 2.0f);
    if (!picture.isValid()) return;
    g.setColour(juce::Colour(lit ? col_greyscale[0] : textColor));
    // The last argument makes JUCE use only the picture's alpha channel, filled with the colour
    // set above.
    g.drawImageAt(picture, 0, 0, true);
}

} // namespace gui_modules
