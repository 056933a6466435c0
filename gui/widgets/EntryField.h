#pragma once

#include "core/colors.h"
#include "gui/base/Fonts.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace gui_modules
{
// The large text field of the on-screen editors: white, bold 24 pt, all selected when it takes
// the focus, at most maxLength of the allowed characters.
inline void setUpEntryField(juce::TextEditor& field, int maxLength, const juce::String& allowed,
                            juce::TextEditor::Listener* listener)
{
    field.setInputRestrictions(maxLength, allowed);
    field.setColour(juce::TextEditor::backgroundColourId, juce::Colour(col_greyscale[0]));
    field.addListener(listener);
    field.setSelectAllWhenFocused(true);
    field.setFont(fonts::bold(24.0f));
    field.setIndents(6, 6);
}
} // namespace gui_modules
