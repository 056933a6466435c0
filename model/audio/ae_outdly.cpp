/*
 * Keeps a strip's output delay in the unit its mode asks for and hands it to the DSP in samples.
 */
#include "model/audio/ae_outdly.h"

#include "model/audio/ae.h"
#include "model/audio/ae_lookup.h"
#include "model/audio/dsp_bus.h"

namespace ae
{

const char* const Coutdly::modestrings[8] = {"M", "FT", "MS", "SMP", "METERS", "FEET", "MS", "SAMPLES"};

Coutdly::Coutdly(ncl::Cnode* strip, int bus) : Cnode(strip, "dly", "OUT DELAY", 0), busIndex(bus)
{
    on = boolPar(this, "on", "DELAY", 0);
    mode = enumPar(this, "mode", "DLY MODE", 0x1, 4, modestrings, true);
    // Starts in metres; a mode change replaces this range with one from defineDelay().
    dly = linPar(this, "dly", "DELAY", ncl::U_M, 0.0f, 100.0f, 0.1f, "%.1f", 0.0f);
}

void Coutdly::update_direct(unsigned bits)
{
    // Only mode carries bit 0x1, so moving the delay itself never redefines it.
    if (bits & 0x1) defineDelay(dly, mode->getPos(), 0);
}

void Coutdly::update(unsigned)
{
    if (CaudioEngine* engine = engineOf(treeTop(this)))
        engine->dspBus->busdelay(busIndex, on->nonZero, delaySamples(mode->getPos(), dly->value.load()));
}

} // namespace ae
