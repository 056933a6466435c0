/*
 * Supplies the steps the emulation models share: copying slot values into a plain array, designing
 * shelves from table shapes, filling leftover sections, evaluating the curve and soloing. A model
 * reads its slots, turns a gain into a table position, designs its sections from interpolated
 * columns and sets the remainder to pass-through. Solo works on separate sections, which are
 * found, changed under the strip's lock and then posted.
 */
#include "model/audio/ae_eqmodel_common.h"

#include "model/audio/ae.h"
#include "model/audio/dsp_bus.h"
#include "model/audio/dsp_input.h"
#include "model/dynamics_eq/dspmath_response.h"

#include <algorithm>
#include <cmath>

namespace ae
{

void readSlots(Ceqslots slots, int n, float* v)
{
    // Relaxed loads give no order between slots, so a set read while several are changing can mix
    // old and new values.
    for (int i = 0; i < n; ++i) v[i] = slots[i]->value.load(std::memory_order_relaxed);
}

void passThrough(Cbiquad* bq, int first, int usage)
{
    // A section not overwritten here would keep the coefficients of the design that ran before.
    for (int k = first; k < eqSectionCount(usage); ++k) bq[k].byp(BQ_LAYOUT);
}

Cbiquad* soloSectionsOf(int usage, int index)
{
    CaudioEngine* e = AE;
    if (e == nullptr) return nullptr;
    if (usage == EQU_BUS)
        return e->dspBus != nullptr ? e->dspBus->bus[index]->bq + dsp::Cbus::SEC_BANDSOLO : nullptr;
    if (usage == EQU_AUX)
        return e->dspBus != nullptr ? e->dspBus->aux[index]->bq + dsp::Cauxch::SEC_BANDSOLO : nullptr;
    return e->dspInput != nullptr ? e->dspInput->ch[index]->bq + dsp::Cinputch::SEC_BANDSOLO : nullptr;
}

void postSoloSections(int usage, int index)
{
    // The strip is dereferenced without checks, so call this only after soloSectionsOf has
    // returned non-null.
    CaudioEngine* e = AE;
    if (usage == EQU_BUS)
        e->dspBus->bus[index]->solo_eqsolo();
    else if (usage == EQU_AUX)
        e->dspBus->aux[index]->solo_eqsolo();
    else
        e->dspInput->ch[index]->solo_eqsolo();
}

float stepped(const float* row, float G, int last)
{
    // Only the column index is capped, so a G past last + 1 extrapolates along the final pair; the
    // row needs last + 2 entries.
    const int s = std::min(static_cast<int>(G), last);
    const float t = G - static_cast<float>(s);
    return row[s] * (1.0f - t) + row[s + 1] * t;
}

void shelfq2(Cbiquad& bq, bool high, float f, float g, float qa, float qb, bool asTabled)
{
    const float gain = asTabled ? g : -g;
    const float q1 = 1.0f / (asTabled ? qa : qb), q2 = 1.0f / (asTabled ? qb : qa);
    if (high)
        bq.hs12q2(f, gain, q1, q2, BQ_LAYOUT);
    else
        bq.ls12q2(f, gain, q1, q2, BQ_LAYOUT);
}

float highShelfPosition(float gain, float mix)
{
    const float G = std::fabs(gain) * mix;
    // The pieces join without a jump: 4 stays 4, 4.5 gives 5, 5 gives 6, and from there 7.5 gives
    // 7.
    if (G > 5.0f) return 0.4f * G + 4.0f;
    return G > 4.0f ? 2.0f * G - 4.0f : G;
}

void loadDefaults(ncl::Cnode* eq, const char* command)
{
    if (eq != nullptr) eq->exec(command, -1, 0);
}

float eq_respf_emulation(int index, float f, int usage)
{
    const Cbiquad* bq = eqSections(usage, index);
    return bq != nullptr ? bq_ser_response(f, bq, eqSectionCount(usage), BQ_LAYOUT) : 0.0f;
}

// The emulations' bands overlap too much to be heard alone: the whole EQ plays, 6 dB down.
void eq_bdsolo_emulation(int index, Ceqslots, int, int usage)
{
    Cbiquad* bq = soloSectionsOf(usage, index);
    juce::SpinLock* lock = eqSectionLock(usage, index);
    if (bq == nullptr || lock == nullptr) return;
    {
        const juce::SpinLock::ScopedLockType guard(*lock);
        bq[0].gain(-6.0f, BQ_LAYOUT);
    }
    postSoloSections(usage, index);
}

void defineKnob(ncl::Cpar* p, const char* name, const char* longName)
{
    p->defineLinFloat(name, longName, 0x1, 0.0f, 10.0f, 0.1f, "%.1f");
}

void defineBandGain(ncl::Cpar* p, const char* name, const char* longName)
{
    p->defineLinFloat(name, longName, 0x1, -5.0f, 5.0f, 0.1f, "%.1f", 0.0f);
}

void defineSwitch(ncl::Cpar* p, const char* name, const char* longName)
{
    p->defineInt(name, longName, 0x1, 0, 1);
}

void defineBand(ncl::Cpar* const* slots, const EqBandNames& band, int freq, int gain, int q)
{
    defineKnob(slots[freq], band.freq, band.freqLabel);
    defineBandGain(slots[gain], band.gain, band.gainLabel);
    if (q >= 0) defineKnob(slots[q], band.q, band.qLabel);
}

} // namespace ae
