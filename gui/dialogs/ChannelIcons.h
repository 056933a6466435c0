#pragma once

#include "core/colors.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>

// Channel colour of a colour step; out-of-range steps take the first colour.
uint32_t chColor(int step);

// Icon numbers are group x 100 + index over seven groups of {15, 15, 25, 20, 10, 25, 15} icons.
int getIconGroupCount(int group);
// The group's 48 x 48 picture; a null image outside 0..6.
juce::Image getIconGroupIcon(int group);

// The sheet group and cell an icon number draws: an unknown group falls back to cell 0 of group 0,
// an unknown index to cell 0 of its group.
struct ChnIconCell
{
    int group = 0;
    int index = 0;
};
ChnIconCell chnIconCell(int icon);

// Channel icon `icon` tinted with `argb` (the sheet's alpha is the mask), as a 32 x 32 (S),
// 48 x 48 (M) or 64 x 64 (L) square with its top-left corner at (x, y).
void drawChnIconS_W(juce::Graphics& g, int x, int y, int icon, unsigned argb);
void drawChnIconM_W(juce::Graphics& g, int x, int y, int icon, unsigned argb);
void drawChnIconL_W(juce::Graphics& g, int x, int y, int icon, unsigned argb);

// Pictures of the source and output groups (index = the model's source group - 1, 0..17), and of
// the five channel kinds (CH, AUX, BUS, MAIN, MATRIX); null images outside those ranges.
juce::Image srcgroupInputIcon(int index);
juce::Image srcgroupOutputIcon(int index);
juce::Image dirgroupIcon(int kind);
