#pragma once

#include <cstdint>

// The GUI's two colour tables (ARGB): fixed accent colours and a grey ramp from black (0) to
// white (8) whose brightness follows the user's gamma preference. color_setColors fills both.
extern uint32_t col_fixcol[22];
extern uint32_t col_greyscale[9];
// Opacity of dimming overlays, and of selection fills (which nothing raises above 0).
extern float COL_overlayopacity;
extern float COL_selectopacity;

// The 18 channel colours, indexed by the step index of a colour parameter; the GUI and the
// surfaces' displays share them.
extern const uint32_t cc_chcolors[18];

void color_setColors(float gamma);
