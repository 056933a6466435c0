#pragma once

// The values the simulated console sends for a meter: value i of the block of member m of group g.
// Tests compute the same numbers to check where each value landed.
namespace vexosim
{

inline int simMeterValue(int group, int member, int i)
{
    return -(group * 1000 + member * 16 + i + 1);
}

} // namespace vexosim
