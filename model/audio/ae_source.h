#pragma once

namespace ae
{

// Display tables of the source groups, shared by every enumeration that names a source group or a
// source's channel mode.
class Csource
{
public:
    static constexpr int numGroups = 19;
    static constexpr int numChannelGroups = 17;
    // Index of the expansion-card group, whose long name follows the fitted card.
    static constexpr int groupCard = 8;

    // "M", "ST", "M/S", then the long texts.
    static const char* const modestrings[6];
    // The 19 short group names, then the 19 long ones; the card's long name is replaced while online.
    static const char* grpnamestrings[2 * numGroups];
    // Groups 0-16 only (channel inputs), short then long.
    static const char* grpnamestrings_ch[2 * numChannelGroups];
};

} // namespace ae
