#pragma once

#include <cstdint>

namespace ncl
{
class Cpar;
}
namespace ae
{
class Cchannel;
class Cgroup;
class Cfxunit;
} // namespace ae

// Small readers of the audio-engine model shared by the strip fields; all of them accept what the
// model may leave absent.
namespace strips
{
bool isOn(const ncl::Cpar* p);
int stepOf(const ncl::Cpar* p);
// The grey k of the palette.
uint32_t grey(int k);
// Selects the strip as the edited channel (the control engine's selection).
void selectStrip(int index);
// Sets the page of the channel section.
void setPage(int page);
// Effect unit 0..15, or null.
ae::Cfxunit* fxUnit(int unit);
// Whether a held press opens editors.
bool touchHoldOn();
// How long a press is held before it opens an editor, and how far it may move meanwhile.
inline constexpr int holdMs = 750;
inline constexpr int dragSlop = 5;
} // namespace strips
