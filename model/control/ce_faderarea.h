#pragma once

#include "model/control/ce_faderlayer.h"

class CcontrolEngine;

namespace ce
{

// Tables shared by the fader areas and their readers.
struct CfaderAreas
{
    static constexpr int areaCount = 8;
    static constexpr int layerSlots = 22;
    static constexpr int spillLayer = 21;
    static constexpr int spillFaders = 92;
    static constexpr int placeholderFaders = 8;
    static constexpr int veditArea = 7;
    static constexpr int veditLayers = 11;

    // Eight short names, then eight long names.
    static const char* const areaidxstrings[16];
    // Real layers per area; written when the areas are built.
    static int layers[areaCount];
    static const int layerCounts[areaCount];
    static const int faderCounts[areaCount];
    static const int physicalFaders[areaCount];
};

// One fader section's model: its layers, the selected layer and the spill.
class CfaderArea : public ncl::Cnode, private ae::Cnodeowner
{
public:
    CfaderArea(ncl::Cnode* parent, int area);

    void update(unsigned bits) override;

    CfaderLayer* layer(int k) const { return layers[k]; }
    // Slot c of the SPILL layer.
    Cfader* spillSlot(int c) const { return layers[CfaderAreas::spillLayer]->fader(c); }

    int area;
    int layerCount;
    int physical;
    // Current layer names; entry 21 is the constant "SPILL".
    const char* layernames[CfaderAreas::layerSlots] = {};
    ncl::CparInt* sel;
    ncl::CparInt* daw;
    // Spill source: 0 none, 1..16 DCA, 17..32 effect unit, 33..48 bus, 49..52 main,
    // 53..60 matrix, 61..62 automix group X or Y.
    ncl::CparInt* spidx;
    // Per effect unit, the SPILL offset last used for its spill.
    int spillofs[16] = {};
    int spillunit = 0;
    bool fxspill = false;
    // The layer to return to when the spill ends.
    int prevlayer = 0;

private:
    void spill(int s);
    // Fills SPILL slot c and advances c; null once the layer is full.
    Cfader* fill(int& c, Cfader::Etype type, int index, int dest = -1);
    CfaderLayer* layers[CfaderAreas::layerSlots] = {};
};

// The MIDI fader slots of an engine's areas on MIDI channel `ch` (0-based) and controller `cc`.
// The value of the first one other than slot (area, layer, slot), -1 when there is none; area -1
// excludes nothing.
int findMidiFader(CcontrolEngine* engine, int area, int layer, int slot, int ch, int cc);
// Every matching slot takes the value without sending it again.
void mirrorMidiFaders(CcontrolEngine* engine, int ch, int cc, int v);

} // namespace ce
