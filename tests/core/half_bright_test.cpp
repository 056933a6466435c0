#include "core/colors.h"

#include <gtest/gtest.h>

// The dimmed lamps and boxes: each channel halves, rounding down, and the result is opaque whatever
// the colour's own opacity.
TEST(HalfBright, HalvesEachChannelAndMakesOpaque)
{
    struct Case
    {
        uint32_t colour;
        uint32_t dimmed;
    };
    const Case cases[] = {
        {0xFFFFFFFF, 0xFF7F7F7F},
        {0xFF000000, 0xFF000000},
        // Odd channels round down and do not spill into the next channel.
        {0xFF010101, 0xFF000000},
        {0xFF030303, 0xFF010101},
        {0xFFF25056, 0xFF79282B},
        // A see-through colour dims to an opaque one.
        {0x00FFFFFF, 0xFF7F7F7F},
        {0x6F747678, 0xFF3A3B3C},
    };
    for (const Case& c : cases) EXPECT_EQ(colours::halfBright(c.colour), c.dimmed) << std::hex << c.colour;
}
