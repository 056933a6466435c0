/*
 * Turns the controls of four pitch effects into constants, gains and delay positions for a DSP
 * unit. For each effect, pardef lays out the slots, init runs the default string, alginit loads
 * the starting state, and parchg converts slot values and sends the ranges it owns. PITCH and
 * D-PITCH share their start state and the helpers for shift, delay and cuts, while DOUBLE reads
 * voice tables and PCORR computes a note scale. The parchg functions rewrite only parts of cf, cd
 * and tbl, so alginit has to run first.
 */
#include "model/fx/fx_pitch.h"

#include "model/audio/dsp_fx.h"
#include "model/dynamics_eq/dspmath_gain.h"
#include "model/dynamics_eq/dspmath_response.h"
#include "model/dynamics_eq/dspmath_xover.h"
#include "model/fx/fx_slots.h"
#include "model/fx/fx_words.h"

#include <array>
#include <cmath>

namespace ae
{

using namespace fxw;

namespace fx_pitch
{
constexpr unsigned UPD_ALL = 0x1;
// Only the delay slots carry this bit. PITCH and D-PITCH test it before touching the read table,
// while the rest of their words are recomputed on each call.
constexpr unsigned UPD_DELAY = 0x10;
constexpr int tableWords = 90;

// --- PITCH and D-PITCH ---------------------------------------------------------------------------

constexpr uint32_t voiceBase1 = 50000, voiceBase2 = 100000;
// The initializer names four entries and the other 32 are zero. The third and fourth equal the
// read positions that alginit starts with.
constexpr std::array<unsigned, 36> pitchWriteTable = {150000, 200000, voiceBase1, voiceBase2};

// These values index the slot array, so their order has to follow the order in which pardef fills
// it. The same holds for Edual, where each voice takes five slots in a row.
enum Epitch
{
    P_SEMI,
    P_CENT,
    P_DLY,
    P_LC,
    P_HC,
    P_MIX
};

enum Edual
{
    D_SEMI1,
    D_CENT1,
    D_DLY1,
    D_PAN1,
    D_LVL1,
    D_SEMI2,
    D_CENT2,
    D_DLY2,
    D_PAN2,
    D_LVL2,
    D_LC,
    D_HC
};

// The two DSP words of a shift by semitones and cents: the shift word and the window rate.
struct Cshift
{
    uint32_t shift;
    float window;
};

// The pitch ratio R is the semitone ratio raised to semitones plus cents/100, and the shift word
// is 1 - R in 16.16 fixed point. One semitone up gives R = 1.059463 and the word -3896; an octave
// up gives R = 2 and -65536. Upward shifts are therefore negative and downward ones positive.
Cshift pitchShift(float semitones, float cents)
{
    const double R =
        std::pow(1.059463094, static_cast<double>(semitones) + static_cast<double>(cents) / 100.0);
    const auto d = static_cast<float>(1.0 - R);
    const auto w = static_cast<float>(0.013 * std::fabs(1.0 - R));
    // The window rate grows with the distance from unison but never drops below 0.576, which is
    // 48000 * 1.2e-5, so the two branches meet without a step. Shifts of 0 and of 1 cent either
    // way land on this floor; 2 cents is already above it.
    const float rate = w < 1.2e-5f ? 0.576f : 48000.0f * w;
    // The cast goes through int32_t because converting a negative float straight to an unsigned
    // type is undefined.
    return {static_cast<uint32_t>(static_cast<int32_t>(d * 65536.0f)), rate * dspmath::invfs()};
}

// Places the read position of each voice relative to its own base. The bases lie 50000 samples
// apart, and the longest delay of 500 ms is 24000 samples at 48 kHz, so the delay ranges do not
// meet. Constants 66 and 67 are cleared and sent before the new table. PITCH passes one delay for
// both voices.
void voiceDelays(int unit, float dly1, float dly2, float* cf, unsigned* tbl)
{
    dsp::Cdsp_fxproc* p = fxproc(unit);
    cf[66] = cf[67] = 0.0f;
    p->set_const(66, 2, cf + 66, false);
    tbl[0] = readPos(voiceBase1, msToSamples(dly1));
    tbl[1] = readPos(voiceBase2, msToSamples(dly2));
    p->set_read_table(0, 2, tbl, false);
}

// Fills words 0 to 21 of cd: the low cut's pole in pair 0, then two biquads of five coefficients,
// each coefficient doubled into a pair. The second biquad's third coefficient, for example, goes
// to 2 + 10 + 4 = 16. Gains must therefore start at word 22, and sending is left to the caller.
void pitchCuts(float lc, float hc, float* cd)
{
    putPair(cd, 0, onePole(lc));
    Cxover24 cut;
    cut.bw24hi(hc, BQ_LAYOUT_ALT);
    for (int k = 0; k < 2; ++k)
        for (int i = 0; i < 5; ++i) putPair(cd, 2 + 10 * k + 2 * i, cut.bq[k].c[i]);
}

void defineVoice(ncl::Cpar** s, int& n, const char* const keys[5], const char* const labels[5])
{
    s[n++]->defineInt(keys[0], labels[0], UPD_ALL, -12, 12);
    s[n++]->defineInt(keys[1], labels[1], UPD_ALL, -50, 50);
    s[n++]->defineLinFloat(keys[2], labels[2], ncl::U_MS | UPD_DELAY, 0.0f, 500.0f, 1.0f, "%.0f");
    // PITCH passes null here and gets three slots; D-PITCH gets five. Both voices of D-PITCH must
    // go through this function in turn, or the Edual positions no longer fit.
    if (keys[3] == nullptr) return;
    s[n++]->defineLinFloat(keys[3], labels[3], UPD_ALL, -100.0f, 100.0f, -1.0f, "%+.f", 0.0f);
    s[n++]->defineLevel(keys[4], labels[4], ncl::U_DB | UPD_ALL);
}

// --- DOUBLE --------------------------------------------------------------------------------------

enum Edoublemode
{
    TIGHT,
    LOOSE,
    GROUP,
    DETUNE,
    THICK
};

// The position in this list is the mode number. It has to match Edoublemode and the rows of dttab,
// which the parchg function indexes with it.
const char* const doubleModes[5] = {"TIGHT", "LOOSE", "GROUP", "DETUNE", "THICK"};

// Seven values of one voice: four the same at both rates, the fifth at 48 and 44.1 kHz, and the
// last two (sample counts) at 48 and at 44.1 kHz.
struct Cvoice
{
    float shape[4];
    float rate[2];
    float counts[2][2];
};

// The sample counts keep the same time at both rates: 480 at 48 kHz and 441 at 44.1 kHz are both
// 10 ms.
constexpr Cvoice tightVoice{
    {0.01866f, -0.01718f, 0.000859f, 0.0f}, {3.7992e-07f, 3.79928e-07f}, {{480, -720}, {441, -662}}};
constexpr Cvoice looseVoice{
    {0.01866f, -0.01718f, 0.000859f, 0.0f}, {7.97832e-07f, 7.97849e-07f}, {{600, -1080}, {551, -992}}};
constexpr Cvoice groupA{
    {0.01572f, -0.01377f, 0.0006885f, -0.00116f}, {5.31888e-07f, 5.31899e-07f}, {{360, -600}, {331, -551}}};
constexpr Cvoice groupB{
    {-0.0132f, 0.0122f, 0.00061f, 0.00173f}, {6.66618e-07f, 6.66632e-07f}, {{240, -1200}, {221, -1103}}};
constexpr Cvoice detuneVoice{
    {-0.00691f, -0.00691f, 0.0003454f, -0.00691f}, {0.0f, 0.0f}, {{0, -672}, {0, -617}}};
constexpr Cvoice thickB{{0.00691f, 0.00691f, 0.0003454f, 0.00691f}, {0.0f, 0.0f}, {{0, -1104}, {0, -1014}}};

// Voices A and B by mode.
constexpr const Cvoice* dttab[5][2] = {
    {&tightVoice, &tightVoice},   {&looseVoice, &looseVoice}, {&groupA, &groupB},
    {&detuneVoice, &detuneVoice}, {&detuneVoice, &thickB},
};
// Word of each of the seven values for voice A; voice B uses the word after it. The indices fall
// into two groups, 44 to 63 and 86 to 91, which are the two ranges the parchg function sends.
constexpr int voiceWordsA[7] = {44, 48, 52, 54, 62, 86, 90};

// --- PCORR ---------------------------------------------------------------------------------------

constexpr float semitone = 1.0594631f;
constexpr int noteSwitches = 12;
// Slots 0 to 2 hold speed, amount and A4 pitch, so the note switches begin at 3.
constexpr int firstSwitch = 3;
const char* const noteKeys[noteSwitches] = {"sw_c",  "sw_db", "sw_d",  "sw_eb", "sw_e",  "sw_f",
                                            "sw_gb", "sw_g",  "sw_ab", "sw_a",  "sw_bb", "sw_b"};

// Constants 98-125: the reference note, the scale of the A4 period folded into one octave and the
// notes the correction may aim at (0 for a note switched on).
void pitchScale(float fs, float a4, const bool* on, float* cf)
{
    // The period of A4 in samples, 109.09 for 48000 / 440. Dividing by the next power of two above
    // it, 128, gives u = 0.85227, which always lies from 0.5 up to 1.
    const float q = fs / a4;
    const float o = std::exp2(std::floor(std::log2(q)) + 1.0f);
    const float u = q / o;
    // Raises the period by half a semitone, the twenty-fourth root of two, so that the limits fall
    // midway between notes. Here h = 0.87725, and N counts the whole semitones between 0.5 and h,
    // which is 9.
    const float h = u * 1.0293022f;
    const int N = static_cast<int>(std::floor(std::log(2.0f * h) / 0.05776231f));
    cf[98] = static_cast<float>(N - 2);
    const float top = std::pow(semitone, static_cast<float>(N));
    // Even words hold the upper period limit of each note, starting just above 0.5 and rising by a
    // semitone per step. With the numbers above the first is 0.5216.
    for (int k = 0; k < noteSwitches; ++k)
        cf[100 + 2 * k] = h / top * std::pow(semitone, static_cast<float>(k));
    // The list runs from the shortest period, so the notes descend. It starts N semitones above A,
    // and A is index 9, so the index is N + 9, or N - 3 modulo 12. For N = 9 that is 6, the switch
    // sw_gb.
    int j = N - 3;
    // The reciprocal of the note's own period, 1.9733 in the example. Multiplied by the limit in
    // the even word beside it, it gives the half-semitone factor 1.0293.
    float m = top / u;
    for (int k = 0; k < noteSwitches; ++k)
    {
        // N can be as low as 0, and % keeps the sign in C++, so 12 is added before the second
        // modulo: -3 becomes 9.
        j = ((j % noteSwitches) + noteSwitches) % noteSwitches;
        cf[101 + 2 * k] = on[j] ? 0.0f : m;
        --j;
        m /= semitone;
    }
    cf[124] = 12.0f;
    // After twelve divisions m is the first entry an octave lower. This thirteenth entry closes
    // the circle and so follows the first note's switch.
    cf[125] = cf[101] > 0.0f ? m : 0.0f;
}

} // namespace fx_pitch

const char* const fx_defaults_stereo_pitch = "semi=0,cent=0,dly=20,lc=10,hc=20k,mix=100";
const char* const fx_defaults_dual_pitch =
    "semi1=0,cent1=-10,dly1=0,pan1=-50,lvl1=0,semi2=0,cent2=10,dly2=0,pan2=50,lvl2=0,lc=10,hc=20k";
const char* const fx_defaults_doubler = "mode=group,mix=50,sprd=50";
const char* const fx_defaults_pitchcorr = "spd=50,amnt=25,a4=440";

// ---------------------------------------------------------------------------------------------
// PITCH

void fx_pardef_stereo_pitch(ncl::Cpar** s, int& n)
{
    static const char* const keys[5] = {"semi", "cent", "dly", nullptr, nullptr};
    static const char* const labels[5] = {"SEMITONES", "CENT", "DELAY", nullptr, nullptr};
    fx_pitch::defineVoice(s, n, keys, labels);
    fxs::loCut(s[n++], "lc", "LO CUT", fx_pitch::UPD_ALL);
    fxs::hiCut(s[n++], "hc", "HI CUT", fx_pitch::UPD_ALL);
    fxs::percent(s[n++], "mix", "MIX", ncl::U_PCT, fx_pitch::UPD_ALL);
}

void fx_init_stereo_pitch(ncl::Cpar**, ncl::Cnode* unit)
{
    unit->exec(fx_defaults_stereo_pitch, -1, 0, nullptr, false);
}

void fx_alginit_stereo_pitch(int unit, float* cf, float* cd, unsigned* tbl)
{
    putPair(cd, 0, 0.993476f);
    // Pairs 8 and 18 are the fourth coefficient of each biquad that pitchCuts fills later, and
    // pair 22 is the gain that rises with MIX.
    for (int i : {8, 18, 22}) putPair(cd, i, 1.0f);
    tbl[0] = fx_pitch::voiceBase1;
    tbl[1] = fx_pitch::voiceBase2;

    dsp::Cdsp_fxproc* p = fxproc(unit);
    p->set_const(0, 73, cf, true);
    p->set_dezap(0, 28, cd, true);
    p->set_write_table(fx_pitch::pitchWriteTable.data());
    p->set_read_table(0, fx_pitch::tableWords, tbl, true);
}

void fx_parchg_stereo_pitch(int unit, ncl::Cpar** s, unsigned bits, float* cf, float* cd, unsigned* tbl)
{
    const fx_pitch::Cshift r = fx_pitch::pitchShift(s[fx_pitch::P_SEMI]->value, s[fx_pitch::P_CENT]->value);
    putWordPair(cf, 40, r.shift);
    putPair(cf, 46, r.window);
    if (bits & fx_pitch::UPD_DELAY)
        fx_pitch::voiceDelays(unit, s[fx_pitch::P_DLY]->value, s[fx_pitch::P_DLY]->value, cf, tbl);
    fx_pitch::pitchCuts(s[fx_pitch::P_LC]->value, s[fx_pitch::P_HC]->value, cd);
    const float mix = s[fx_pitch::P_MIX]->value / 100.0f;
    // The two gains cross on parabolas rather than straight lines: at 50 % both are 0.75, at 0 %
    // they are 0 and 1, and at 100 % they are 1 and 0.
    putPair(cd, 22, 1.0f - (1.0f - mix) * (1.0f - mix));
    putPair(cd, 26, 1.0f - mix * mix);

    dsp::Cdsp_fxproc* p = fxproc(unit);
    p->set_dezap(0, 28, cd, false);
    // Covers the shift pair at 40 and the window pair at 46; words 42 to 45 go along with whatever
    // cf holds.
    p->set_const(40, 8, cf + 40, false);
}

// ---------------------------------------------------------------------------------------------
// D-PITCH

void fx_pardef_dual_pitch(ncl::Cpar** s, int& n)
{
    static const char* const keys[2][5] = {{"semi1", "cent1", "dly1", "pan1", "lvl1"},
                                           {"semi2", "cent2", "dly2", "pan2", "lvl2"}};
    static const char* const labels[2][5] = {{"SEMITONES 1", "CENT 1", "DELAY 1", "PAN 1", "LEVEL 1"},
                                             {"SEMITONES 2", "CENT 2", "DELAY 2", "PAN 2", "LEVEL 2"}};
    fx_pitch::defineVoice(s, n, keys[0], labels[0]);
    fx_pitch::defineVoice(s, n, keys[1], labels[1]);
    fxs::loCut(s[n++], "lc", "LO CUT", fx_pitch::UPD_ALL);
    fxs::hiCut(s[n++], "hc", "HI CUT", fx_pitch::UPD_ALL);
}

void fx_init_dual_pitch(ncl::Cpar**, ncl::Cnode* unit)
{
    unit->exec(fx_defaults_dual_pitch, -1, 0, nullptr, false);
}

void fx_alginit_dual_pitch(int unit, float* cf, float* cd, unsigned* tbl)
{
    fx_alginit_stereo_pitch(unit, cf, cd, tbl);
}

void fx_parchg_dual_pitch(int unit, ncl::Cpar** s, unsigned bits, float* cf, float* cd, unsigned* tbl)
{
    const fx_pitch::Cshift r1 =
        fx_pitch::pitchShift(s[fx_pitch::D_SEMI1]->value, s[fx_pitch::D_CENT1]->value);
    const fx_pitch::Cshift r2 =
        fx_pitch::pitchShift(s[fx_pitch::D_SEMI2]->value, s[fx_pitch::D_CENT2]->value);
    putWord(cf, 40, r1.shift);
    putWord(cf, 41, r2.shift);
    cf[46] = r1.window;
    cf[47] = r2.window;

    const float g1 = dspmath::dbToLinFloor(s[fx_pitch::D_LVL1]->value),
                g2 = dspmath::dbToLinFloor(s[fx_pitch::D_LVL2]->value);
    // Pan becomes -0.5 to 0.5, and the two gains of a voice always add up to its level. The
    // default pan of -50 gives p1 = -0.25, so word 22 gets 0.75 * g1 and word 25 gets 0.25 * g1.
    // Voice 2 is laid out the other way round, in words 23 and 24.
    const float p1 = s[fx_pitch::D_PAN1]->value / 200.0f, p2 = s[fx_pitch::D_PAN2]->value / 200.0f;
    cd[22] = (0.5f - p1) * g1;
    cd[25] = (0.5f + p1) * g1;
    cd[23] = (0.5f + p2) * g2;
    cd[24] = (0.5f - p2) * g2;
    if (bits & fx_pitch::UPD_DELAY)
        fx_pitch::voiceDelays(unit, s[fx_pitch::D_DLY1]->value, s[fx_pitch::D_DLY2]->value, cf, tbl);
    fx_pitch::pitchCuts(s[fx_pitch::D_LC]->value, s[fx_pitch::D_HC]->value, cd);

    dsp::Cdsp_fxproc* p = fxproc(unit);
    // Stops at word 25, so the pair at 26 that PITCH uses for its falling mix gain is not sent
    // here.
    p->set_dezap(0, 26, cd, false);
    p->set_const(40, 8, cf + 40, false);
}

// ---------------------------------------------------------------------------------------------
// DOUBLE

void fx_pardef_doubler(ncl::Cpar** s, int& n)
{
    s[n++]->defineEnum("mode", "MODE", fx_pitch::UPD_ALL, 5, fx_pitch::doubleModes, false);
    fxs::percent(s[n++], "mix", "MIX", ncl::U_PCT, fx_pitch::UPD_ALL);
    fxs::percent(s[n++], "sprd", "SPREAD", ncl::U_PCT, fx_pitch::UPD_ALL);
}

void fx_init_doubler(ncl::Cpar**, ncl::Cnode* unit)
{
    unit->exec(fx_defaults_doubler, -1, 0, nullptr, false);
}

void fx_alginit_doubler(int unit, float* cf, float* cd, unsigned*)
{
    for (int i : {0, 2, 5, 7}) cd[i] = 0.5f;
    for (int i : {8, 9, 10, 13}) cd[i] = 0.65f;

    dsp::Cdsp_fxproc* p = fxproc(unit);
    p->set_const(0, 126, cf, true);
    p->set_dezap(0, 18, cd, true);
}

void fx_parchg_doubler(int unit, ncl::Cpar** s, unsigned, float* cf, float* cd, unsigned*)
{
    int mode = s[0]->getPos();
    if (mode > fx_pitch::THICK) mode = fx_pitch::TIGHT;
    const float M = s[1]->value / 100.0f, S = s[2]->value / 100.0f;
    // These are the two modes whose voices differ in dttab. They use four voice gains, with 10
    // equal to 15 and 13 equal to 16. With mix and spread at 50 %, k is 1.1, words 8 and 9 get
    // 0.825, words 10 and 15 get 0.1375, and words 13 and 16 get 0.3025.
    if (mode == fx_pitch::GROUP || mode == fx_pitch::THICK)
    {
        const float k = 1.0f + 0.2f * M;
        cd[8] = cd[9] = (1.0f - 0.5f * M) * k;
        cd[10] = cd[15] = 0.5f * M * k * (1.0f - S);
        cd[13] = cd[16] = 0.5f * M * k * (1.0f + 0.2f * S);
    }
    else
    {
        const float a = linmap5(M, 0.0f, 2.0f, 0.5f, 0.55f, 0.6f, 0.55f, 0.5f);
        // Spread tilts the gains by e: words 8 and 13 rise by half of e while 9 and 10 fall by e.
        // With spread or mix at zero e is zero and each pair is equal.
        const float e = 0.5f * S * M * a;
        const float k = 1.0f + 0.3f * M;
        cd[8] = (1.0f - 0.5f * M) * k * (1.0f + 0.5f * e);
        cd[9] = (1.0f - 0.5f * M) * k * (1.0f - e);
        cd[10] = 0.5f * M * k * (1.0f - e);
        cd[13] = 0.5f * M * k * (1.0f + 0.5f * e);
        // Needed when coming from GROUP or THICK, whose gains would otherwise stay in these words.
        cd[15] = cd[16] = 0.0f;
    }

    const int r = rate48() ? 0 : 1;
    for (int v = 0; v < 2; ++v)
    {
        const fx_pitch::Cvoice& voice = *fx_pitch::dttab[mode][v];
        const float values[7] = {voice.shape[0], voice.shape[1],     voice.shape[2],    voice.shape[3],
                                 voice.rate[r],  voice.counts[r][0], voice.counts[r][1]};
        for (int i = 0; i < 7; ++i) cf[fx_pitch::voiceWordsA[i] + v] = values[i];
    }

    dsp::Cdsp_fxproc* p = fxproc(unit);
    p->set_dezap(8, 9, cd + 8, false);
    p->set_const(44, 20, cf + 44, false);
    p->set_const(86, 6, cf + 86, false);
}

// ---------------------------------------------------------------------------------------------
// PCORR

void fx_pardef_pitchcorr(ncl::Cpar** s, int& n)
{
    s[n++]->defineLinFloat("spd", "SPEED", fx_pitch::UPD_ALL, 1.0f, 100.0f, 1.0f, "%.0f");
    s[n++]->defineLinFloat("amnt", "AMOUNT", fx_pitch::UPD_ALL, 0.0f, 100.0f, 1.0f, "%.0f");
    s[n++]->defineLinFloat("a4", "A4 PITCH", fx_pitch::UPD_ALL, 410.0f, 470.0f, 0.1f, "%.1f");
    for (const char* key : fx_pitch::noteKeys) s[n++]->defineInt(key, nullptr, fx_pitch::UPD_ALL, 0, 1);
}

void fx_init_pitchcorr(ncl::Cpar** s, ncl::Cnode* unit)
{
    unit->exec(fx_defaults_pitchcorr, -1, 0, nullptr, false);
    for (int j = 0; j < fx_pitch::noteSwitches; ++j) s[fx_pitch::firstSwitch + j]->setPos(0, false, 0);
}

void fx_alginit_pitchcorr(int unit, float* cf, float*, unsigned*)
{
    const bool none[fx_pitch::noteSwitches] = {};
    // A starting scale with no note switched on, at fixed rate and tuning; the parchg function
    // recomputes it from the real rate and the A4 slot.
    fx_pitch::pitchScale(48000.0f, 440.0f, none, cf);
    const bool low = !rate48();
    // The values for the lower rate are those for 48 kHz times 44.1/48, so 2621440 becomes
    // 2408448. The parchg function does not send words 26 to 29, so they are set only here.
    putWordPair(cf, 26, static_cast<uint32_t>(low ? -2408448 : -2621440));
    putWordPair(cf, 28, static_cast<uint32_t>(low ? -1384857 : -1507328));
    fxproc(unit)->set_const(0, 126, cf, true);
}

void fx_parchg_pitchcorr(int unit, ncl::Cpar** s, unsigned, float* cf, float*, unsigned*)
{
    const float fs = dspmath::fs();
    const float speed = (s[0]->value - 1.0f) * 0.01010101f;
    // The time constant runs from 500 ms at speed 1 down to 1 ms at speed 100. The square keeps it
    // long over the lower part: speed 50 still gives about 109 ms. Word 22 is the matching
    // per-sample decay factor.
    const float tauMs = std::pow(500.0f, 1.0f - speed * speed);
    const auto tau = static_cast<float>(tauMs * 0.001);
    cf[22] = static_cast<float>(std::exp(-1.0 / (static_cast<double>(tau) * fs)));
    // The amount is a ratio of half as many cents: 25 gives 12.5 cents, and 100 gives 50 cents,
    // half a semitone. Words 20 and 21 hold the same distance below and above 1.
    const float r = std::exp2(s[1]->value / 2400.0f);
    cf[20] = 1.0f / r;
    cf[21] = r;

    bool on[fx_pitch::noteSwitches];
    for (int j = 0; j < fx_pitch::noteSwitches; ++j) on[j] = s[fx_pitch::firstSwitch + j]->getPos() > 0;
    fx_pitch::pitchScale(fs, s[2]->value, on, cf);

    dsp::Cdsp_fxproc* p = fxproc(unit);
    p->set_const(20, 3, cf + 20, false);
    p->set_const(98, 28, cf + 98, false);
}

} // namespace ae
