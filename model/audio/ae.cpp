/*
 * Builds the audio-engine tree, hands out its strips and groups, and drives its tick. The
 * constructor works in order of dependence: DSP shadows and triggers, then the meter batches that
 * write into them, then the nodes of the tree, and last the two control engines and the globals.
 * Objects made here go through own() into one list, which the destructor empties from the back, so
 * a later object goes before the earlier ones it may point to. The tick timer runs only while the
 * tick trigger has a listener.
 */
#include "model/audio/ae.h"

#include "model/audio/ae_audioplayer.h"
#include "model/audio/ae_cards.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_config.h"
#include "model/audio/ae_globals.h"
#include "model/audio/ae_groups.h"
#include "model/audio/ae_io.h"
#include "model/audio/ae_source.h"
#include "model/audio/ae_stat.h"
#include "model/audio/ae_sysconfig.h"
#include "model/audio/aedrv_dummy.h"
#include "model/audio/dsp_bus.h"
#include "model/audio/dsp_fx.h"
#include "model/audio/dsp_input.h"
#include "model/control/ce.h"
#include "model/control/state_storage.h"
#include "model/fx/ae_fx.h"

#include <cstdio>

CaudioEngine* AE = nullptr;

namespace
{
// One registration of a meter batch with the driver; the destinations are the meter areas of the DSP
// shadows, in registerMeterBatches.
struct MeterBatch
{
    unsigned mask;
    bool flag;
    unsigned address;
    unsigned count;
    unsigned width;
    int trigger; // 0 none, 1 tick, 2 meter
};

constexpr unsigned bits(int a, int b)
{
    return (1u << a) | (1u << b);
}

// registerMeterBatches pairs row i with destination i, so the order matters: counted from 0, row 2
// fills meters3 and row 3 fills meters2 of the input shadow. A row moved alone would send its
// values into another buffer.
const MeterBatch meterBatches[9] = {
    {bits(0, 16), true, 0x0000000, 256, 1, 0},   {bits(2, 18), false, 0x00E3BAE, 80, 1, 1},
    {bits(4, 20), false, 0x00E3C4E, 8, 1, 0},    {bits(4, 20), false, 0x00E3BFE, 80, 1, 0},
    {bits(6, 22), false, 0x00E3C56, 160, 2, 0},  {bits(8, 24), false, 0x10E3036, 115, 1, 0},
    {bits(10, 26), false, 0x10E30AA, 74, 2, 2},  {bits(12, 28), false, 0x20E13C0, 106, 1, 0},
    {bits(14, 30), false, 0x30E1448, 106, 1, 0},
};
} // namespace

void CaudioEngine::initialize()
{
    auto* engine = new CaudioEngine();
    AE = engine;
}

// The index runs through all kinds in the order buildStrips makes them: 0 to 39 channels, 40 to 47
// aux, 48 to 63 buses, 64 to 67 mains, 68 to 75 matrices. Anything else gives null, as does a
// missing engine.
ae::Cchannel* CaudioEngine::stripAt(int index)
{
    return AE != nullptr && index >= 0 && index < numStrips ? AE->strips[index] : nullptr;
}

ae::Cgroup* CaudioEngine::dcaAt(int index)
{
    return AE != nullptr && index >= 0 && index < ae::Cgroup::dcaCount ? AE->dcas[index] : nullptr;
}

