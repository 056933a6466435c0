/*
 * Holds the colour tables and fills the two that change at run time from constant ones. Until
 * color_setColors runs, col_fixcol and col_greyscale are all zero, which is fully transparent; a
 * later call starts again from the constants, so gammas do not add up.
 */
#include "core/colors.h"

#include <cmath>
#include <cstring>

uint32_t col_fixcol[22];
uint32_t col_greyscale[9];
const uint32_t cc_chcolors[18] = {0xFF3E63CC, 0xFF0180FF, 0xFF5A33FF, 0xFF00CED1, 0xFF01B23E, 0xFF96CC00,
                                  0xFFF2DD00, 0xFFC06A1F, 0xFFE02040, 0xFFFF7A7A, 0xFFFF33F6, 0xFFA533FF,
                                  0xFFFFB81A, 0xFF25C3FF, 0xFFFF5A30, 0xFF33E6A5, 0xFF707070, 0xFFE0E0E0};

namespace
{
const uint32_t init_fixed[22] = {0xFF4175C8, 0xFF00A5FF, 0xFF4700FF, 0xFF00D0D4, 0xFF00BF3F, 0xFF829900,
                                 0xFFE7D600, 0xFFBD631A, 0xFFE50041, 0xFFFF5F5F, 0xFFFF00FD, 0xFF9E00FF,
                                 0xFFF25056, 0xFF1ED760, 0xFF4A90E2, 0xFFE7D600, 0xFFFAC536, 0xFF4CF0FA,
                                 0xFF68101C, 0xFFE0A040, 0xFF2D3C53, 0xFF3D4C80};

const uint32_t init_grey[9] = {0xFF000000, 0xFF171717, 0xFF242024, 0xFF303234, 0xFF4A4A4A,
                               0xFF787478, 0xFFC3C0C3, 0xFFD9D9D9, 0xFFFFFFFF};

uint32_t applyGamma(uint32_t grey, float exponent)
{
    const double m = double(((grey >> 16) & 0xFF) + ((grey >> 8) & 0xFF) + (grey & 0xFF)) / 3;
    const auto x = static_cast<float>(m / 256);
    const float scaled = std::pow(x, exponent) * 256;
    // Only a gamma outside the preference's range gets here with NaN or infinity.
    const int v = scaled >= 0 && scaled < 256 ? static_cast<int>(scaled) : (scaled >= 256 ? 255 : 0);
    // Clearing the low three bits and multiplying copies one level into red, green and blue: with
    // gamma 1, 0x787478 averages 118, is cut to 0x70 and gives 0xFF707070.
    return 0xFF000000u | static_cast<uint32_t>(v & 0xF8) * 0x010101u;
}
} // namespace

void color_setColors(float gamma)
{
    // A gamma above 1 gives an exponent below 1, which brightens the greys between.
    const float exponent = 1.0f / gamma;
    for (int i = 0; i < 9; ++i) col_greyscale[i] = applyGamma(init_grey[i], exponent);
    std::memcpy(col_fixcol, init_fixed, sizeof col_fixcol);
}

float COL_overlayopacity = 0.8f;
float COL_selectopacity = 0.0f;
