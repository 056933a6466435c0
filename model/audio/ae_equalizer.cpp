/*
 * Runs an equaliser in one of two forms: a model EQ, whose table row supplies the functions for
 * its generic slots, or a fixed EQ (pre-EQ and monitor) with its own parameters and design code. A
 * null table() tells the forms apart throughout. A model change first redefines the slots in
 * update_direct(); update() then computes the sections under the DSP object's lock, posts the on
 * state and marks the curve dirty. The next getResponseCached() refills the cache under the same
 * lock. After a model change, channel and bus EQs are held off until periodic() has counted down.
 */
#include "model/audio/ae_equalizer.h"

#include "core/online_state.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_lookup.h"
#include "model/audio/ae_responsecache.h"
#include "model/audio/ae_slotrecord.h"
#include "model/audio/ae_solocfg.h"
#include "model/audio/dsp_bus.h"
#include "model/audio/dsp_input.h"
#include "model/dynamics_eq/dspmath_response.h"

#include <cmath>

namespace ae
{

const char** Cequalizer::mdlstrings_ch = nullptr;
const char** Cequalizer::mdlstrings_aux = nullptr;
const char** Cequalizer::mdlstrings_bus = nullptr;

namespace equalizer
{
constexpr float butterworthQ = 0.70710677f;
constexpr int preeqSlots = 9;
constexpr int monitorSlots = 22;
constexpr int monitorBandFreqs[6] = {130, 300, 700, 1500, 3000, 6000};

// Lays out n codes followed by n names: with n = 7, row 2 has its code at names[2] and its name at
// names[9]. The storage has room for exactly one pass over the three tables, so
// create_modelnames() must run once only; the constructor ensures this by testing mdlstrings_ch.
const char** namesOf(const Ceqmodel* rows, int n)
{
    static const char* storage[2 * (nummodels_ch + nummodels_aux + nummodels_bus)];
    static int used = 0;
    const char** names = storage + used;
    for (int i = 0; i < n; ++i)
    {
        names[i] = rows[i].code;
        names[n + i] = rows[i].name;
    }
    used += 2 * n;
    return names;
}

void setv(ncl::Cpar* p, float v)
{
    if (p != nullptr) p->set(v, false, 0);
}

bool isOn(const ncl::Cpar* p)
{
    return p != nullptr && p->nonZero.load(std::memory_order_relaxed);
}

// Unlike setv() and isOn(), this does not accept null, so a slot must exist before it is read.
float val(const ncl::Cpar* p)
{
    return p->value.load(std::memory_order_relaxed);
}
} // namespace equalizer

void Cequalizer::create_modelnames()
{
    mdlstrings_ch = equalizer::namesOf(f_table_ch, nummodels_ch);
    mdlstrings_aux = equalizer::namesOf(f_table_aux, nummodels_aux);
    mdlstrings_bus = equalizer::namesOf(f_table_bus, nummodels_bus);
}

Cequalizer::Cequalizer(ncl::Cnode* parent, Eeq_usage use, int idx)
    : Cnode(parent, use == EQU_PREEQ ? "peq" : "eq", use == EQU_PREEQ ? "PRE EQ" : "EQ", 0), usage(use),
      index(idx)
{
    // The low bits given to the parameters here and below are the ones update() and
    // update_direct() test: 0x1 recomputes sections, 0x2 changes the model, 0x4 posts the on
    // state, 0x8 and 0x10 concern band solo.
    on = boolPar(this, "on", "EQ", 0x4);
    layout = own(new ncl::CparTrigger(nullptr, "", nullptr, 0));
    if (mdlstrings_ch == nullptr) create_modelnames();
    if (table() != nullptr)
    {
        const char** names = usage == EQU_CHANNEL ? mdlstrings_ch
                             : usage == EQU_AUX   ? mdlstrings_aux
                                                  : mdlstrings_bus;
        mdl = enumPar(this, "mdl", "MODEL", 0x2 | ncl::F_FIRSTSEND, tableCount(), names, true);
        mix = linPar(this, "mix", "MIX", ncl::U_PCT | 0x1, 0.0f, 125.0f, 1.0f, "%.f", 100.0f);
        solo = boolPar(this, "$solo", "EQ SOLO", 0x8);
        solobd = intPar(this, "$solobd", "SOLO BAND", 0x10, 1, usage == EQU_BUS ? 8 : 6);
        slotCount = usage == EQU_BUS ? 27 : 20;
        for (int i = 0; i < slotCount; ++i)
        {
            // Model slots start as disabled placeholders. The objects stay the same for the life
            // of the EQ; defineModel() only gives them a new meaning.
            auto* p = own(new ncl::CparVar(this, i + 1));
            p->defineInt("n/a", nullptr, ncl::F_DISABLED, 0, 0);
            slots[i] = p;
        }
        return;
    }
    const auto gain = [this](const char* n, const char* l, unsigned flags)
    { return linPar(this, n, l, ncl::U_DB | flags, -15.0f, 15.0f, -0.1f, "%+.1f", 0.0f); };
    const auto q = [this](const char* n, const char* l)
    { return logPar(this, n, l, 0x1, 0.442f, 10.0f, 181, "%.2f", 2.0f); };
    static const char* const gn[6] = {"1g", "2g", "3g", "4g", "5g", "6g"};
    static const char* const fn[6] = {"1f", "2f", "3f", "4f", "5f", "6f"};
    static const char* const qn[6] = {"1q", "2q", "3q", "4q", "5q", "6q"};
    static const char* const gl[6] = {"GAIN 1", "GAIN 2", "GAIN 3", "GAIN 4", "GAIN 5", "GAIN 6"};
    static const char* const fl[6] = {"FREQ 1", "FREQ 2", "FREQ 3", "FREQ 4", "FREQ 5", "FREQ 6"};
    static const char* const ql[6] = {"Q 1", "Q 2", "Q 3", "Q 4", "Q 5", "Q 6"};
    if (usage == EQU_PREEQ)
    {
        static const float pf[3] = {100.0f, 1000.0f, 10000.0f};
        for (int n = 0; n < 3; ++n)
        {
            slots[3 * n] = gain(gn[n], gl[n], 0x1);
            slots[3 * n + 1] =
                logPar(this, fn[n], fl[n], ncl::U_HZ | 0x1, 20.0f, 20000.0f, 960, "%kf", pf[n]);
            slots[3 * n + 2] = q(qn[n], ql[n]);
        }
        slotCount = equalizer::preeqSlots;
        return;
    }
    // Monitor layout: gain and frequency of the low band in slots 0 and 1, then gain, frequency
    // and Q for each of six bands, then the high band in 20 and 21. Band 3 (n = 2) thus has slots
    // 8, 9 and 10. designFixed() and resetFixed() rely on the same arithmetic.
    slots[0] = gain("lsg", "GAIN L", 0x101);
    slots[1] = logPar(this, "lsf", "FREQ L", ncl::U_HZ | 0x101, 20.0f, 2000.0f, 641, "%k.1f", 100.0f);
    for (int n = 0; n < 6; ++n)
    {
        slots[2 + 3 * n] = gain(gn[n], gl[n], 0x1);
        slots[3 + 3 * n] =
            logPar(this, fn[n], fl[n], ncl::U_HZ | 0x1, 20.0f, 20000.0f, 961, "%k.1f", 1000.0f);
        slots[4 + 3 * n] = q(qn[n], ql[n]);
    }
    slots[20] = gain("hsg", "GAIN H", 0x101);
    slots[21] = logPar(this, "hsf", "FREQ H", ncl::U_HZ | 0x101, 200.0f, 20000.0f, 641, "%k.1f", 10000.0f);
    slotCount = equalizer::monitorSlots;
}

const Ceqmodel* Cequalizer::table() const
{
    switch (usage)
    {
    case EQU_CHANNEL:
        return f_table_ch;
    case EQU_AUX:
        return f_table_aux;
    case EQU_BUS:
        return f_table_bus;
    default:
        return nullptr;
    }
}

int Cequalizer::tableCount() const
{
    return usage == EQU_AUX ? nummodels_aux : usage == EQU_BUS ? nummodels_bus : nummodels_ch;
}

// Null only for the fixed EQs, which have no mdl parameter either, so the table test must come
// before the position is read. A position outside the table falls back to row 0.
const Ceqmodel* Cequalizer::row() const
{
    const Ceqmodel* t = table();
    if (t == nullptr) return nullptr;
    const int r = mdl->getPos();
    return r >= 0 && r < tableCount() ? &t[r] : &t[0];
}

int Cequalizer::getModelCode(int r) const
{
    const Ceqmodel* t = table();
    if (t == nullptr) return 0;
    if (r < 0) return row()->modelCode;
    // Callers pass rows of the table; anything else reads as the standard model.
    return r < tableCount() ? t[r].modelCode : 0;
}

void Cequalizer::init()
{
    init_band(-1);
}

void Cequalizer::update_direct(unsigned bits)
{
    if (!(bits & 0x2) || table() == nullptr) return;
    // Definition comes before defaults, since the model's init function writes values into slots
    // that must already have the new model's ranges.
    defineModel();
    // Online the console's own values follow the switch.
    if (!ncl::isOnline()) applyModelDefaults();
}

void Cequalizer::resetModel()
{
    if (table() == nullptr) return;
    defineModel();
    applyModelDefaults();
}

void Cequalizer::defineModel()
{
    const Ceqmodel* r = row();
    // Raised before the slots change, so that from here on postEq() reports a channel or bus EQ as
    // off until periodic() has brought the count back to zero.
    countdown = 3;
    modelCode = r->modelCode;
    // If a prepared slot set exists for this definition function, usage and slot count, it is
    // adopted whole and the function is not called.
    if (const Cslotset* set = slotsetFor(r->pardef, usage, slotCount))
    {
        set->adopt(slots, 0, static_cast<int>(set->calls.size()));
        return;
    }
    int count = 0;
    if (r->pardef != nullptr) r->pardef(slots, count, usage);
    // Blanks what the previous model may have left behind: if the new one defines 12 of 20 slots,
    // slots 12 to 19 become disabled.
    for (int i = count; i < slotCount; ++i) slots[i]->defineInt("n/a", nullptr, ncl::F_DISABLED, 0, 0);
}

void Cequalizer::applyModelDefaults()
{
    const Ceqmodel* r = row();
    // Band -1 asks the model for the defaults of all its bands; init_band() passes a single band
    // through the same function.
    if (r->init != nullptr) r->init(slots, this, usage, -1);
    mix->set(100.0f, false, 0);
    solo->setPos(0, false, 0);
}

// Tells the DSP object whether the EQ is on. Only the channel and bus cases also wait for the
// countdown; pre-EQ, aux and monitor follow the switch alone. The channel is told as well whether
// model code 6 is active.
void Cequalizer::postEq()
{
    CaudioEngine* e = AE;
    if (e == nullptr) return;
    const bool o = equalizer::isOn(on);
    switch (usage)
    {
    case EQU_CHANNEL:
        if (e->dspInput != nullptr) e->dspInput->ch[index]->eq_update(o && countdown == 0, modelCode == 6);
        break;
    case EQU_BUS:
        if (e->dspBus != nullptr) e->dspBus->bus[index]->eq_update(o && countdown == 0);
        break;
    case EQU_PREEQ:
        if (e->dspInput != nullptr) e->dspInput->ch[index]->preeq_update(o, false);
        break;
    case EQU_AUX:
        if (e->dspBus != nullptr) e->dspBus->aux[index]->eq_update(o);
        break;
    default:
        if (e->dspBus != nullptr) e->dspBus->moneq_update(index, o);
        break;
    }
}

// Computes the sections of a pre-EQ or monitor EQ from its slots. Slots hold gain before
// frequency, while the design calls take frequency first, hence the crossed indices.
void Cequalizer::designFixed()
{
    CaudioEngine* e = AE;
    if (e == nullptr) return;
    if (usage == EQU_PREEQ)
    {
        if (e->dspInput == nullptr) return;
        dsp::Cinputch& ch = *e->dspInput->ch[index];
        {
            // The pre-EQ shares its channel's section array and therefore its lock. The inner
            // scope releases it before the on state is posted and the strip's pre-solo is
            // refreshed.
            const juce::SpinLock::ScopedLockType guard(ch.sectionLock);
            for (int n = 0; n < 3; ++n)
                ch.bq[dsp::Cinputch::SEC_PREEQ + n].hqpeq(equalizer::val(slots[3 * n + 1]),
                                                          equalizer::val(slots[3 * n]),
                                                          equalizer::val(slots[3 * n + 2]), BQ_LAYOUT_ALT);
        }
        postEq();
        if (auto* strip = dynamic_cast<Cchannel*>(parent))
            if (equalizer::isOn(strip->presolo)) ch.solo_presolo();
        return;
    }
    if (e->dspBus == nullptr) return;
    {
        const juce::SpinLock::ScopedLockType guard(e->dspBus->moneqLock);
        Cbiquad* s = e->dspBus->moneq[index];
        // Section 0 is the low band, 1 to 6 are the middle bands and 7 is the high band.
        // getResponse() reads the same eight with the same BQ_LAYOUT, so both places must change
        // together.
        s[0].ls12(equalizer::val(slots[1]), equalizer::val(slots[0]), equalizer::butterworthQ, BQ_LAYOUT);
        for (int n = 0; n < 6; ++n)
            s[1 + n].hqpeq(equalizer::val(slots[3 + 3 * n]), equalizer::val(slots[2 + 3 * n]),
                           equalizer::val(slots[4 + 3 * n]), BQ_LAYOUT);
        s[7].hqhs12(equalizer::val(slots[21]), equalizer::val(slots[20]), BQ_LAYOUT);
    }
    postEq();
}

void Cequalizer::update(unsigned bits)
{
    if (bits & 0x4) postEq();
    if (bits & 0x1)
    {
        if (const Ceqmodel* r = row())
        {
            if (r->parchg != nullptr)
                if (Cbiquad* sections = eqSections(usage, index))
                {
                    const juce::SpinLock::ScopedLockType guard(*eqSectionLock(usage, index));
                    // The model function sees aux index 2 as 42, whereas the section and lock
                    // lookups above take the plain index. Mix is turned from percent into a
                    // factor, so its range of 0 to 125 becomes 0 to 1.25.
                    r->parchg(modelIndex(), slots, equalizer::val(mix) / 100.0f, bits, usage, sections);
                }
            postEq();
            // A soloed band has to follow its parameters, so the solo is worked out again after
            // every recomputation.
            eqband_solo();
        }
        else
            designFixed();
    }
    if ((bits & 0x2) && usage == EQU_CHANNEL)
    {
        // Only channels switch algorithm with the model: 2 for model code 6, otherwise 0. The
        // state is posted again because its second argument depends on the same code, and a band
        // solo from the old model is dropped.
        if (AE != nullptr && AE->dspInput != nullptr)
            AE->dspInput->ch[index]->eq_algo(modelCode == 6 ? 2 : 0);
        postEq();
        if (equalizer::isOn(solo)) solo->setPos(0, false, 0);
    }
    if (bits & 0x18)
        if (auto* soloConfig = dynamic_cast<Csolocfg*>(treeTop(this)->seek("cfg.solo")))
            soloConfig->specialSolo(solo);
    // Set only after the sections are whole, so the next refill reads a complete set.
    responseDirty.store(true);
}

void Cequalizer::eqband_solo()
{
    // Also the exit for fixed EQs: their solo pointer is null, which isOn() reads as off.
    if (!equalizer::isOn(solo)) return;
    const Ceqmodel* r = row();
    if (r == nullptr || r->bdsolo == nullptr) return;
    r->bdsolo(index, slots, solobd->getPos(), usage);
}

// Bands count from 0, and a negative band resets them all. The pre-EQ has bands 0 to 2; on a
// monitor 0 is the low band, 1 to 6 the middle ones and 7 the high one. These values are separate
// from those given at construction: the low frequency is created at 100 but reset to 60.
void Cequalizer::resetFixed(int band)
{
    if (usage == EQU_PREEQ)
    {
        static const float pf[3] = {100.0f, 1000.0f, 10000.0f};
        for (int n = 0; n < 3; ++n)
            if (band < 0 || band == n)
            {
                equalizer::setv(slots[3 * n], 0.0f);
                equalizer::setv(slots[3 * n + 1], pf[n]);
                equalizer::setv(slots[3 * n + 2], 1.0f);
            }
        return;
    }
    if (band < 0 || band == 0)
    {
        equalizer::setv(slots[0], 0.0f);
        equalizer::setv(slots[1], 60.0f);
    }
    for (int n = 0; n < 6; ++n)
        if (band < 0 || band == n + 1)
        {
            equalizer::setv(slots[2 + 3 * n], 0.0f);
            equalizer::setv(slots[3 + 3 * n], static_cast<float>(equalizer::monitorBandFreqs[n]));
            equalizer::setv(slots[4 + 3 * n], 1.0f);
        }
    if (band < 0 || band == 7)
    {
        equalizer::setv(slots[20], 0.0f);
        equalizer::setv(slots[21], 12000.0f);
    }
}

void Cequalizer::init_band(int band)
{
    if (band < 0) on->setPos(0, false, 0);
    if (table() == nullptr)
    {
        resetFixed(band);
        return;
    }
    if (band < 0)
    {
        // The model goes back to row 0 before row() is read below, so a full reset uses the first
        // model's init function, while a single band keeps the current model.
        mdl->setPos(0, false, 0);
        mix->set(100.0f, false, 0);
    }
    const Ceqmodel* r = row();
    if (r->init != nullptr) r->init(slots, this, usage, band);
}

// Takes no lock itself; updateResponseCache() holds it around the whole run. Without an engine or
// DSP object the fixed EQs return 0, as does a model without a response function.
float Cequalizer::getResponse(float f) const
{
    if (const Ceqmodel* r = row()) return r->respf != nullptr ? r->respf(index, f, usage) : 0.0f;
    CaudioEngine* e = AE;
    if (usage == EQU_PREEQ)
        return e != nullptr && e->dspInput != nullptr
                   ? bq_ser_response(f, e->dspInput->ch[index]->bq + dsp::Cinputch::SEC_PREEQ, 3,
                                     BQ_LAYOUT_ALT)
                   : 0.0f;
    return e != nullptr && e->dspBus != nullptr ? bq_ser_response(f, e->dspBus->moneq[index], 8, BQ_LAYOUT)
                                                : 0.0f;
}

void Cequalizer::updateResponseCache()
{
    juce::SpinLock* lock = usage == EQU_MONITOR
                               ? (AE != nullptr && AE->dspBus != nullptr ? &AE->dspBus->moneqLock : nullptr)
                               : eqSectionLock(usage == EQU_PREEQ ? EQU_CHANNEL : usage, index);
    // The guard needs some lock even when there is no DSP object, so a local one that nobody else
    // can hold stands in. JUCE's SpinLock is not re-entrant, so nothing called during the fill may
    // take the section lock again.
    juce::SpinLock unused;
    const juce::SpinLock::ScopedLockType guard(lock != nullptr ? *lock : unused);
    fillResponseCache(cache, cachePoints, [this](float f) { return getResponse(f); });
}

float Cequalizer::getResponseCached(float x)
{
    // The flag is cleared before the refill, not after: a change that arrives meanwhile sets it
    // again and the next call refills, where clearing it afterwards would lose that change.
    if (responseDirty.exchange(false)) updateResponseCache();
    return readResponseCache(cache, cachePoints, x);
}

// Counts down once per call. From 3, the first two calls return early and the third reaches zero
// and goes on; after that each call returns at once.
void Cequalizer::periodic()
{
    if (countdown <= 0 || --countdown > 0) return;
    // The values stay as they are. The writes matter for their effect only, and pass true where
    // the resets in this class pass false.
    on->set(equalizer::val(on), true, 0);
    if (slots[0] != nullptr) slots[0]->set(equalizer::val(slots[0]), true, 0);
}

} // namespace ae
