/*
 * Shares the 16 automix slots and the effect units among the strips' insert points and switches
 * each insert in the DSP layer. A changed selection raises a flag on the engine in update_direct;
 * the next offline update that takes the flag recomputes the allocation for all strips. The result
 * is compared with what was last sent, so that just the differences go out. After that, each
 * insert's own update sends its on switch or its automix configuration.
 */
#include "model/audio/ae_insert.h"

#include "core/online_state.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_config.h"
#include "model/audio/ae_lookup.h"
#include "model/audio/ae_types.h"
#include "model/audio/dsp_bus.h"
#include "model/audio/dsp_fx.h"
#include "model/audio/dsp_input.h"
#include "model/audio/meter_requests.h"
#include "model/control/ce.h"
#include "model/fx/ae_fx.h"

namespace ae
{

namespace
{
constexpr int slots = 16;

// Only a state that changes is written: a load that changes a few inserts must not cost a write of
// every insert's state for each of them.
void setStat(Cinsert* ins, int state)
{
    if (ins->stat->getPos() != state) ins->stat->setPos(state, true, 0);
}

// Sends an automix slot's configuration unless the slot already has it.
void configureAutomix(CaudioEngine& engine, int slot, const CaudioEngine::AutomixConfig& c)
{
    if (engine.automixSent[slot] == c) return;
    engine.automixSent[slot] = c;
    engine.dspInput->automix_cfg(slot, c.channel, c.group, c.active, c.gain);
}

// Gives the automix slots to the first 16 input channels in automix mode, the effect units to the
// first insert (from the last strip down, pre before post) that selects them, and sends what
// changed.
void reallocate(CaudioEngine& engine, const Cinsert* self)
{
    // Channel number per slot, counted from 1 so that 0 can mean a free slot.
    int channelOf[slots] = {};
    // The assignments from before this pass, needed at the end to find the inserts whose slot
    // moved.
    int before[inputChannels];
    int k = 0;
    for (int c = 0; c < inputChannels; ++c)
    {
        Cinsert* ins = engine.strips[c]->postins;
        before[c] = ins->assignment;
        ins->assignment = 0;
        if (ins->mode->getPos() == 0) continue;
        if (k < slots)
        {
            // The complement keeps slots apart from 0 (none) and the effect units 1..16: slot 0 is
            // stored as -1, slot 15 as -16.
            ins->assignment = ~k;
            channelOf[k++] = c + 1;
            setStat(ins, 1);
        }
        else
            setStat(ins, 2);
    }

    int owner[CaudioEngine::numFxUnits] = {};
    // Walking down from the last strip gives buses precedence over aux strips, and those over
    // input channels, when several select the same unit.
    for (int s = CaudioEngine::numStrips - 1; s >= 0; --s)
    {
        Cchannel* strip = engine.strips[s];
        for (Cinsert* ins : {strip->preins, strip->postins})
        {
            if (ins == nullptr) continue;
            const bool automixable = ins->mode != nullptr;
            // Inserts with a mode were already reset in the first loop and may hold a slot by now,
            // so they must not be cleared here.
            if (!automixable) ins->assignment = 0;
            const int sel = ins->ins->getPos();
            if (!automixable || ins->mode->getPos() == 0)
            {
                if (sel == 0)
                    setStat(ins, 0);
                else if (owner[sel - 1] == 0)
                {
                    // Packs strip and position into one number, with 0 left for a free unit: the
                    // post insert of strip index 4 gives 5 + 256 = 261, which unpacks below to 5
                    // and 1.
                    owner[sel - 1] = s + 1 + 256 * (ins->post ? 1 : 0);
                    setStat(ins, 1);
                    ins->assignment = sel;
                }
                else
                    setStat(ins, 2);
            }
            // The assignment is worked out afresh in every pass, so it is the comparison with
            // applied that keeps unchanged inserts from being sent again.
            if (ins->assignment == ins->applied) continue;
            const int post = ins->post ? 1 : 0;
            if (s < inputChannels)
                engine.dspInput->ch[s]->insert_sel(post, ins->assignment);
            else if (s < firstBus)
                engine.dspBus->aux[s - firstAux]->insert_sel(ins->assignment);
            else
                engine.dspBus->bus[s - firstBus]->insert_sel(post, ins->assignment);
            ins->applied = ins->assignment;
        }
    }

    // Now the same change is seen from the unit's side: each unit whose owner differs from the
    // last pass is pointed at its new strip, or at source 0 when nobody selects it.
    for (int m = 0; m < CaudioEngine::numFxUnits; ++m)
    {
        if (owner[m] == engine.fxInsertState[m]) continue;
        const int chn = owner[m] & 0xFF, post = owner[m] >> 8;
        if (engine.fx != nullptr && engine.fx->units[m] != nullptr)
        {
            engine.fx->units[m]->a_chn->setPos(chn, true, 0);
            engine.fx->units[m]->a_pos->setPos(post, true, 0);
        }
        dsp::Cdsp_fxproc* proc = engine.dspFxproc[m];
        const int s = chn - 1;
        if (chn == 0)
        {
            if (proc != nullptr) proc->set_source(0);
        }
        else if (s < inputChannels)
        {
            Cinsert* ins = post ? engine.strips[s]->postins : engine.strips[s]->preins;
            engine.dspInput->insert_config(m, s, post);
            // A unit that changes hands also needs the new owner's on state, because the owner's
            // own update may not be due.
            engine.dspInput->insert_sw(m, ins->on->nonZero, false);
            if (proc != nullptr) proc->set_source(1);
        }
        else if (s < firstBus)
        {
            engine.dspBus->insert_config(m, s - firstAux, true, post);
            engine.dspBus->aux[s - firstAux]->insert_sw(engine.strips[s]->preins->on->nonZero);
            if (proc != nullptr) proc->set_source(2);
        }
        else
        {
            Cinsert* ins = post ? engine.strips[s]->postins : engine.strips[s]->preins;
            engine.dspBus->insert_config(m, s - firstBus, false, post);
            engine.dspBus->bus[s - firstBus]->insert_sw(post, ins->on->nonZero);
            if (proc != nullptr) proc->set_source(2);
        }
        // Remembered last, so that the next pass skips this unit unless its owner changes again.
        engine.fxInsertState[m] = owner[m];
    }

    bool changed = false;
    for (int slot = 0; slot < slots; ++slot)
    {
        if (channelOf[slot] == engine.automixChannels[slot]) continue;
        // A slot that fell free is switched off here, since no insert is left that would send a
        // configuration for it. A slot with a new channel gets its configuration from that
        // channel's insert.
        if (channelOf[slot] == 0) configureAutomix(engine, slot, {0, 0, false, 0.0f});
        engine.automixChannels[slot] = channelOf[slot];
        changed = true;
    }
    // An automix insert whose slot moved sends its configuration to the new slot; one that kept its
    // slot has nothing new to send, and the insert that reallocates sends its own next.
    if (changed)
        for (int c = 0; c < inputChannels; ++c)
            if (Cinsert* ins = engine.strips[c]->postins;
                ins != self && ins->mode->getPos() != 0 && ins->assignment != before[c])
                ins->mode->notify();
}
} // namespace

// Two runs of three names for the same three positions: 0 is the effect unit, 1 automix X, 2
// automix Y.
const char* const Cinsert::modestrings[6] = {"FX", "AUTO_X", "AUTO_Y", "FX", "AUTO - X", "AUTO - Y"};
// The position is also the unit number, so 0 selects none and unit index is position - 1.
const char* const Cinsert::insstrings[17] = {"NONE", "FX1",  "FX2",  "FX3",  "FX4",  "FX5",
                                             "FX6",  "FX7",  "FX8",  "FX9",  "FX10", "FX11",
                                             "FX12", "FX13", "FX14", "FX15", "FX16"};
const char* const Cinsert::statstrings[3] = {"-", "OK", "N/A"};

// Bit 0x2 marks a change that needs a new allocation, and both mode and ins carry it. Mode adds
// 0x8, by which update_direct tells it from ins. The weight's 0x4 only resends the automix
// configuration.
Cinsert::Cinsert(ncl::Cnode* strip, int index, Ectype k, bool isPost)
    : Cnode(strip, isPost ? "postins" : "preins", isPost ? "POST INSERT" : "PRE INSERT", 0), kindIndex(index),
      kind(k), post(isPost)
{
    const bool automix = post && kind == CH;
    on = boolPar(this, "on", "INSERT", 0x1);
    if (automix) mode = enumPar(this, "mode", "MODE", 0xA, 3, modestrings, true);
    ins = enumPar(this, "ins", "FX PROC", 0x2, 17, insstrings, false);
    if (automix) w = linPar(this, "w", "WEIGHT", 0x4, -12.0f, 12.0f, -0.1f, "%+.1f", 0.0f);
    stat = enumPar(this, "$stat", "STATE", 0, 3, statstrings, false);
}

void Cinsert::update(unsigned bits)
{
    if (ncl::isOnline()) return;
    CaudioEngine* engine = engineOf(treeTop(this));
    if (engine == nullptr) return;
    // One allocation serves every write made before it began: of a run of queued inserts, only the
    // first reallocates.
    if ((bits & 0x2) && engine->insertsChanged.exchange(false)) reallocate(*engine, this);
    switchInDsp(*engine, bits);
}

void Cinsert::switchInDsp(CaudioEngine& engine, unsigned bits)
{
    if (bits & 0x3) switch (kind)
        {
        case CH:
            // An input channel switches the effect unit it holds, hence the test for a positive
            // assignment; the other kinds address their own strip and need none.
            if (assignment > 0) engine.dspInput->insert_sw(assignment - 1, on->nonZero, false);
            break;
        case AUX:
            engine.dspBus->aux[kindIndex]->insert_sw(on->nonZero);
            break;
        case BUS:
            engine.dspBus->bus[kindIndex]->insert_sw(post ? 1 : 0, on->nonZero);
            break;
        case MAIN:
            // The bus processors form one array: BUS strips from 0, MAIN from 16, the remaining
            // kinds from 20.
            engine.dspBus->bus[16 + kindIndex]->insert_sw(post ? 1 : 0, on->nonZero);
            break;
        default:
            engine.dspBus->bus[20 + kindIndex]->insert_sw(post ? 1 : 0, on->nonZero);
            break;
        }
    // Runs for an insert that holds a slot. With assignment -3 and mode 2, this configures slot 2
    // for group 1 (Y). The slot is active only if both the insert and its group's switch are on;
    // without a configuration node it counts as off.
    if ((bits & 0x7) && assignment < 0 && mode != nullptr && mode->getPos() > 0)
    {
        const int group = mode->getPos() - 1;
        const Cautomix* amix = engine.cfg != nullptr ? engine.cfg->amix : nullptr;
        const bool enabled = amix != nullptr && (group == 0 ? amix->x : amix->y)->nonZero;
        configureAutomix(engine, ~assignment, {kindIndex, group, on->nonZero && enabled, w->value.load()});
    }
    if ((bits & 0x1) && CE != nullptr && CE->midi != nullptr && applied > 0)
        CE->midi->fxpar_change(applied - 1, 0);
}

int Cinsert::getAutomixGain()
{
    ruv::requestMeter(0, kindIndex, true);
    return automixGain;
}

void Cinsert::setAutomixGain(unsigned int v)
{
    automixGain = CE != nullptr && CE->isOnline() ? static_cast<int>(v) : 0;
}

void Cinsert::update_direct(unsigned bits)
{
    // Only mode carries 0x8, so picking an effect unit never clears itself.
    if ((bits & 0x8) && mode != nullptr && mode->getPos() != 0 && !ncl::isOnline()) ins->setPos(0, true, 0);
    // The flag is raised online too. As update returns early there, it stays up until an offline
    // update with bit 0x2 takes it.
    if (bits & 0x2)
        if (CaudioEngine* engine = engineOf(treeTop(this))) engine->insertsChanged.store(true);
    Cnode::update_direct(bits);
}

} // namespace ae
