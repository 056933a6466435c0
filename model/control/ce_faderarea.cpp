/*
 * Builds a fader area with its layers and runs its SPILL layer. A change of spidx reaches update,
 * which calls spill to gather the source's strips, effect slots or sends and then select the SPILL
 * layer. Clearing spidx returns to prevlayer, while choosing another layer ends the spill. The
 * functions at the end search or set the MIDI slots across the engine's areas.
 */
#include "model/control/ce_faderarea.h"

#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_chsend.h"
#include "model/audio/ae_groups.h"
#include "model/audio/ae_insert.h"
#include "model/control/ce.h"
#include "model/fx/ae_fx.h"

namespace ce
{

const char* const CfaderAreas::areaidxstrings[16] = {
    "L",    "C",      "R",     "CMPCT",   "RCK",  "EXT",    "VRT",     "VEDIT",
    "LEFT", "CENTER", "RIGHT", "COMPACT", "RACK", "EXTERN", "VIRTUAL", "VEXOEDIT"};
int CfaderAreas::layers[areaCount] = {};
const int CfaderAreas::layerCounts[areaCount] = {7, 6, 7, 9, 5, 8, 8, 11};
const int CfaderAreas::faderCounts[areaCount] = {24, 16, 16, 24, 40, 16, 16, 96};
const int CfaderAreas::physicalFaders[areaCount] = {12, 8, 4, 12, 4, 8, 8, 12};

namespace
{
constexpr unsigned updSel = 0x8;
constexpr unsigned updSpill = 0x10;
// Layer 2 of the right-hand section is the long one.
constexpr int longLayerArea = 2;
constexpr int longLayer = 2;
constexpr int longLayerFaders = 40;
// The model whose first parameter slot is not spilled.
constexpr int spillSkipModel = 37;
constexpr int firstBusStrip = 48;
constexpr int sendStrips = 64;
constexpr int matrixSendStrips = 68;
constexpr int firstMatrixSend = 16;
const char* const spillName = "SPILL";
} // namespace

CfaderArea::CfaderArea(ncl::Cnode* parent, int areaIndex)
    : Cnode(parent, CfaderAreas::areaidxstrings[areaIndex], nullptr, 0), area(areaIndex),
      layerCount(CfaderAreas::layerCounts[areaIndex]), physical(CfaderAreas::physicalFaders[areaIndex])
{
    // Positions count from 0 although the value starts at 1, so value 22 is position 21, the SPILL
    // layer.
    sel = intPar(this, "sel", "SELECTED", updSel, 1, CfaderAreas::layerSlots);
    daw = intPar(nullptr, "$daw", nullptr, 0, 0, 3);
    spidx = intPar(this, "spidx", nullptr, updSpill, 0, 64);
    CfaderAreas::layers[area] = layerCount;

    for (int k = 0; k < CfaderAreas::spillLayer; ++k)
    {
        // Indexes from layerCount up to 20 become read-only placeholders outside the tree: an area
        // with 7 layers has placeholders 7..20.
        const bool real = k < layerCount;
        int count = CfaderAreas::placeholderFaders;
        if (real)
            count =
                area == longLayerArea && k == longLayer ? longLayerFaders : CfaderAreas::faderCounts[area];
        layers[k] = own(new CfaderLayer(area, real ? this : nullptr, k, count, !real));
        layernames[k] = layers[k]->name->getString(false);
    }
    // Not read-only, because fill writes the selectors without force.
    layers[CfaderAreas::spillLayer] =
        own(new CfaderLayer(area, nullptr, CfaderAreas::spillLayer, CfaderAreas::spillFaders, false));
    layernames[CfaderAreas::spillLayer] = spillName;
}

Cfader* CfaderArea::fill(int& c, Cfader::Etype t, int index, int dest)
{
    // A full layer leaves c unchanged, so callers may go on calling; those that use the result
    // must check for null.
    if (c >= CfaderAreas::spillFaders) return nullptr;
    Cfader* f = spillSlot(c++);
    f->type->setPos(t);
    f->i->setInt(index);
    if (dest >= 0) f->dst->setPos(dest);
    return f;
}

void CfaderArea::update(unsigned bits)
{
    CfaderLayer* spillLayer = layers[CfaderAreas::spillLayer];
    if ((bits & updSel) && sel->getPos() != CfaderAreas::spillLayer)
    {
        // Another layer was chosen, so the spill ends. Clearing spidx before the test below makes
        // the layer choice win when both changed, and the layer is then left alone.
        prevlayer = 0;
        if (fxspill) spillofs[spillunit] = spillLayer->ofs->getPos();
        spidx->setPos(0);
    }
    if ((bits & updSpill) == 0) return;
    const int s = spidx->getPos();
    if (s > 0)
    {
        spill(s);
        return;
    }
    if (prevlayer < 0 || sel->getPos() != CfaderAreas::spillLayer) return;
    // Saves the effect's scroll position before leaving, so that spilling the unit again resumes
    // there.
    if (fxspill) spillofs[spillunit] = spillLayer->ofs->getPos();
    sel->setPos(prevlayer);
}

void CfaderArea::spill(int s)
{
    // Remembered only when coming from an ordinary layer: going from layer 3 to one spill and on
    // to another still returns to 3.
    if (sel->getPos() != CfaderAreas::spillLayer) prevlayer = sel->getPos();
    int c = 0;
    if (AE != nullptr && s <= 16)
    {
        const ae::Cgroup* dca = AE->dcas[s - 1];
        for (int k = 0; k < CaudioEngine::numStrips; ++k)
        {
            if (dca == nullptr || dca->stripMember[k] == 0) continue;
            // Strips 0..47 are channels and later ones buses, both numbered from 1: strip 50 is
            // BUS 3.
            if (k < firstBusStrip)
                fill(c, Cfader::CH, k + 1);
            else
                fill(c, Cfader::BUS, k - firstBusStrip + 1);
        }
    }
    fxspill = s >= 17 && s <= 32;
    if (AE != nullptr && fxspill)
    {
        const int u = s - 17;
        spillunit = u;
        ae::Cfxunit* unit = AE->fx->units[u];
        // Stops at the first disabled slot, so enabled slots after a gap are not shown.
        for (int n = 1; n <= ae::fxSlotCount && unit->slots[n - 1]->isEnabled(); ++n)
        {
            if (n == 1 && unit->getModelCode() == spillSkipModel) continue;
            // The slot's meaning changes with the unit even when its selectors stay the same.
            if (Cfader* f = fill(c, Cfader::FX, n, u)) f->type->notify();
        }
        const int mode = unit->getMode();
        if (mode == 3 || mode == 4)
        {
            if (Cfader* f = fill(c, Cfader::FX, 0, u)) f->type->notify();
        }
    }
    if (AE != nullptr && s >= 33 && s <= 60)
    {
        // d 0..15 are bus sends, 16..19 mains and 20..27 matrix sends, which follow the bus sends
        // in the same array: spidx 55 gives d 22 and sends[18].
        const int d = s - 33;
        const int strips = d < 20 ? sendStrips : matrixSendStrips;
        for (int k = 0; k < strips; ++k)
        {
            const ae::Cchannel* strip = AE->strips[k];
            ncl::CparBool* on = nullptr;
            if (d < 16 && strip->sends[d] != nullptr) on = strip->sends[d]->on;
            if (d >= 16 && d < 20 && strip->mains[d - 16] != nullptr) on = strip->mains[d - 16]->on;
            if (d >= 20 && strip->sends[firstMatrixSend + d - 20] != nullptr)
                on = strip->sends[firstMatrixSend + d - 20]->on;
            // Only strips whose send is switched on take a slot.
            if (on != nullptr && on->getPos() > 0) fill(c, Cfader::SENDS, k + 1, d);
        }
    }
    if (AE != nullptr && (s == 61 || s == 62))
    {
        for (const int n : AE->automixChannels)
        {
            // The list holds strip numbers from 1; the test keeps n - 1 inside the strip array.
            if (n < 1 || n > CaudioEngine::numStrips) continue;
            const ae::Cinsert* post = AE->strips[n - 1]->postins;
            if (post != nullptr && post->mode != nullptr && post->mode->getPos() == s - 60)
                fill(c, Cfader::CH, n);
        }
    }

    int o = 0;
    if (fxspill)
    {
        // The effect may now fill fewer slots than when the offset was saved: an offset of 12 with
        // 10 slots restarts at 0. Other sources start at 0.
        if (spillofs[spillunit] >= c) spillofs[spillunit] = 0;
        o = spillofs[spillunit];
    }
    // Turns off what a longer earlier spill left behind. The layer is selected last, once its
    // slots and offset are ready.
    for (int k = c; k < CfaderAreas::spillFaders; ++k) spillSlot(k)->type->setPos(Cfader::OFF);
    layers[CfaderAreas::spillLayer]->ofs->setPos(o);
    sel->setPos(CfaderAreas::spillLayer);
}

int findMidiFader(CcontrolEngine* engine, int area, int layer, int slot, int ch, int cc)
{
    if (engine == nullptr) return -1;
    for (CfaderArea* a : engine->faderareas)
    {
        if (a == nullptr) continue;
        for (int k = 0; k < CfaderAreas::layerSlots; ++k)
        {
            const CfaderLayer* l = a->layer(k);
            for (int j = 0; j < l->count; ++j)
            {
                const Cfader* f = l->fader(j);
                // Skips the asking slot, which would otherwise find its own value.
                if (a->area == area && k == layer && j == slot) continue;
                if (f->type->getPos() == Cfader::MIDI && f->dst->getPos() == ch && f->i->getPos() == cc)
                    return f->value->getPos();
            }
        }
    }
    return -1;
}

void mirrorMidiFaders(CcontrolEngine* engine, int ch, int cc, int v)
{
    if (engine == nullptr) return;
    for (CfaderArea* a : engine->faderareas)
    {
        if (a == nullptr) continue;
        for (int k = 0; k < CfaderAreas::layerSlots; ++k)
        {
            const CfaderLayer* l = a->layer(k);
            for (int j = 0; j < l->count; ++j)
            {
                Cfader* f = l->fader(j);
                if (f->type->getPos() != Cfader::MIDI || f->dst->getPos() != ch || f->i->getPos() != cc)
                    continue;
                // Must come before setPos: Cfader::update compares the two and sends the value
                // when they differ.
                f->lastCc = v;
                f->value->setPos(v);
            }
        }
    }
}

} // namespace ce
