/*
 * Builds the constant data of the ZRV3 reverb from small formulas. The preset names and
 * zrv3PresetRow share one row number, so a name's place in the list is also the key to its
 * settings. The tail step in fx_reverb_zrv3_tail.cpp reads the width, tail, allpass and modulation
 * tables, and an entry of a width table is itself the row of another table. The formulas therefore
 * keep such entries inside the table they lead to. The header has to be included here, because its
 * extern declarations give these const objects external linkage.
 */
#include "model/fx/fx_reverb_zrv3_tables.h"

namespace ae
{

// The position is the row number that zrv3PresetRow takes: Medium Vocal Hall is 29 and the last
// name is 108. A surplus string fails to compile, but a missing one compiles and leaves a null
// pointer at the end.
const char* const ZRV3_PresetNames[zrv3PresetCount] = {
    "Build",
    "Small Booth",
    "Home Room",
    "Dialog Alley",
    "Small Wood Room",
    "A Small Room",
    "Intimate Studio",
    "Small Room",
    "Tight & Natural",
    "Room Conversation",
    "Furnished Room 2",
    "Studio 20x20 ft",
    "Dune Room",
    "Piano Close",
    "Clear Guitar Room",
    "Wide Ambient Chamber",
    "Small Dense Hall",
    "Slap Hall",
    "Acoustic Gtr Ambience",
    "Clear Room",
    "Livingroom",
    "Band Rehearsal Room",
    "The Studio",
    "In The Room",
    "Studio 40x40 ft",
    "Hit Room",
    "Ambient Hall",
    "Stage and Hall",
    "Acoustic Guitar Space",
    "Medium Vocal Hall",
    "Bright Theatre ",
    "Big Empty Club",
    "Venue Warm 1",
    "Concert 1",
    "Bright Guitar Hall",
    "Concert Arena",
    "Concert Piano",
    "Piano Hall 1st Row",
    "Empty Arena",
    "Ballad Vocal Hall",
    "Grand Vocal Hall",
    "Large Warm Hall",
    "Back There",
    "WoodHall",
    "Church",
    "Sound Col",
    "5000 Hall",
    "Cathedral",
    "Large Church",
    "Medium Church",
    "Warm Cathedral",
    "Cologne Cathedral",
    "Drum Plate Stuff",
    "Drum Wood Plate",
    "Piano Plate",
    "Stairway Plate",
    "Slapback Plate",
    "Ambient Plate",
    "Silky Gold Plate",
    "Gold Plate",
    "EMT 141",
    "Leader Of The Band",
    "VocalDry",
    "Vocal Room",
    "VocalWet",
    "Slapback Vox 1",
    "Vocal Hall 1",
    "Vocal Chamber",
    "Bright Male Vox",
    "Vocal Bright",
    "Vocal Deep",
    "Vocal Female",
    "Vocal Deep Male",
    "Large Vocal Hall",
    "Kick & Bass Ambience",
    "Drum Room",
    "Small Perc Room",
    "Drum Room Xpander",
    "Bright Shoe Gaze Snare",
    "Snare Room Bright",
    "Tom-Tom Reverb",
    "Bossa Nova Perc Room",
    "Hard Drum Space",
    "Puk Drum Ambience",
    "Overhead Mics",
    "Dance Snare",
    "Drum Perc Soft 1",
    "Perc Straight Tail",
    "Store Room",
    "Studio Small",
    "The Alley",
    "Near The Wall",
    "WoodFlr",
    "Large Office",
    "Conference Room",
    "Dance Studio",
    "Forest 2",
    "StoneWall",
    "Venue 1",
    "Small Stairway",
    "Forest 1",
    "Airport PA",
    "Small Tower Hall",
    "On The Street",
    "Dark Tunnel",
    "Empty Nightclub",
    "Parking Garage",
    "Parking Distant",
    "Long Swimmingpool",
};

namespace
{
// The two rows of the factory library that are known; column 29 is never read.
constexpr int32_t mediumVocalHall[zrv3PresetColumns] = {0,  3,  99, 56, 90,  90,  90,  90, 0,   53,
                                                        47, 46, 76, 36, 201, 127, 2,   70, 156, 0,
                                                        95, 2,  2,  0,  80,  0,   127, 95, 11,  0};
constexpr int32_t longSwimmingpool[zrv3PresetColumns] = {1,  1,  131, 0,  140, 90,  102, 29,  56,  82,
                                                         24, 30, 57,  36, 168, 127, 4,   91,  100, 85,
                                                         99, 18, 0,   1,  70,  0,   127, 101, 14,  0};

// Stand-ins for the model's constant tables, whose data is not available. They keep the shapes
// and give each tap set, tail set and modulation type distinct but neutral words (silent taps,
// flat colour sections), so that which entry a setting chooses stays visible in the words.
template <typename T, int R, int C, typename F> constexpr ZRVtable<T, R, C> makeTable(F f)
{
    ZRVtable<T, R, C> t{};
    for (int r = 0; r < R; ++r)
        for (int c = 0; c < C; ++c) t[r][c] = f(r, c);
    return t;
}

constexpr int32_t tailLength(int k, bool rate44)
{
    // Gives 1000 samples for k = 0 up to 2300 for k = 13.
    const int32_t n = 1000 + 100 * k;
    // 147/160 is 44100/48000 in lowest terms, and adding 80, half the divisor, rounds to the
    // nearest sample: 1000 becomes 147080 / 160 = 919.
    return rate44 ? (n * 147 + 80) / 160 : n;
}

constexpr ZRVtable<int32_t, zrvTailSets, zrvTailWords> makeTail(bool rate44)
{
    return makeTable<int32_t, zrvTailSets, zrvTailWords>(
        [rate44](int, int c) -> int32_t
        {
            // The tail step multiplies word 82 by 0.01, so 100 means a scale of 1. This test has
            // to come first, since 82 also passes c >= 68 and would otherwise become a fifteenth
            // length.
            if (c == 82) return 100;
            return c >= 68 ? tailLength(c - 68, rate44) : 0;
        });
}

constexpr std::array<ZRVmodRow, zrvModTypes> makeMod(int depthBase)
{
    // spare is not assigned below, so the empty braces are what makes it zero.
    std::array<ZRVmodRow, zrvModTypes> t{};
    for (int m = 0; m < zrvModTypes; ++m)
        for (int j = 0; j < 14; ++j)
        {
            // The remainder gives taps j and j + 7 the same rate, so the tail step finds a partner
            // seven places back for taps 7 to 13.
            t[m].rate[j] = 0.5f + 0.1f * static_cast<float>((j + m) % 7);
            t[m].depth[j] = depthBase + j + m;
            // Wraps at a full turn: tap 12 is back at 0 degrees and tap 13 at 30.
            t[m].phase[j] = (30 * j) % 360;
        }
    return t;
}
} // namespace

// The row is compared and not used as an index, so negative or too large numbers also end in null,
// which the caller must test for. The arrays are static and need no freeing.
const int32_t* zrv3PresetRow(int row)
{
    if (row == 29) return mediumVocalHall;
    if (row == 108) return longSwimmingpool;
    return nullptr;
}

// The remainder keeps the entries in 0..24, within the 25 rows of ZRVsize_posTable: row 8 holds
// 24, 0 and 1.
const ZRVtable<int16_t, zrvErTypes, 3> ZRVsizeTable =
    makeTable<int16_t, zrvErTypes, 3>([](int r, int c) { return static_cast<int16_t>((3 * r + c) % 25); });
// Column 0 runs from 25 to 49 and column 1 from 34 to 58, which is zrvTapSets - 1.
const ZRVtable<int16_t, 25, 3> ZRVsize_posTable =
    makeTable<int16_t, 25, 3>([](int r, int c) { return static_cast<int16_t>(c == 2 ? 0 : 25 + r + 9 * c); });
const ZRVtable<ZRVtap, zrvTapSets, zrvTaps> ZRVtapsTable = makeTable<ZRVtap, zrvTapSets, zrvTaps>(
    [](int r, int c) {
        return ZRVtap{48 * (c + 1) + r, -100.0f, 0, 0.0f};
    });
const ZRVtable<ZRVsection, zrvTapSets, 4> ZRVgroupTable = makeTable<ZRVsection, zrvTapSets, 4>(
    [](int, int) {
        return ZRVsection{1000.0f, 1.0f, 1.0f, 0.0f};
    });
const ZRVtable<float, zrvTapSets, 2> ZRVhiloTable =
    makeTable<float, zrvTapSets, 2>([](int, int c) { return c == 0 ? 20000.0f : 0.0f; });
const ZRVtable<int32_t, zrvTapSets, 4> ZRVdirTable = {};
// Indexed by type * 4 + width, six types of four widths.
const std::array<int32_t, 24> ZRVapWidthTable = []
{
    std::array<int32_t, 24> t{};
    for (int j = 0; j < 24; ++j) t[j] = j % zrvApSets;
    return t;
}();
// Same index as above; the entries 21 to 23, type 5 with widths 1 to 3, wrap to sets 0 to 2.
const std::array<int32_t, 24> ZRVwidthTable = []
{
    std::array<int32_t, 24> t{};
    for (int j = 0; j < 24; ++j) t[j] = j % zrvTailSets;
    return t;
}();
const ZRVtable<int32_t, zrvTailSets, zrvTailWords> ZRVtailTable480 = makeTail(false);
const ZRVtable<int32_t, zrvTailSets, zrvTailWords> ZRVtailTable441 = makeTail(true);
const ZRVtable<float, zrvApSets, zrvApWords> ZRVtailApTable =
    makeTable<float, zrvApSets, zrvApWords>([](int, int) { return 0.5f; });
const std::array<ZRVmodRow, zrvModTypes> ZRVtailModTable = makeMod(10);
const std::array<ZRVmodRow, zrvModTypes> ZRVtailModTableMono = makeMod(0);

} // namespace ae
