/*
 * Implements the callbacks of two amplifier models and the helpers they build on. For each model,
 * one callback defines the slots, one sets defaults, one loads the starting coefficients, and one
 * recomputes words from the slots and posts them. The recompute step turns control positions into
 * a third-order tone network, converts it to two digital sections, and scatters the words into the
 * unit's arrays. Slot indices, array positions and posted ranges are tied together by number, so
 * they have to change together.
 */
#include "model/fx/fx_amp.h"

#include "model/dynamics_eq/dspmath_gain.h"
#include "model/dynamics_eq/dspmath_response.h"
#include "model/fx/fx_amp_shared.h"
#include "model/fx/fx_words.h"

#include <algorithm>

namespace ae
{

namespace amp
{

// min has to match the lower end of the curves that later read the slot: DELUXE passes 1 and maps
// from 1, JAZZC omits it and maps from 0.
void control(ncl::Cpar* slot, const char* key, const char* label, float min)
{
    slot->defineLinFloat(key, label, 1, min, 10.0f, 0.1f, "%.1f");
}

void toggle(ncl::Cpar* slot, const char* key, const char* label)
{
    slot->defineInt(key, label, 1, 0, 1);
}

// sections must hold ten floats, two sections of five. The polynomials are summed in double,
// because their terms differ widely in size, and narrowed only here.
void toneStack(float gain, const double* num, const double* den, const Cbiquad& first, float* sections)
{
    // Goes in before the conversion, which receives the same array; copying afterwards would
    // overwrite what it left in these five words.
    std::copy(first.c, first.c + 5, sections);
    float n[4], d[4];
    for (int i = 0; i < 4; ++i)
    {
        n[i] = static_cast<float>(num[i]);
        d[i] = static_cast<float>(den[i]);
    }
    bilin_z_trans_3(gain, n, d, sections);
}

// Fills positions first, first + 2 and so on, leaving the words between untouched: first 12 with
// count 10 writes 12, 14, ... 30.
void putEveryOther(float* cd, int first, const float* words, int count)
{
    for (int k = 0; k < count; ++k) cd[first + 2 * k] = words[k];
}

// Exactly one of the two words is nonzero: the direct path at bypass, or the rate-dependent
// cabinet gain two positions later.
void cabSim(float* cd, int bypass, bool on, float cabinet48, float cabinet44)
{
    cd[bypass] = on ? 0.0f : 1.0f;
    cd[bypass + 2] = on ? (fxw::rate48() ? cabinet48 : cabinet44) : 0.0f;
}

// The five values are about -60, -24, -12, -6 and 0 dB. x0 is the lowest setting of the slot.
float outLaw(float x, float x0)
{
    return linmap5(x, x0, 10.0f, 0.00099887548f, 0.063065171f, 0.25112632f, 0.50112432f, 0.99991828f);
}

} // namespace amp

// ---------------------------------------------------------------------------------------------
// DELUXE

void fx_pardef_amp_deluxe(ncl::Cpar** s, int& n)
{
    // The order fixes the indices 0 to 5 that fx_parchg_amp_deluxe reads and that the model's
    // table row names as favourites (0 and 3).
    amp::control(s[n++], "vol", "VOLUME", 1.0f);
    amp::control(s[n++], "bass", "BASS", 1.0f);
    amp::control(s[n++], "treb", "TREBLE", 1.0f);
    amp::control(s[n++], "out", "OUT GAIN", 1.0f);
    amp::control(s[n++], "sag", "SAG", 1.0f);
    amp::toggle(s[n++], "cab", "CAB SIM");
}

void fx_init_amp_deluxe(ncl::Cpar**, ncl::Cnode* unit)
{
    // 5.5 is the middle of the 1 to 10 range.
    unit->exec("vol=5.5,bass=5.5,treb=5.5,out=5.5,sag=5.5,cab=1", -1, 0, nullptr, false);
}

void fx_alginit_amp_deluxe(int unit, float* cf, float* cd, unsigned*)
{
    // The sizes cover the highest positions the recompute step writes, cf[149] and cd[243].
    fxw::initialLoad(unit, cf, 154, cd, 244);
}

void fx_parchg_amp_deluxe(int unit, ncl::Cpar** s, unsigned, float* cf, float* cd, unsigned*)
{
    // The change bits are ignored, so any change recomputes and posts everything.
    const bool r48 = fxw::rate48();
    amp::cabSim(cd, 241, fxw::on(s, 5), 0.0011246715f, 0.001694485f);
    cd[5] = linmap5(fxw::val(s, 0), 1.0f, 10.0f, 0.0025772634f, 0.022921052f, 0.32252064f, 1.9154428f,
                    2.5801651f);

    // The 0.001 floor keeps B and T above zero: setting 1 gives 250, setting 10 gives 250000.
    const double B = 250000.0 * linmap3(fxw::val(s, 1), 1.0f, 10.0f, 0.001f, 0.2f, 1.0f);
    const double T = 250000.0 * linmap3(fxw::val(s, 2), 1.0f, 10.0f, 0.001f, 0.2f, 1.0f);
    // The remainder of the treble control; T and U always add up to 250000, and U reaches 0 at
    // full treble.
    const double U = 250000.0 - T;
    const double num[4] = {0.0, 10025.0 * B + 1.0013e8 + 25.0 * T,
                           3.57149 * B + 2499.0 + 0.39249 * T + 0.625 * B + 0.02499 * U,
                           1.2549e-8 * T * B + 7.99e-5 * B + 7.99e-10 * U * B};
    // Rounded to float before the last two terms of den[2] are added; merging the sums would alter
    // the low-order bits.
    const float d2head = static_cast<float>(50.89109 * B + 2499.0 + 0.39249 * T + 5.2696e-5 * T * B +
                                            0.394989 * U + 2.87549e-6 * U * B);
    const double den[4] = {100000.0 * (T + B) + 1.0068e11,
                           11526.96 * B + 1.580126e9 + 1594.96 * T + 0.01 * T * B + 25.17 * U +
                               2.5e-5 * U * (T + B),
                           static_cast<double>(d2head) + 2.5e-12 * U * T * B + 3.9249e-7 * U * T,
                           0.00313725 * B + 7.99e-5 * B + 1.2549e-14 * U * T * B};
    Cbiquad first;
    first.ls6(26.0f, -3.0f, BQ_LAYOUT);
    float sec[10];
    amp::toneStack(0.430527f, num, den, first, sec);
    amp::putEveryOther(cd, 12, sec, 10);

    fxw::pair(cd, 54, 0.011221956f * amp::outLaw(fxw::val(s, 3), 1.0f));

    // SAG 1, 5.5 and 10 give 0.05, 0.5 and 0.95, so the ends of the curves below are never
    // reached.
    const float E = (fxw::val(s, 4) - 1.0f) * 0.1f + 0.05f;
    const float c0 = linmap5(E, 0.0f, 1.0f, 1e-5f, 0.135f, 0.27f, 0.335f, 0.45f);
    // Each cf value is repeated 40 positions higher; both copies must stay equal.
    cf[0] = cf[40] = c0;
    const float c1 = linmap5(E, 0.0f, 1.0f, 1e-4f, 0.105f, 0.21f, 0.3225f, 0.45f);
    cf[1] = cf[41] = c1;
    const float c54 = linmap5(E, 0.0f, 1.0f, 1e-4f, 0.08505f, 0.17f, 0.2975f, 0.45f);
    cf[54] = cf[55] = cf[94] = cf[95] = c54;
    fxw::pair(cd, 106, c54);
    const float c108 = linmap5(E, 0.0f, 1.0f, 1e-4f, 0.05005f, 0.1f, 0.28f, 0.45f);
    cf[108] = cf[109] = cf[148] = cf[149] = c108;
    fxw::pair(cd, 112, linmap3(E, 0.0f, 1.0f, 1000.6613f, 11.577477f, 3.8024189f));
    fxw::pair(cd, 108, linmap3(E, 0.0f, 1.0f, 100.1584f, 0.3986927f, 0.10018626f));
    const float L = linmap3(E, 0.0f, 1.0f, 0.00099933916f, 0.086374834f, 0.26299044f);
    // The 44.1 kHz factors are larger by about 48/44.1, as are those in the next line.
    fxw::pair(cd, 116, L * (r48 ? 0.00013088252f : 0.00014245557f));
    fxw::pair(cd, 118, L * (r48 ? 0.00011779581f : 0.00012821183f));

    // Range ends are inclusive. A word written above but left out of these ranges would not be
    // posted.
    fxw::sendCoefs(unit, cd, 241, 243);
    fxw::sendCoefs(unit, cd, 5, 55);
    fxw::sendCoefs(unit, cd, 106, 119);
    fxw::sendConsts(unit, cf, 0, 1);
    fxw::sendConsts(unit, cf, 40, 55);
    fxw::sendConsts(unit, cf, 94, 109);
    fxw::sendConsts(unit, cf, 148, 149);
}

// ---------------------------------------------------------------------------------------------
// JAZZC

void fx_pardef_amp_jc120(ncl::Cpar** s, int& n)
{
    // Indices 0 to 6 in this order are what fx_parchg_amp_jc120 reads.
    amp::control(s[n++], "vol", "VOLUME");
    amp::control(s[n++], "bass", "BASS");
    amp::control(s[n++], "mid", "MIDDLE");
    amp::control(s[n++], "treb", "TREBLE");
    amp::control(s[n++], "out", "OUT GAIN");
    amp::toggle(s[n++], "bri", "BRIGHT");
    amp::toggle(s[n++], "cab", "CAB SIM");
}

void fx_init_amp_jc120(ncl::Cpar**, ncl::Cnode* unit)
{
    unit->exec("vol=5,bass=5,mid=5,treb=5,out=5,bri=0,cab=1", -1, 0, nullptr, false);
}

void fx_alginit_amp_jc120(int unit, float* cf, float* cd, unsigned*)
{
    // The cf words are loaded here only; this model's recompute step leaves them alone.
    fxw::initialLoad(unit, cf, 108, cd, 186);
}

namespace
{
// A curve of five values over a control range of 0 to 10.
struct Points
{
    float y[5];
    float at(float x) const { return linmap5(x, 0.0f, 10.0f, y[0], y[1], y[2], y[3], y[4]); }
};

// The volume shelf's values over VOLUME, without and with BRIGHT.
struct VolumeShelf
{
    Points f, gain, q1, q2, trim;
};
// Indexed by the BRIGHT switch, so the row without it must come first.
const VolumeShelf volumeShelf[2] = {
    {{180.9f, 226.1f, 321.6f, 466.2f, 1521.9f},
     {-5.984f, -3.842f, -1.511f, -0.99f, 0.0f},
     {0.5f, 0.5f, 0.5f, 0.5f, 0.5f},
     {0.5f, 0.5f, 0.5f, 0.5f, 0.5f},
     {-53.98f, -12.96f, -8.0f, -4.34f, -2.19f}},
    {{984.5f, 1095.1f, 1468.7f, 1550.5f, 1625.3f},
     {-14.551f, -11.25f, -5.748f, -1.94f, 0.485f},
     {1 / 2.4291f, 1 / 2.3855f, 1 / 2.2833f, 1 / 2.7896f, 1 / 2.6014f},
     {1 / 2.4207f, 1 / 2.5221f, 1 / 2.2397f, 1 / 2.6428f, 1 / 2.6852f},
     {-45.48f, -5.59f, -3.77f, -3.39f, -2.673f}},
};
} // namespace

void fx_parchg_amp_jc120(int unit, ncl::Cpar** s, unsigned, float*, float* cd, unsigned*)
{
    amp::cabSim(cd, 183, fxw::on(s, 6), 0.2910297f, 0.3100539f);

    const float vol = fxw::val(s, 0);
    const VolumeShelf& v = volumeShelf[fxw::on(s, 5) ? 1 : 0];
    Cbiquad shelf;
    shelf.ls12q2(v.f.at(vol), v.gain.at(vol), v.q1.at(vol), v.q2.at(vol), BQ_LAYOUT);
    // Follows the shelf design, since it adjusts the coefficients that call produced.
    shelf.trim(v.trim.at(vol), BQ_LAYOUT);
    amp::putEveryOther(cd, 32, shelf.c, 5);

    const auto map = [&](int i, Points p) { return static_cast<double>(p.at(fxw::val(s, i))); };
    // The curve ends at 0.883, so T peaks at 220750 and U never drops below 29250.
    const double T = 250000.0 * map(3, {{0.003f, 0.047f, 0.46f, 0.789f, 0.883f}});
    const double B = 250000.0 * map(1, {{0.001f, 0.028f, 0.146f, 0.393f, 0.701f}});
    const double M = 10000.0 * map(2, {{0.0f, 0.12f, 0.432f, 0.706f, 0.827f}});
    const double U = 250000.0 - T;
    const double num[4] = {0.0, 0.13815 * M + 82.15 + 0.08215 * B + 0.00015 * T,
                           6.6704e-6 * M + 0.00207 + 2.07e-6 * B + 4.6004e-9 * B * M + 2.0823e-6 * T +
                               3.075e-6 * B + 1.23e-8 * U + 5.175e-6 * M,
                           6.888e-11 * (T + M) + 6.888e-14 * B * (T + M) + 1.722e-13 * B * M + 1.722e-10 * M};
    // M may be 0, but the constant terms keep each denominator coefficient positive.
    const double den[4] = {1001000.0 + M + B + T,
                           8.2e-8 * T * B + 0.00015015 * U + 1.5e-10 * U * (T + B + M) + 0.152006 * M +
                               13895.95 + 0.09595 * B + 5.6e-8 * B * M + 0.014032 * T + 1.38e-7 * T * M,
                           4.592e-15 * T * B * M + 4.715e-10 * T * B + 2.08437e-6 * U + 2.27784e-11 * U * M +
                               1.437e-11 * U * B + 7.1296e-6 * M + 0.46127 + 0.00046127 * B +
                               5.0596e-9 * B * M + 2.5415e-6 * T + 2.5292e-11 * T * M + 8.4e-18 * U * B * M +
                               2.0823e-12 * U * T + 2.07e-17 * U * T * M + 1.23e-17 * U * T * B,
                           6.888e-19 * T * B * M + 6.888e-11 * (M + 250000.0) +
                               6.888e-14 * B * (M + 250000.0) + 6.888e-16 * T * M + 7.5768e-19 * U * B * M +
                               7.5768e-16 * U * M + 6.888e-17 * U * T + 6.888e-22 * U * T * M +
                               6.888e-20 * U * T * B + 6.888e-25 * U * T * B * M};
    // A pass-through first-order section: b0 = 1.
    Cbiquad first{{0.0f, 1.0f, 0.0f, 0.0f, 0.0f}};
    float sec[10];
    amp::toneStack(1.08143f, num, den, first, sec);
    amp::putEveryOther(cd, 12, sec, 10);

    // Lies clear of the tone words (12 to 30) and shelf words (32 to 40), and closes the range
    // posted last.
    cd[55] = 0.084041573f * amp::outLaw(fxw::val(s, 4), 0.0f);

    fxw::sendCoefs(unit, cd, 183, 185);
    fxw::sendCoefs(unit, cd, 12, 55);
}

} // namespace ae
