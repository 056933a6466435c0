#pragma once

#include "model/control/ce_layeredit.h"

#include <vector>

// Where drags onto the fader-layer editor's tile row land, and what a drop does to the layer.
// Coordinates are the dragged component's top-left corner in page coordinates.
class FaderDrop
{
public:
    static constexpr int tileWidth = 80;
    static constexpr int tileHeight = 48;
    static constexpr int tileY = 356;

    // Left edge of the tile shown at position p (groups of four sit 14 px apart).
    static int tileX(int p) { return 48 + 84 * p + 14 * (p / 4); }

    // Whether a drop at y lands on the tile row.
    static bool inBand(int y);
    // Sets the insert gap or the target tile for a drag step; tiles is the number of positions.
    void track(int x, int y, int tiles);
    void reset() { gap = target = -1; }

    // A picker element dropped; false when nothing was placed and the positions stay.
    bool dropElement(ce::ClayerEdit& edit, bool inBand, const ce::CfaderEntry& v);
    // The selected elements dropped, placed in ascending order from the drop position.
    bool dropSelected(ce::ClayerEdit& edit, bool inBand, const std::vector<int>& elements, int type, int dst);
    // A slot tile that showed entry `from` released at y.
    bool dropTile(ce::ClayerEdit& edit, int y, const ce::CfaderEntry& v, int from);

    int gap = -1;
    int target = -1;
    // First visible group of four entries; position p shows entry 4 x group + p.
    int group = 0;

private:
    int entry(int p) const { return 4 * group + p; }
};
