/*
 * Sets up and updates a chorus, a flanger and a switch-operated dimension chorus on a DSP effect
 * processor. The chorus and the flanger run from the same initial load and share modulation(),
 * which finds its controls through a Cmodslots map because the two order their slots differently.
 * The dimension chorus loads through another routine and looks its settings up in small tables. In
 * each parchg the values go into cf and cd first, and the changed index ranges are then passed to
 * the processor as start, count and pointer to the first word.
 */
#include "model/fx/fx_chorus.h"

#include "model/audio/dsp_fx.h"
#include "model/dynamics_eq/dspmath_biquad.h"
#include "model/fx/fx_delay.h"
#include "model/fx/fx_slots.h"
#include "model/fx/fx_words.h"

#include <algorithm>
#include <array>

namespace ae
{

using namespace fxw;

namespace fx_chorus
{
// These bits are combined with the unit in the slot definitions. The parchg functions here do not
// look at the bits they receive and recompute everything.
constexpr unsigned UPD_ALL = 0x1;
constexpr unsigned UPD_DELAY = 0x10;
constexpr int tableWords = 90;
constexpr float q = 0.70710677f;

// Slots the chorus and the flanger share the meaning of.
struct Cmodslots
{
    int lc, hc, mix, dlyl, dlyr, depl, depr, phase, spd;
};

// Initialised by position, so the numbers follow the member order of Cmodslots, not the slot
// order: the chorus has PHASE in slot 3 and the flanger in slot 9. Changing a pardef means
// changing these maps and the constants below.
constexpr Cmodslots chorusSlots{0, 1, 4, 5, 6, 7, 8, 3, 10};
constexpr Cmodslots flangerSlots{0, 1, 4, 5, 6, 7, 8, 9, 10};
constexpr int chorusWave = 2, chorusSpread = 9;
constexpr int flangerFlc = 2, flangerFhc = 3, flangerFeed = 11;

// Twenty entries are given and the language sets the remaining 16 to zero.
constexpr std::array<unsigned, 36> chorusWriteTable = {
    336000, 672000, 674000, 676000, 678000, 680000, 742000, 792000, 796000, 800000,
    820000, 840000, 852000, 864000, 884000, 904000, 916000, 928000, 948000, 968000,
};

// The dimension chorus's write table is its DSP program's business; nothing here reads it back.
constexpr std::array<unsigned, 36> dimensionWriteTable = {};

// Wet and dry gains, the LFO, the sweep and fixed delays and the filters of the chorus and flanger.
void modulation(const Cmodslots& k, ncl::Cpar** s, float* cf, float* cd)
{
    const float mix = s[k.mix]->value / 100.0f;
    // Square curves keep both gains up in the middle: MIX 50 gives 0.75 for each, while 0 and 100
    // leave one of them at zero.
    cd[49] = 1.0f - (1.0f - mix) * (1.0f - mix);
    cd[50] = 1.0f - mix * mix;
    cd[27] = lfoIncrement(s[k.spd]->value);
    // A full turn is 2 to the 32nd, so 90 degrees becomes 1073741824. 180 degrees gives 2 to the
    // 31st, too large for a signed 32-bit integer, which is why low32() makes the word.
    putWord(cf, 1, low32(s[k.phase]->value * 2147483648.0 / 180.0));

    const float depl = s[k.depl]->value / 100.0f, depr = s[k.depr]->value / 100.0f;
    const float dlyl = s[k.dlyl]->value, dlyr = s[k.dlyr]->value;
    // DEPTH splits the set delay into a swept part (words 6 and 7) and a fixed part (words 8 and
    // 9) that add up to it. With 15.1 ms and a depth of 20, 3.02 ms are swept and 12.08 ms stay
    // fixed.
    putWord(cf, 6, q16ms(depl * dlyl));
    putWord(cf, 7, q16ms(depr * dlyr));
    putWord(cf, 8, q16ms((1.0f - depl) * dlyl));
    putWord(cf, 9, q16ms((1.0f - depr) * dlyr));

    cd[1] = onePole(s[k.lc]->value);
    Cbiquad hc;
    hc.lp12(s[k.hc]->value, q, BQ_LAYOUT_ALT);
    // The same low-pass goes into two sets of words, 2 to 10 and 12 to 20 in steps of two, so both
    // must change together.
    for (int i = 0; i < 5; ++i) cd[2 + 2 * i] = cd[12 + 2 * i] = hc.c[i];
}

// Adds four slots and advances the caller's n by four. Both slot maps expect them in this order at
// 5 to 8.
void defineDelays(ncl::Cpar** s, int& n, float min, float max, float step)
{
    s[n++]->defineLinFloat("dlyl", "DELAY L", ncl::U_MS | UPD_DELAY, min, max, step, "%.1f");
    s[n++]->defineLinFloat("dlyr", "DELAY R", ncl::U_MS | UPD_DELAY, min, max, step, "%.1f");
    fxs::percent(s[n++], "depl", "DEPTH L", ncl::U_PCT, UPD_ALL);
    fxs::percent(s[n++], "depr", "DEPTH R", ncl::U_PCT, UPD_ALL);
}

void defineSpeed(ncl::Cpar* s)
{
    s->defineLogFloat("spd", "SPEED", ncl::U_HZ | UPD_ALL, 0.05f, 5.0f, 201, "%.2f");
}

void definePhase(ncl::Cpar* s)
{
    s->defineLinFloat("phase", "PHASE", UPD_ALL, 0.0f, 180.0f, 1.0f, "%.0f");
}

const char* const inModes[2] = {"MONO", "STEREO"};
const float dimensionRate[4] = {4.0f, 3.736f, 1.786f, 2.75f};
const float dimensionDelay1[4] = {3.094f, 3.4f, 4.917f, 3.4f};
const float dimensionDelay2[4] = {3.469f, 5.9f, 2.531f, 5.9f};
const float dimensionDry48[3] = {0.32412705f, 0.5834372f, -0.9075643f};
const float dimensionDry44[3] = {0.3133677f, 0.5835695f, -0.89693725f};
} // namespace fx_chorus

const char* const fx_defaults_chorus =
    "lc=76,hc=12k,wave=100,phase=120,mix=50,dlyl=15.1,dlyr=16.6,depl=20,depr=20,sprd=100,spd=0.48";
const char* const fx_defaults_flanger =
    "lc=80,hc=15k,phase=180,mix=50,dlyl=4.2,dlyr=4.2,depl=80,depr=80,feed=70,spd=0.32,flc=122,fhc=11k5";
const char* const fx_defaults_dimension_crs = "sw1=1,sw2=0,sw3=1,sw4=0,in=stereo,drysw=1";

// ---------------------------------------------------------------------------------------------
// CHORUS

void fx_pardef_chorus(ncl::Cpar** s, int& n)
{
    fxs::loCut(s[n++], "lc", "LO CUT", fx_chorus::UPD_ALL);
    fxs::hiCut(s[n++], "hc", "HI CUT", fx_chorus::UPD_ALL);
    fxs::percent(s[n++], "wave", "WAVEFORM", ncl::U_NONE, fx_chorus::UPD_ALL);
    fx_chorus::definePhase(s[n++]);
    fxs::percent(s[n++], "mix", "MIX", ncl::U_PCT, fx_chorus::UPD_ALL);
    fx_chorus::defineDelays(s, n, 5.0f, 50.0f, 0.2f);
    fxs::percent(s[n++], "sprd", "SPREAD", ncl::U_PCT, fx_chorus::UPD_ALL);
    fx_chorus::defineSpeed(s[n++]);
}

void fx_init_chorus(ncl::Cpar**, ncl::Cnode* unit)
{
    unit->exec(fx_defaults_chorus, -1, 0, nullptr, false);
}

void fx_alginit_chorus(int unit, float* cf, float* cd, unsigned* tbl)
{
    // These two words repeat the first two entries of chorusWriteTable and have to change along
    // with them.
    putWord(cf, 18, 336000);
    putWord(cf, 19, 672000);
    for (int i : {58, 66}) putWordPair(cf, i, 432);
    // The weights 0.95 here and 0.05 in the next line add up to one; change them together.
    for (int i : {62, 70}) putPair(cf, i, 0.95f);
    for (int i : {64, 72}) putPair(cf, i, 0.05f);
    putWord(cf, 74, 1664525);
    putWord(cf, 75, 32767);

    // Starting values by index. Some are soon replaced: 8 and 18 lie in the two low-pass sets that
    // modulation() writes, and the flanger overwrites 22, 24 and 26.
    const std::pair<int, float> coefs[] = {
        {0, 1.0f},     {1, 0.99f},  {8, 1.0f},     {18, 1.0f},    {22, 0.99f},  {23, 1.0f},
        {24, 0.25f},   {25, 1.0f},  {26, 1.0f},    {28, 1.0f},    {30, 1.0f},   {32, 0.984415f},
        {33, 0.4713f}, {34, 1.0f},  {35, 0.707f},  {36, 0.707f},  {37, 0.061f}, {38, 0.443f},
        {41, 0.495f},  {42, 0.95f}, {45, 0.4425f}, {47, 0.4425f}, {49, 1.0f},   {53, 0.85f},
    };
    for (const auto& [i, v] : coefs) cd[i] = v;
    // Only two entries are written here, but all 90 words of tbl are loaded below, so the caller's
    // array must be that long and the rest already hold valid values.
    tbl[0] = 740784;
    tbl[1] = 790575;

    dsp::Cdsp_fxproc* p = fxproc(unit);
    p->set_const(0, 80, cf, true);
    p->set_dezap(0, 54, cd, true);
    p->set_write_table(fx_chorus::chorusWriteTable.data());
    p->set_read_table(0, fx_chorus::tableWords, tbl, true);
}

void fx_parchg_chorus(int unit, ncl::Cpar** s, unsigned, float* cf, float* cd, unsigned*)
{
    fx_chorus::modulation(fx_chorus::chorusSlots, s, cf, cd);
    // At 100 percent the word is 0.49 times 2 to the 31st, which stays below half of the signed
    // 32-bit range.
    putWordPair(cf, 4, low32(s[fx_chorus::chorusWave]->value * 2147483648.0 / 100.0 * 0.49));
    const float spread = s[fx_chorus::chorusSpread]->value;
    // The two gains add up to one: SPREAD 0 gives 0.5 each, 50 gives 0.75 and 0.25, and 100 gives
    // 1 and 0.
    cd[28] = 0.5f + spread / 200.0f;
    cd[29] = 0.5f - spread / 200.0f;

    dsp::Cdsp_fxproc* p = fxproc(unit);
    // Covers words 1 to 20, the low cut and both low-pass sets. The start index and the pointer
    // offset must match, or values would land in the wrong words.
    p->set_dezap(1, 20, cd + 1, false);
    p->set_dezap(27, 3, cd + 27, false);
    p->set_dezap(49, 2, cd + 49, false);
    p->set_const(1, 9, cf + 1, false);
}

// ---------------------------------------------------------------------------------------------
// FLANGER

void fx_pardef_flanger(ncl::Cpar** s, int& n)
{
    fxs::loCut(s[n++], "lc", "LO CUT", fx_chorus::UPD_ALL);
    fxs::hiCut(s[n++], "hc", "HI CUT", fx_chorus::UPD_ALL);
    fxs::loCut(s[n++], "flc", "FEED LC", fx_chorus::UPD_ALL);
    fxs::hiCut(s[n++], "fhc", "FEED HC", fx_chorus::UPD_ALL);
    fxs::percent(s[n++], "mix", "MIX", ncl::U_PCT, fx_chorus::UPD_ALL);
    fx_chorus::defineDelays(s, n, 0.5f, 20.0f, 0.1f);
    fx_chorus::definePhase(s[n++]);
    fx_chorus::defineSpeed(s[n++]);
    s[n++]->defineLinFloat("feed", "FEED", ncl::U_PCT | fx_chorus::UPD_ALL, -90.0f, 90.0f, 1.0f, "%.0f");
}

void fx_init_flanger(ncl::Cpar**, ncl::Cnode* unit)
{
    unit->exec(fx_defaults_flanger, -1, 0, nullptr, false);
}

void fx_alginit_flanger(int unit, float* cf, float* cd, unsigned* tbl)
{
    // The flanger starts from the chorus load and its tables, so a change to that load affects
    // both effects.
    fx_alginit_chorus(unit, cf, cd, tbl);
}

void fx_parchg_flanger(int unit, ncl::Cpar** s, unsigned, float* cf, float* cd, unsigned*)
{
    fx_chorus::modulation(fx_chorus::flangerSlots, s, cf, cd);
    const float feed = s[fx_chorus::flangerFeed]->value;
    // The slot limits of -90 and 90 keep this factor within 0.9 either way.
    cd[51] = feed / 100.0f;
    // Lowers the level as feedback grows, on a square curve for positive and a straight line for
    // negative values; both give 1 at zero. A FEED of 70 gives 0.694 and -90 gives 0.64.
    cd[26] = feed > 0.0f ? 1.0f - 0.625f * (feed / 100.0f) * (feed / 100.0f) : 1.0f + 0.004f * feed;
    cd[22] = onePole(s[fx_chorus::flangerFlc]->value);
    cd[24] = onePole(s[fx_chorus::flangerFhc]->value);

    dsp::Cdsp_fxproc* p = fxproc(unit);
    // The range starts at 1 and runs to 27, so it takes in the feedback filters at 22 and 24, the
    // level at 26 and the LFO step at 27.
    p->set_dezap(1, 27, cd + 1, false);
    p->set_dezap(49, 3, cd + 49, false);
    p->set_const(1, 9, cf + 1, false);
}

// ---------------------------------------------------------------------------------------------
// DIMCRS

void fx_pardef_dimension_crs(ncl::Cpar** s, int& n)
{
    s[n++]->defineInt("sw1", "SW 1", fx_chorus::UPD_ALL, 0, 1);
    s[n++]->defineInt("sw2", "SW 2", fx_chorus::UPD_ALL, 0, 1);
    s[n++]->defineInt("sw3", "SW 3", fx_chorus::UPD_ALL, 0, 1);
    s[n++]->defineInt("sw4", "SW 4", fx_chorus::UPD_ALL, 0, 1);
    s[n++]->defineEnum("in", "IN MODE", fx_chorus::UPD_ALL, 2, fx_chorus::inModes, false);
    s[n++]->defineInt("drysw", "DRY", fx_chorus::UPD_ALL, 0, 1);
}

void fx_init_dimension_crs(ncl::Cpar**, ncl::Cnode* unit)
{
    unit->exec(fx_defaults_dimension_crs, -1, 0, nullptr, false);
}

void fx_alginit_dimension_crs(int unit, float* cf, float* cd, unsigned* tbl)
{
    fx_alginit_algo40(unit, cf, cd, tbl, fx_chorus::dimensionWriteTable.data());
}

void fx_parchg_dimension_crs(int unit, ncl::Cpar** s, unsigned, float* cf, float* cd, unsigned*)
{
    // Positions become 0 or 1 because they are used as table indices below.
    const int s1 = s[0]->getPos() > 0, s2 = s[1]->getPos() > 0, s3 = s[2]->getPos() > 0,
              s4 = s[3]->getPos() > 0;
    putPair(cf, 2, s[4]->getPos() > 0 ? 1.0f : 0.5f);
    // Either switch of a pair counts the same here, so the index runs from 0 to 3. The defaults,
    // SW 1 and SW 3 on, give 3 and thus 2.75. As the value divides below, a larger entry makes a
    // smaller step.
    const float T = fx_chorus::dimensionRate[(s1 | s2) + 2 * (s3 | s4)];
    cd[58] = 8589934588.0f * dspmath::invfs() / T;
    // Only SW 1 and SW 2 choose the delays. SW 1 alone and both together read equal entries, 3.4
    // and 5.9 ms.
    putWordPair(cf, 90, q16ms(fx_chorus::dimensionDelay1[s1 + 2 * s2]));
    putWordPair(cf, 92, q16ms(fx_chorus::dimensionDelay2[s1 + 2 * s2]));
    cd[182] = s4 != 0 ? -1.0f : -0.3087f;
    const float* dry = rate48() ? fx_chorus::dimensionDry48 : fx_chorus::dimensionDry44;
    const bool drySw = s[5]->getPos() > 0;
    // DRY off writes zeros instead of skipping the words, which clears the coefficients of an
    // earlier setting.
    for (int i = 0; i < 3; ++i) cd[172 + 2 * i] = drySw ? dry[i] : 0.0f;

    dsp::Cdsp_fxproc* p = fxproc(unit);
    p->set_const(2, 2, cf + 2, false);
    p->set_const(90, 4, cf + 90, false);
    p->set_dezap(58, 1, cd + 58, false);
    // Five words are sent for three values because they sit at 172, 174 and 176; the words between
    // them go along unchanged.
    p->set_dezap(172, 5, cd + 172, false);
    p->set_dezap(182, 1, cd + 182, false);
}

} // namespace ae
