/*
 * Computes the coefficients of four bass and body effects from their control slots and sends them
 * to a DSP unit. Each effect follows one path: pardef lays out the slots, init gives them
 * defaults, alginit loads both arrays once, and parchg reads the slots by number and rewrites part
 * of cd. The change bits are ignored, so any change recomputes the effect's full set. Many values
 * are stored as pairs, the same number in two neighbouring words, and the sent ranges count both.
 */
#include "model/fx/fx_bass.h"

#include "model/dynamics_eq/dspmath_response.h"
#include "model/dynamics_eq/dspmath_xover.h"
#include "model/fx/fx_words.h"

#include <algorithm>
#include <cmath>

namespace ae
{

namespace
{
using ncl::U_DB;
using ncl::U_HZ;
using ncl::U_PCT;

constexpr double pi = 3.141592653589793;

} // namespace

// ---------------------------------------------------------------------------------------------
// P-BASS

void fx_pardef_ren_bass(ncl::Cpar** s, int& n)
{
    // The order fixes the numbers parchg uses: 0 intensity, 1 bass gain, 2 crossover frequency and
    // 3 solo.
    fxw::linSlot(s[n++], "int", "INTENSITY", U_DB | 1, -24.0f, 6.0f, 0.5f, "%.1f");
    fxw::linSlot(s[n++], "bass", "BASS GAIN", U_DB | 1, -60.0f, 0.0f, 0.5f, "%.1f");
    s[n++]->defineLogFloat("xf", "X/O FREQ", U_HZ | 1, 32.0f, 200.0f, 51, "%.0f");
    s[n++]->defineInt("solo", "SOLO", 1, 0, 1);
}

void fx_init_ren_bass(ncl::Cpar**, ncl::Cnode* unit)
{
    unit->exec("int=-10,bass=-3,xf=60,solo=0", -1, 0, nullptr, false);
}

void fx_alginit_ren_bass(int unit, float* cf, float* cd, unsigned*)
{
    // These words are integers kept in a float array, so they go through putInt(); a plain
    // assignment would store the float -1.0 instead.
    fxw::putInt(cf, 28, -1);
    fxw::putInt(cf, 29, -1);
    fxw::pair(cf, 52, 1.0000069f);
    fxw::initialLoad(unit, cf, 54, cd, 28);
}

void fx_parchg_ren_bass(int unit, ncl::Cpar** s, unsigned, float*, float* cd, unsigned*)
{
    const float g = fxw::lin(fxw::val(s, 0));
    // The two factors move in opposite directions, so their product stays at about -0.354 for any
    // INTENSITY. The slot ends at -24 dB, which keeps g above zero for the division.
    fxw::pair(cd, 16, 0.015625f / g);
    fxw::pair(cd, 18, -22.6527693f * g);
    const double T = dspmath::invfs();
    const float f = fxw::val(s, 2);
    for (int i = 0; i < 2; ++i)
    {
        // The first pass works at the crossover frequency and the second at a third of it: 60 Hz
        // gives 60 and 20 Hz, stored in cd[0..3] and cd[4..7].
        const double fi = i == 0 ? f : f / 3.0;
        const double t = std::tan(pi * fi * T);
        // k and -(k + 1)c have the form of the two coefficients of a second-order all-pass with
        // both centre and bandwidth at fi. For 60 Hz at 48 kHz, t is about 0.0039 and k about
        // 0.992; as t is positive, k stays below 1.
        const double k = (1.0 - t) / (1.0 + t);
        const double c = std::cos(2.0 * pi * fi * T);
        fxw::pair(cd, 4 * i, static_cast<float>(k));
        fxw::pair(cd, 4 * i + 2, static_cast<float>(-(k + 1.0) * c));
    }
    // SOLO zeroes this pair alone; the bass level in the next pair keeps following its own
    // control.
    fxw::pair(cd, 20, fxw::on(s, 3) ? 0.0f : 1.0f);
    fxw::pair(cd, 22, fxw::lin(fxw::val(s, 1)));

    fxw::sendCoefs(unit, cd, 0, 7);
    fxw::sendCoefs(unit, cd, 16, 23);
}

// ---------------------------------------------------------------------------------------------
// SUB

namespace
{
// RANGE indexes the names and the three tables below with the same position, so their entries must
// stay in the same order.
const char* const subRanges[] = {"LOW", "MID", "HIGH"};
const float subLp6[3] = {89.9f, 78.2f, 69.2f};
const float subLp12[3] = {119.5f, 183.9f, 306.7f};
const float subQ[3] = {0.8519f, 0.9301f, 0.8132f};
} // namespace

void fx_pardef_suboct(ncl::Cpar** s, int& n)
{
    s[n++]->defineEnum("rng", "RANGE", 1, 3, subRanges, false);
    fxw::linSlot(s[n++], "oct1", "OCTAVE 1", U_PCT | 1, 0.0f, 100.0f, 1.0f, "%.0f");
    fxw::linSlot(s[n++], "oct2", "OCTAVE 2", U_PCT | 1, 0.0f, 100.0f, 1.0f, "%.0f");
}

void fx_init_suboct(ncl::Cpar**, ncl::Cnode* unit)
{
    unit->exec("rng=low,oct1=50,oct2=0", -1, 0, nullptr, false);
}

void fx_alginit_suboct(int unit, float* cf, float* cd, unsigned*)
{
    fxw::initialLoad(unit, cf, 16, cd, 90);
}

void fx_parchg_suboct(int unit, ncl::Cpar** s, unsigned, float*, float* cd, unsigned*)
{
    // The clamp keeps a position outside the list from reading past the three-entry tables.
    const int r = std::clamp(s[0]->getPos(), 0, 2);
    // Percent scales to a top factor of 8 for the first octave and 6 for the second, so the
    // default OCTAVE 1 of 50 gives 4.
    fxw::pair(cd, 84, fxw::val(s, 1) / 100.0f * 8.0f);
    fxw::pair(cd, 86, fxw::val(s, 2) / 100.0f * 6.0f);
    Cbiquad b;
    b.lp6(subLp6[r], BQ_LAYOUT_ALT);
    fxw::sectionPairs(cd, 44, b);
    b.lp12(subLp12[r], subQ[r], BQ_LAYOUT_ALT);
    fxw::sectionPairs(cd, 54, b);

    fxw::sendCoefs(unit, cd, 44, 63);
    fxw::sendCoefs(unit, cd, 84, 87);
}

// ---------------------------------------------------------------------------------------------
// SUB-M

void fx_pardef_submonster(ncl::Cpar** s, int& n)
{
    fxw::linSlot(s[n++], "mix", "MIX", U_PCT | 1, 0.0f, 100.0f, 1.0f, "%.f");
    fxw::linSlot(s[n++], "freq", "FREQ", U_HZ | 1, 45.0f, 67.5f, 0.1f, "%.1f");
    const char* keys[5] = {"bd1", "bd2", "bd3", "bd4", "bd5"};
    const char* labels[5] = {"BAND 1", "BAND 2", "BAND 3", "BAND 4", "BAND 5"};
    // The bands land in slots 2 to 6, where parchg finds them as 2 + j. The arrays are local, but
    // the strings they point to are literals and last for the whole run.
    for (int j = 0; j < 5; ++j)
        fxw::linSlot(s[n++], keys[j], labels[j], U_PCT | 1, 0.0f, 100.0f, 1.0f, "%.f", 0.0f);
}

void fx_init_submonster(ncl::Cpar**, ncl::Cnode* unit)
{
    unit->exec("mix=50,freq=50,bd1=60,bd2=80,bd3=100,bd4=80,bd5=60", -1, 0, nullptr, false);
}

void fx_alginit_submonster(int unit, float* cf, float* cd, unsigned*)
{
    fxw::putInt(cf, 0, 3);
    cf[1] = cf[2] = 0.05406759f;
    cf[3] = cf[4] = 0.9966722f;
    fxw::initialLoad(unit, cf, 5, cd, 226);
}

void fx_parchg_submonster(int unit, ncl::Cpar** s, unsigned, float*, float* cd, unsigned*)
{
    constexpr unsigned L = BQ_LAYOUT;
    const float x = fxw::val(s, 0);
    // The two gains cross on square curves: MIX 0 gives 1 and 0, 50 gives 0.75 and 3, and 100
    // gives 0 and 4.
    cd[224] = 1.0f - x * x / 10000.0f;
    cd[222] = 4.0f * (1.0f - (100.0f - x) * (100.0f - x) / 10000.0f);
    // Band edges step by 1.5 from FREQ / 1.5^2.5 on.
    const float f0 = fxw::val(s, 1) / 2.75567596f;
    for (int j = 0; j < 5; ++j)
    {
        fxw::pair(cd, 2 * j,
                  fxw::lin(linmap5(fxw::val(s, 2 + j), 0.0f, 100.0f, -100.0f, -30.0f, -10.0f, -3.0f, 0.0f)));
        const float lo = f0 * static_cast<float>(std::pow(1.5, j));
        const float hi = f0 * static_cast<float>(std::pow(1.5, j + 1));
        // Bank A in the even words, bank B an octave lower in the odd ones.
        for (int bank = 0; bank < 2; ++bank)
        {
            const float scale = bank == 0 ? 2.0f : 1.0f;
            Cxover24 cut, top;
            cut.bw24lo(scale * lo, L);
            top.bw24hi(scale * hi, L);
            for (int i = 0; i < 10; ++i)
            {
                // Each crossover side is two sections of five words, so i / 5 picks the section
                // and i % 5 the word. A band takes 40 words, 20 for cut and 20 for top: j = 1,
                // bank 1, i = 7 puts cut.bq[1].c[2] in cd[71]. The highest index is 215, clear of
                // the mix words at 222 and 224.
                cd[16 + 40 * j + 2 * i + bank] = cut.bq[i / 5].c[i % 5];
                cd[36 + 40 * j + 2 * i + bank] = top.bq[i / 5].c[i % 5];
            }
        }
    }

    fxw::sendCoefs(unit, cd, 0, 224);
}

// ---------------------------------------------------------------------------------------------
// BODY

void fx_pardef_bodyrez(ncl::Cpar** s, int& n)
{
    fxw::linSlot(s[n++], "body", "BODY", 1, 0.0f, 100.0f, 1.0f, "%.0f");
}

void fx_init_bodyrez(ncl::Cpar**, ncl::Cnode* unit)
{
    unit->exec("body=25", -1, 0, nullptr, false);
}

void fx_alginit_bodyrez(int unit, float* cf, float* cd, unsigned*)
{
    const int32_t lengths[5] = {768, 864, 960, 1152, 1440};
    for (int i = 0; i < 5; ++i) fxw::putInt(cf, i, lengths[i]);
    fxw::initialLoad(unit, cf, 52, cd, 98);
}

void fx_parchg_bodyrez(int unit, ncl::Cpar** s, unsigned, float*, float* cd, unsigned*)
{
    constexpr unsigned L = BQ_LAYOUT;
    // One amount drives everything. At BODY 0 the three filters are flat and the first level is
    // zero; the default 25 gives 1.5 dB of low shelf, 0.75 dB of high shelf and a 3 dB dip at 739
    // Hz.
    const float a = fxw::val(s, 0) / 100.0f;
    fxw::pair(cd, 30, 2.5f * a);
    fxw::pair(cd, 32, fxw::lin(3.0f * a));
    Cbiquad b;
    b.ls12(119.86f, 6.0f * a, 0.7071068f, L);
    fxw::sectionPairs(cd, 34, b);
    b.hs12(6088.74f, 3.0f * a, 0.7071068f, L);
    fxw::sectionPairs(cd, 44, b);
    b.peq(739.43f, -12.0f * a, 0.9200478f, L);
    fxw::sectionPairs(cd, 54, b);

    fxw::sendCoefs(unit, cd, 30, 63);
}

} // namespace ae
