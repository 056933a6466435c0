#pragma once

// The values the simulated console sends for a meter: value i of the block of member m of group g.
// Tests compute the same numbers to check where each value landed.
namespace vexosim
{

inline int simMeterValue(int group, int member, int i)
{
    return -(group * 1000 + member * 16 + i + 1);
}

// With moving levels: how many values at the start of a block are levels (the four of a strip or
// a DCA), and level i of packet n, anywhere from -64 dB to 0 dB (in 1/256 dB) and a new one in
// every packet, as the meter benchmarks' levels are.
inline int simLevelCount(int group)
{
    return group <= 5 ? 4 : 0;
}

inline int simMovingLevel(unsigned packet, int group, int member, int i)
{
    unsigned x = packet * 2654435761u ^ static_cast<unsigned>(group * 7919 + member * 131 + i) * 40503u;
    x ^= x >> 15;
    x *= 2246822519u;
    x ^= x >> 13;
    return -static_cast<int>(x % (64u * 256u));
}

} // namespace vexosim
