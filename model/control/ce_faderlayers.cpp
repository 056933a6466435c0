/*
 * Fills the engine's fader areas with their default layers and maps the console's real sections to
 * areas. populate_fader_layers creates the areas first, because the later steps index them, then
 * writes the fixed layers and the editor's layers. set_realfader_areas only redirects pointers for
 * the chosen console model and leaves the layers as they are.
 */
#include "model/control/ce.h"
#include "model/control/ce_faderarea.h"

using ce::Cfader;
using ce::CfaderAreas;

namespace
{
// Real sections per console model (full-size, rack, compact); the remaining slots are VRT.
constexpr int realAreas[3][3] = {{0, 1, 2}, {4, 5, 6}, {3, 5, 6}};
constexpr int virtualArea = 6;
constexpr int fixedAreas = 7;
constexpr int firstFixedLayer = 9;

struct FixedLayer
{
    const char* name;
    Cfader::Etype type;
    int first; // index of slot 0
};

// Layers 9..20 of the console's own sections: eight slots each.
constexpr FixedLayer fixedLayers[12] = {
    {" 1-8", Cfader::CH, 1},     {"9-16", Cfader::CH, 9},      {"17-24", Cfader::CH, 17},
    {"25-32", Cfader::CH, 25},   {"33-40", Cfader::CH, 33},    {"AUX", Cfader::CH, 41},
    {"BUS 1-8", Cfader::BUS, 1}, {"BUS 9-16", Cfader::BUS, 9}, {"MAIN", Cfader::BUS, 17},
    {"MTX", Cfader::BUS, 21},    {"DCA 1-8", Cfader::DCA, 1},  {"DCA 9-16", Cfader::DCA, 9}};
// Index into fixedLayers. MAIN has only BUS 17..20, since 21 already belongs to MTX.
constexpr int mainLayer = 8;
constexpr int mainSlots = 4;

const char* const layernames[CfaderAreas::veditLayers] = {"CH 1-16", "CH 17-32", "CH 33-A8", "CH 1-40",
                                                          "AUX",     "BUSES",    "MAIN|MTX", "DCA",
                                                          "ALL",     "USER 1",   "USER 2"};
// Has no entries for the user layers, so they must be handled before this table is read.
constexpr int layercounts[9] = {16, 16, 16, 40, 8, 16, 12, 16, 92};

struct VeditLayer
{
    Cfader::Etype type;
    int first;
};
// Covers layers 0..7; the ALL layer and the user layers are assigned by their own branches.
constexpr VeditLayer veditLayers[8] = {{Cfader::CH, 1},   {Cfader::CH, 17}, {Cfader::CH, 33},
                                       {Cfader::CH, 1},   {Cfader::CH, 41}, {Cfader::BUS, 1},
                                       {Cfader::BUS, 17}, {Cfader::DCA, 1}};
constexpr int allLayer = 8;
constexpr int firstUserLayer = 9;
} // namespace

void CcontrolEngine::populate_fader_layers(ncl::Cnode* layer)
{
    for (int a = 0; a < CfaderAreas::areaCount; ++a) faderareas[a] = own(new ce::CfaderArea(layer, a));

    for (int a = 0; a < CfaderAreas::areaCount; ++a)
        realfaderareas[a] = faderareas[a < 3 ? realAreas[0][a] : virtualArea];

    // Leaves out the editor's area, whose layers 9 and 10 are user layers. The other areas have at
    // most nine real layers, so 9..20 are read-only placeholders there and need the forced writes
    // below.
    for (int a = 0; a < fixedAreas; ++a)
    {
        for (int k = 0; k < 12; ++k)
        {
            ce::CfaderLayer* l = faderareas[a]->layer(firstFixedLayer + k);
            l->name->setString(fixedLayers[k].name, -1, true);
            for (int j = 0; j < CfaderAreas::placeholderFaders; ++j)
            {
                const bool off = k == mainLayer && j >= mainSlots;
                l->fader(j)->assign(off ? Cfader::OFF : fixedLayers[k].type, fixedLayers[k].first + j);
            }
        }
    }

    for (int k = 0; k < CfaderAreas::veditLayers; ++k) initVEditFaderLayer(k);
}

void CcontrolEngine::set_realfader_areas()
{
    int m = 0;
    if (CE != nullptr && CE->guiprefs != nullptr) m = CE->guiprefs->vexoModel->getPos();
    // Falls back to the first model when the preference is outside the table.
    if (m < 0 || m > 2) m = 0;
    for (int a = 0; a < CfaderAreas::areaCount; ++a)
        realfaderareas[a] = faderareas[a < 3 ? realAreas[m][a] : virtualArea];
}

const char* CcontrolEngine::veditLayerName(int layer)
{
    return layer >= 0 && layer < CfaderAreas::veditLayers ? layernames[layer] : "";
}

void CcontrolEngine::initVEditFaderLayer(int layer)
{
    if (layer < 0 || layer >= CfaderAreas::veditLayers) return;
    ce::CfaderLayer* l = faderareas[CfaderAreas::veditArea]->layer(layer);
    // assign leaves the destination alone, so a user layer is cleared first to reset that too.
    if (layer >= firstUserLayer) clearFaderLayer(layer);
    l->name->setString(layernames[layer], -1, true);
    for (int j = 0; j < l->count; ++j)
    {
        Cfader* f = l->fader(j);
        if (layer >= firstUserLayer)
            f->assign(Cfader::OFF, 0);
        else if (layer == allLayer)
        {
            // Slots 0..47 are CH 1..48, 48..75 BUS 1..28 and 76..91 DCA 1..16, so slot 80 is DCA
            // 5. The remaining four of the 96 slots are off.
            if (j < 48)
                f->assign(Cfader::CH, j + 1);
            else if (j < 76)
                f->assign(Cfader::BUS, j - 47);
            else
                f->assign(j < layercounts[allLayer] ? Cfader::DCA : Cfader::OFF, j - 75);
        }
        else if (j < layercounts[layer])
            f->assign(veditLayers[layer].type, veditLayers[layer].first + j);
        else
            f->assign(Cfader::OFF, 0);
    }
}

void CcontrolEngine::clearFaderLayer(int layer)
{
    // Only the editor's own layers can be cleared; other numbers are ignored.
    if (layer < 0 || layer >= CfaderAreas::veditLayers) return;
    ce::CfaderLayer* l = faderareas[CfaderAreas::veditArea]->layer(layer);
    for (int j = 0; j < l->count; ++j)
    {
        Cfader* f = l->fader(j);
        // Position 0 is OFF. The layer's name is kept; initVEditFaderLayer sets it separately.
        f->type->setPos(0, true);
        f->i->setPos(0, true);
        f->dst->setPos(0, true);
    }
}
