#pragma once

#include <cstdint>

// The GUI's two colour tables (ARGB): fixed accent colours and a grey ramp from black (0) to
// white (8) whose brightness follows the user's gamma preference. color_setColors fills both.
extern uint32_t col_fixcol[22];
extern uint32_t col_greyscale[9];

void color_setColors(float gamma);
