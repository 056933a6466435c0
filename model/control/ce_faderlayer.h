#pragma once

#include "model/control/ce_fader.h"

namespace ce
{

// A bank of fader slots of one fader area.
class CfaderLayer : public ncl::Cnode, private ae::Cnodeowner
{
public:
    // The node is numbered layer + 1; a null parent makes a layer outside the tree (placeholders
    // and SPILL). The area fixes the number of physical faders that bounds the offset.
    CfaderLayer(int area, ncl::Cnode* parent, int layer, int count, bool readonly);

    Cfader* fader(int slot) const { return faders[slot]; }

    int area;
    int layer;
    int count;
    ncl::CparInt* ofs;
    ncl::CparStr* name;

private:
    std::unique_ptr<Cfader*[]> faders;
};

} // namespace ce
