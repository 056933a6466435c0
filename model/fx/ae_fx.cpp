#include "model/fx/ae_fx.h"

#include "core/ncl_par.h"
#include "model/audio/ae.h"
#include "model/audio/ae_io.h"
#include "model/audio/ae_lookup.h"
#include "model/audio/ae_slotrecord.h"
#include "model/audio/ae_source.h"
#include "model/audio/dsp_fx.h"
#include "model/audio/meter_requests.h"
#include "model/control/ce.h"

#include <array>
#include <cstring>
#include <utility>

namespace ae
{

namespace
{
constexpr unsigned UPD_MIX = 0x2;
constexpr unsigned UPD_SOURCE = 0x4;
constexpr unsigned UPD_MODEL = 0x8;
// Update codes that reach a model's parchg; 0x2 and 0x4 are the unit's own.
constexpr unsigned UPD_COEFS = 0x1f9;
// Update codes of the model's own parameters, for MIDI feedback.
constexpr unsigned UPD_PARAMS = 0x1f1;

constexpr int levelOffline = -30720; // -120 dB in 1/256 dB
constexpr int modelExternal = 1;
constexpr int stepsFull = 10;
constexpr int stepsLite = 3;
constexpr int stepsSamplerate = 2;
constexpr int meterTypeFx = 6;
constexpr int midiMix = 1;
constexpr int midiModel = 2;
constexpr int midiParams = 3;

// Delay memory split into 36 equal areas, in order: pair k writes at areas k and k + 18.
constexpr std::array<unsigned, 36> defaultWriteTable = []
{
    std::array<unsigned, 36> t{};
    for (unsigned k = 0; k < 18; ++k)
    {
        t[2 * k] = 27121 * k;
        t[2 * k + 1] = 27121 * (k + 18);
    }
    return t;
}();

dsp::Cdsp_fxproc* procs[fxUnitCount] = {};

// The unit whose model callbacks run on this thread. Another engine's units (a tool's, a test's)
// register under the same numbers and unregister when they go, so the callbacks post to the block
// of the unit that runs them rather than to whichever registered last.
thread_local const Cfxunit* runningUnit = nullptr;

class RunningUnit
{
public:
    explicit RunningUnit(const Cfxunit* unit) : before(std::exchange(runningUnit, unit)) {}
    ~RunningUnit() { runningUnit = before; }
    RunningUnit(const RunningUnit&) = delete;
    RunningUnit& operator=(const RunningUnit&) = delete;

private:
    const Cfxunit* const before;
};

} // namespace

dsp::Cdsp_fxproc* fxproc(int unit)
{
    if (runningUnit != nullptr && runningUnit->unitIndex == unit) return runningUnit->proc;
    return unit >= 0 && unit < fxUnitCount ? procs[unit] : nullptr;
}

bool fxMirrorsConsole()
{
    return CE != nullptr && CE->isOnline();
}

Cfx::Cfx(ncl::Cnode* parent, dsp::Cdsp_fx* first, dsp::Cdsp_fx* second, const Crtacfg* rta)
    : Cnode(parent, "fx", "EFFECTS", 0), analysis1(first), analysis2(second), rtacfg(rta)
{
}

void Cfx::cfg_samplerate()
{
    for (Cfxunit* u : units)
    {
        if (u == nullptr) continue;
        const juce::ScopedLock guard(u->modelLock);
        const int mode = u->getMode();
        if (mode != dsp::FXM_OUT && mode != dsp::FXM_MIX) continue;
        u->proc->mix(dsp::FXM_SILENT, false, 0.0f, 0);
        u->countdown = stepsSamplerate;
    }
}

Cfxunit::Cfxunit(Cfx* fx, int unit, dsp::Cdsp_fxproc* dspBlock)
    : Cnode(fx, unit + 1, nullptr, 0), unitIndex(unit), full(unit < fxFullUnits), proc(dspBlock)
{
    create_tables();
    row = &list()[0];

    mdl = enumPar(this, "mdl", "MODEL", UPD_MODEL | UPD_MIX, listCount(),
                  full ? mdlstrings_full : mdlstrings_lite, true);
    fxmix = linPar(this, "fxmix", "FX MIX", ncl::U_PCT | UPD_MIX, 0.0f, 100.0f, 1.0f, "%.f", 100.0f);
    esrc = intPar(this, "$esrc", "EXT SRC", UPD_SOURCE, 0, 448);
    emode = enumPar(this, "$emode", "EXT MODE", UPD_MIX, 3, Csource::modestrings, true);
    a_chn = intPar(this, "$a_chn", "ASSGN CH", 0, 0, 76);
    a_pos = intPar(this, "$a_pos", "ASSGN POS", 0, 0, 1);
    consumer = std::make_unique<Csrcconsumer>(1, unit, true, 448 + 2 * unit);
    for (int i = 0; i < fxSlotCount; ++i)
    {
        slots[i] = own(new ncl::CparVar(this, i + 1));
        defineUnused(slots[i]);
    }

    setInLevels(0, 0);
    setOutLevels(0, 0);
    fx->units[unit] = this;
    procs[unit] = dspBlock;
}

Cfxunit::~Cfxunit()
{
    if (procs[unitIndex] == proc) procs[unitIndex] = nullptr;
}

const Cfxmodel& Cfxunit::entry(int i) const
{
    if (i < 0) i = mdl->getPos();
    return i < listCount() ? list()[i] : list()[0];
}

int Cfxunit::getModelCode(int i) const
{
    return entry(i).modelCode;
}

bool Cfxunit::isPremium(int i) const
{
    return entry(i).algo >= fxPremiumAlgo;
}

ncl::Cpar* Cfxunit::getFavPar(int which) const
{
    const Cfxmodel& r = entry(-1);
    const int fav = which == 0 ? r.fav1 : r.fav2;
    return fav >= 0 && fav < fxSlotCount ? slots[fav] : nullptr;
}

int Cfxunit::getMode() const
{
    return entry(-1).chmode;
}

void Cfxunit::update_direct(unsigned bits)
{
    if (bits & UPD_SOURCE)
        if (CaudioEngine* engine = engineOf(treeTop(this)))
            consumer->assign_provider(engine->io->source(esrc->getPos()));
    if (bits & UPD_MODEL) switchModel();
}

// Runs on the thread that set "mdl". The model lock keeps the update thread, and with it the old
// model's parchg, away from the slots while they are redefined. It is the unit's own lock rather
// than the tree's event lock, so that a thread switching models never waits for the change
// callbacks (the console link's among them).
void Cfxunit::switchModel()
{
    const juce::ScopedLock guard(modelLock);
    const Cfxmodel& r = entry(-1);
    if (const Cslotset* set = slotsetFor(r.pardef, fxSlotCount))
    {
        set->adopt(slots, 0, set->tailStart);
        modelCode = r.modelCode;
        row = &r;
        set->adopt(slots, set->tailStart, static_cast<int>(set->calls.size()));
    }
    else
    {
        int n = 0;
        if (r.pardef != nullptr) r.pardef(slots, n);
        modelCode = r.modelCode;
        row = &r;
        for (int i = n; i < fxSlotCount; ++i) defineUnused(slots[i]);
    }
    if (modelCode != modelExternal) esrc->setPos(0, true, 0);

    proc->mix(dsp::FXM_SILENT, false, 0.0f, 0);
    proc->set_algo(0);
    if (full) proc->set_write_table(defaultWriteTable.data());
    proc->set_algo(1);
    proc->set_bypdly(0);
    countdown = full ? stepsFull : stepsLite;

    // Online, the console sends the new model's values itself.
    if (r.init != nullptr && !fxMirrorsConsole()) r.init(slots, this);
}

void Cfxunit::update(unsigned bits)
{
    {
        const juce::ScopedLock guard(modelLock);
        if ((bits & UPD_MIX) && countdown == 0)
            proc->mix(static_cast<dsp::Efxmode>(row->chmode), true, fxmix->value, emode->getPos());
        if ((bits & UPD_COEFS) && row->parchg != nullptr)
        {
            const RunningUnit running(this);
            row->parchg(unitIndex, slots, bits, cf, cd, tables());
        }
    }
    if (CE == nullptr) return;
    if (bits & UPD_MIX) CE->midi->fxpar_change(unitIndex, midiMix);
    if (bits & UPD_MODEL) CE->midi->fxpar_change(unitIndex, midiModel);
    if (bits & UPD_PARAMS) CE->midi->fxpar_change(unitIndex, midiParams);
}

void Cfxunit::fxinit()
{
    const juce::ScopedLock guard(modelLock);
    if (row->init != nullptr) row->init(slots, this);
}

void Cfxunit::periodic()
{
    const juce::ScopedLock guard(modelLock);
    if (countdown <= 0) return;
    --countdown;
    if (countdown == 1)
    {
        std::memset(cf, 0, sizeof(cf));
        std::memset(cd, 0, sizeof(cd));
        std::memset(tbl, 0, sizeof(tbl));
        const RunningUnit running(this);
        if (row->alginit != nullptr) row->alginit(unitIndex, cf, cd, tables());
        if (row->parchg != nullptr) row->parchg(unitIndex, slots, 0xffffffffu, cf, cd, tables());
    }
    else if (countdown == 0)
    {
        proc->set_algo(row->algo);
        update(UPD_MIX);
    }
}

void Cfxunit::getInLevels(int* left, int* right)
{
    ruv::requestMeter(meterTypeFx, unitIndex, false);
    *left = inLevel[0];
    *right = inLevel[1];
}

void Cfxunit::getOutLevels(int* left, int* right)
{
    ruv::requestMeter(meterTypeFx, unitIndex, false);
    *left = outLevel[0];
    *right = outLevel[1];
}

void Cfxunit::setInLevels(int left, int right)
{
    const bool live = fxMirrorsConsole();
    inLevel[0] = live ? left : levelOffline;
    inLevel[1] = live ? right : levelOffline;
}

void Cfxunit::setOutLevels(int left, int right)
{
    const bool live = fxMirrorsConsole();
    outLevel[0] = live ? left : levelOffline;
    outLevel[1] = live ? right : levelOffline;
}

int Cfxunit::getRtnValue(int i) const
{
    return i >= 0 && i < 6 ? rtnValue[i] : 0;
}

void Cfxunit::setRtnValue(int i, int value)
{
    if (i < 0 || i >= 6) return;
    rtnValue[i] = fxMirrorsConsole() ? value : 0;
}

} // namespace ae
