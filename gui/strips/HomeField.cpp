/*
 * Draws two small strip overlays: an opaque caption field and a translucent highlight. Neither
 * follows the model, so their look is fixed once they are built.
 */
#include "gui/strips/HomeField.h"

#include "core/colors.h"
#include "gui/base/Fonts.h"
#include "gui/base/Layout.h"
#include "gui/strips/StripModel.h"

HomeField::HomeField(int w, int h)
{
    // paint() fills the whole field.
    setOpaque(true);
    caption.setFont(fonts::plain(20.0f));
    caption.setJustificationType(juce::Justification::centred);
    caption.setColour(juce::Label::textColourId, juce::Colour(strips::grey(6)));
    caption.setText("HOME", juce::dontSendNotification);
    addAndMakeVisible(caption);
    setSize(w, h);
}

// Leaves two pixels free below the caption, which lifts the centred text by one pixel.
void HomeField::resized()
{
    layout::apply({{"caption", caption, {0, 0, getWidth(), getHeight() - 2}}});
}

void HomeField::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(strips::grey(2)));
}

ActiveField::ActiveField(int w, int h)
{
    setSize(w, h);
}

// The fill has a quarter of full opacity and the component is not opaque, so the field underneath
// stays readable inside the solid frame.
void ActiveField::paint(juce::Graphics& g)
{
    const juce::Colour frame(col_fixcol[16]);
    g.fillAll(frame.withAlpha(0.25f));
    g.setColour(frame);
    g.drawRoundedRectangle(getLocalBounds().toFloat(), 2.0f, 2.0f);
}
