/*
 * Turns the position of a dragged component into an insert gap or a target tile, and its release
 * into an edit of the layer. Each drag step stores a position through track, which the drop then
 * uses and resets.
 */
#include "gui/assign/FaderDrop.h"

namespace
{
constexpr int rowTop = 341;
constexpr int rowBottom = 399;
// Released above this the tile left the row upwards.
constexpr int dragOffTop = 321;
} // namespace

bool FaderDrop::inBand(int y)
{
    return y >= rowTop && y <= rowBottom;
}

void FaderDrop::track(int x, int y, int tiles)
{
    reset();
    if (!inBand(y)) return;
    const auto inRange = [tiles](int p) { return p >= 0 && p < tiles ? p : -1; };
    // Tiles sit roughly 87 px apart, so the remainder tells tile from gap: x 132 gives 152,
    // remainder 65, target 1; x 90 gives 110, remainder 23, gap 1.
    if ((x + 20) % 87 >= 50)
        target = inRange((x + 20) / 87);
    else
        gap = inRange((x - 40) / 87 + (x > 0 ? 1 : 0));
}

bool FaderDrop::dropElement(ce::ClayerEdit& edit, bool inBand, const ce::CfaderEntry& v)
{
    return dropSelected(edit, inBand, {v.i}, v.type, v.dst);
}

bool FaderDrop::dropSelected(ce::ClayerEdit& edit, bool inBand, const std::vector<int>& elements, int type,
                             int dst)
{
    if (!inBand)
    {
        reset();
        return false;
    }
    if (gap < 0 && target < 0) return false;
    edit.place(entry(gap >= 0 ? gap : target), gap >= 0, elements, type, dst);
    reset();
    return true;
}

bool FaderDrop::dropTile(ce::ClayerEdit& edit, int y, const ce::CfaderEntry& v, int from)
{
    // From 321 to 340 track leaves both positions at -1, so a release there changes nothing.
    if (y < dragOffTop || y > rowBottom)
    {
        if (v.type != 0)
            edit.clear(from);
        else
            edit.remove(from);
    }
    else if (gap >= 0)
        edit.move(from, entry(gap), v);
    else if (target >= 0)
        edit.swap(from, entry(target));
    else
        return false;
    reset();
    return true;
}
