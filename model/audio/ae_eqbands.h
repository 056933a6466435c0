#pragma once

#include <cstdint>

namespace ae
{

// Where each band of an EQ keeps its parameters among the EQ node's generic slots, by the EQ's
// usage (0 channel, 1 bus/main/matrix, 2 pre-EQ, 3 aux, 4 monitor) and band; -1 where the band has
// no such parameter. The EQ graphs, the channel EQ page and the surfaces share them.
inline constexpr int32_t bandCount[5] = {6, 8, 3, 6, 8};
inline constexpr int32_t freqOffs[5][8] = {{1, 5, 8, 11, 14, 17, 0, 0},
                                           {1, 5, 8, 11, 14, 17, 20, 23},
                                           {1, 4, 7, 0, 0, 0, 0, 0},
                                           {1, 5, 8, 11, 14, 17, 0, 0},
                                           {1, 3, 6, 9, 12, 15, 18, 21}};
inline constexpr int32_t gainOffs[5][8] = {{0, 4, 7, 10, 13, 16, 0, 0},
                                           {0, 4, 7, 10, 13, 16, 19, 22},
                                           {0, 3, 6, 0, 0, 0, 0, 0},
                                           {0, 4, 7, 10, 13, 16, 0, 0},
                                           {0, 2, 5, 8, 11, 14, 17, 20}};
inline constexpr int32_t qualOffs[5][8] = {{2, 6, 9, 12, 15, 18, 0, 0},
                                           {2, 6, 9, 12, 15, 18, 21, 24},
                                           {2, 5, 8, 0, 0, 0, 0, 0},
                                           {2, 6, 9, 12, 15, 18, 0, 0},
                                           {-1, 4, 7, 10, 13, 16, 19, -1}};

} // namespace ae
