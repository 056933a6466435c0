#include "model/audio/ae_outdly.h"

namespace ae
{

const char* const Coutdly::modestrings[8] = {"M", "FT", "MS", "SMP", "METERS", "FEET", "MS", "SAMPLES"};

Coutdly::Coutdly(ncl::Cnode* strip, int bus) : Cnode(strip, "dly", "OUT DELAY", 0), busIndex(bus)
{
    on = boolPar(this, "on", "DELAY", 0);
    mode = enumPar(this, "mode", "DLY MODE", 0x1, 4, modestrings, true);
    dly = linPar(this, "dly", "DELAY", ncl::U_M, 0.0f, 100.0f, 0.1f, "%.1f", 0.0f);
}

} // namespace ae
