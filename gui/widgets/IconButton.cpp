/*
 * Draws a button from a frame, an icon and an optional name, placed according to the style. The
 * constructor fixes the frame once, resized places only the name, and iconBounds works out the
 * icon's place at each paint that needs it. Changes arrive through listener_callback, which brings
 * the lit state up to date, recolours the name and asks for a repaint; paintButton then reads the
 * toggle state. A colour member changed later therefore reaches the name only at the next
 * callback.
 */
#include "gui/widgets/IconButton.h"

#include "core/colors.h"
#include "gui/base/Fonts.h"

#include <algorithm>

namespace gui_modules
{

IconButton::IconButton(int width, int height, juce::Image iconImage, const char* nameText, Style style,
                       unsigned litFill, unsigned background, unsigned unlitColor)
    : VexoButton(width, height, nullptr), type(style), icon(iconImage),
      outline(style == Style::nameBeside || style == Style::iconAboveName), litTextColor(col_greyscale[8]),
      backColor(background)
{
    onColor = litFill;
    offColor = unlitColor;
    radioPos = -1;
    const bool hasName = nameText != nullptr && nameText[0] != 0;
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    // For iconAboveName at 64 x 60 the frame is 48 wide and min(48, 40) = 40 high, ending at row
    // 41, just above the name's label at row 42.
    if (!hasName)
        frame = {1.0f, 1.0f, w - 2.0f, h - 2.0f};
    else if (type == Style::iconAboveName)
        // A square of the width, cut short where a low button's name would run through it: the
        // name's capitals start about 13 px above the bottom, the frame's line reaches 1 px below it.
        frame = {8.0f, 1.0f, w - 16.0f, std::min(w - 16.0f, h - 20.0f)};
    else if (type == Style::nameBeside)
        frame = {1.0f, 1.0f, h - 2.0f, h - 2.0f};
    else
        frame = {1.0f, 1.0f, w - 2.0f, h - 2.0f};
    // Without a name the label is never added or made visible, which is what listener_callback
    // tests before colouring it.
    if (!hasName) return;
    // At 40 pixels high a name beside the icon gets the large font, one above or below it the
    // small; those need 64.
    const bool large =
        height > 29 && ((type != Style::iconAboveName && type != Style::nameBelow) || height > 63);
    name.setFont(fonts::plain(large ? 20.0f : 16.0f));
    if (type == Style::nameBeside || type == Style::nameBesideBare)
        name.setJustificationType(juce::Justification::centredLeft);
    else if (type == Style::nameLeftIconRight)
        name.setJustificationType(juce::Justification::centredRight);
    else
        name.setJustificationType(juce::Justification::centred);
    name.setColour(juce::Label::textColourId, juce::Colour(onColor));
    name.setBorderSize(juce::BorderSize<int>(1));
    name.setInterceptsMouseClicks(false, false);
    name.setText(juce::String::fromUTF8(nameText), juce::dontSendNotification);
    addAndMakeVisible(name);
    // A virtual call made while the base is under construction does not reach this override, so
    // the name is placed here.
    resized();
}

void IconButton::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    switch (type)
    {
    case Style::iconAboveName:
    case Style::nameBelow:
        name.setBounds(0, h - 18, w, 20);
        break;
    case Style::nameBeside:
    case Style::nameBesideBare:
        name.setBounds(h + 4, 0, w - h - 8, h);
        break;
    case Style::nameLeftIconRight:
        name.setBounds(4, 0, w - 48, h);
        break;
    default:
        name.setBounds(8, 0, w - 64, h);
        break;
    }
}

void IconButton::listener_callback(int, ncl::Cnode* node)
{
    // A null node leaves the toggle state as it stands and only refreshes colours.
    if (node != nullptr) applyLitRule();
    if (name.isVisible())
    {
        const bool lit = getToggleState();
        uint32_t colour;
        // In these two styles the name lies outside the filled frame; in the others the lit fill
        // runs behind it, so a lit name takes the same colour as the lit icon.
        if (type == Style::nameBeside || type == Style::iconAboveName)
            colour = lit ? litTextColor : offColor;
        else if (node == nullptr)
            colour = litTextColor;
        else if (lit)
            colour = col_greyscale[0];
        else
            colour = darkFrame ? onColor : offColor;
        name.setColour(juce::Label::textColourId, juce::Colour(colour));
    }
    repaint();
}

juce::Rectangle<int> IconButton::iconBounds() const
{
    const int w = getWidth();
    const int h = getHeight();
    const bool sized = iconWidth > 0 && iconHeight > 0;
    if (sized && (type == Style::iconAboveName || type == Style::nameBelow || type == Style::iconOnly))
        return {(w - iconWidth) / 2, iconTop, iconWidth, iconHeight};
    if (type == Style::nameLeftIconRight) return {w - h, 2, h - 4, h - 4};
    // A square icon is scaled to the shorter side: on a 100 x 40 button it is 36 pixels at (2, 2).
    // Other shapes keep their own size at the top left.
    if (icon.getWidth() == icon.getHeight())
    {
        if (w == h) return {0, 0, w, w};
        if (w > h) return {2, 2, h - 4, h - 4};
        return {2, 2, w - 4, w - 4};
    }
    return {0, 0, icon.getWidth(), icon.getHeight()};
}

void IconButton::paintButton(juce::Graphics& g, bool, bool)
{
    const bool lit = getToggleState();
    const auto bounds = getLocalBounds().toFloat();
    if (backColor != noBackground)
    {
        g.setColour(juce::Colour(backColor));
        g.fillRoundedRectangle(bounds, 2.0f);
    }
    // Lit wins over darkFrame and outline, so a lit button has the fill and neither line.
    if (lit)
    {
        g.setColour(juce::Colour(onColor));
        g.fillRoundedRectangle(frame, 2.0f);
    }
    else if (darkFrame)
    {
        g.setColour(juce::Colour(colours::black));
        g.drawRoundedRectangle(bounds, 2.0f, 2.0f);
    }
    else if (outline)
    {
        g.setColour(juce::Colour(isEnabled() ? offColor : col_greyscale[4]));
        g.drawRoundedRectangle(frame, 2.0f, getHeight() < 20 ? 1.0f : 2.0f);
    }
    if (icon.isValid())
    {
        if (iconFrame >= 0)
        {
            // Frame 2 of a strip with iconHeight 20 is read from row 40 and drawn in its own
            // colours, unlike the single icon below, whose alpha is filled with the current
            // colour.
            if (iconHeight > 0)
                g.drawImage(icon, 0, 0, icon.getWidth(), iconHeight, 0, iconFrame * iconHeight,
                            icon.getWidth(), iconHeight);
        }
        else
        {
            uint32_t colour = col_greyscale[4];
            if (lit)
                colour = col_greyscale[0];
            else if (isEnabled())
                colour = darkFrame ? onColor : offColor;
            g.setColour(juce::Colour(colour));
            const auto dest = iconBounds();
            g.drawImage(icon, dest.getX(), dest.getY(), dest.getWidth(), dest.getHeight(), 0, 0,
                        icon.getWidth(), icon.getHeight(), true);
        }
    }
    paintHoldFrame(g);
}

} // namespace gui_modules
