/*
 * Implements a 31-band graphic EQ and wraps a second EQ model through the shared fxeq adapter. For
 * the 31-band one, a parameter change reads the whole set of gains, optionally corrects them for
 * the overlap of neighbouring bands, designs one peaking section per band and posts the sections
 * as one block. The update bits are ignored there, since in the corrected mode one fader also
 * alters the bands beside it.
 */
#include "model/fx/fx_graphic_eq.h"

#include "model/fx/fx_eq_model.h"
#include "model/fx/fx_words.h"

#include <cmath>

namespace ae
{

using namespace fxw;

namespace fx_graphic_eq
{
constexpr unsigned UPD_ALL = 0x1;
constexpr int TYPE = 0;
// Slot 0 is the type, slots 1 to 31 are the bands and slot 32 is the trim.
constexpr int TRIM = geqBands + 1;
constexpr int TRU = 1;
constexpr int sectionWords = 5;

const char* const geqTypes[2] = {"STD", "TRU"};
const char* const geqKeys[geqBands] = {"20",  "25",  "31",   "40",  "50",   "63",  "80",   "100",
                                       "125", "160", "200",  "250", "315",  "400", "500",  "630",
                                       "800", "1k",  "1k25", "1k6", "2k",   "2k5", "3k15", "4k",
                                       "5k",  "6k3", "8k",   "10k", "12k5", "16k", "20k"};

// The TRU law: each band's gain less the share its neighbours already give it; an end band counts
// about half its own gain for the neighbour it lacks.
float trueGain(const float* g, int j)
{
    // The value is 0.34 / 0.67. With equal gains g, an inner band becomes 1.67g - 1.34g = 0.33g
    // and an end band 1.67g - 0.34g - 0.67g = 0.66g. A lone band at 6 dB is raised to 10.02 dB and
    // its inner neighbours at 0 dB go to -4.02 dB.
    constexpr float missing = 0.50746269f;
    const float below = j > 0 ? g[j - 1] : missing * g[j];
    const float above = j < geqBands - 1 ? g[j + 1] : missing * g[j];
    return 1.67f * g[j] - 0.67f * (below + above);
}

// A section narrows as its boost or cut grows.
float bandQ(float base, float dB)
{
    // Cut and boost of equal size get the same Q: at 0 dB it is the base, at 12 dB or -12 dB about
    // twice the base (4.32 becomes 8.62).
    return base * std::pow(10.0f, std::fabs(dB) / 40.0f);
}

void putSection(float* cd, int j, const Cbiquad& b)
{
    spread(cd, sectionWords * j, 1, b.c);
}
} // namespace fx_graphic_eq

const float geqFrequencies[geqBands] = {20,   25,   31.5, 40,   50,   63,    80,    100,   125,  160,  200,
                                        250,  315,  400,  500,  630,  800,   1000,  1250,  1600, 2000, 2500,
                                        3150, 4000, 5000, 6300, 8000, 10000, 12500, 16000, 20000};

void fx_pardef_geq(ncl::Cpar** s, int& n)
{
    s[n++]->defineEnum("type", "GEQ TYPE", fx_graphic_eq::UPD_ALL, 2, fx_graphic_eq::geqTypes, false);
    for (const char* key : fx_graphic_eq::geqKeys)
        s[n++]->defineLinFloat(key, nullptr, ncl::U_DB | fx_graphic_eq::UPD_ALL, -15.0f, 15.0f, -0.25f,
                               "%.2f", 0.0f);
    s[n++]->defineLinFloat("TRIM", nullptr, ncl::U_DB | fx_graphic_eq::UPD_ALL, -15.0f, 15.0f, -0.25f, "%.2f",
                           0.0f);
}

void fx_init_geq(ncl::Cpar** s, ncl::Cnode*)
{
    s[fx_graphic_eq::TYPE]->setPos(0, false, 0);
    for (int i = 1; i <= fx_graphic_eq::TRIM; ++i) s[i]->set(0.0f, false, 0);
}

void fx_alginit_geq(int, float*, float*, unsigned*) {}

void fx_parchg_geq(int unit, ncl::Cpar** s, unsigned, float*, float* cd, unsigned*)
{
    float g[geqBands];
    // The gains are gathered before any section is designed, because trueGain also reads the band
    // above the current one.
    for (int j = 0; j < geqBands; ++j) g[j] = val(s, 1 + j);
    const bool tru = s[fx_graphic_eq::TYPE]->getPos() == fx_graphic_eq::TRU;
    for (int j = 0; j < geqBands; ++j)
    {
        const float dB = tru ? fx_graphic_eq::trueGain(g, j) : g[j];
        Cbiquad b{};
        b.hqpeq(geqFrequencies[j], dB, fx_graphic_eq::bandQ(tru ? 2.0689655f : 4.32f, dB), BQ_LAYOUT);
        // The trim is folded into the last section's coefficients, so it takes no words of its
        // own: 31 sections of 5 words fill 0 to 154.
        if (j == geqBands - 1) b.trim(val(s, fx_graphic_eq::TRIM), BQ_LAYOUT);
        fx_graphic_eq::putSection(cd, j, b);
    }
    sendCoefs(unit, cd, 0, fx_graphic_eq::sectionWords * geqBands - 1);
}

void fx_pardef_api560(ncl::Cpar** s, int& n)
{
    fxeq::pardef(s, n, eq_pardef_api560, 0.0f);
}

void fx_init_api560(ncl::Cpar** s, ncl::Cnode* unit)
{
    fxeq::init(s, unit, eq_init_api560);
}

void fx_alginit_api560(int, float*, float*, unsigned*) {}

void fx_parchg_api560(int unit, ncl::Cpar** s, unsigned bits, float*, float* cd, unsigned*)
{
    fxeq::parchg(unit, s, bits, cd, eq_parchg_api560, EQU_BUS, 10);
}

} // namespace ae
