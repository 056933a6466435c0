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
// Whether a held press opens editors.
bool touchHoldOn();
// Switches off the solo of every strip.
void clearAllSolos();
} // namespace strips
