#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ce
{
class CuserControlElement;
}

// Texts and colours that the custom-control window and the assignment editor show alike.
namespace controlText
{

// The element's "name", else its function text in capitals while it has a function; without the
// characters of `removed` and trimmed of spaces.
juce::String elementLabel(const ce::CuserControlElement* e, const char* removed = "|*");
juce::String withoutBars(const juce::String& text);
// The button colour of a LED state.
uint32_t ledColour(int ledState);

} // namespace controlText
