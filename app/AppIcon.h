#pragma once

#include <juce_graphics/juce_graphics.h>

// The editor's icon at `size` pixels square: the picture that the desktop entry installs, drawn
// from its compiled-in text. An empty image when it cannot be drawn.
juce::Image appIcon(int size);
