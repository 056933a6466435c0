/*
 * Calls color_setColors with various gammas and reads the results from the global tables
 * col_greyscale and col_fixcol. The tables are shared, so each test sets a gamma itself before it
 * reads them. Known ramps and the palette are compared by value; other gammas are checked for
 * properties such as order and equal colour channels.
 */
#include "core/colors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(Colors, GammaRampForThreeGammas)
{
    struct Case
    {
        float gamma;
        uint32_t grey[9];
    };
    const Case cases[] = {
        {0.5f,
         {0xFF000000, 0xFF000000, 0xFF000000, 0xFF080808, 0xFF101010, 0xFF303030, 0xFF909090, 0xFFB0B0B0,
          0xFFF8F8F8}},
        {1.0f,
         {0xFF000000, 0xFF101010, 0xFF202020, 0xFF303030, 0xFF484848, 0xFF707070, 0xFFC0C0C0, 0xFFD8D8D8,
          0xFFF8F8F8}},
        {1.5f,
         {0xFF000000, 0xFF303030, 0xFF404040, 0xFF505050, 0xFF686868, 0xFF989898, 0xFFD0D0D0, 0xFFE0E0E0,
          0xFFF8F8F8}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.gamma);
        color_setColors(c.gamma);
        for (int i = 0; i < 9; ++i) EXPECT_EQ(col_greyscale[i], c.grey[i]) << i;
    }
}

TEST(Colors, FixedPaletteIsCopied)
{
    const uint32_t expected[22] = {0xFF4175C8, 0xFF00A5FF, 0xFF4700FF, 0xFF00D0D4, 0xFF00BF3F, 0xFF829900,
                                   0xFFE7D600, 0xFFBD631A, 0xFFE50041, 0xFFFF5F5F, 0xFFFF00FD, 0xFF9E00FF,
                                   0xFFF25056, 0xFF1ED760, 0xFF4A90E2, 0xFFE7D600, 0xFFFAC536, 0xFF4CF0FA,
                                   0xFF68101C, 0xFFE0A040, 0xFF2D3C53, 0xFF3D4C80};
    // Spoils one entry first, because an earlier call may have filled the palette already and
    // would hide a missing copy.
    col_fixcol[3] = 0;
    color_setColors(1.0f);
    for (int i = 0; i < 22; ++i) EXPECT_EQ(col_fixcol[i], expected[i]) << i;
}

TEST(Colors, LargerGammaLightensAndEndsStayFixed)
{
    uint32_t previous[9] = {};
    for (int step = 50; step <= 150; ++step)
    {
        // Counting in whole hundredths keeps rounding errors from adding up between 0.50 and 1.50.
        const float gamma = float(step) / 100;
        SCOPED_TRACE(gamma);
        color_setColors(gamma);
        EXPECT_EQ(col_greyscale[0], 0xFF000000u);
        EXPECT_EQ(col_greyscale[8], 0xFFF8F8F8u);
        for (int i = 0; i < 9; ++i)
        {
            const uint32_t v = col_greyscale[i] & 0xFF;
            // The product repeats the low byte in the three colour channels: 0x48 becomes
            // 0x484848.
            EXPECT_EQ(col_greyscale[i], 0xFF000000u | v * 0x010101u) << "an opaque grey";
            EXPECT_EQ(v & 7, 0u);
            // Compares with the same entry at the next smaller gamma; the first pass compares with
            // zero.
            EXPECT_GE(v, previous[i]) << i;
            if (i > 0)
            {
                EXPECT_GE(v, col_greyscale[i - 1] & 0xFF) << "the ramp rises";
            }
            previous[i] = v;
        }
    }
}

TEST(Colors, GammaOutsideThePreferenceRangeGivesGreys)
{
    for (float gamma :
         {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
    {
        SCOPED_TRACE(gamma);
        color_setColors(gamma);
        // The mask 0xF8 also demands that the low three bits are clear. Neither the order of the
        // ramp nor its ends are checked for these gammas.
        for (uint32_t g : col_greyscale) EXPECT_EQ(g, 0xFF000000u | (g & 0xF8) * 0x010101u);
    }
}
