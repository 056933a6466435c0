#pragma once

#include "channel_strips_env.h"
#include "model/audio/ae_io.h"
#include "model/audio/ae_source.h"

// Strip positions and sources that the pages' tests select: input channels, the first aux, buses, mains and
// matrices (0-based, as the control engine's selection holds them).
inline constexpr int ch1 = 0;
inline constexpr int ch2 = 1;
inline constexpr int aux1 = 40;
inline constexpr int bus1 = 48;
inline constexpr int bus3 = 50;
inline constexpr int main1 = 64;
inline constexpr int mtx1 = 68;
inline constexpr int mtx3 = 70;

using channeltest::strip;

// Source `index` of source group `group`.
inline ae::Csource* source(int group, int index)
{
    return AE->io->source(ae::Csource::grpoffset[group] + index);
}
