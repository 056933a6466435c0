/*
 * Holds the key filter, key source and solo settings of one gate or dynamics block and passes
 * changes on to the DSP. A change arrives in update as bits: the filter bit rebuilds the section,
 * the source bit reroutes the key and the solo bit goes to the solo configuration. The rebuilt
 * section is stored under the strip's lock, and getResponse later reads that same copy for the
 * graph. Usages 0 and 1 address an input channel, 2 a bus and 3 an aux.
 */
#include "model/dynamics_eq/ae_dynsidechain.h"

#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_lookup.h"
#include "model/audio/ae_solocfg.h"
#include "model/audio/dsp_bus.h"
#include "model/audio/dsp_input.h"
#include "model/dynamics_eq/ae_dynamics.h"
#include "model/dynamics_eq/ae_dynsection.h"
#include "model/dynamics_eq/dspmath_response.h"

namespace ae
{

// The filter parameter takes the first five entries, which must stay in the order of Escflt.
const char* const Cdynsidechain::scfltstrings[10] = {"OFF",  "LP12",    "HP12",     "BP",       "NOTCH",
                                                     "FLAT", "LOWPASS", "HIGHPASS", "BANDPASS", "NOTCH"};
// SELF comes first so that position minus one is a zero-based source.
const char* const Cdynsidechain::chscstrings[41] = {
    "SELF",  "CH.1",  "CH.2",  "CH.3",  "CH.4",  "CH.5",  "CH.6",  "CH.7",  "CH.8",  "CH.9",  "CH.10",
    "CH.11", "CH.12", "CH.13", "CH.14", "CH.15", "CH.16", "CH.17", "CH.18", "CH.19", "CH.20", "CH.21",
    "CH.22", "CH.23", "CH.24", "CH.25", "CH.26", "CH.27", "CH.28", "CH.29", "CH.30", "CH.31", "CH.32",
    "CH.33", "CH.34", "CH.35", "CH.36", "CH.37", "CH.38", "CH.39", "CH.40"};
const char* const Cdynsidechain::busscstrings[37] = {
    "SELF",   "BUS.1",  "BUS.2",  "BUS.3",  "BUS.4",  "BUS.5",  "BUS.6",  "BUS.7",  "BUS.8",  "BUS.9",
    "BUS.10", "BUS.11", "BUS.12", "BUS.13", "BUS.14", "BUS.15", "BUS.16", "MAIN.1", "MAIN.2", "MAIN.3",
    "MAIN.4", "MTX.1",  "MTX.2",  "MTX.3",  "MTX.4",  "MTX.5",  "MTX.6",  "MTX.7",  "MTX.8",  "AUX.1",
    "AUX.2",  "AUX.3",  "AUX.4",  "AUX.5",  "AUX.6",  "AUX.7",  "AUX.8"};
const char* const* const Cdynsidechain::sctapstrings = Cchannel::tapstrings;
const char* const Cdynsidechain::bussctapstrings[12] = {"BUS",     "DYN",      "PFL",     "AFL",
                                                        "EQ",      "INS2",     "IN",      "DYNAMICS",
                                                        "PRE FDR", "POST FDR", "POST EQ", "POST INS2"};

namespace
{
enum Escflt
{
    SC_OFF = 0,
    SC_LP12,
    SC_HP12,
    SC_BP,
    SC_NOTCH,
};
} // namespace

Cdynsidechain::Cdynsidechain(ncl::Cnode* parent, int u, int dsp)
    : Cnode(parent, u == 0 ? "gatesc" : "dynsc", u == 0 ? "GATE SIDE CHAIN" : "DYN SIDE CHAIN", 0),
      dspIndex(dsp), usage(u)
{
    // Inputs and buses have different source and tap lists, so a stored position means different
    // things in the two cases. The counts passed below must match the tables.
    const bool channel = usage <= 1;
    // The numbers 1, 2 and 4 given to the parameters are the bits update tests: filter, routing
    // and solo.
    type = enumPar(this, "type", "FILTER", 1, 5, scfltstrings, true);
    f = logPar(this, "f", "FREQ", ncl::U_HZ | 1, 20.0f, 20000.0f, 901, "%kf", 1000.0f);
    q = logPar(this, "q", "Q", 1, 0.442f, 10.0f, 181, "%.2f", 2.0f);
    src = channel ? enumPar(this, "src", "SC SOURCE", 2, 41, chscstrings, false)
                  : enumPar(this, "src", "SC SOURCE", 2, 37, busscstrings, false);
    tap = channel ? enumPar(this, "tap", "SC TAP", 2, 8, sctapstrings, true)
                  : enumPar(this, "tap", "SC TAP", 2, 6, bussctapstrings, true);
    solo = boolPar(this, "$solo", "SC SOLO", 4);
}

// Designs the section from the current settings, stores it for the graph, then sends it to the DSP
// if the model filters its key.
void Cdynsidechain::postSection()
{
    Cbiquad s;
    switch (type->getPos())
    {
    case SC_LP12:
        // The Q is fixed at 0.7071 here; the q parameter matters for the band-pass and the notch.
        s.hqlp12(f->value, 0.70710677f, BQ_LAYOUT_ALT);
        break;
    case SC_HP12:
        s.hqhp12(f->value, BQ_LAYOUT_ALT);
        break;
    case SC_BP:
        s.hqbp(f->value, q->value, BQ_LAYOUT_ALT);
        break;
    case SC_NOTCH:
        // The notch is a peaking cut of 30 dB, so its depth is finite.
        s.hqpeq(f->value, -30.0f, q->value, BQ_LAYOUT_ALT);
        break;
    default:
        s.byp(BQ_LAYOUT_ALT);
        break;
    }
    CaudioEngine* engine = engineOf(treeTop(this));
    const Cdynsection stored = sidechainSection(engine, usage, dspIndex);
    // A section implies an engine and the matching DSP part, which is why the calls at the end use
    // them without another test.
    if (stored.section == nullptr) return;
    // Models without a key filter run their key unfiltered: the graph shows it flat.
    const Cdynamics* block = dynamicsOf(parent, usage);
    const bool filtered = block != nullptr && block->keyFilter.load();
    if (!filtered) s.byp(BQ_LAYOUT_ALT);
    {
        // The lock covers just the copy, so the graph's reader waits briefly and sees a whole
        // section.
        const juce::SpinLock::ScopedLockType guard(*stored.lock);
        *stored.section = s;
    }
    // The flat section has been stored by now but is not sent.
    if (!filtered) return;
    if (usage <= 1)
        engine->dspInput->ch[dspIndex]->dyn_coeffs(usage, &s, false, 0, 5, false);
    else if (usage == 2)
        engine->dspBus->bus[dspIndex]->dyn_coeffs(&s, false, 0, 5, false);
    else
        engine->dspBus->aux[dspIndex]->dyn_coeffs(&s, 0, 5, false);
}

void Cdynsidechain::update(unsigned bits)
{
    if ((bits & 1) != 0) postSection();
    if ((bits & 2) != 0)
        if (CaudioEngine* engine = engineOf(treeTop(this)))
        {
            // Enumeration indexes: "SELF" goes out as -1.
            const int source = src->getPos() - 1, point = tap->getPos();
            // "CH.3" is position 3 and goes out as 2.
            if (usage <= 1 && engine->dspInput != nullptr)
                engine->dspInput->ch[dspIndex]->dyn_sidechain(usage, source, point);
            else if (usage == 2 && engine->dspBus != nullptr)
                engine->dspBus->bus[dspIndex]->dyn_sidechain(source, point);
            else if (usage == 3 && engine->dspBus != nullptr)
                engine->dspBus->aux[dspIndex]->dyn_sidechain(source, point);
        }
    // The solo parameter is handed over as an object; a missing or different node at that path
    // fails the cast and is ignored.
    if ((bits & 4) != 0)
        if (auto* soloConfig = dynamic_cast<Csolocfg*>(treeTop(this)->seek("cfg.solo")))
            soloConfig->specialSolo(solo);
}

void Cdynsidechain::routeSolo()
{
    CaudioEngine* engine = engineOf(treeTop(this));
    if (engine == nullptr) return;
    const Cdynamics* block = dynamicsOf(parent, usage);
    // Step 0 stands in when the strip has no such block. The aux call below takes no step.
    const int step = block != nullptr ? block->pageStep() : 0;
    if (usage <= 1)
        engine->dspInput->ch[dspIndex]->solo_scsolo(usage, step);
    else if (usage == 2)
        engine->dspBus->bus[dspIndex]->solo_scsolo(step);
    else
        engine->dspBus->aux[dspIndex]->solo_scsolo();
}

float Cdynsidechain::getResponse(float freq)
{
    const Cdynsection stored = sidechainSection(engineOf(treeTop(this)), usage, dspIndex);
    if (stored.section == nullptr) return 0.0f;
    const juce::SpinLock::ScopedLockType guard(*stored.lock);
    // Reads the live section, so the lock is held through the calculation. The layout must be the
    // one postSection used to write it.
    return bq_ser_response(freq, stored.section, 1, BQ_LAYOUT_ALT);
}

} // namespace ae