CaudioEngine::CaudioEngine() : Croot("ae")
{
    dspInput = own(new dsp::Cdsp_input());
    dspBus = own(new dsp::Cdsp_bus());
    for (int n = 0; n < 2; n++) dspFx[n] = own(new dsp::Cdsp_fx(n));
    for (int n = 0; n < numFxUnits; n++) dspFxproc[n] = own(new dsp::Cdsp_fxproc(n));

    meterTrigger = own(new ncl::CparTrigger(nullptr, "", nullptr, 0));
    tickTrigger = own(new ncl::CparTrigger(nullptr, "", nullptr, 0));
    for (ncl::CparBool*& f : flash) f = own(new ncl::CparBool(nullptr, "", nullptr, 0));
    for (ncl::CparBool*& d : gpiodelay) d = own(new ncl::CparBool(nullptr, "", nullptr, 0));

    registerMeterBatches();

    stat = own(new ae::Cstat());
    add(stat);
    cfg = own(new ae::Caeconfig());
    add(cfg);
    syscfg = own(new ae::Csysconfig());
    add(syscfg);
    io = own(new ae::Cio());
    add(io);

    // These need what stands above: buildEffects passes on the DSP shadows and cfg->rta.
    buildStrips();
    buildGroups();
    buildEffects();

    cards = own(new ae::Ccards());
    add(cards);
    player = own(new ae::Caudioplayer());
    add(player);
    recorder = own(new ae::Caudiorecorder());
    add(recorder);
    playfile = player->showfile;
    playaction = player->action_int;
    libnext = player->libnext;

    msd = own(new ncl::CparInt(nullptr, "MSD", "MSD MODE", 0, 0, 2));
    shutdown = own(new ncl::CparInt(nullptr, "SHUT", "SHUTDOWN", 0, 0, 2));

    // ownCE and ownCCE remember which engines this tree made, so that the destructor clears the
    // globals only while they still point to them.
    ownCE = own(new CcontrolEngine(nullptr));
    CE = ownCE;
    ownCCE = own(new CcontrolEngine(this));
    CCE = ownCCE;

    globals = own(new ae::Cglobals(this));

    builtAt = juce::Time::getMillisecondCounter();
    // The tick runs only while something listens to it; the first one still comes no sooner than
    // a second after construction.
    tickTrigger->onListened = [this](bool listened)
    {
        if (listened && !isTimerRunning()) startTimer(tickMs);
    };
}

CaudioEngine::~CaudioEngine()
{
    // The state-storage thread reads this tree and both control engines: stop it before any of
    // them goes.
    if (ownCE != nullptr) ownCE->statestorage.reset();
    stopTimer();
    stop();
    if (AE == this) AE = nullptr;
    if (CE == ownCE) CE = nullptr;
    if (CCE == ownCCE) CCE = nullptr;
    while (!owned.empty()) owned.pop_back();
}

void CaudioEngine::registerMeterBatches()
{
    void* const destinations[9] = {meterBuffer,       dspInput->meters1, dspInput->meters3,
                                   dspInput->meters2, dspInput->meters4, dspBus->meters1,
                                   dspBus->meters2,   dspFx[0]->meters,  dspFx[1]->meters};
    for (int i = 0; i < 9; i++)
    {
        const MeterBatch& b = meterBatches[i];
        ncl::CparTrigger* trigger = b.trigger == 1 ? tickTrigger : (b.trigger == 2 ? meterTrigger : nullptr);
        AEDRV->register_meter_batch(b.mask, b.flag, b.address, b.count, b.width, destinations[i], trigger);
    }
}

void CaudioEngine::buildStrips()
{
    struct Kind
    {
        const char* name;
        const char* longName;
        ae::Ectype kind;
        int count;
        const char* format;
    };
    static const Kind kinds[5] = {
        {"ch", "CHANNEL", ae::CH, 40, "%d"},   {"aux", "AUX CHANNEL", ae::AUX, 8, "A%d"},
        {"bus", "BUS", ae::BUS, 16, "B%d"},    {"main", "MAIN", ae::MAIN, 4, "M%d"},
        {"mtx", "MATRIX", ae::MTX, 8, "MX%d"},
    };
    int s = 0;
    for (const Kind& k : kinds)
    {
        auto* node = own(new ncl::Cnode(this, k.name, k.longName, 0));
        for (int i = 0; i < k.count; i++, s++)
        {
            // Room for three characters and the terminator: MX8 and B16 just fit, while a tenth
            // matrix would be cut to MX1.
            char longName[4];
            std::snprintf(longName, sizeof longName, k.format, i + 1);
            auto* strip = own(new ae::Cchannel(i, k.kind, longName));
            node->add(strip);
            strips[s] = strip;
            if (k.kind == ae::AUX) aux[i] = strip;
            // 48 is the 40 channels and 8 aux strips before the first bus, so bus 1 lands at 0,
            // main 1 (strip 64) at 16 and matrix 8 (strip 75) at 27. The comparison relies on BUS,
            // MAIN and MTX following CH and AUX in ae::Ectype.
            if (k.kind >= ae::BUS) buses[s - 48] = strip;
            if (k.kind == ae::MAIN) mains[i] = strip;
            if (k.kind == ae::MTX) matrices[i] = strip;
        }
    }
}

