/*
 * Derives the DSP words of the room, chamber and plate reverbs from a common set of fifteen
 * parameter slots. Tap tables and a layout describe what differs in the pointers, and readTable
 * turns them into tbl entries. On a parameter change the public function rebuilds the pointers if
 * asked, computes decay, filters and diffusion, adds the shape words of its own variant and ends
 * with finish, which sends the coefficients. The filters must be computed before the shape words,
 * because some of those are scaled by the damping word cd 40.
 */
#include "core/ncl_par.h"
#include "model/audio/dsp_fx.h"
#include "model/dynamics_eq/dspmath_response.h"
#include "model/fx/fx_reverb_alg36.h"
#include "model/fx/fx_reverb_common.h"
#include "model/fx/fx_reverbs.h"

#include <algorithm>
#include <cmath>
#include <span>

// The room, chamber and plate reverbs: one design on DSP program 36, told on the room.
namespace ae
{

namespace fx_reverb_lex
{
// The order is that of pardefLex. Slots 7, 13 and 14 hold differently named parameters depending
// on the variant, but keep their positions.
enum LexSlot
{
    PDEL,
    SIZE,
    DCY,
    MULT,
    DAMP,
    LC,
    HC,
    SHP, // ATTACK on the plate
    SPRD,
    DIFF,
    SPIN,
    ECL,
    ECR,
    EFL, // echo levels on the chamber
    EFR
};

using rvb::Tap;

// The initial cd words the room, chamber and plate share.
constexpr rvb::Run lexRuns[] = {{0, 0, 0.25f}, {3, 3, 0.25f}, {46, 46, 0.7734f}, {48, 48, 0.7734f}};

// A tap behind a pre-delay line (W or B), scaled by the spread factor, plus an offset.
struct SpreadTap
{
    int word;
    bool onB;
    float length;
    // Added before the final scaling, so a tap with an offset stays behind the pre-delay position
    // even when its spread part is small. The plate alone has offsets other than 0.
    float offset;
};

// Size taps scale by the size factor; a short one reads its line's write position.
struct LexLayout
{
    // The spans view the static tables below and own nothing.
    std::span<const Tap> size;
    std::span<const SpreadTap> spread;
    // The left echo goes to this word and the right one to the next.
    int echoWord;      // tbl words of the echo pointers
    unsigned fixed[2]; // tbl 48-49
};

// Each base lies 16 past the line position, as in 312816 for 312800; readTable takes the 16 off
// again for short taps. Words without an entry in any table, such as 31 to 35 and 63 here, are
// sent as tbl holds them.
constexpr Tap roomTaps[] = {
    {6, 312816, 810},   {7, 280816, 763},   {8, 312816, 4980},  {9, 312816, 2010},  {10, 344816, 1959},
    {11, 312816, 6503}, {12, 376816, 2420}, {13, 376816, 560},  {14, 376816, 6248}, {15, 376816, 5022},
    {16, 268816, 1070}, {17, 228816, 580},  {18, 268816, 3720}, {19, 268816, 4130}, {20, 292816, 790},
    {21, 332816, 300},  {22, 332816, 2180}, {23, 332816, 4030}, {24, 332816, 5740}, {25, 332816, 8130},
    {26, 224416, 1380}, {27, 248816, 140},  {28, 248816, 2920}, {29, 248816, 4630}, {30, 248816, 7120},
    {40, 1016, 450},    {41, 2016, 380},    {42, 4016, 740},    {43, 6016, 890},    {50, 332816, 8550},
    {51, 376816, 6220}, {56, 224416, 2260}, {57, 228816, 2850}, {58, 248816, 6240}, {59, 268816, 4430},
    {60, 280816, 1290}, {61, 292816, 2690}, {62, 312816, 7210}, {64, 344816, 2280},
};
// Length 0 keeps word 39 exactly at the pre-delay position B for any spread.
constexpr SpreadTap roomSpread[] = {{36, true, 2372, 0},   {37, false, 13386, 0}, {38, true, 8092, 0},
                                    {39, true, 0, 0},      {52, false, 872, 0},   {53, true, 16319, 0},
                                    {54, false, 20578, 0}, {55, false, 4463, 0}};

// Words 62 and 64 have no entry here, where the room leaves out 63 and 65.
constexpr Tap chamberTaps[] = {
    {6, 292816, 330},   {7, 332816, 750},   {8, 332816, 1930},  {9, 332816, 5070},  {10, 332816, 6260},
    {11, 356816, 1640}, {12, 396816, 730},  {13, 396816, 2690}, {14, 396816, 5040}, {15, 396816, 6170},
    {16, 224416, 570},  {17, 248816, 1920}, {18, 248816, 3400}, {19, 248816, 4300}, {20, 248816, 5050},
    {21, 280816, 520},  {22, 312816, 140},  {23, 312816, 1990}, {24, 312816, 3880}, {25, 312816, 5720},
    {26, 312816, 7860}, {27, 228816, 1400}, {28, 228816, 2410}, {29, 268816, 770},  {30, 268816, 2430},
    {40, 1016, 450},    {41, 2016, 380},    {42, 4016, 740},    {43, 6016, 890},    {50, 396816, 6220},
    {51, 312816, 8550}, {56, 224416, 1850}, {57, 228816, 4280}, {58, 248816, 5430}, {59, 268816, 4220},
    {60, 280816, 2680}, {61, 292816, 1290}, {63, 332816, 7210}, {65, 356816, 2280},
};
// Here word 37 has length 0 and stays at B.
constexpr SpreadTap chamberSpread[] = {{36, false, 877, 0},   {37, true, 0, 0},     {38, false, 13473, 0},
                                       {39, true, 8145, 0},   {52, false, 4492, 0}, {53, true, 2388, 0},
                                       {54, false, 20713, 0}, {55, true, 16426, 0}};

// The plate also scales words 31 and 32 as well as 44 and 45, which the other two leave alone.
constexpr Tap plateTaps[] = {
    {6, 312816, 5070},  {7, 312816, 230},   {8, 312816, 6260},  {9, 312816, 1930},  {10, 376816, 750},
    {11, 344816, 1650}, {12, 376816, 5060}, {13, 376816, 2670}, {14, 228816, 600},  {15, 376816, 6200},
    {16, 268816, 2440}, {17, 268816, 970},  {18, 268816, 4190}, {19, 292816, 580},  {20, 332816, 200},
    {21, 332816, 2040}, {22, 332816, 3940}, {23, 332816, 5780}, {24, 332816, 7920}, {25, 356816, 1470},
    {26, 396816, 220},  {27, 396816, 2870}, {28, 396816, 4530}, {29, 224416, 1090}, {30, 224416, 3250},
    {31, 248816, 1460}, {32, 248816, 2900}, {40, 1016, 90},     {41, 2016, 130},    {42, 4016, 380},
    {43, 6016, 450},    {44, 8016, 890},    {45, 10016, 740},   {50, 396816, 6240}, {51, 376816, 6220},
    {56, 224416, 4280}, {57, 228816, 2850}, {58, 248816, 4220}, {59, 268816, 4430}, {60, 280816, 1290},
    {61, 292816, 2690}, {62, 312816, 7200}, {63, 332816, 8550}, {64, 344816, 2280}, {65, 356816, 2260},
};
// With SPREAD 40 at 48 kHz D is 0.324, and word 37 lies 788 * 0.324 + 86, cut to 341, words behind
// B. Words 54 and 55 are not written for the plate.
constexpr SpreadTap plateSpread[] = {{36, false, 0, 0},       {37, true, 788, 86},
                                     {38, true, 18619, 2044}, {39, false, 14765, 1621},
                                     {52, false, 2147, 235},  {53, true, 4039, 443}};

// The room and the plate place the echo pointers at tbl 4-5, the chamber at tbl 2-3.
const LexLayout roomLayout{roomTaps, roomSpread, 4, {8000, 10000}};
// The echo pointers at tbl 2-3 go together with the level words cd 4 and 7 that the chamber's
// parchg sets.
const LexLayout chamberLayout{chamberTaps, chamberSpread, 2, {8000, 10000}};
// The fixed words point to 11000 and 12000 because the plate's size taps 44 and 45 already read
// the lines at 8000 and 10000.
const LexLayout plateLayout{plateTaps, plateSpread, 4, {11000, 12000}};

// Writes the read table: the size taps with S, the spread taps with (L D + c) m.
void readTable(const LexLayout& l, ncl::Cpar** s, float S, float D, float m, unsigned* tbl)
{
    // W and B are the same pre-delay applied to two lines; the spread taps below count back from
    // them.
    const unsigned W = rvb::preDelay(s[PDEL]->value, 70000);
    const unsigned B = rvb::preDelay(s[PDEL]->value, 120000);
    tbl[0] = W;
    tbl[1] = B;
    // The echoes are placed from the same two bases as the pre-delay but from their own times, so
    // moving PRE DLY does not move them.
    tbl[l.echoWord] = rvb::preDelay(s[ECL]->value, 70000);
    tbl[l.echoWord + 1] = rvb::preDelay(s[ECR]->value, 120000);
    for (const Tap& t : l.size)
    {
        // A room SIZE of 50 gives S = 0.675 at 48 kHz, and length 763 becomes 515, so word 7 is
        // 280816 - 515 = 280301. At S = 0.1 a length of 140 gives 14, which is under 16, and the
        // pointer falls back to the line position.
        const auto back = static_cast<unsigned>(std::trunc(t.length * S));
        tbl[t.word] = back < 16 ? t.base - 16 : t.base - back;
    }
    for (const SpreadTap& t : l.spread)
        tbl[t.word] = (t.onB ? B : W) - static_cast<unsigned>(std::trunc((t.length * D + t.offset) * m));
    tbl[48] = l.fixed[0];
    tbl[49] = l.fixed[1];
}

// Caps the factor at 1 so that no size tap reaches beyond its listed length, whatever the sample
// rate.
float sizeFactor(double s)
{
    return std::min(1.0f, static_cast<float>(s * rvb::fs() / 48000));
}

// Decay gains g and t of the given constants from the size value (not the factor).
void decay(double s, ncl::Cpar** sl, double cg, double ct, float& g, float& t)
{
    // The decay and bass multiplier are divisors; their ranges start at 0.3 and 0.25, so neither
    // is zero. Size value 0.675, decay 2.5 s and multiplier 1.2 with the room's constants give g
    // of about 0.709 and t of about 0.239.
    g = static_cast<float>(std::pow(10.0, cg * s / sl[DCY]->value));
    t = static_cast<float>(std::pow(10.0, ct * s / sl[DCY]->value / sl[MULT]->value));
}

// Has to run before any call of damped, which takes the cd 40 written here.
void filters(ncl::Cpar** s, float* cd)
{
    cd[32] = rvb::onePole(s[LC]->value);
    cd[33] = rvb::onePole(s[HC]->value);
    cd[40] = rvb::onePole(s[DAMP]->value);
}

// Lowers a shape word as cd 40 grows: cd 40 = 0.25 turns 0.5 into 0.375.
float damped(float cd40, float v)
{
    return static_cast<float>((1.0 - static_cast<double>(cd40)) * static_cast<double>(v));
}

// Cuts toward zero to a multiple of 1/16. The small addition lets a value just below a step still
// count as that step: 0.2498 gives 4.028 before the cut and so 0.25, while 0.30 also ends at 0.25.
float q16(double v)
{
    return std::trunc(16.0f * static_cast<float>(v) + 0.03125f) / 16.0f;
}

// The same cut in steps of 1/256: 0.1 becomes 25/256.
float q256(double v)
{
    return std::trunc(256.0f * static_cast<float>(v) + 0.001953125f) / 256.0f;
}

// Must be the last step of a parameter change, since it sends cd 0 to 48 in one block along with
// the modulation pair at cf 44.
void finish(dsp::Cdsp_fxproc* proc, ncl::Cpar** s, float* cf, float* cd)
{
    rvb::modPair(cf, 44, s[SPIN]->value);
    proc->set_dezap(0, 49, cd, false);
    proc->set_const(44, 2, cf + 44, false);
}

// What the room and the chamber share: the pointers (the chamber's spread ignores the rate, its
// taps scale by it instead), the decay of constants cg and ct, the filters and the diffusion.
void roomCommon(dsp::Cdsp_fxproc* proc, ncl::Cpar** s, unsigned bits, float* cf, float* cd, unsigned* tbl,
                bool chamber, double cg, double ct)
{
    // Maps SIZE 4 to 76 onto 0.1 to 1. The decay uses this value as it is, while the taps use the
    // factor S, which is adjusted to the sample rate and capped.
    const double sv = 0.0125 * s[SIZE]->value + 0.05;
    const float S = sizeFactor(sv);
    if (rvb::beginPointers(proc, bits, cf))
    {
        const auto k = static_cast<float>(rvb::fs() / 48000);
        // SPREAD 25 gives 0.19 + 0.02 = 0.21 at 48 kHz, which puts the room's tap of length 2372
        // 498 words back.
        const float D = static_cast<float>(s[SPRD]->value * 0.38 / 50 * (chamber ? 1.0f : k) + 0.02);
        readTable(chamber ? chamberLayout : roomLayout, s, S, D, chamber ? k : 1.0f, tbl);
        // Sends the whole table, tbl 0 to 65, including words that readTable left untouched.
        proc->set_read_table(0, 66, tbl, false);
    }
    float g, t;
    decay(sv, s, cg, ct, g, t);
    cd[46] = cd[48] = g;
    // The exponents are matched so that BASS MULT 1 makes this word practically 0: ct is about
    // five times cg, and half of ct less 1.5 times cg leaves cg. With the values noted at decay, a
    // multiplier of 1.2 gives about 0.109. Changing one constant alone would upset that balance.
    cd[47] = std::sqrt(t) / (std::sqrt(g) * g) - g;
    filters(s, cd);
    // DIFFUSION 40 gives 0.3 here and about 0.263 in cd 36.
    cd[35] = s[DIFF]->value * 0.75f / 100.0f;
    cd[36] = s[DIFF]->value * 0.6563f / 100.0f;
}

// Defines the slots in the order of LexSlot; the branches swap a parameter for another in the same
// slot, so the count stays at fifteen. The flags select the plate's ATTACK and the chamber's echo
// levels, and echoMax is the upper end of the echo times in milliseconds.
void pardefLex(ncl::Cpar** s, int& n, int echoMax, bool chamber, bool plate)
{
    using namespace ncl;
    s[n++]->defineInt("pdel", "PRE DLY", U_MS | 0x10, 0, 200);
    // Carries 0x10 because it moves the taps; the gains that depend on it are recomputed on every
    // call anyway.
    s[n++]->defineLinFloat("size", "SIZE", U_M | 0x10, 4.0f, 76.0f, 0.5f, "%.1f");
    s[n++]->defineLogFloat("dcy", "DECAY", U_S | 0x1, 0.3f, 25.0f, 101, "%.2f");
    s[n++]->defineLogFloat("mult", "BASS MULT", 0x1, 0.25f, 4.0f, 101, "%.2f");
    s[n++]->defineLogFloat("damp", "DAMPING", U_HZ | 0x1, 1000.0f, 20000.0f, 51, "%kf");
    s[n++]->defineLogFloat("lc", "LO CUT", U_HZ | 0x1, 20.0f, 400.0f, 51, "%.0f");
    s[n++]->defineLogFloat("hc", "HI CUT", U_HZ | 0x1, 200.0f, 20000.0f, 51, "%kf");
    if (plate)
        s[n++]->defineLinFloat("att", "ATTACK", 0x1, 0.0f, 100.0f, 1.0f, "%.0f");
    else
        s[n++]->defineLinFloat("shp", "SHAPE", 0x1, 0.0f, 250.0f, 5.0f, "%.0f");
    s[n++]->defineInt("sprd", "SPREAD", 0x10, 0, 50);
    s[n++]->defineInt("diff", "DIFFUSION", 0x1, 0, 100);
    s[n++]->defineInt("spin", "SPIN", 0x1, 0, 100);
    s[n++]->defineLinFloat("ecl", "ECHO L", U_MS | 0x10, 0.0f, static_cast<float>(echoMax), 1.0f, "%.0f");
    s[n++]->defineLinFloat("ecr", "ECHO R", U_MS | 0x10, 0.0f, static_cast<float>(echoMax), 1.0f, "%.0f");
    if (chamber)
    {
        s[n++]->defineLevel("ell", "ECHO L", 0x1);
        s[n++]->defineLevel("elr", "ECHO R", 0x1);
    }
    else
    {
        s[n++]->defineLinFloat("efl", "FEED L", U_PCT | 0x1, -100.0f, 100.0f, 1.0f, "%.0f");
        s[n++]->defineLinFloat("efr", "FEED R", U_PCT | 0x1, -100.0f, 100.0f, 1.0f, "%.0f");
    }
}
} // namespace fx_reverb_lex

// ---------------------------------------------------------------------------------------------
// ROOM

void fx_pardef_lex_room(ncl::Cpar** s, int& n)
{
    fx_reverb_lex::pardefLex(s, n, 1200, false, false);
}

void fx_init_lex_room(ncl::Cpar**, ncl::Cnode* unit)
{
    applyReverbDefaults(3, unit);
}

void fx_alginit_lex_room(int unit, float* cf, float* cd, unsigned* tbl)
{
    // The cd words 43 to 45 are not recomputed by the room's parchg, so the values given here stay
    // and go out again with each finish.
    rvb::alg36HallPost(
        unit, cf, cd, tbl, 0.5625f,
        {{21, 22, 0.5625f}, {35, 35, 0.75f}, {36, 36, 0.6563f}, {43, 44, 1.8f}, {45, 45, 0.5f}},
        fx_reverb_lex::lexRuns);
}

void fx_parchg_lex_room(int unit, ncl::Cpar** s, unsigned bits, float* cf, float* cd, unsigned* tbl)
{
    dsp::Cdsp_fxproc* proc = fxproc(unit);
    if (proc == nullptr || tbl == nullptr) return;
    // Fills the pointers, gains, filters and diffusion first; the lines below rely on its cd 40.
    fx_reverb_lex::roomCommon(proc, s, bits, cf, cd, tbl, false, -0.5525, -2.763);
    // Percent is squared and scaled to a fraction, so 20 gives 0.04 and 100 gives 1.
    cd[8] = s[fx_reverb_lex::EFL]->value * s[fx_reverb_lex::EFL]->value / 10000.0f;
    cd[11] = s[fx_reverb_lex::EFR]->value * s[fx_reverb_lex::EFR]->value / 10000.0f;

    const float x = s[fx_reverb_lex::SHP]->value;
    // Runs through five values over the whole SHAPE range of 0 to 250.
    const auto L = [x](float y0, float y1, float y2, float y3, float y4)
    { return linmap5(x, 0.0f, 250.0f, y0, y1, y2, y3, y4); };
    cd[21] = cd[22] = fx_reverb_lex::damped(cd[40], L(1.125f, 0.5f, 0.0625f, 0.0625f, 0.0625f));
    cd[12] = cd[30] = L(0.0f, 0.5f, 0.5625f, 0.4375f, 0.125f);
    cd[13] = cd[14] = L(0.0f, 0.125f, 0.4375f, 0.4375f, 0.375f);
    cd[23] = cd[24] = fx_reverb_lex::damped(cd[40], L(0.0f, 0.0625f, 0.0625f, 0.125f, 0.625f));
    // The line falls from 0.375 through zero to -0.375, and the clamp holds the word at 0 from the
    // crossing on.
    cd[0] = cd[3] = std::max(0.0f, L(0.375f, -0.375f, 0.0f, 0.0f, 0.0f));
    fx_reverb_lex::finish(proc, s, cf, cd);
}

// ---------------------------------------------------------------------------------------------
// CHAMBER

void fx_pardef_lex_chamber(ncl::Cpar** s, int& n)
{
    // Echo times reach 300 ms here against 1200 ms on the other two, and the last two slots become
    // levels.
    fx_reverb_lex::pardefLex(s, n, 300, true, false);
}

void fx_init_lex_chamber(ncl::Cpar**, ncl::Cnode* unit)
{
    applyReverbDefaults(4, unit);
}

void fx_alginit_lex_chamber(int unit, float* cf, float* cd, unsigned* tbl)
{
    // As on the room, cd 43 to 45 are set here and not touched by parchg, but all three start at
    // 1.
    rvb::alg36HallPost(unit, cf, cd, tbl, 0.5625f,
                       {{12, 13, 0.6875f}, {35, 35, 0.75f}, {36, 36, 0.6563f}, {43, 45, 1.0f}},
                       fx_reverb_lex::lexRuns);
}

void fx_parchg_lex_chamber(int unit, ncl::Cpar** s, unsigned bits, float* cf, float* cd, unsigned* tbl)
{
    dsp::Cdsp_fxproc* proc = fxproc(unit);
    if (proc == nullptr || tbl == nullptr) return;
    // The constants differ slightly from the room's but keep the ratio of five to one that the
    // bass formula needs.
    fx_reverb_lex::roomCommon(proc, s, bits, cf, cd, tbl, true, -0.5554, -2.777);
    // The slots named EFL and EFR hold levels in decibels on the chamber, so they are converted to
    // gains instead of squared.
    cd[4] = rvb::dbGain(s[fx_reverb_lex::EFL]->value);
    cd[7] = rvb::dbGain(s[fx_reverb_lex::EFR]->value);

    // Over 0..100: SHAPE 100 to 250 all give the words of 100.
    const float x = s[fx_reverb_lex::SHP]->value;
    const auto L = [x](float y0, float y1, float y2, float y3, float y4)
    { return linmap5(x, 0.0f, 100.0f, y0, y1, y2, y3, y4); };
    cd[12] = cd[13] = L(0.45375f, 0.4375f, 0.0f, 0.0f, 0.0f);
    // The damped words are cd 22 to 25 here, while the room uses 21 to 24; the two sets of
    // assignments cannot be exchanged.
    cd[22] = cd[23] = fx_reverb_lex::damped(cd[40], L(0.0f, 0.5625f, 0.625f, 0.5f, 0.1875f));
    cd[14] = cd[15] = L(0.0f, 0.125f, 0.4375f, 0.4375f, 0.375f);
    cd[24] = cd[25] = fx_reverb_lex::damped(cd[40], L(0.0f, 0.125f, 0.25f, 0.5f, 0.6875f));
    // Clamped like the room's pair, but starting from 0.165.
    cd[0] = cd[3] = std::max(0.0f, L(0.165f, -0.165f, 0.0f, 0.0f, 0.0f));
    fx_reverb_lex::finish(proc, s, cf, cd);
}

// ---------------------------------------------------------------------------------------------
// PLATE

void fx_pardef_lex_plate(ncl::Cpar** s, int& n)
{
    fx_reverb_lex::pardefLex(s, n, 1200, false, true);
}

void fx_init_lex_plate(ncl::Cpar**, ncl::Cnode* unit)
{
    applyReverbDefaults(5, unit);
}

void fx_alginit_lex_plate(int unit, float* cf, float* cd, unsigned* tbl)
{
    rvb::alg36HallPost(
        unit, cf, cd, tbl, 0.5f,
        {{12, 13, 0.6875f}, {35, 37, 0.6563f}, {42, 42, 0.4375f}, {43, 44, 1.8f}, {45, 45, 0.5f}},
        fx_reverb_lex::lexRuns);
}

void fx_parchg_lex_plate(int unit, ncl::Cpar** s, unsigned bits, float* cf, float* cd, unsigned* tbl)
{
    dsp::Cdsp_fxproc* proc = fxproc(unit);
    if (proc == nullptr || tbl == nullptr) return;
    // SIZE 4 gives about 0.1 as on the room, yet the slope is steeper and SIZE 76 gives about
    // 1.93. At 48 kHz the cap in sizeFactor is reached near SIZE 39.4; above it the size taps
    // stand still while the decay gains go on changing with sv.
    const double sv = 0.0254237288 * s[fx_reverb_lex::SIZE]->value - 0.00169491525;
    const float S = fx_reverb_lex::sizeFactor(sv);
    if (rvb::beginPointers(proc, bits, cf))
    {
        const auto k = static_cast<float>(rvb::fs() / 48000);
        const float D = s[fx_reverb_lex::SPRD]->value * 0.38f / 50.0f * k + 0.02f;
        fx_reverb_lex::readTable(fx_reverb_lex::plateLayout, s, S, D, k, tbl);
        proc->set_read_table(0, 66, tbl, false);
    }
    float g, t;
    fx_reverb_lex::decay(sv, s, -0.4658, -2.795, g, t);
    cd[46] = cd[48] = g;
    // Divides by g squared, not by g to the power 1.5 as in roomCommon, because ct is about six
    // times cg here. BASS MULT 1 again brings the word to practically 0.
    cd[47] = std::sqrt(t) / (g * g) - g;
    fx_reverb_lex::filters(s, cd);
    // Three words share one value on the plate: DIFFUSION 60 gives about 0.394.
    cd[35] = cd[36] = cd[37] = s[fx_reverb_lex::DIFF]->value * 0.6563f / 100.0f;
    cd[8] = s[fx_reverb_lex::EFL]->value * s[fx_reverb_lex::EFL]->value / 10000.0f;
    cd[11] = s[fx_reverb_lex::EFR]->value * s[fx_reverb_lex::EFR]->value / 10000.0f;

    // Stretches ATTACK 0 to 100 to 0 to 178.5. The limits below are in this unit, so a = 32 is an
    // ATTACK of about 17.9, and ATTACK 60 gives 107.1.
    const double a = static_cast<double>(1.785f * s[fx_reverb_lex::SHP]->value);
    const double a2 = a * a, a3 = a2 * a, a4 = a3 * a;
    // Starts at 0.25 after rounding. Near a = 32 the polynomial is about -0.008, which rounds to
    // 0, so the switch to the constant makes no jump.
    cd[0] = cd[3] =
        a < 32 ? fx_reverb_lex::q16(0.249835868 - 0.0093747594 * a + 8.93835994e-5 * a2 - 1.5187471e-6 * a3)
               : 0.0f;
    // The middle polynomial rounds to 0.6875 at a = 31 and to 0 at a = 128, so it joins the
    // constants on both sides.
    if (a < 31)
        cd[12] = cd[13] = 0.6875f;
    else if (a < 128)
        cd[12] = cd[13] = fx_reverb_lex::q16(0.0637127977 * a - 0.185310681 - 0.00150006777 * a2 +
                                             1.25012567e-5 * a3 - 3.5823155e-8 * a4);
    else
        cd[12] = cd[13] = 0.0f;
    // Two fits that meet at a = 95, where both give about 0.664, or 170/256 after rounding. The
    // high powers nearly cancel there, with single terms above 300, so the coefficients need their
    // full digits and double precision.
    const double p = a < 95 ? 0.000310995317 - 1.49745912e-5 * a + 0.00103311951 * a2 - 7.78940174e-5 * a3 +
                                  2.619299e-6 * a4 - 4.20184976e-8 * a4 * a + 3.19834013e-10 * a4 * a2 -
                                  9.33560878e-13 * a4 * a3
                            : 0.119632868 + 0.0170879782 * a - 0.000178449945 * a2 + 7.27470192e-7 * a3 -
                                  1.12484267e-9 * a4;
    cd[28] = cd[29] = fx_reverb_lex::q256(p);
    // Rounds to 0 at a = 31, where the polynomial takes over from the constant.
    cd[20] = cd[21] = a < 31 ? 0.0f
                             : fx_reverb_lex::q16(0.00110852549 * a - 0.0305756364 - 8.76038953e-6 * a2 +
                                                  1.59412176e-7 * a3 - 4.02215029e-10 * a4);
    // Sends the words set above, so further cd changes belong before this call.
    fx_reverb_lex::finish(proc, s, cf, cd);
}

} // namespace ae
