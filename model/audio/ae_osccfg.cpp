/*
 * Builds the settings of an oscillator and, whichever of them changes, sends all of them to the
 * mixing DSP together.
 */
#include "model/audio/ae_osccfg.h"

#include "model/audio/ae.h"
#include "model/audio/ae_lookup.h"
#include "model/audio/dsp_bus.h"

namespace ae
{

const char* const Cosccfg::modestrings[3] = {"SINE", "PINK", "WHITE"};

Cosccfg::Cosccfg(ncl::Cnode* source, int index_) : Cnode(source, "osc", nullptr, 0), index(index_)
{
    lvl = linPar(this, "lvl", "LEVEL", ncl::U_DB, -40.0f, -6.0f, 0.5f, "%.1f", -18.0f);
    mode = enumPar(this, "mode", "MODE", 0, 3, modestrings, false);
    f = logPar(this, "f", "FREQ", ncl::U_HZ, 20.0f, 20000.0f, 2323, "%k.1f", 440.0f);
}

void Cosccfg::update(unsigned)
{
    // In a tree with no engine at its top, the values just stay in the parameters.
    if (CaudioEngine* engine = engineOf(treeTop(this)))
        engine->dspBus->configure_oscillator(index, true, lvl->value.load(), mode->getPos(), f->value.load());
}

} // namespace ae