void CaudioEngine::buildGroups()
{
    dcanode = own(new ncl::Cnode(this, "dca", "DCA", 0));
    for (int g = 0; g < 16; g++)
    {
        dcas[g] = groups[g] = own(new ae::Cgroup(g));
        dcanode->add(dcas[g]);
    }
    mgrpnode = own(new ncl::Cnode(this, "mgrp", "MUTE GROUP", 0));
    for (int m = 0; m < 8; m++)
    {
        // Mute groups continue the numbering after the 16 DCA groups: the first has number 16 and
        // the last 23, and mgrps and groups point to the same object.
        mgrps[m] = groups[16 + m] = own(new ae::Cgroup(16 + m));
        mgrpnode->add(mgrps[m]);
    }
}

void CaudioEngine::buildEffects()
{
    fx = own(new ae::Cfx(this, dspFx[0], dspFx[1], cfg->rta));
    for (int u = 0; u < numFxUnits; u++)
    {
        // The tables are static and shared by the units, so they are made only while the model
        // count is still zero.
        if (ae::Cfxunit::nummodels_full == 0) ae::Cfxunit::create_tables();
        auto* unit = own(new ae::Cfxunit(fx, u, dspFxproc[u]));
        // The control engine does not exist yet, so both pairs start at the offline level.
        unit->setInLevels(0, 0);
        unit->setOutLevels(0, 0);
    }
}

// Ticks come on the message thread while something listens: the first one second after
// construction, then every 50 ms.
void CaudioEngine::timerCallback()
{
    if (!tickTrigger->isListened())
    {
        // ticking keeps its value, so once the first second has passed a listener that comes later
        // does not wait for it again.
        stopTimer();
        return;
    }
    if (!ticking)
    {
        // Unsigned subtraction stays right when the millisecond counter wraps. With a listener
        // added 300 ms after construction the first call comes at about 350 ms and waits another
        // 650, to reach 1000.
        const juce::uint32 elapsed = juce::Time::getMillisecondCounter() - builtAt;
        if (elapsed < static_cast<juce::uint32>(firstTickMs))
        {
            startTimer(firstTickMs - static_cast<int>(elapsed));
            return;
        }
        ticking = true;
    }
    // Started again only to leave the first tick's wait: a restart on every tick would move each
    // next tick later by the time this one took to come.
    if (getTimerInterval() != tickMs) startTimer(tickMs);
    if (AE != nullptr) tickTrigger->notify();
}

// Replaces the card's entry in the static name tables at the group count plus the card's index;
// the entry at the plain index stays as it is. The input name goes into two tables. A null
// clockName keeps the present clock name, while the other two are assigned as given.
void CaudioEngine::setCardName(const char* clockName, const char* outputName, const char* inputName)
{
    ae::Cio::outpgrpstrings[ae::Cio::numOutputGroups + ae::Cio::outputGroupCard] = outputName;
    ae::Csource::grpnamestrings[ae::Csource::numGroups + ae::Csource::groupCard] = inputName;
    ae::Csource::grpnamestrings_ch[ae::Csource::numChannelGroups + ae::Csource::groupCard] = inputName;
    if (clockName != nullptr)
        ae::Cglobals::clksources[ae::Cglobals::numClockSources + ae::Cglobals::clockSourceCard] = clockName;
}
