#pragma once

#include "core/colors.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>

// Channel colour of a colour step; out-of-range steps take the first colour.
uint32_t chColor(int step);

// Channel icon `icon` (group icon / 100, index icon mod 100) tinted with `colour`, as a 32 x 32
// cell (S) or a 48 x 48 icon (M) at (x, y).
void drawChnIconS_W(juce::Graphics& g, int x, int y, int icon, unsigned colour);
void drawChnIconM_W(juce::Graphics& g, int x, int y, int icon, unsigned colour);
