/*
 * Implements five modulation and colour effects: a rotary speaker, a phaser, a panner, a filter
 * and a tape machine. For each of them pardef fixes the slot order, init sets defaults by key,
 * alginit loads the starting tables into the unit, and parchg turns slot values into coefficient
 * words (cd) and constant words (cf) and posts them. Parchg relies on alginit having run, because
 * the posted ranges also carry words it does not write. Slots are read by bare index, so
 * reordering a pardef means renumbering its parchg. The effects share the helpers for LFO steps,
 * phase words and envelope times.
 */
#include "model/fx/fx_modulation.h"

#include "model/dynamics_eq/dspmath_response.h"
#include "model/fx/fx_words.h"

#include <algorithm>
#include <cmath>

namespace ae
{

namespace fx_modulation
{
using ncl::U_DB;
using ncl::U_HZ;
using ncl::U_MS;
using ncl::U_PCT;

constexpr double pi = 3.141592653589793;
constexpr double fullCycle = 2147483648.0; // 2^31: half of an LFO cycle
constexpr int32_t maxWord = 2147483647;
constexpr unsigned UPD_SHAPE = 16;

double T()
{
    return dspmath::invfs();
}

// Per-sample phase increment of an LFO at s Hz; a full cycle is 2^32.
float lfoIncrement(float s)
{
    // At 48 kHz, 1 Hz gives 2^32 / 48000, about 89478.5 per sample. The factor 2 is there because
    // fullCycle is half of a cycle.
    return static_cast<float>(s * 2.0 * T() * fullCycle);
}

// A phase offset of p degrees as a 32-bit word; 180 degrees wraps to 0x80000000.
int32_t phaseWord(float p)
{
    // 90 degrees gives 0x40000000. At 180 the product is 2^31, one more than a signed word holds,
    // so the low 32 bits are taken instead of a plain cast.
    return fxw::low32(p * fullCycle / 180.0);
}

float attackCoef(float ms)
{
    // A per-sample decay factor that falls to e^-2.2, about 11 %, over the given time. For 20 ms
    // at 48 kHz it is about 0.99771. Times below 0.01 ms return 0, which also avoids dividing by
    // zero.
    return ms < 0.01f ? 0.0f : static_cast<float>(std::exp(-2200.0 * T() / ms));
}

float holdRate(float ms)
{
    // A per-sample step that adds up to 1 over the hold time: 50 ms at 48 kHz is 2400 samples, so
    // 1/2400. The time must be above zero; the HOLD slots start at 1 or 10 ms.
    return static_cast<float>(1000.0 * T() / ms);
}

float releaseCoef(float ms)
{
    // The same law as the attack but over ten times the set time, so 200 ms decays to about 11 %
    // in 2 seconds.
    return 10.0f * ms < 0.01f ? 0.0f : static_cast<float>(std::exp(-2200.0 * T() / (10.0 * ms)));
}

// The exponential law of the rotors' acceleration, as a 32-bit fraction.
int32_t accelWord(float t)
{
    // The exponential stays below 1 for a positive time, so the product fits a signed 32-bit word.
    return t < 0.01f ? 0 : static_cast<int32_t>(std::exp(-2200.0 * T() / t) * maxWord);
}

// An enumeration slot's index, the first entry where it is out of range.
int index(ncl::Cpar* const* s, int i, int count)
{
    const int k = s[i]->getPos();
    return k >= 0 && k < count ? k : 0;
}
} // namespace fx_modulation

// ---------------------------------------------------------------------------------------------
// ROTARY

namespace fx_modulation
{
// The order matters: fx_parchg_rotary takes 0 as stopped, 1 as the LO SPEED slot and 2 as the HI
// SPEED slot.
const char* const rotarySpeeds[] = {"STOP", "SLOW", "FAST"};
}

void fx_pardef_rotary(ncl::Cpar** s, int& n)
{
    s[n++]->defineEnum("sw", "SPD CTL", 1, 3, fx_modulation::rotarySpeeds, false);
    s[n++]->defineLogFloat("lo", "LO SPEED", fx_modulation::U_HZ | 1, 0.1f, 4.0f, 51, "%.2f");
    s[n++]->defineLogFloat("hi", "HI SPEED", fx_modulation::U_HZ | 1, 4.0f, 10.0f, 51, "%.1f");
    fxw::linSlot(s[n++], "bal", "BALANCE", 1, -100.0f, 100.0f, 1.0f, "%.0f");
    fxw::linSlot(s[n++], "mix", "MIX", fx_modulation::U_PCT | 1, 0.0f, 100.0f, 1.0f, "%.0f");
    fxw::linSlot(s[n++], "dist", "DISTANCE", 1, 0.0f, 100.0f, 1.0f, "%.0f");
    fxw::linSlot(s[n++], "dac", "DRUM ACCEL", fx_modulation::U_PCT | 1, 0.0f, 100.0f, 1.0f, "%.0f");
    fxw::linSlot(s[n++], "hac", "HORN ACCEL", fx_modulation::U_PCT | 1, 0.0f, 100.0f, 1.0f, "%.0f");
}

void fx_init_rotary(ncl::Cpar**, ncl::Cnode* unit)
{
    unit->exec("lo=0.66,hi=5,dac=80,hac=70,dist=20,bal=-10,mix=80,sw=slow", -1, 0, nullptr, false);
}

void fx_alginit_rotary(int unit, float* cf, float* cd, unsigned*)
{
    const float head[12] = {0.2f, 0.2f, 1, 1, 1, 1, 1, 1, 1, 1, 0.1953125f, 0.1953125f};
    std::copy(head, head + 12, cd);
    std::fill(cd + 12, cd + 24, 1.0f);
    // These words match a centred balance (16 and 2) and a full mix (0 and 1), as fx_parchg_rotary
    // would compute them.
    const float tail[8] = {16, 16, 2, 2, 0, 0, 1, 1};
    std::copy(tail, tail + 8, cd + 24);
    fxw::initialLoad(unit, cf, 210, cd, 32);
}

void fx_parchg_rotary(int unit, ncl::Cpar** s, unsigned, float* cf, float* cd, unsigned*)
{
    const float m = fxw::val(s, 4);
    // Quadratic crossfade: word 28 falls and word 30 rises with the mix. At 80 they are 0.36 and
    // 0.96, at 50 both are 0.75, so the middle does not drop to half level.
    fxw::pair(cd, 28, 1.0f - m * m / 10000.0f);
    fxw::pair(cd, 30, 1.0f - (100.0f - m) * (100.0f - m) / 10000.0f);
    const float bal = fxw::val(s, 3);
    fxw::pair(cd, 26, linmap3(bal, -100.0f, 100.0f, 4.0f, 2.0f, 0.0f));
    fxw::pair(cd, 24, linmap3(bal, -100.0f, 100.0f, 0.0f, 16.0f, 20.0f));

    // A higher ACCEL setting means a shorter time: 6000 down to 100 ms for the horn, 10000 down to
    // 500 ms for the heavier-moving drum.
    const int32_t wh =
        fx_modulation::accelWord(linmap3(fxw::val(s, 7), 0.0f, 100.0f, 6000.0f, 2000.0f, 100.0f));
    const int32_t wd =
        fx_modulation::accelWord(linmap3(fxw::val(s, 6), 0.0f, 100.0f, 10000.0f, 5000.0f, 500.0f));
    fxw::putInt(cf, 16, wh);
    fxw::putInt(cf, 17, wh);
    fxw::putInt(cf, 115, wd);
    fxw::putInt(cf, 116, wd);

    const int speed = fx_modulation::index(s, 0, 3);
    // With STOP both terms stay 0 while the acceleration words are still set.
    int32_t horn = 0, drum = 0;
    if (speed != 0)
    {
        const double sp = fxw::val(s, speed == 1 ? 1 : 2);
        // The drum factor is a little below the horn's 2048: about 0.97 of it when slow and 0.91
        // when fast.
        const double drumFactor = speed == 1 ? 1987.0 : 1865.0;
        // This is the input term of a one-pole smoother, (1 - w) x target, with w as a fraction of
        // 2^31. It depends on the acceleration word as well as the speed, so the two must be
        // updated together.
        horn =
            fxw::low32((fx_modulation::maxWord - static_cast<double>(wh)) * sp * fx_modulation::T() * 2048.0);
        drum = fxw::low32(drumFactor * sp * fx_modulation::T() *
                          (fx_modulation::maxWord - static_cast<double>(wd)));
    }
    fxw::putInt(cf, 18, horn);
    fxw::putInt(cf, 19, horn);
    fxw::putInt(cf, 117, drum);
    fxw::putInt(cf, 118, drum);

    // Distance trades two groups of words against each other: 2 to 5 fall from 1.14 to 0.6 while 6
    // to 9 rise from 0.475 to 1.44.
    const float d = fxw::val(s, 5);
    std::fill(cd + 2, cd + 6, linmap3(d, 0.0f, 100.0f, 1.14f, 1.0f, 0.6f));
    std::fill(cd + 6, cd + 10, linmap3(d, 0.0f, 100.0f, 0.475f, 1.0f, 1.44f));
    fxw::pair(cd, 10, linmap3(d, 0.0f, 100.0f, 0.25f, 0.1953f, 0.1f));
    std::fill(cd + 16, cd + 20, linmap3(d, 0.0f, 100.0f, 0.6f, 1.0f, 2.0f));

    fxw::sendConsts(unit, cf, 16, 19);
    fxw::sendConsts(unit, cf, 115, 118);
    // Starts at word 2; words 0 and 1 keep the values from the initial load.
    fxw::sendCoefs(unit, cd, 2, 31);
}

// ---------------------------------------------------------------------------------------------
// PHASER

void fx_pardef_phaser(ncl::Cpar** s, int& n)
{
    s[n++]->defineLogFloat("spd", "SPEED", fx_modulation::U_HZ | 1, 0.05f, 5.0f, 201, "%.2f");
    s[n++]->defineInt("phase", "PHASE", 1, 0, 180);
    s[n++]->defineInt("wave", "WAVE", 1, -50, 50);
    s[n++]->defineInt("range", "RANGE", fx_modulation::U_PCT | 1, 2, 98);
    s[n++]->defineInt("depth", "DEPTH", fx_modulation::U_PCT | 1, 0, 100);
    s[n++]->defineInt("emod", "ENV MOD", fx_modulation::U_PCT | 1, -100, 100);
    s[n++]->defineLogFloat("att", "ATTACK", fx_modulation::U_MS | 1, 10.0f, 1000.0f, 201, "%.0f");
    s[n++]->defineLogFloat("hld", "HOLD", fx_modulation::U_MS | 1, 10.0f, 2000.0f, 201, "%.0f");
    s[n++]->defineLogFloat("rel", "RELEASE", fx_modulation::U_MS | 1, 10.0f, 1000.0f, 201, "%.0f");
    s[n++]->defineInt("mix", "MIX", fx_modulation::U_PCT | 1, 0, 100);
    // STAGES has an update code of its own, so that moving another phaser slot does not clear the
    // stages.
    s[n++]->defineInt("stg", "STAGES", fx_modulation::UPD_SHAPE, 2, 12);
    s[n++]->defineInt("reso", "RESO", fx_modulation::U_PCT | 1, 0, 80);
}

void fx_init_phaser(ncl::Cpar**, ncl::Cnode* unit)
{
    unit->exec(
        "spd=0.83,phase=120,wave=-25,range=20,depth=50,emod=0,att=20,hld=50,rel=200,mix=50,stg=6,reso=20", -1,
        0, nullptr, false);
}

void fx_alginit_phaser(int unit, float* cf, float* cd, unsigned*)
{
    // The integer words come in equal neighbours. Of these, 20, 21, 34 and 35 are not touched by
    // fx_parchg_phaser, so the values set here remain.
    for (int i : {16, 17}) fxw::putInt(cf, i, fx_modulation::maxWord);
    for (int i : {20, 21}) fxw::putInt(cf, i, -31);
    for (int i : {22, 23}) fxw::putInt(cf, i, 4);
    for (int i : {34, 35}) fxw::putInt(cf, i, 288);
    const float d[16] = {1.52f, 1.52f, 99264, 99264, 0.147f, 0.147f, 0.05878f, 0.05878f,
                         0.64f, 0.64f, 0.36f, 0.36f, 0.63f,  0.63f,  1,        1};
    std::copy(d, d + 16, cd);
    fxw::initialLoad(unit, cf, 42, cd, 16);
}

void fx_parchg_phaser(int unit, ncl::Cpar** s, unsigned bits, float* cf, float* cd, unsigned*)
{
    fxw::pair(cd, 2, fx_modulation::lfoIncrement(fxw::val(s, 0)));
    fxw::putInt(cf, 15, fx_modulation::phaseWord(fxw::val(s, 1)));

    // Full scale (WAVE 50) keeps the formula's low 32 bits, 0x80000000.
    const float wave = fxw::val(s, 2);
    const int32_t shape = wave > 0.0f ? fx_modulation::maxWord : 0;
    fxw::putInt(cf, 18, shape);
    fxw::putInt(cf, 19, shape);
    // The two halves scale differently: WAVE 25 gives 0.5 and the word 2^30, WAVE -25 gives 0.25
    // and the word 2^29. The sign is carried by the shape words above, not by this one.
    const double x = wave > 0.0f ? wave / 50.0 : -wave / 100.0;
    const int32_t w = fxw::low32(x * fx_modulation::fullCycle);
    fxw::putInt(cf, 16, w);
    fxw::putInt(cf, 17, w);

    // The depth is scaled by the room left above the range, so the sum of words 4 and 6 never
    // exceeds 0.98. RANGE 20 and DEPTH 50 give 0.2 and 0.39; DEPTH 100 gives 0.2 and 0.78.
    const float r = fxw::val(s, 3) / 100.0f;
    fxw::pair(cd, 4, fxw::val(s, 4) / 100.0f * (0.98f - r));
    fxw::pair(cd, 6, r);
    fxw::pair(cd, 0, 4.0f * fxw::val(s, 5) / 100.0f);
    fxw::pair(cf, 10, fx_modulation::attackCoef(fxw::val(s, 6)));
    fxw::pair(cf, 8, fx_modulation::holdRate(fxw::val(s, 7)));
    fxw::pair(cf, 12, fx_modulation::releaseCoef(fxw::val(s, 8)));
    const float mix = fxw::val(s, 9) / 100.0f;
    fxw::pair(cd, 8, mix);
    fxw::pair(cd, 10, 1.0f - mix);
    fxw::pair(cd, 12, fxw::val(s, 11) / 100.0f);

    // The stage count changes only after the DSP cleared the stages' words.
    if (bits & fx_modulation::UPD_SHAPE)
    {
        cf[36] = cf[37] = 0.0f;
        fxw::sendConsts(unit, cf, 36, 37);
        // The position counts from 0 at two stages, hence + 2. Words 22 and 23 hold 2 x stages -
        // 4: 0 for two stages, 8 for six and 20 for twelve.
        const int stages = std::min(s[10]->getPos() + 2, 12);
        fxw::putInt(cf, 22, 2 * stages - 4);
        fxw::putInt(cf, 23, 2 * stages - 4);
    }

    fxw::sendCoefs(unit, cd, 0, 15);
    // Sends the envelope, phase, wave and stage words together. It must come after the block
    // above, which posts the cleared words 36 and 37 before the new stage count goes out.
    fxw::sendConsts(unit, cf, 8, 23);
}

// ---------------------------------------------------------------------------------------------
// PANNER

void fx_pardef_tremolo_pan(ncl::Cpar** s, int& n)
{
    s[n++]->defineLogFloat("att", "ATTACK", fx_modulation::U_MS | 1, 10.0f, 1000.0f, 201, "%.0f");
    s[n++]->defineLogFloat("hld", "HOLD", fx_modulation::U_MS | 1, 10.0f, 2000.0f, 201, "%.0f");
    s[n++]->defineLogFloat("rel", "RELEASE", fx_modulation::U_MS | 1, 10.0f, 1000.0f, 201, "%.0f");
    s[n++]->defineInt("espd", "ENV>SPEED", fx_modulation::U_PCT | 1, 0, 100);
    s[n++]->defineInt("edep", "ENV>DEPTH", fx_modulation::U_PCT | 1, 0, 100);
    s[n++]->defineLogFloat("spd", "SPEED", fx_modulation::U_HZ | 1, 0.05f, 5.0f, 201, "%.2f");
    s[n++]->defineInt("phase", "PHASE", 1, -180, 180);
    s[n++]->defineInt("wave", "WAVE", 1, -50, 50);
    s[n++]->defineInt("depth", "DEPTH", fx_modulation::U_PCT | 1, 0, 100);
}

void fx_init_tremolo_pan(ncl::Cpar**, ncl::Cnode* unit)
{
    unit->exec("att=20,hld=50,rel=200,espd=0,edep=0,spd=1.45,phase=180,wave=0,depth=100", -1, 0, nullptr,
               false);
}

void fx_alginit_tremolo_pan(int unit, float* cf, float* cd, unsigned*)
{
    for (int i : {16, 17}) fxw::putInt(cf, i, 31);
    for (int i : {22, 23}) fxw::putInt(cf, i, -31);
    const float d[20] = {0.0008756f, 0.0008756f, 0.9980799f, 0.9980799f, 0.9999446f, 0.9999446f, 660000,
                         660000,     246444.2f,  246444.2f,  0,          0,          1.1f,       1.1f,
                         0.16f,      0.16f,      1,          1,          0,          0};
    std::copy(d, d + 20, cd);
    fxw::initialLoad(unit, cf, 40, cd, 20);
}

void fx_parchg_tremolo_pan(int unit, ncl::Cpar** s, unsigned, float*, float* cd, unsigned*)
{
    // The phase is written to a single word, not a pair; word 11 keeps the 0 from the initial
    // load, so the two differ by the set phase. The slot's -180 to 180 becomes 1 to -1.
    cd[10] = -fxw::val(s, 6) / 180.0f;
    // WAVE -50 to 50 becomes 0 to 1, with 0.5 in the centre.
    fxw::pair(cd, 18, fxw::val(s, 7) / 100.0f + 0.5f);
    fxw::pair(cd, 6, fxw::val(s, 3) * 20000.0f);
    fxw::pair(cd, 8, fx_modulation::lfoIncrement(fxw::val(s, 5)));
    fxw::pair(cd, 12, fxw::val(s, 4) * 0.05f);
    // Words 14 and 16 always differ by 1: a depth of 100 % gives 1 and 2, a depth of 0 gives 0 and
    // 1.
    const float depth = fxw::val(s, 8) / 100.0f;
    fxw::pair(cd, 14, depth);
    fxw::pair(cd, 16, depth + 1.0f);
    fxw::pair(cd, 2, fx_modulation::attackCoef(fxw::val(s, 0)));
    fxw::pair(cd, 0, fx_modulation::holdRate(fxw::val(s, 1)));
    fxw::pair(cd, 4, fx_modulation::releaseCoef(fxw::val(s, 2)));

    // The twenty coefficient words are sent as a block; the constants in cf stay as
    // fx_alginit_tremolo_pan loaded them.
    fxw::sendCoefs(unit, cd, 0, 19);
}

// ---------------------------------------------------------------------------------------------
// MOOD

namespace fx_modulation
{
const char* const moodTypes[] = {"LP", "HP", "BP", "NOTCH"};
const char* const moodSlopes[] = {"12", "24", "12 dB/Oct", "24 dB/Oct"};
const char* const moodWaves[] = {"TRI", "SIN", "SAW+", "SAW-", "RMP", "SQU", "RND"};

// The order must match moodTypes, and each value also selects two rows of moodWeights, one per
// slope.
enum MoodType
{
    LP,
    HP,
    BP,
    NOTCH
};
constexpr int sawDown = 3;

// Output weights D[9..13] by 2 x TYPE + SLOPE.
const float moodWeights[8][5] = {
    {0, 0, 2, 0, 0},  {0, 0, 0, 0, 2},   {2, -4, 2, 0, 0}, {2, -8, 12, -8, 2},
    {0, 4, -4, 0, 0}, {0, 0, 8, -16, 8}, {2, -4, 4, 0, 0}, {2, -8, 16, -16, 8},
};

// LFO shape words C[18..25] (pairs) by LFO WAVE.
const float moodShapes[7][4] = {
    {0, 1, 0, 0}, {0, 1.5f, -0.5f, 0}, {0, 0, 0, 0.5f}, {0, 0, 0, 0.5f},
    {0, 3, 0, 0}, {0, 100, 0, 0},      {1, 0, 0, 0},
};
} // namespace fx_modulation

void fx_pardef_moodfilter(ncl::Cpar** s, int& n)
{
    s[n++]->defineLogFloat("fbase", "BASE", fx_modulation::U_HZ | 1, 20.0f, 15000.0f, 130, "%kf");
    s[n++]->defineEnum("filt", "TYPE", fx_modulation::UPD_SHAPE, 4, fx_modulation::moodTypes, false);
    s[n++]->defineEnum("slope", "SLOPE", fx_modulation::UPD_SHAPE, 2, fx_modulation::moodSlopes, true);
    fxw::linSlot(s[n++], "reso", "RESO", 1, 0.0f, 10.0f, 0.1f, "%.1f");
    fxw::linSlot(s[n++], "drv", "DRIVE", 1, 0.0f, 10.0f, 0.1f, "%.1f");
    fxw::linSlot(s[n++], "env", "ENV", fx_modulation::U_PCT | 1, -100.0f, 100.0f, 1.0f, "%.0f");
    s[n++]->defineLogFloat("att", "ATTACK", fx_modulation::U_MS | 1, 10.0f, 250.0f, 130, "%.0f");
    s[n++]->defineLogFloat("hld", "HOLD", fx_modulation::U_MS | 1, 1.0f, 500.0f, 130, "%.0f");
    s[n++]->defineLogFloat("rel", "RELEASE", fx_modulation::U_MS | 1, 10.0f, 500.0f, 130, "%.0f");
    fxw::linSlot(s[n++], "mix", "MIX", fx_modulation::U_PCT | 1, 0.0f, 100.0f, 1.0f, "%.0f");
    fxw::linSlot(s[n++], "lfo", "LFO", fx_modulation::U_PCT | 1, 0.0f, 100.0f, 1.0f, "%.0f");
    s[n++]->defineLogFloat("spd", "SPEED", fx_modulation::U_HZ | 1, 0.05f, 20.0f, 301, "%.2f");
    s[n++]->defineInt("phase", "PHASE", 1, 0, 180);
    s[n++]->defineEnum("wave", "LFO WAVE", 1, 7, fx_modulation::moodWaves, false);
}

void fx_init_moodfilter(ncl::Cpar**, ncl::Cnode* unit)
{
    unit->exec(
        "fbase=100,filt=lp,slope=24,reso=0,drv=0,env=0,att=20,hld=20,rel=100,mix=100,lfo=100,spd=1,phase=0,"
        "wave=sin",
        -1, 0, nullptr, false);
}

void fx_alginit_moodfilter(int unit, float* cf, float* cd, unsigned*)
{
    // Unlike the tables of the other effects here, most of these words are single values rather
    // than pairs. Words 9 to 13 already hold the LP, 24 dB row of moodWeights, matching the
    // defaults set by key.
    const float d[16] = {0.0008756f, 0.9980799f, 0.9999446f, 113322.63f, 0.4025077f, 0, 0.53f, 1.7410966f,
                         -4.354981f, 0,          0,          0,          0,          2, 0,     0.72477806f};
    std::copy(d, d + 16, cd);
    fxw::initialLoad(unit, cf, 96, cd, 16);
}

void fx_parchg_moodfilter(int unit, ncl::Cpar** s, unsigned bits, float* cf, float* cd, unsigned*)
{
    const int type = fx_modulation::index(s, 1, 4);
    const int slope = fx_modulation::index(s, 2, 2);
    // Each row of weights is a polynomial in x, one low-pass pole: LP is 2x^2 or 2x^4, HP is
    // 2(1-x)^2 or 2(1-x)^4, BP is 4x(1-x) or its square halved, NOTCH is 2(1-2x+2x^2) or
    // 2(1-2x+2x^2)^2. At x = 1 the HP and BP rows sum to 0 and the others to 2.
    if (bits & fx_modulation::UPD_SHAPE)
        std::copy(fx_modulation::moodWeights[2 * type + slope],
                  fx_modulation::moodWeights[2 * type + slope] + 5, cd + 9);

    const float mix = fxw::val(s, 9);
    const float reso = fxw::val(s, 3);
    const float drive = fxw::val(s, 4);
    cd[14] = 1.0f - mix * mix / 10000.0f;
    // The gain offsets part of the drive applied in word 7. At DRIVE 10 the input factor is 16 and
    // the output is divided by 5; at DRIVE 5 they are 4 and about 2.24.
    const float g =
        (1.0f - (100.0f - mix) * (100.0f - mix) / 10000.0f) / static_cast<float>(std::pow(5.0, drive / 10.0));
    // Strong resonance raises the level, so LP and BP are turned down at the top of RESO: at 10
    // the factor is 0.65 for BP, 0.6 for LP at 24 dB and 0.3 for LP at 12 dB. HP and NOTCH get
    // none of this.
    if (type == fx_modulation::BP)
        cd[15] = linmap5(reso, 0.0f, 10.0f, 1, 1, 1, 1, 0.65f) * g;
    else if (type == fx_modulation::LP)
        cd[15] = linmap5(reso, 0.0f, 10.0f, 1, 1, 1, 1, slope == 1 ? 0.6f : 0.3f) * g;
    else
        cd[15] = g;
    cd[7] = static_cast<float>(std::pow(16.0, drive / 10.0));
    // The feedback is negative and stronger for LP: RESO 10 gives -6.5 there and -4.9 for the
    // other types.
    cd[8] = reso * (type == fx_modulation::LP ? -0.65f : -0.49f);
    // BASE on a 20 Hz to 20 kHz logarithmic scale.
    cd[4] = static_cast<float>(std::log(fxw::val(s, 0) * 0.05) * 0.144764826);
    cd[5] = fxw::val(s, 5) * 3.0f / 100.0f;
    cd[6] = fxw::val(s, 10) / 100.0f;
    cd[1] = fx_modulation::attackCoef(fxw::val(s, 6));
    cd[0] = fx_modulation::holdRate(fxw::val(s, 7));
    cd[2] = fx_modulation::releaseCoef(fxw::val(s, 8));

    const int wave = fx_modulation::index(s, 13, 7);
    const float inc = fx_modulation::lfoIncrement(fxw::val(s, 11));
    // SAW+ and SAW- share the same shape words; running the phase backwards is what tells them
    // apart.
    cd[3] = wave == fx_modulation::sawDown ? -inc : inc;
    fxw::putInt(cf, 13, fx_modulation::phaseWord(fxw::val(s, 12)));
    for (int k = 0; k < 4; ++k) fxw::pair(cf, 18 + 2 * k, fx_modulation::moodShapes[wave][k]);

    fxw::sendCoefs(unit, cd, 0, 15);
    // Covers the phase word 13 and the shape words 18 to 25; 14 to 17 in between go out as they
    // stand in the table.
    fxw::sendConsts(unit, cf, 13, 25);
}

// ---------------------------------------------------------------------------------------------
// TAPE

void fx_pardef_tapemach(ncl::Cpar** s, int& n)
{
    fxw::linSlot(s[n++], "drv", "DRIVE", fx_modulation::U_DB | 1, -5.0f, 25.0f, 0.5f, "%.1f");
    s[n++]->defineLogFloat("spd", "SPEED", 1, 7.5f, 30.0f, 65, "%.1f");
    s[n++]->defineInt("low", "LOW BUMP", 1, 0, 1);
    s[n++]->defineInt("hi", "HIGH SHELV", 1, 0, 1);
    fxw::linSlot(s[n++], "out", "OUT GAIN", fx_modulation::U_DB | 1, -12.0f, 12.0f, 0.25f, "%.2f");
}

void fx_init_tapemach(ncl::Cpar**, ncl::Cnode* unit)
{
    unit->exec("drv=0,spd=15,low=0,hi=0,out=0", -1, 0, nullptr, false);
}

void fx_alginit_tapemach(int unit, float* cf, float* cd, unsigned*)
{
    const int32_t ints[4] = {1, 0, 3, 0};
    // Words 0 to 13 get the same values as the head of the mastering model's constants, so the two
    // tape stages start alike.
    for (int i = 0; i < 4; ++i) fxw::putInt(cf, i, ints[i]);
    const float c[8] = {0.006f, 0.006f, 2.5f, 2.5f, 1.1f, 1.1f, 0.9f, 0.9f};
    std::copy(c, c + 8, cf + 4);
    fxw::putInt(cf, 12, 9);
    fxw::putInt(cf, 13, 0);
    fxw::initialLoad(unit, cf, 14, cd, 182);
}

void fx_parchg_tapemach(int unit, ncl::Cpar** s, unsigned, float*, float* cd, unsigned*)
{
    constexpr unsigned L = BQ_LAYOUT;
    // The tape speed on a scale of 0 at 7.5, 0.5 at 15 and 1 at 30 ips.
    const float h = static_cast<float>(std::log(fxw::val(s, 1) / 7.5) / 1.38629436);
    const auto m5 = [h](float a, float b, float c, float d, float e)
    { return linmap5(h, 0.0f, 1.0f, a, b, c, d, e); };
    const auto m3 = [h](float a, float b, float c) { return linmap3(h, 0.0f, 1.0f, a, b, c); };
    const float drive = fxw::val(s, 0);
    // The input factor 0.63 and the output factor 1.587 multiply to about 1, and the drive is
    // subtracted again at the output. With DRIVE 10 and OUT GAIN 0 the output gets -10 dB; OUT
    // GAIN is then the one net level control.
    fxw::pair(cd, 0, 0.63f * fxw::lin(drive));
    fxw::pair(cd, 160, 1.587f * fxw::lin(fxw::val(s, 4) - drive));

    Cbiquad b;
    b.hs12q2(m5(14771.9f, 14730.2f, 14684.8f, 14005.4f, 13358.0f),
             m5(27.5f, 23.677f, 19.723f, 15.98f, 12.267f), 0.4105259f, 0.5058425f, L);
    // Sections sit ten words apart and b is reused, so each design must be written out before the
    // next one replaces it.
    fxw::sectionPairs(cd, 2, b);
    b.ls6(5.26f, m3(19.723f, 19.723f, 0.0f), L);
    fxw::sectionPairs(cd, 12, b);
    b.hs6(m3(14604.0f, 14604.0f, 15073.5f), m3(-16.592f, -16.592f, -8.274f), L);
    fxw::sectionPairs(cd, 22, b);
    fxw::pair(cd, 42, m3(-1.904302f, 0.8854892f, 0.2189413f));
    fxw::pair(cd, 44, m3(5.673033f, -1.949765f, -0.2484481f));
    fxw::pair(cd, 46, m3(-5.507212f, 1.160791f, -0.3504106f));
    fxw::pair(cd, 48, m3(1.155879f, -0.5121307f, 0.03695892f));
    fxw::pair(cd, 50, m3(1.051311f, 1.023098f, 1.009778f));
    b.hqlp12(m5(5643.1f, 6674.8f, 8081.8f, 9945.5f, 12415.9f),
             1.0f / m5(2.728f, 2.362f, 2.26f, 2.13f, 2.049f), L);
    fxw::sectionPairs(cd, 52, b);
    b.peq(m5(201.1f, 284.5f, 399.7f, 567.4f, 806.2f), 0.341f, 0.995f, L);
    fxw::sectionPairs(cd, 62, b);
    // The frequency coefficient 2 sin(pi f / fs) follows the tape speed: f is 15.2 Hz at 7.5 ips
    // and 54.3 Hz at 30. It is set even with LOW BUMP off, when word 156 is 0.
    fxw::pair(cd, 154,
              static_cast<float>(
                  2.0 * std::sin(m5(15.2f, 21.5f, 30.4f, 40.6f, 54.3f) * fx_modulation::pi / dspmath::fs())));
    fxw::pair(cd, 156, fxw::on(s, 2) ? 0.79887f : 0.0f);
    b.hs12q2(11266.7f, 0.079f, 0.4424191f, 0.4161119f, L);
    fxw::sectionPairs(cd, 82, b);
    // HIGH SHELV chooses between two shelf curves for the same section. At 7.5 ips the gain is
    // -14.41 dB when on and -2.448 dB when off, so off still shapes the top end.
    if (fxw::on(s, 3))
        b.hs12q2(m5(19823.0f, 19471.6f, 19031.9f, 18771.6f, 18543.7f),
                 m5(-14.41f, -9.929f, -6.891f, -3.431f, -0.886f),
                 1.0f / m5(2.0646f, 2.307f, 2.3367f, 2.607f, 2.661f), 0.3830684f, L);
    else
        b.hs12q2(m5(13321.8f, 13310.1f, 13702.9f, 14001.9f, 14501.9f),
                 m5(-2.448f, -1.317f, -0.13f, 0.344f, 0.793f),
                 1.0f / m5(2.0474f, 2.0347f, 2.0471f, 2.7187f, 2.8197f),
                 1.0f / m5(1.8981f, 1.8967f, 1.9622f, 2.5303f, 2.557f), L);
    fxw::sectionPairs(cd, 92, b);
    b.ls6(m5(135.9f, 123.7f, 112.6f, 174.2f, 269.1f), m5(-1.49f, -1.75f, -2.015f, -1.401f, -0.833f), L);
    fxw::sectionPairs(cd, 102, b);
    // The playback side undoes the record side's low and high shelves.
    b.ls6(5.26f, m3(-19.723f, -19.723f, 0.0f), L);
    fxw::sectionPairs(cd, 112, b);
    b.hs6(m3(14604.0f, 14604.0f, 15073.5f), m3(16.592f, 16.592f, 8.274f), L);
    fxw::sectionPairs(cd, 122, b);

    // Two posts leave out words 132 to 153, which do not depend on a slot. Words 72 to 81 lie
    // inside the first range and are sent as the table holds them.
    fxw::sendCoefs(unit, cd, 0, 131);
    fxw::sendCoefs(unit, cd, 154, 161);
}

} // namespace ae
