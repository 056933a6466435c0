#pragma once

#include "core/colors.h"

#include <cstdint>

namespace ae
{
class Cchannel;
class Cchsend;
} // namespace ae

// What the sends page, the overview and its panels read of a send: its target and its signal colours.
namespace sendmodel
{

constexpr uint32_t red = colours::red;
constexpr uint32_t yellow = colours::lemon;
constexpr uint32_t green = colours::green;
constexpr uint32_t blue = colours::skyBlue;
constexpr uint32_t offGrey = colours::midGrey;
constexpr int busSends = 16;
// Send modes of a channel or aux send.
constexpr int tapMode = 0;
constexpr int postMode = 1;
constexpr int groupMode = 2;
// Taps above this one take the signal behind the fader.
constexpr int lastPreTap = 5;

// The bus (send 0..15) or matrix (16..23) that send s feeds, or null.
ae::Cchannel* target(int s);
// The colour of a tap-mode send of `strip`: green behind the fader, else yellow while the send
// ignores the channel mute, else red.
uint32_t tapColour(const ae::Cchannel* strip, const ae::Cchsend* send);

} // namespace sendmodel
