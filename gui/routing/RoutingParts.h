#pragma once

namespace ae
{
class Cgroup;
class Csource;
} // namespace ae

// What several routing pages look up alike.
namespace routingparts
{

// The strips that take a source: the input channels and the aux strips.
inline constexpr int sourcedStrips = 48;

// The texts of a bus send's tap switch.
extern const char* const busTapTexts[2];

// Source `id`, or null while there is no engine or no such source.
ae::Csource* sourceAt(int id);
// Mute group `group` (0-based), or null.
ae::Cgroup* muteGroupAt(int group);

} // namespace routingparts
