#pragma once

#include <cstdint>

// How the meters the editor subscribes are laid out: per meter group the byte that names it in a
// subscription, how many members it has, and how many 16-bit values one member fills in a packet.
namespace ruv
{

constexpr int meterGroupCount = 11;
constexpr int meterSourceGroup = 7;
constexpr int meterOutputGroup = 8;
constexpr int meterMonitorGroup = 9;
constexpr int meterRtaGroup = 10;
constexpr int stripBlockLength = 11;
constexpr int rtaBandCount = 120;

// Subscription byte of a group: 0xAB.. for the five strip kinds, 0xA5.. for the rest.
unsigned char meterGroupCode(int group);
// Members of a group that can be subscribed one by one (0 for the monitor and analyser groups).
int meterGroupSize(int group);
// Values one listed member contributes to a packet; 0 for a member outside the group.
int meterBlockLength(int group, int member);

// First source id and source count of source group g (index g + 1; entry 0 is "none").
extern const int sourceGroupOffset[19];
extern const int sourceGroupCount[19];
// First router output and output count of the 11 output groups.
extern const int outputGroupOffset[11];
extern const int outputGroupCount[11];

} // namespace ruv
