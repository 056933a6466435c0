#include "gui/assign/FaderBank.h"

#include <algorithm>

void FaderBank::select(int group)
{
    first = std::max(0, std::min(group, (count - tiles) / 4));
    shifted = first >= upperGroup;
}

void FaderBank::load(int strips, int faders)
{
    tiles = strips;
    count = faders;
    select(first);
}

void FaderBank::moveFrame(int x)
{
    // While the strip shows its upper half, a frame position there stands for entries 49 on.
    if (shifted) x += upperGroup * 88;
    select((x + 44) / 88);
}

void FaderBank::showUpper(bool on)
{
    select(on ? upperGroup : 0);
}

int FaderBank::smallSlotX(int j) const
{
    const int k = shifted && j >= 4 * upperGroup ? j - 4 * upperGroup : j;
    return 17 + 20 * k + 8 * (k / 4);
}
