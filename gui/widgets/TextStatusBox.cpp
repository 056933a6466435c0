/*
 * Paints a short text on a box filled from a four-entry colour table. The index comes from the
 * bound parameter's position or directly from setState(), and the next parameter callback
 * overwrites a state set by hand.
 */
#include "gui/widgets/TextStatusBox.h"

#include "core/colors.h"
#include "gui/base/Fonts.h"

namespace gui_modules
{

TextStatusBox::TextStatusBox(int width, int height, const char* text_, unsigned c0, unsigned c1, unsigned c2,
                             unsigned c3)
    : text(juce::String::fromUTF8(text_ == nullptr ? "" : text_))
{
    // The defaults for c0 and c1 are resolved here because setColors() would take a c0 of 1 as a
    // real colour and turn a c1 of 1 into a copy of c0.
    setColors(c0 == usualColour ? colours::dimGrey : c0, c1 == usualColour ? colours::mustard : c1, c2, c3);
    setInterceptsMouseClicks(false, false);
    setSize(width, height);
}

void TextStatusBox::stateFromParam()
{
    auto* node = listener.get_par();
    // An unbound box, or one bound to a node that is no parameter, shows state 0. Positions above
    // 3 share the last colour.
    state = node == nullptr || node->isNode() ? 0 : juce::jmin(static_cast<ncl::Cpar*>(node)->getPos(), 3);
}

void TextStatusBox::setParam(ncl::Cpar* par)
{
    listener.reassign(par);
    stateFromParam();
    repaint();
}

void TextStatusBox::setColors(unsigned c0, unsigned c1, unsigned c2, unsigned c3)
{
    colors[0] = c0;
    // Each entry falls back on the one already resolved before it, so the order counts: (A, 1, B,
    // 1) becomes A, A, B, B.
    colors[1] = c1 == usualColour ? colors[0] : c1;
    colors[2] = c2 == usualColour ? colors[1] : c2;
    colors[3] = c3 == usualColour ? colors[2] : c3;
    repaint();
}

void TextStatusBox::setTextColor(unsigned color)
{
    textColor = color;
    repaint();
}

void TextStatusBox::setState(unsigned s)
{
    state = static_cast<int32_t>(s);
    repaint();
}

void TextStatusBox::setText(const char* t)
{
    text = juce::String::fromUTF8(t == nullptr ? "" : t);
    repaint();
}

void TextStatusBox::listener_callback(int id, ncl::Cnode*)
{
    if (id != 0) return;
    stateFromParam();
    repaint();
}

float TextStatusBox::fontHeight() const
{
    const int h = getHeight();
    // Heights 30 to 64 use a 20-pixel font and taller boxes 40; below 30 the font fills the box,
    // so 16 gives 16.
    if (h > 64) return 40.0f;
    if (h >= 30) return 20.0f;
    return static_cast<float>(h);
}

float TextStatusBox::cornerRadius() const
{
    return getHeight() <= 11 ? 1.0f : 2.0f;
}

void TextStatusBox::paint(juce::Graphics& g)
{
    // Only setState can reach a state past the table; it shows no fill.
    const uint32_t fill =
        state >= 0 && state <= 3 ? colors[state] : juce::Colours::transparentBlack.getARGB();
    g.setColour(juce::Colour(fill));
    g.fillRoundedRectangle(getLocalBounds().toFloat(), cornerRadius());
    g.setColour(juce::Colour(textColor));
    g.setFont(fonts::plain(fontHeight()));
    g.drawText(text, getLocalBounds(), juce::Justification::centred, true);
}

} // namespace gui_modules
