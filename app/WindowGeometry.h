#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Places the main window: at its stored geometry when there is one (more than 10 characters),
// else full screen on a desktop smaller than the window's 1400x1000, else centred.
void placeMainWindow(juce::DocumentWindow& window, const juce::String& storedState,
                     juce::Rectangle<int> totalUserArea);
