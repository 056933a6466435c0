/*
 * Holds the tables that fix how meter packets are cut up. Subscription building and packet
 * decoding both rely on them, so a wrong length shifts the values of every later block.
 */
#include "link/meter_layout.h"

namespace ruv
{

// Each offset is the previous offset plus the previous count, as 1 + 24 = 25; change both tables
// together.
const int sourceGroupOffset[19] = {0,   1,   25,  33,  81,  129, 177, 209, 257, 321,
                                   385, 389, 391, 447, 449, 481, 489, 505, 537};
const int sourceGroupCount[19] = {1, 24, 8, 48, 48, 48, 32, 48, 64, 64, 4, 2, 56, 2, 32, 8, 16, 32, 4};
const int outputGroupOffset[11] = {0, 8, 16, 64, 112, 160, 192, 240, 304, 368, 372};
const int outputGroupCount[11] = {8, 8, 48, 48, 48, 32, 48, 64, 64, 4, 2};

namespace
{
constexpr int groupSizes[meterGroupCount] = {40, 8, 16, 4, 8, 16, 16, 18, 11, 0, 0};
// Zero marks the source and output groups, whose lengths depend on the member.
constexpr int fixedBlocks[meterGroupCount] = {11, 11, 11, 11, 11, 4, 10, 0, 0, 6, rtaBandCount};
} // namespace

unsigned char meterGroupCode(int group)
{
    // Groups 5 to 10 give 0xA5 to 0xAA, just below the strips' 0xAB to 0xAF.
    return static_cast<unsigned char>(group < 5 ? 0xAB + group : 0xA0 + group);
}

int meterGroupSize(int group)
{
    return group >= 0 && group < meterGroupCount ? groupSizes[group] : 0;
}

int meterBlockLength(int group, int member)
{
    if (group < 0 || group >= meterGroupCount || member < 0) return 0;
    if (group == meterSourceGroup) return member < groupSizes[group] ? sourceGroupCount[member + 1] : 0;
    if (group == meterOutputGroup) return member < groupSizes[group] ? outputGroupCount[member] : 0;
    if (groupSizes[group] > 0 && member >= groupSizes[group]) return 0;
    return fixedBlocks[group];
}

} // namespace ruv
