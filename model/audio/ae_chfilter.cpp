#include "model/audio/ae_chfilter.h"

namespace ae
{

const char* const Cchfilter::lcslopestrings[8] = {"6",        "12",        "18",        "24",
                                                  "6 dB/Oct", "12 dB/Oct", "18 dB/Oct", "24 dB/Oct"};
const char* const Cchfilter::hcslopestrings[4] = {"6", "12", "6 dB/Oct", "12 dB/Oct"};
const char* const Cchfilter::toolstrings[8] = {"TILT",    "MAX",   "AP1",   "AP2",
                                               "TILT EQ", "MAXER", "AP 90", "AP 180"};

namespace
{
// An enumeration resets to this step, not to its first text.
void setDefaultStep(ncl::Cpar* p, int step)
{
    p->defaultValue = static_cast<float>(step);
    p->hasDefault = true;
}
} // namespace

Cchfilter::Cchfilter(ncl::Cnode* strip, int chan) : Cnode(strip, "flt", nullptr, 0), channel(chan)
{
    lc = boolPar(this, "lc", "LOW CUT", 0x4);
    lcf = logPar(this, "lcf", "LC FREQ", ncl::U_HZ | 0x4, 20.0f, 2000.0f, 641, "%k.1f", 100.0f);
    lcs = enumPar(this, "lcs", "LC SLOPE", 0x4, 4, lcslopestrings, true);
    setDefaultStep(lcs, 3);
    hc = boolPar(this, "hc", "HIGH CUT", 0x8);
    hcf = logPar(this, "hcf", "HC FREQ", ncl::U_HZ | 0x8, 50.0f, 20000.0f, 833, "%k.1f", 10000.0f);
    hcs = enumPar(this, "hcs", "HC SLOPE", 0x8, 2, hcslopestrings, true);
    setDefaultStep(hcs, 1);
    tf = boolPar(this, "tf", "TOOL FILT", 0x2);
    mdl = enumPar(this, "mdl", "TOOL TYPE", 0x1, 4, toolstrings, true);
    for (int i = 0; i < 2; ++i)
    {
        slot[i] = own(new ncl::CparVar(this, i + 1));
        slot[i]->defineInt("n/a", nullptr, ncl::F_DISABLED, 0, 0);
    }
}

} // namespace ae
