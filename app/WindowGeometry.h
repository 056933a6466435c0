#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Whether a stored window geometry has the framework's form: "fs" (full screen) or not, the four
// numbers of the bounds, and the word "frame" with four more. The state file may come from
// anywhere: the framework's reader overflows on long digit runs and trips over text that is not
// ASCII, so only this form is handed to it.
bool isWindowState(const juce::String& state);

// Places the main window: at its stored geometry when there is one (more than 10 characters of the
// form above), else full screen on a desktop smaller than the window's 1400x1000, else centred.
void placeMainWindow(juce::DocumentWindow& window, const juce::String& storedState,
                     juce::Rectangle<int> totalUserArea);
