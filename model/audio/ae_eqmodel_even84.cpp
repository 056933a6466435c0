#include "model/audio/ae_eqmodel_even84.h"
#include "core/ncl_par.h"
#include "model/audio/ae_eqmodel_common.h"

#include <algorithm>
#include <cmath>

// EVEN 84: switched low and high shelves, each with the bump of its inductor, a switched mid band
// and an output gain; every band from tables of shapes by switch setting and gain step.
namespace ae
{

namespace
{
enum Eslot
{
    G,
    LF,
    LG,
    MF,
    MG,
    MQ,
    HF,
    HG,
    SLOTS
};

const char* const n84lfstrings[10] = {"OFF", "35",    "60",    "110",    "220",
                                      "OFF", "35 Hz", "60 Hz", "110 Hz", "220 Hz"};
const char* const n84mfstrings[14] = {"OFF", "350",    "700",    "1k6",    "3k2",    "4k8",    "7k2",
                                      "OFF", "350 Hz", "700 Hz", "1k6 Hz", "3k2 Hz", "4k8 Hz", "7k2 Hz"};
const char* const n84qstrings[2] = {"LOW", "HIGH"};
const char* const n84hfstrings[8] = {"10k", "12k", "16k", "OFF", "10 kHz", "12 kHz", "16 kHz", "OFF"};

// An entry of n values interpolated between gain steps at position G.
template <int n> void entryAt(const float (*steps)[n], float gain, float mix, float* out)
{
    float G = std::fabs(gain) * mix;
    if (G > 5.0f) G = 0.4f * G + 3.0f;
    const int s = std::min(static_cast<int>(G), 5);
    const float t = G - static_cast<float>(s);
    for (int k = 0; k < n; ++k) out[k] = steps[s][k] * (1.0f - t) + steps[s + 1][k] * t;
}

// The tables hold cuts: a boost negates the gains and exchanges the two Q values.
void shelfPair(const float (*steps)[7], float gain, float mix, bool high, Cbiquad& shelf, Cbiquad& bell)
{
    float e[7];
    entryAt<7>(steps, gain, mix, e);
    const bool boost = gain >= 0.0f;
    shelfq2(shelf, high, e[0], e[1], e[2], e[3], !boost);
    if (high)
        bell.hqpeq(e[4], boost ? -e[5] : e[5], e[6], BQ_LAYOUT);
    else
        bell.peq(e[4], boost ? -e[5] : e[5], e[6], BQ_LAYOUT);
}
} // namespace

int e84combination(int lf, int hf)
{
    return 4 * std::min(lf, 4) + (3 - std::min(hf, 3));
}

void neve84_design(const float* v, float mix, int usage, Cbiquad* bq)
{
    const Ce84tables& t = e84tables();
    const int c = e84combination(switchPosition(v[LF], 5), switchPosition(v[HF], 4));
    shelfPair(t.LoShvTab[c], v[LG], mix, false, bq[0], bq[1]);
    bq[0].trim(v[G] * mix, BQ_LAYOUT);
    shelfPair(t.HiShvTab[c], v[HG], mix, true, bq[2], bq[3]);
    float e[4];
    entryAt<4>(t.Para[switchPosition(v[MQ], 2) + 2 * switchPosition(v[MF], 7)], v[MG], mix, e);
    shelfq2(bq[4], true, e[0], e[1], e[2], e[3], v[MG] < 0.0f);
    passThrough(bq, 5, usage);
}

void eq_pardef_neve84(ncl::Cpar* const* slots, int& count, int)
{
    slots[G]->defineLinFloat("g", "GAIN", ncl::U_DB | 0x1, -20.0f, 20.0f, 0.5f, "%.1f", 0.0f);
    slots[LF]->defineEnum("lf", "LF FREQ", 0x1, 5, n84lfstrings, true);
    defineBandGain(slots[LG], "lg", "LF GAIN");
    slots[MF]->defineEnum("mf", "MID FREQ", 0x1, 7, n84mfstrings, true);
    defineBandGain(slots[MG], "mg", "MID GAIN");
    slots[MQ]->defineEnum("mq", "MID Q", 0x1, 2, n84qstrings, false);
    slots[HF]->defineEnum("hf", "HF FREQ", 0x1, 4, n84hfstrings, true);
    defineBandGain(slots[HG], "hg", "HF GAIN");
    count = SLOTS;
}

void eq_parchg_neve84(int, Ceqslots slots, float mix, unsigned, int usage, Cbiquad* sections)
{
    float v[SLOTS];
    readSlots(slots, SLOTS, v);
    neve84_design(v, mix, usage, sections);
}

void eq_init_neve84(Ceqslots, ncl::Cnode* eq, int, int)
{
    loadDefaults(eq, "g=0,lf=35,lg=0,mf=1k6,mg=0,mq=low,hf=16k,hg=0");
}

} // namespace ae
