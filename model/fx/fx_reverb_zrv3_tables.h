#pragma once

#include <array>
#include <cstdint>

// Data of the ZRV3 reverb: its preset library and the constant tables its coefficients are
// computed from. Only two preset rows are known; the other rows and the constant tables are
// placeholders of the right shapes (see the README), so every index computed from them is bounded.
namespace ae
{

constexpr int zrv3PresetCount = 109;
constexpr int zrv3PresetColumns = 30;
constexpr int zrvTapSets = 59;
constexpr int zrvTaps = 56;
constexpr int zrvErTypes = 24;
constexpr int zrvTailSets = 21;
constexpr int zrvTailWords = 83;
constexpr int zrvApSets = 12;
constexpr int zrvApWords = 34;
constexpr int zrvModTypes = 7;

struct ZRVtap
{
    int32_t delay; // samples at 48 kHz
    float dB;
    int32_t group;
    float coef;
};

// One colour section: frequency Hz, width, slope, gain dB.
struct ZRVsection
{
    float freq;
    float width;
    float slope;
    float gain;
};

// One modulation type: rates (Hz), depths and phases (degrees) of the 14 modulated taps.
struct ZRVmodRow
{
    float rate[14];
    int32_t depth[14];
    int32_t spare[14];
    int32_t phase[14];
};

extern const char* const ZRV3_PresetNames[zrv3PresetCount];
// A row of the library, or null where the library's data is not known.
const int32_t* zrv3PresetRow(int row);

template <typename T, int R, int C> using ZRVtable = std::array<std::array<T, C>, R>;

extern const ZRVtable<int16_t, zrvErTypes, 3> ZRVsizeTable;
extern const ZRVtable<int16_t, 25, 3> ZRVsize_posTable;
extern const ZRVtable<ZRVtap, zrvTapSets, zrvTaps> ZRVtapsTable;
extern const ZRVtable<ZRVsection, zrvTapSets, 4> ZRVgroupTable;
extern const ZRVtable<float, zrvTapSets, 2> ZRVhiloTable;
extern const ZRVtable<int32_t, zrvTapSets, 4> ZRVdirTable;
extern const std::array<int32_t, 24> ZRVapWidthTable;
extern const std::array<int32_t, 24> ZRVwidthTable;
extern const ZRVtable<int32_t, zrvTailSets, zrvTailWords> ZRVtailTable480;
extern const ZRVtable<int32_t, zrvTailSets, zrvTailWords> ZRVtailTable441;
extern const ZRVtable<float, zrvApSets, zrvApWords> ZRVtailApTable;
extern const std::array<ZRVmodRow, zrvModTypes> ZRVtailModTable;
extern const std::array<ZRVmodRow, zrvModTypes> ZRVtailModTableMono;

} // namespace ae
