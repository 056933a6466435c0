/*
 * Hosts one processing model at a time for a gate or dynamics block and keeps the DSP channel in
 * step with it. A model switch takes two passes: update_direct redefines the slots and clears the
 * coefficient block, then update lets the model load its image and apply its parameters before it
 * posts the model code. The passes run on different threads, so blockLock guards slots and block.
 * Meter words travel the other way, from setMeters into the fields that the getters return.
 */
#include "model/dynamics_eq/ae_dynamics.h"

#include "core/online_state.h"
#include "model/audio/ae.h"
#include "model/audio/ae_lookup.h"
#include "model/audio/ae_slotrecord.h"
#include "model/audio/ae_solocfg.h"
#include "model/audio/dsp_bus.h"
#include "model/audio/dsp_input.h"
#include "model/audio/meter_requests.h"
#include "model/dynamics_eq/ae_compxover.h"
#include "model/dynamics_eq/ae_dynsidechain.h"

#include <cmath>
#include <cstring>
#include <mutex>

namespace ae
{

int Cdynamics::nummodels[4] = {};
const char** Cdynamics::mdlstrings[4] = {};
int Cdynamics::ftblofs[4][numDynModels] = {};

namespace
{
std::once_flag modelListsBuilt[4];

} // namespace

// Numbers the rows offered to usage u in table order: if only rows 0, 2 and 5 were offered,
// ftblofs[u] would begin 0, 2, 5 and list entry 1 would be row 2. Codes fill the first n texts and
// names the next n, so with n = 3 the name of entry 1 is texts[4].
void Cdynamics::create_modelnames(int u)
{
    int n = 0;
    for (int row = 0; row < numDynModels; ++row)
        if (f_table[row].offered[u] != 0) ftblofs[u][n++] = row;
    // Lives as long as the program: every block of the usage points its "mdl" texts at it.
    auto* texts = new const char*[2 * n];
    for (int i = 0; i < n; ++i)
    {
        texts[i] = f_table[ftblofs[u][i]].code;
        texts[n + i] = f_table[ftblofs[u][i]].name;
    }
    mdlstrings[u] = texts;
    nummodels[u] = n;
}

Cdynamics::Cdynamics(ncl::Cnode* parent, int u, int dsp)
    : Cnode(parent, u == 0 ? "gate" : "dyn", u == 0 ? "GATE" : "DYNAMICS", 0), usage(u), dspIndex(dsp)
{
    // Must come before mdl is created, since the enum takes its count and texts from the lists
    // built here.
    std::call_once(modelListsBuilt[usage], create_modelnames, usage);
    // The last number holds the update bits of a change: 6 covers parchg (2) and the mix post (4),
    // and the 5 of mdl covers the model switch (1) and the mix post.
    on = boolPar(this, "on", "DYNAMICS", 6);
    mdl = enumPar(this, "mdl", "MODEL", 5, nummodels[usage], mdlstrings[usage], true);
    mix = linPar(this, "mix", "MIX", ncl::U_PCT | 4, 0.0f, 100.0f, 1.0f, "%.f", 100.0f);
    gain = linPar(this, "gain", "GAIN", ncl::U_DB | 4, -6.0f, 12.0f, 0.5f, "%.1f", 0.0f);
    for (int i = 0; i < numSlots; ++i)
    {
        slots[i] = own(new ncl::CparVar(this, i + 1));
        defineUnused(slots[i]);
    }
    rawMeters = getModelCode(-1) == 6;
}

const Cdynmodel& Cdynamics::currentModel() const
{
    return f_table[ftblofs[usage][mdl->getPos()]];
}

int Cdynamics::getModelCode(int i) const
{
    if (i < 0) i = mdl->getPos();
    if (i >= nummodels[usage]) return 0;
    return f_table[ftblofs[usage][i]].modelCode;
}

int Cdynamics::pageStep() const
{
    const int code = getModelCode(-1);
    return code == 6 || code == 32 ? slots[numSlots - 1]->getPos() : 0;
}

float Cdynamics::getResponse(float level)
{
    const Cdynmodel& m = currentModel();
    return m.respf != nullptr ? m.respf(level, slots) : 0.0f;
}

void Cdynamics::postModel(int modelCode)
{
    CaudioEngine* engine = engineOf(treeTop(this));
    if (engine == nullptr) return;
    if (usage <= 1)
        engine->dspInput->ch[dspIndex]->dyn_model(usage, modelCode);
    else if (usage == 2)
        engine->dspBus->bus[dspIndex]->dyn_model(modelCode);
    else
        engine->dspBus->aux[dspIndex]->dyn_model(modelCode);
}

void Cdynamics::update_direct(unsigned bits)
{
    if ((bits & 1) == 0) return;
    const Cdynmodel& m = currentModel();
    keyFilter = (m.flags & dynFlagKeyFilter) != 0;
    guiOption = (m.flags & dynFlagOption) != 0;
    xoverBypassed = (m.flags & dynFlagCrossover) == 0;
    rawMeters.store(m.modelCode == 6, std::memory_order_relaxed);
    // Puts -1 in place of a code while the slots change; update posts the real code once the new
    // image and parameters are out.
    postModel(-1);
    {
        // The update thread's callbacks read the slots and write the block.
        const std::lock_guard<std::mutex> guard(blockLock);
        std::memset(buffer, 0, sizeof buffer);
        if (const Cslotset* set = slotsetFor(m.pardef, numSlots))
        {
            set->adopt(slots, 0, static_cast<int>(set->calls.size()));
        }
        else
        {
            // A row without a pardef leaves count at 0, so all 19 slots become unused; a pardef
            // that defines seven leaves 7 to 18 unused.
            int count = 0;
            if (m.pardef != nullptr) m.pardef(slots, count);
            for (int i = count; i < numSlots; ++i) defineUnused(slots[i]);
        }
    }
    // Online the console sends the model's settings itself.
    if (ncl::isOnline()) return;
    if (m.init != nullptr) m.init(this);
    mix->set(100.0f, true);
    gain->set(0.0f, true);
    slots[0]->notify();
    if (crossover != nullptr) crossover->type->notify();
}

// The order of the steps matters: alginit fills the block with the model's start image, so parchg
// has to follow it or its words would be overwritten. Bit 1 alone also runs parchg, which gives a
// new model its parameters.
void Cdynamics::update(unsigned bits)
{
    const Cdynmodel& m = currentModel();
    if ((bits & 1) != 0 && m.alginit != nullptr)
    {
        const std::lock_guard<std::mutex> guard(blockLock);
        m.alginit(usage, dspIndex, buffer);
    }
    if ((bits & 4) != 0)
    {
        if (CaudioEngine* engine = engineOf(treeTop(this)))
        {
            const bool active = on->nonZero;
            const float wet = mix->value / 100.0f;
            if (usage <= 1)
                engine->dspInput->ch[dspIndex]->dyn_mix(usage, active, wet, gain->value);
            else if (usage == 2)
                engine->dspBus->bus[dspIndex]->dyn_mix(active, wet, gain->value);
            else
                engine->dspBus->aux[dspIndex]->dyn_mix(active, wet, gain->value);
        }
    }
    if ((bits & 3) != 0 && m.parchg != nullptr)
    {
        const std::lock_guard<std::mutex> guard(blockLock);
        m.parchg(usage, dspIndex, on->nonZero, slots, bits, buffer);
    }
    if ((bits & 1) != 0)
    {
        postModel(m.modelCode);
        // Both sections follow the new model's flags; their solos listened to the old model.
        if (sidechain != nullptr)
        {
            sidechain->type->notify();
            if (sidechain->solo->nonZero) sidechain->solo->setPos(0);
        }
        if (crossover != nullptr)
        {
            crossover->type->notify();
            if (crossover->solo->nonZero) crossover->solo->setPos(0);
        }
    }
    // Bit 8 belongs to the "$page" slot: while the side chain's solo is on, a page change hands it
    // to the solo configuration again. A node of another type casts to null and is skipped.
    if ((bits & 8) != 0 && (m.modelCode == 6 || m.modelCode == 32) && sidechain != nullptr &&
        sidechain->solo->nonZero)
        if (auto* soloConfig = dynamic_cast<Csolocfg*>(treeTop(this)->seek("cfg.solo")))
            soloConfig->specialSolo(sidechain->solo);
}

void Cdynamics::init()
{
    on->setPos(0);
    // Position 0 must still switch the model when it is already selected.
    const bool unchanged = mdl->getPos() == 0;
    mdl->setPos(0);
    if (unchanged) mdl->notify();
    mix->set(100.0f);
    gain->set(0.0f);
    if (usage <= 2 && sidechain != nullptr)
    {
        sidechain->type->setPos(0);
        sidechain->f->set(1000.0f);
        sidechain->q->set(1.5f);
        sidechain->src->setPos(0);
        sidechain->tap->setPos(1);
    }
    if (crossover != nullptr)
    {
        crossover->depth->set(0.0f);
        crossover->type->setPos(0);
        crossover->f->set(1000.0f);
    }
    // Read after the switch to position 0. The defaults are run here as well because update_direct
    // returns before them when online.
    const Cdynmodel& m = currentModel();
    if (m.init != nullptr) m.init(this);
}

int Cdynamics::getKeyLevel()
{
    ruv::requestMeter(0, dspIndex, true);
    return keyLevel;
}

float Cdynamics::getGain()
{
    ruv::requestMeter(0, dspIndex, true);
    return gainValue;
}

void Cdynamics::setMeters(int key, int gainWord, int stateWord)
{
    setKeyLevel(key);
    if (rawMeters.load(std::memory_order_relaxed))
    {
        // For model 6 the gain word carries the raw state and the state word the raw gain. The
        // state is stored first because setRawGain multiplies it in.
        setRawState(gainWord / 256.0f);
        setRawGain(stateWord / 256.0f);
        return;
    }
    setGain(gainWord / 256.0f);
    setState(stateWord);
}

void Cdynamics::setKeyLevel(int v)
{
    keyLevel = ncl::isOnline() ? v : 0;
}

void Cdynamics::setState(int v)
{
    state = ncl::isOnline() ? v : 0;
}

void Cdynamics::setGain(float g)
{
    gainValue = ncl::isOnline() ? g : 0.0f;
}

void Cdynamics::setRawState(float v)
{
    rawState = ncl::isOnline() ? v : 0.0f;
}

void Cdynamics::setRawGain(float g)
{
    rawGain = ncl::isOnline() ? g : 0.0f;
    const float p = (rawState + 1.0f) * (rawGain + 1.0f);
    // Keeps zero and negative products away from log10, which has no finite result for them; they
    // read as the bottom of the scale.
    if (p <= 5e-7f)
    {
        gainValue = -1.0f;
        return;
    }
    const float d = 20.0f * std::log10(p);
    // Scales 15 dB to 1 and clips beyond. A rawState of 0 and a rawGain of 1 give p = 2, so d is
    // 6.02 dB and the gain reads about 0.4; with both at 0 it reads 0.
    gainValue = d < -15.0f ? -1.0f : d > 15.0f ? 1.0f : d / 15.0f;
}

} // namespace ae
