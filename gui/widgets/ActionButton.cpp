/*
 * Builds a button from a painted background and icon plus two child labels for the caption.
 * setText splits the caption and places the labels, while listener_callback turns the bound
 * parameter's position into the lit state and recolours the labels. The labels hold their own
 * colour, so a change of state has to pass through that callback, whereas the icon's colour is
 * chosen at each paint.
 */
#include "gui/widgets/ActionButton.h"

#include "core/colors.h"

#include <cstring>

#include <framework/FrameworkButtons.h>

namespace gui_modules
{

ActionButton::ActionButton(int width, int height, juce::Image icon_, const char* text, bool outlined_)
    : VexoButton(width, height, nullptr), icon(std::move(icon_)), outlined(outlined_)
{
    const bool withIcon = icon.isValid();
    // With an icon the left 48 pixels are reserved for it; otherwise a margin of 4 remains on each
    // side. At width 100 the label is 52 or 92 wide.
    const int labelWidth = width - (withIcon ? 48 : 8);
    const int x = withIcon ? 48 : 4;
    line1 = std::make_unique<TextLabel>(labelWidth, 16, 16.0f, textColor, juce::String(),
                                        juce::Justification::centred, TextLabel::Weight::plain);
    line2 = std::make_unique<TextLabel>(labelWidth, 16, 16.0f, textColor, juce::String(),
                                        juce::Justification::centred, TextLabel::Weight::plain);
    line1->setTopLeftPosition(x, height / 2 - 8);
    line2->setTopLeftPosition(x, height / 2 + 1);
    addChildComponent(*line1);
    addChildComponent(*line2);
    if (text != nullptr) setText(text);
}

void ActionButton::setText(const char* text)
{
    if (text == nullptr) return;
    const char* bar = std::strchr(text, '|');
    // For "Load|Save" the first line takes 4 characters and the second starts just after the bar.
    const int firstLength =
        bar == nullptr ? static_cast<int>(std::strlen(text)) : static_cast<int>(bar - text);
    line1->set(text, firstLength);
    const int h = getHeight();
    if (bar != nullptr)
    {
        line2->setText(juce::String::fromUTF8(bar + 1), juce::dontSendNotification);
        line2->setVisible(true);
        // Two lines straddle the middle: at height 40 they start at 3 and 21, while a single line
        // starts at 12.
        line1->setTopLeftPosition(line1->getX(), h / 2 - 17);
    }
    else
    {
        line2->setVisible(false);
        line1->setTopLeftPosition(line1->getX(), h / 2 - 8);
    }
    line1->setVisible(true);
}

void ActionButton::setTextColor(unsigned color)
{
    textColor = color;
    // Reuses the callback to recolour the labels; with no parameter bound, the lit state is left
    // alone.
    listener_callback(0, getParam());
}

uint32_t ActionButton::captionColour() const
{
    if (!clickEnabled) return colours::dimGrey;
    return getToggleState() ? col_greyscale[0] : textColor;
}

void ActionButton::listener_callback(int, ncl::Cnode* node)
{
    if (node != nullptr && !node->isNode())
    {
        const int pos = static_cast<ncl::Cpar*>(node)->getPos();
        // A negative radioPos makes this a plain on/off light. Otherwise it is one choice of
        // several: with radioPos 2 it lights only at position 2. The lit state is set first
        // because captionColour() reads it below.
        framework_buttons::setLit(*this, radioPos < 0 ? pos != 0 : pos == radioPos);
    }
    const juce::Colour c(captionColour());
    line1->setColour(juce::Label::textColourId, c);
    line2->setColour(juce::Label::textColourId, c);
    repaint();
}

void ActionButton::paintButton(juce::Graphics& g, bool, bool)
{
    const auto bounds = getLocalBounds().toFloat();
    const bool active = clickEnabled && isEnabled();
    if (backColor != 1)
    {
        g.setColour(juce::Colour(active ? backColor : colours::panelGrey));
        g.fillRoundedRectangle(bounds, 4.0f);
    }
    const bool lit = getToggleState();
    if (lit)
    {
        // Painted over the background, and the frame is then left out even for an outlined button.
        g.setColour(juce::Colour(onColor));
        g.fillRoundedRectangle(bounds, 4.0f);
    }
    else if (outlined)
    {
        g.setColour(juce::Colour(active ? frameColor : col_greyscale[0]));
        g.drawRect(getLocalBounds(), 1);
    }
    if (icon.isValid())
    {
        uint32_t c = colours::dimGrey;
        if (active) c = lit ? col_greyscale[0] : textColor;
        g.setColour(juce::Colour(c));
        g.drawImageAt(icon, iconX + 4, (getHeight() - icon.getHeight()) / 2, true);
    }
}

} // namespace gui_modules
