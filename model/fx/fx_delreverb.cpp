/*
 * Defines the parameters of a delay-plus-reverb unit and turns their values into the coefficients,
 * constants and read pointers its DSP program runs on. The change callback reads the slots back
 * through the indices of Eslot, so that enum and the order of the definitions must agree. The
 * initial load is borrowed from the chorus; the change callback then overwrites its own words in
 * the same cf, cd and tbl arrays and sends them. Gains and filters are recomputed on each call,
 * delay positions and reverb taps only when their update bit is set.
 */
#include "model/fx/fx_delreverb.h"

#include "model/audio/dsp_fx.h"
#include "model/fx/fx_chorus.h"
#include "model/fx/fx_slots.h"
#include "model/fx/fx_words.h"

#include <algorithm>
#include <cmath>

namespace ae
{

using namespace fxw;

namespace fx_delreverb
{
// No branch tests this bit, as the coefficients are recomputed on every call; the other two guard
// the work that moves read positions.
constexpr unsigned UPD_ALL = 0x1;
constexpr unsigned UPD_TIME = 0x10;
constexpr unsigned UPD_ROOM = 0x20;

enum Eslot
{
    TIME,
    FEED,
    FHC,
    DLY,
    D2R,
    PDEL,
    SIZE,
    DCY,
    DAMP,
    RLC,
    I2R
};

// One read pointer of the reverb: a fixed line base less a length scaled by the limited size
// factor, or, for the pre-delayed taps (base 0), the pre-delay position less a length scaled by the
// unlimited one.
struct Ctap
{
    unsigned base;
    // A negative length is a fixed offset that the size does not scale; only the first entry has
    // one.
    int length;
};

// The 27 pairs, first and second word of each.
constexpr Ctap reverbTaps[54] = {
    {0, -16},       {0, 225},       {0, 4237},      {0, 5347},      {674016, 293},  {676016, 68},
    {678016, 467},  {680016, 557},  {968016, 3339}, {948016, 3180}, {0, 615},       {0, 1158},
    {0, 2101},      {0, 3475},      {796016, 881},  {800016, 972},  {820016, 6445}, {840016, 5435},
    {852016, 1703}, {864016, 1717}, {884016, 4702}, {904016, 4688}, {916016, 3226}, {928016, 2148},
    {820016, 663},  {796016, 505},  {820016, 3392}, {820016, 2223}, {820016, 6234}, {820016, 4892},
    {884016, 217},  {852016, 580},  {884016, 2923}, {884016, 1514}, {916016, 580},  {884016, 4205},
    {916016, 3226}, {916016, 1831}, {948016, 2441}, {948016, 1411}, {840016, 1560}, {840016, 188},
    {840016, 3558}, {840016, 2465}, {864016, 488},  {840016, 4636}, {928016, 2042}, {864016, 1642},
    {904016, 1085}, {928016, 495},  {904016, 4560}, {904016, 2924}, {968016, 2668}, {968016, 1319},
};

// Squaring gives finer control at low levels: 40 % becomes 0.16, 100 % becomes 1.
float squaredPct(ncl::Cpar* s)
{
    return s->value * s->value / 10000.0f;
}
} // namespace fx_delreverb

const char* const fx_defaults_delreverb =
    "time=240,feed=40,fhc=7600,dly=40,d2r=70,pdel=24,size=52,dcy=1.55,damp=5600,rlc=90,i2r=0";

void fx_pardef_delreverb(ncl::Cpar** s, int& n)
{
    s[n++]->defineLinFloat("time", "TIME", ncl::U_MS | fx_delreverb::UPD_TIME, 1.0f, 3000.0f, 1.0f, "%.0f");
    fxs::percent(s[n++], "feed", "FEED", ncl::U_PCT, fx_delreverb::UPD_ALL);
    fxs::hiCut(s[n++], "fhc", "FEED HC", fx_delreverb::UPD_ALL);
    fxs::percent(s[n++], "dly", "DLY LVL", ncl::U_PCT, fx_delreverb::UPD_ALL);
    fxs::percent(s[n++], "d2r", "DLY->REV", ncl::U_PCT, fx_delreverb::UPD_ALL);
    s[n++]->defineInt("pdel", "PRE DLY", ncl::U_MS | fx_delreverb::UPD_ROOM, 0, 200);
    s[n++]->defineInt("size", "SIZE", fx_delreverb::UPD_ROOM, 2, 100);
    s[n++]->defineLogFloat("dcy", "DECAY", ncl::U_S | fx_delreverb::UPD_ALL, 0.1f, 5.0f, 51, "%.2f");
    s[n++]->defineLogFloat("damp", "DAMPING", ncl::U_HZ | fx_delreverb::UPD_ALL, 1000.0f, 20000.0f, 51,
                           "%kf");
    fxs::loCut(s[n++], "rlc", "REV LCUT", fx_delreverb::UPD_ALL);
    fxs::percent(s[n++], "i2r", "IN->REV", ncl::U_PCT, fx_delreverb::UPD_ALL);
}

void fx_init_delreverb(ncl::Cpar**, ncl::Cnode* unit)
{
    unit->exec(fx_defaults_delreverb, -1, 0, nullptr, false);
}

void fx_alginit_delreverb(int unit, float* cf, float* cd, unsigned* tbl)
{
    fx_alginit_chorus(unit, cf, cd, tbl);
}

void fx_parchg_delreverb(int unit, ncl::Cpar** s, unsigned bits, float* cf, float* cd, unsigned* tbl)
{
    dsp::Cdsp_fxproc* p = fxproc(unit);
    cd[48] = 1.0f;
    cd[30] = fx_delreverb::squaredPct(s[fx_delreverb::I2R]);
    cd[31] = fx_delreverb::squaredPct(s[fx_delreverb::D2R]);
    cd[49] = fx_delreverb::squaredPct(s[fx_delreverb::DLY]);
    cd[51] = fx_delreverb::squaredPct(s[fx_delreverb::FEED]);
    cd[24] = onePole(s[fx_delreverb::FHC]->value);

    if (bits & fx_delreverb::UPD_TIME)
    {
        const double delay = msToSamples(s[fx_delreverb::TIME]->value);
        putWord(cf, 18, readPos(336000, delay));
        putWord(cf, 19, readPos(672000, delay));
        p->set_const(18, 2, cf + 18, false);
    }

    const float rate = dspmath::fs() / 48000.0f;
    const float size = s[fx_delreverb::SIZE]->value;
    // E shortens the line taps with the size and is capped at 1, so none is set further back than
    // its table length. At 48 kHz size 52 gives 0.712 and size 100 reaches 1; at higher rates the
    // cap comes in sooner.
    const float E = std::min((0.006f * size + 0.4f) * rate, 1.0f);
    // The exponent grows with E, so a larger room gets a lower gain for the same decay time. With
    // E = 0.712 and a decay of 1.55 s this is about 0.736.
    cd[53] = std::pow(10.0f, -0.289468756f * E / s[fx_delreverb::DCY]->value);
    cd[32] = onePole(s[fx_delreverb::RLC]->value);
    cd[33] = onePole(s[fx_delreverb::DAMP]->value);
    // The ranges also cover words not set here, such as 25-29, 50 and 52, which go out as cd holds
    // them.
    p->set_dezap(24, 10, cd + 24, false);
    p->set_dezap(48, 6, cd + 48, false);

    if (bits & fx_delreverb::UPD_ROOM)
    {
        cf[68] = 0.0f;
        p->set_const(68, 1, cf + 68, false);
        const double pre = msToSamples(s[fx_delreverb::PDEL]->value);
        const uint32_t pos[2] = {readPos(742000, pre), readPos(792000, pre)};
        const float g = (0.007f * size + 0.1f) * rate;
        for (int i = 0; i < 54; ++i)
        {
            // Even entries count back from pos[0], odd ones from pos[1]. The negative length is
            // added as an integer, where unsigned wraparound subtracts 16; converting a negative
            // float to unsigned would be undefined. For a line tap, {674016, 293} with E = 0.712
            // gives 674016 - 208 = 673808, the fraction being dropped.
            const fx_delreverb::Ctap& t = fx_delreverb::reverbTaps[i];
            if (t.base != 0)
                tbl[i] = t.base - static_cast<unsigned>(static_cast<float>(t.length) * E);
            else if (t.length < 0)
                tbl[i] = pos[i & 1] + static_cast<unsigned>(t.length);
            else
                tbl[i] = pos[i & 1] - static_cast<unsigned>(static_cast<float>(t.length) * g);
        }
        p->set_read_table(0, 54, tbl, false);
    }
}

} // namespace ae
