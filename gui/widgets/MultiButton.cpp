/*
 * Shows a caption, a parameter's value as text and an optional icon, and can act as one choice of
 * a radio group. Two listeners feed it: the value parameter updates the text and lit state, and
 * the radio parameter switches the colours. Both setters call listener_callback themselves, so the
 * button is up to date before any change is notified.
 */
#include "gui/widgets/MultiButton.h"

#include "core/colors.h"
#include "core/strings.h"
#include "gui/base/Fonts.h"

#include <framework/FrameworkButtons.h>

namespace gui_modules
{

MultiButton::MultiButton(int width, int height, juce::Image iconImage, const char* captionText,
                         bool withoutStrip, MultiType valueType)
    : VexoButton(width, height, nullptr), icon(iconImage), caption(juce::String::fromUTF8(captionText)),
      multiType(valueType), noStrip(withoutStrip), backColor(col_greyscale[2]),
      captionColor(col_greyscale[6]), valueColor(col_greyscale[8]), stripColor(col_greyscale[4])
{
}

void MultiButton::setParam(ncl::Cpar* par, const char** table)
{
    listener.reassign(par);
    // `texts` has to be set before the callback below, which reads it. The table is indexed by
    // position without a bound, so it needs an entry for each position and must outlive its use
    // here.
    texts = table;
    // Unbinding leaves the last value text and the visibility as they were.
    if (par == nullptr) return;
    listener_callback(0, par);
    setVisible(true);
}

void MultiButton::setRadioParam(ncl::Cpar* par, int pos)
{
    radioListener.reassign(par);
    radioValue = pos;
    // Id 1 selects the colour branch of the callback; a null parameter gives the unmarked colours.
    listener_callback(1, par);
}

void MultiButton::listener_callback(int id, ncl::Cnode*)
{
    if (id == 1)
    {
        auto* radio = static_cast<ncl::Cpar*>(radioListener.get_par());
        const bool marked = radio != nullptr && radio->getPos() == radioValue;
        backColor = col_greyscale[marked ? 6 : 2];
        captionColor = col_greyscale[marked ? 0 : 6];
        valueColor = col_greyscale[marked ? 0 : 8];
        repaint();
        return;
    }
    auto* par = getParam();
    if (par == nullptr) return;
    const int pos = par->getPos();
    if (texts != nullptr)
    {
        value = juce::String::fromUTF8(texts[pos]).substring(0, 31);
    }
    else
    {
        Cstr<32> text;
        par->getString(&text, true, true, false);
        value = juce::String::fromUTF8(text.c_str());
    }
    framework_buttons::setLit(*this, pos > 0);
    repaint();
}

// The release selects this button in its group; the momentary release of the base does not apply.
void MultiButton::mouseUp(const juce::MouseEvent& e)
{
    juce::Button::mouseUp(e);
    if (auto* radio = static_cast<ncl::Cpar*>(radioListener.get_par())) radio->setPos(radioValue, false, 0);
}

void MultiButton::paintButton(juce::Graphics& g, bool, bool)
{
    const int w = getWidth();
    const int h = getHeight();
    g.fillAll(juce::Colour(backColor));
    if (icon.isValid())
    {
        if (!noStrip)
        {
            g.setColour(juce::Colour(stripColor));
            g.fillRect(w - 24, 0, 24, h);
            g.drawRect(getLocalBounds(), 2);
        }
        // Centres the icon on the middle of the 24-pixel strip: at a width of 100, an icon 16 wide
        // starts at 88 - 8 = 80.
        const int x = w - 12 - icon.getWidth() / 2;
        const int y = (h - icon.getHeight()) / 2;
        if (isEnabled())
        {
            g.setOpacity(1.0f);
            g.drawImageAt(icon, x, y);
        }
        else
        {
            // A disabled icon is drawn as a mask in the background colour, so on the strip it
            // looks cut out.
            g.setColour(juce::Colour(backColor));
            g.drawImageAt(icon, x, y, true);
        }
    }
    g.setColour(juce::Colour(captionColor));
    g.setFont(fonts::plain(13.0f));
    g.drawText(caption, 4, 2, w - 28, 16, juce::Justification::centredLeft, true);
    g.setColour(juce::Colour(valueColor));
    g.setFont(fonts::plain(multiType == 1 ? 20.0f : 16.0f));
    g.drawText(value, 4, h / 2 - 2, w - 28, h / 2, juce::Justification::centredLeft, true);
}

} // namespace gui_modules
