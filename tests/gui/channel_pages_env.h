#pragma once

// Shared by the channel page tests: one strip of each kind by its selection index, and the engine's
// strip at an index.

#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"

namespace channeltest
{

constexpr int inputStrip = 0;
constexpr int auxStrip = 40;
// Bus 3.
constexpr int busStrip = 50;
constexpr int mainStrip = 64;
// Matrix 3.
constexpr int matrixStrip = 70;

inline ae::Cchannel* strip(int pos)
{
    return CaudioEngine::stripAt(pos);
}

} // namespace channeltest
