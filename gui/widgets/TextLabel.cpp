/*
 * Sets up a JUCE label with font, colour, alignment and size in one constructor call.
 */
#include "gui/widgets/TextLabel.h"

#include "gui/base/Fonts.h"

namespace gui_modules
{

TextLabel::TextLabel(int w, int h, float fontHeight, uint32_t argb, juce::String text, int justification,
                     bool bold)
    : juce::Label({}, {})
{
    setFont(bold ? fonts::bold(fontHeight) : fonts::plain(fontHeight));
    setJustificationType(juce::Justification(justification));
    setColour(juce::Label::textColourId, juce::Colour(argb));
    setText(text, juce::dontSendNotification);
    setBorderSize(juce::BorderSize<int>(1));
    // Clicks pass through to whatever lies beneath the label.
    setInterceptsMouseClicks(false, false);
    setSize(w, h);
}

void TextLabel::set(const char* text, int len)
{
    if (text == nullptr || len <= 0) return;
    // len counts bytes, not characters: an accented letter can take two in UTF-8.
    setText(juce::String::fromUTF8(text, len), juce::dontSendNotification);
}

} // namespace gui_modules
