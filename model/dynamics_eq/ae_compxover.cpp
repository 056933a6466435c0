/*
 * Turns the crossover settings into one filter section that decides which band the compressor acts
 * on. A parameter change reaches update, which designs the section, stores it in the strip under a
 * lock and then sends it to the DSP. The graph reads that stored section and not the parameters,
 * so it shows what was last stored. Solo changes take a separate path through the solo
 * configuration node.
 */
#include "model/dynamics_eq/ae_compxover.h"

#include "model/audio/ae.h"
#include "model/audio/ae_lookup.h"
#include "model/audio/ae_solocfg.h"
#include "model/audio/dsp_bus.h"
#include "model/audio/dsp_input.h"
#include "model/dynamics_eq/ae_dynamics.h"
#include "model/dynamics_eq/ae_dynsection.h"
#include "model/dynamics_eq/dspmath_response.h"

namespace ae
{

// The first six texts are the short forms and the next six the long ones, so position p has its
// long text at p + 6: S6 at 3 goes with "6 dB/Oct" at 9.
const char* const Ccompxover::xofltstrings[12] = {"OFF",  "LO",  "HI",   "S6",       "S12",       "PEAK",
                                                  "FLAT", "LOW", "HIGH", "6 dB/Oct", "12 dB/Oct", "PEAK"};

namespace
{
// The values must follow the first six texts above, as postSection compares them with the position
// of the type.
enum Exoflt
{
    XO_OFF = 0,
    XO_LO,
    XO_HI,
    XO_S6,
    XO_S12,
    XO_PEAK,
};
} // namespace

Ccompxover::Ccompxover(ncl::Cnode* parent, int u, int dsp)
    : Cnode(parent, "dynxo", "DYN XOVER", 0), dspIndex(dsp), usage(u)
{
    // The 1 marks parameters that shape the filter and the 2 on solo marks the switch; update
    // tests these bits.
    depth = linPar(this, "depth", "DEPTH", ncl::U_DB | 1, -30.0f, 30.0f, 0.5f, "%.1f", 0.0f);
    type = enumPar(this, "type", "TYPE", 1, 6, xofltstrings, true);
    f = logPar(this, "f", "FREQ", ncl::U_HZ | 1, 20.0f, 20000.0f, 901, "%kf", 1000.0f);
    q = logPar(this, "q", "Q", 1, 0.4f, 4.0f, 121, "%.2f", 0.4f);
    solo = boolPar(this, "$solo", "XO SOLO", 2);
}

void Ccompxover::postSection()
{
    const float d = depth->value;
    Cbiquad s;
    switch (type->getPos())
    {
    case XO_LO:
        s.hqlp12(f->value, 0.70710677f, BQ_LAYOUT);
        break;
    case XO_HI:
        s.hqhp12(f->value, BQ_LAYOUT);
        break;
    case XO_S6:
        // The sign of the depth picks the side and the gain passed stays at or below 0 dB: -6
        // gives hqls6 with -6, and +6 gives hqhs6 with -6.
        if (d < 0.0f)
            s.hqls6(f->value, d, BQ_LAYOUT);
        else
            s.hqhs6(f->value, -d, BQ_LAYOUT);
        break;
    case XO_S12:
        if (d < 0.0f)
            s.hqls12(f->value, d, BQ_LAYOUT);
        else
            s.hqhs12(f->value, -d, BQ_LAYOUT);
        break;
    case XO_PEAK:
        // A depth of +6 gives a peak of -6 dB. A depth of -6 gives +6 dB, which the trim then
        // lowers by 6.
        s.hqpeq(f->value, -d, q->value, BQ_LAYOUT);
        // A cut band keeps its peak at 0 dB: the rest drops instead.
        if (d < 0.0f) s.trim(d, BQ_LAYOUT);
        break;
    default:
        s.byp(BQ_LAYOUT);
        break;
    }
    CaudioEngine* engine = engineOf(treeTop(this));
    const Cdynsection stored = crossoverSection(engine, usage, dspIndex);
    if (stored.section == nullptr) return;
    const Cdynamics* block = dynamicsOf(parent, usage);
    // A missing block counts as bypassed. The bypass section is still stored, so the graph
    // follows, but it is not sent to the DSP.
    const bool bypassed = block == nullptr || block->xoverBypassed.load();
    if (bypassed) s.byp(BQ_LAYOUT);
    {
        // The braces end the lock before the solo calls below; a juce::SpinLock is not re-entrant,
        // so taking it again there would hang.
        const juce::SpinLock::ScopedLockType guard(*stored.lock);
        *stored.section = s;
    }
    if (bypassed) return;
    // The solo filter copies the stored section under the same lock, so it goes after the store.
    if (usage == 2)
    {
        dsp::Cbus& bus = *engine->dspBus->bus[dspIndex];
        bus.dyn_coeffs(&s, true, 0, 5, false);
        if (solo->nonZero) bus.solo_xosolo();
    }
    else
    {
        dsp::Cinputch& ch = *engine->dspInput->ch[dspIndex];
        ch.dyn_coeffs(1, &s, true, 0, 5, false);
        if (solo->nonZero) ch.solo_xosolo();
    }
}

void Ccompxover::update(unsigned bits)
{
    if ((bits & 1) != 0) postSection();
    if ((bits & 2) != 0)
        if (auto* soloConfig = dynamic_cast<Csolocfg*>(treeTop(this)->seek("cfg.solo")))
            soloConfig->specialSolo(solo);
}

void Ccompxover::routeSolo()
{
    CaudioEngine* engine = engineOf(treeTop(this));
    if (engine == nullptr) return;
    if (usage == 2)
        engine->dspBus->bus[dspIndex]->solo_xosolo();
    else
        engine->dspInput->ch[dspIndex]->solo_xosolo();
}

float Ccompxover::getResponse(float freq)
{
    const Cdynsection stored = crossoverSection(engineOf(treeTop(this)), usage, dspIndex);
    if (stored.section == nullptr) return 0.0f;
    const juce::SpinLock::ScopedLockType guard(*stored.lock);
    return bq_ser_response(freq, stored.section, 1, BQ_LAYOUT);
}

} // namespace ae
