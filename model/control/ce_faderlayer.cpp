/*
 * Builds a bank of fader slots for an area and limits its offset so that the physical faders stay
 * within the bank.
 */
#include "model/control/ce_faderlayer.h"

#include "model/control/ce_faderarea.h"

namespace ce
{

CfaderLayer::CfaderLayer(int areaIndex, ncl::Cnode* parent, int layerIndex, int faderCount, bool readonly)
    : Cnode(parent, layerIndex + 1, nullptr, 0), area(areaIndex), layer(layerIndex), count(faderCount),
      faders(std::make_unique<Cfader*[]>(static_cast<size_t>(faderCount)))
{
    const int physical = CfaderAreas::physicalFaders[areaIndex];
    // 24 slots on 12 physical faders allow offsets 0..12; a bank that fits stays at 0.
    ofs = intPar(this, "ofs", "OFFSET", 0, 0, count > physical ? count - physical : 0);
    name = strPar(this, "name", "NAME", readonly ? ncl::F_READONLY : 0, 10);
    for (int j = 0; j < count; ++j) faders[j] = own(new Cfader(area, layer, this, j, readonly));
}

} // namespace ce
