/*
 * Drives five delay effects on a DSP unit: parameters become coefficients in cd, constants in cf
 * and, for ST-DL and TAP-DL, read positions in tbl. In each effect pardef defines the slots, init
 * applies the default string, alginit loads buffers and tables, and parchg recomputes what the
 * parameters govern and sends just those ranges. ST-DL and TAP-DL set a delay by moving read
 * positions against fixed write positions, while the other three share one load routine and put
 * their delay times into constants. Slot order and parchg indices must agree, and alginit must
 * come first.
 */
#include "model/fx/fx_delay.h"

#include "model/audio/dsp_fx.h"
#include "model/dynamics_eq/dspmath_biquad.h"
#include "model/dynamics_eq/dspmath_gain.h"
#include "model/dynamics_eq/dspmath_response.h"
#include "model/fx/fx_slots.h"
#include "model/fx/fx_words.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace ae
{

using namespace fxw;

namespace fx_delay
{
constexpr unsigned UPD_ALL = 0x1;
// Marks the slots that move TAP-DL's read positions, so that its parchg can leave the read table
// alone on other changes.
constexpr unsigned UPD_TIME = 0x10;
constexpr int tableWords = 90;
constexpr int writeTableWords = 36;
constexpr float q = 0.70710677f;

// The DSP's integer gain and smoothing words at the head of the delays' constants.
constexpr uint32_t delayInt = 432;

// Pads the given write positions with zeros to the full table length. head must not hold more than
// writeTableWords entries, as the copy does not check.
std::array<unsigned, writeTableWords> writeTable(std::initializer_list<unsigned> head)
{
    std::array<unsigned, writeTableWords> t{};
    std::copy(head.begin(), head.end(), t.begin());
    return t;
}

// --- ST-DL ---------------------------------------------------------------------------------------

enum Est
{
    ST_TIME,
    ST_MODE,
    ST_FACT,
    ST_PAT,
    ST_OFFS,
    ST_FEED,
    ST_FLC,
    ST_FHC,
    ST_LC,
    ST_HC
};

const char* const stModes[6] = {"ST", "X", "M", "STEREO", "CROSS", "MONO"};
const char* const stFactors[11] = {"1/4", "1/3", "1/2", "2/3", "3/4", "1", "3/8", "5/4", "4/3", "3/2", "2"};
// Parallel to stFactors and, like it, not in rising order: 3/8 sits at position 6.
const float stFactorValues[11] = {0.25f,  1.0f / 3.0f, 0.5f,        2.0f / 3.0f, 0.75f, 1.0f,
                                  0.375f, 1.25f,       4.0f / 3.0f, 1.5f,        2.0f};
const char* const stPatterns[9] = {"1/2:1", "2/3:1", "3/4:1", "7/8:1", "1:1",
                                   "1:9/8", "1:5/4", "1:4/3", "1:3/2"};
// Time factors of the two channels per pattern. At least one of the two is 1: patterns 0 to 3
// shorten the first channel and 5 to 8 lengthen the second.
const float stP1[9] = {0.5f, 2.0f / 3.0f, 0.75f, 0.875f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
const float stP2[9] = {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.125f, 1.25f, 4.0f / 3.0f, 1.5f};

// --- TAP-DL --------------------------------------------------------------------------------------

enum Etap
{
    TAP_TIME,
    TAP_REP,
    TAP_SLP,
    TAP_FACT,
    TAP_PDEL,
    TAP_MODE,
    TAP_WID,
    TAP_DIFF,
    TAP_LC,
    TAP_HC
};

enum Etapmode
{
    MOVE,
    JUMP,
    FOCUS,
    SPREAD
};

const char* const tapFactors[9] = {"1/3", "1/2", "2/3", "3/4", "1", "5/4", "4/3", "3/2", "2"};
const float tapFactorValues[9] = {1.0f / 3.0f, 0.5f,        2.0f / 3.0f, 0.75f, 1.0f,
                                  1.25f,       4.0f / 3.0f, 1.5f,        2.0f};
const char* const tapModes[4] = {"MOVE", "JUMP", "FOCUS", "SPREAD"};
constexpr int tapPairs = 16;
// One tap fewer than the 16 pairs of gain words and read positions, so the last pair stays silent
// and REPEATS 16 sounds like 15.
constexpr int maxTaps = 15;
constexpr int tapGainWords = 32;
// Write positions of the two channels, 460000 samples apart; that distance is also the limit on
// the longest tap.
constexpr uint32_t tapBase1 = 460000, tapBase2 = 920000;

// Tap j's place in the stereo image, -1 left .. +1 right, for n > 1 taps.
float tapPan(int mode, int j, int n)
{
    const auto last = static_cast<float>(n - 1);
    switch (mode)
    {
    case MOVE:
        return 2.0f * static_cast<float>(j) / last - 1.0f;
    case JUMP:
        return (j & 1) != 0 ? 1.0f : -1.0f;
    case FOCUS:
    case SPREAD:
    {
        const int k = mode == FOCUS ? j : n - 1 - j;
        // Taps share a width in pairs, since k & ~1 drops the lowest bit. Five taps in FOCUS give
        // -1, 1, -0.5, 0.5, 0, closing in on the centre; SPREAD counts from the end and gives 0,
        // -0.5, 0.5, -1, 1.
        const float p = (last - static_cast<float>(k & ~1)) / last;
        const bool positive = ((j & 1) != 0) == (mode == FOCUS);
        return positive ? p : -p;
    }
    default:
        return 0.0f;
    }
}

// --- TAPE-DL, OILCAN, BBD-DL ---------------------------------------------------------------------

constexpr int algo40Constants = 174;
constexpr int algo40Coefficients = 208;
// Built once and shared by the three effects that load through fx_alginit_algo40.
const auto delay40WriteTable = writeTable({480000, 960000});

// The same five TONE points for each of the two sample rates; fx_parchg_telray_delay picks the set
// with rate48().
const float oilcanTone48[5] = {0.49984074f, 0.35531902f, 0.25734472f, 0.21339428f, 0.19563758f};
const float oilcanTone44[5] = {0.52695417f, 0.37899423f, 0.27631414f, 0.22974084f, 0.21084233f};

} // namespace fx_delay

// Each default string names every key of its effect, so init leaves no slot unset.
const char* const fx_defaults_stereo_delay =
    "time=333,mode=st,fact=1,pat=1:1,offs=0,feed=35,lc=100,hc=10k,flc=100,fhc=8k";
const char* const fx_defaults_ultratap_delay =
    "time=300,rep=4,fact=1,pdel=0,lc=20,hc=20k,wid=70,mode=move,slp=-3,diff=0";
const char* const fx_defaults_tape_delay = "time=300,sust=20,drv=0,wf=0";
const char* const fx_defaults_telray_delay = "time=6.5,sust=4,wb=0,tone=5";
const char* const fx_defaults_bbd_delay = "dly=65,fb=30";

// ---------------------------------------------------------------------------------------------
// ST-DL

void fx_pardef_stereo_delay(ncl::Cpar** s, int& n)
{
    s[n++]->defineLinFloat("time", "TIME", ncl::U_MS | fx_delay::UPD_ALL, 1.0f, 3000.0f, 1.0f, "%.0f");
    s[n++]->defineEnum("mode", "MODE", fx_delay::UPD_ALL, 3, fx_delay::stModes, true);
    s[n++]->defineEnum("fact", "FACTOR", fx_delay::UPD_ALL, 11, fx_delay::stFactors, false);
    s[n++]->defineEnum("pat", "PATTERN", fx_delay::UPD_ALL, 9, fx_delay::stPatterns, false);
    s[n++]->defineInt("offs", "OFFSET", ncl::U_MS | fx_delay::UPD_ALL, -50, 50);
    fxs::percent(s[n++], "feed", "FEED", ncl::U_PCT, fx_delay::UPD_ALL);
    fxs::loCut(s[n++], "flc", "FEED LCUT", fx_delay::UPD_ALL);
    fxs::hiCut(s[n++], "fhc", "FEED HCUT", fx_delay::UPD_ALL);
    fxs::loCut(s[n++], "lc", "LO CUT", fx_delay::UPD_ALL);
    fxs::hiCut(s[n++], "hc", "HI CUT", fx_delay::UPD_ALL);
}

void fx_init_stereo_delay(ncl::Cpar**, ncl::Cnode* unit)
{
    unit->exec(fx_defaults_stereo_delay, -1, 0, nullptr, false);
}

void fx_alginit_stereo_delay(int unit, float* cf, float* cd, unsigned* tbl)
{
    putWordPair(cf, 0, fx_delay::delayInt);
    putPair(cf, 4, 0.95f);
    putPair(cf, 6, 0.05f);
    // Of these, words 0, 20, 22 and 28 lie outside the range that parchg sends and keep this
    // value; 4, 8 and 16 are sent again unchanged.
    for (int i : {0, 4, 8, 16, 20, 22, 28}) putPair(cd, i, 1.0f);
    putPair(cd, 2, 0.999f);
    putPair(cd, 14, 0.999f);
    const unsigned read[4] = {450000, 930000, 460000, 940000};
    std::copy(read, read + 4, tbl);

    dsp::Cdsp_fxproc* p = fxproc(unit);
    p->set_const(0, 8, cf, true);
    p->set_dezap(0, 42, cd, true);
    // The array is a temporary that lives until the end of this statement, so the pointer is valid
    // only during the call.
    p->set_write_table(fx_delay::writeTable({480000, 960000}).data());
    p->set_read_table(0, fx_delay::tableWords, tbl, true);
}

void fx_parchg_stereo_delay(int unit, ncl::Cpar** s, unsigned, float*, float* cd, unsigned* tbl)
{
    putPair(cd, 2, onePole(s[fx_delay::ST_LC]->value));
    putPair(cd, 6, onePole(s[fx_delay::ST_HC]->value));
    putPair(cd, 14, onePole(s[fx_delay::ST_FLC]->value));
    putPair(cd, 18, onePole(s[fx_delay::ST_FHC]->value));

    const float feed = s[fx_delay::ST_FEED]->value;
    // FEED is squared for a finer low end: 35 % gives 0.1225 and 100 % gives 1.
    const float g = feed * feed / 10000.0f;
    const int pat = std::clamp(s[fx_delay::ST_PAT]->getPos(), 0, 8);
    const float p1 = fx_delay::stP1[pat], p2 = fx_delay::stP2[pat];
    switch (s[fx_delay::ST_MODE]->getPos())
    {
    case 0:
        cd[10] = g;
        // The second channel's feedback is scaled by p1 / p2, written in two cases because one of
        // them is 1: pattern 1/2:1 halves it and 1:5/4 gives 0.8.
        cd[11] = g * (pat < 4 ? p1 : 1.0f / p2);
        cd[12] = cd[13] = 0.0f;
        break;
    case 1:
        cd[10] = cd[11] = 0.0f;
        cd[12] = cd[13] = g;
        break;
    default:
        // Mono spreads the feedback over the direct and crossed words, half each, so the two feeds
        // into a channel add up to g.
        cd[10] = cd[11] = cd[12] = cd[13] = g / 2.0f;
        break;
    }

    const float scaled = s[fx_delay::ST_TIME]->value *
                         fx_delay::stFactorValues[std::clamp(s[fx_delay::ST_FACT]->getPos(), 0, 10)];
    // TIME times FACTOR, then split by the pattern: 300 ms at factor 1 and 3/4:1 gives 225 and 300
    // ms.
    const double t1 = scaled * p1, t2 = scaled * p2;
    const double offs = s[fx_delay::ST_OFFS]->value;
    tbl[0] = readPos(480000, msToSamples(t1));
    tbl[1] = readPos(960000, msToSamples(t2));
    // The second pair of reads moves by OFFSET in opposite directions: with 10 ms the example
    // becomes 235 and 290 ms.
    tbl[2] = readPos(480000, msToSamples(t1 + offs));
    tbl[3] = readPos(960000, msToSamples(t2 - offs));

    dsp::Cdsp_fxproc* p = fxproc(unit);
    p->set_dezap(2, 18, cd + 2, false);
    p->set_read_table(0, 4, tbl, false);
}

// ---------------------------------------------------------------------------------------------
// TAP-DL

void fx_pardef_ultratap_delay(ncl::Cpar** s, int& n)
{
    // Only TIME, FACTOR and PRE DLY carry UPD_TIME, because the read positions depend on nothing
    // else.
    s[n++]->defineLinFloat("time", "TIME", ncl::U_MS | fx_delay::UPD_TIME, 1.0f, 2000.0f, 1.0f, "%.0f");
    s[n++]->defineInt("rep", "REPEATS", fx_delay::UPD_ALL, 1, 16);
    s[n++]->defineLinFloat("slp", "SLOPE", ncl::U_DB | fx_delay::UPD_ALL, -24.0f, 24.0f, 0.5f, "%.1f");
    s[n++]->defineEnum("fact", "FACTOR", fx_delay::UPD_TIME, 9, fx_delay::tapFactors, false);
    s[n++]->defineLinFloat("pdel", "PRE DLY", ncl::U_MS | fx_delay::UPD_TIME, 0.0f, 500.0f, 1.0f, "%.0f");
    s[n++]->defineEnum("mode", "MODE", fx_delay::UPD_ALL, 4, fx_delay::tapModes, false);
    s[n++]->defineLinFloat("wid", "WIDTH", ncl::U_PCT | fx_delay::UPD_ALL, -100.0f, 100.0f, 1.0f, "%.0f");
    fxs::percent(s[n++], "diff", "DIFFUSION", ncl::U_NONE, fx_delay::UPD_ALL);
    fxs::loCut(s[n++], "lc", "LO CUT", fx_delay::UPD_ALL);
    fxs::hiCut(s[n++], "hc", "HI CUT", fx_delay::UPD_ALL);
}

void fx_init_ultratap_delay(ncl::Cpar**, ncl::Cnode* unit)
{
    unit->exec(fx_defaults_ultratap_delay, -1, 0, nullptr, false);
}

void fx_alginit_ultratap_delay(int unit, float* cf, float* cd, unsigned* tbl)
{
    putPair(cf, 0, 1.0f);
    putWordPair(cf, 2, fx_delay::delayInt);
    putPair(cf, 6, 0.95f);
    putPair(cf, 8, 0.05f);
    putPair(cd, 0, 0.5f);
    for (int i : {80, 86, 96, 106, 112, 114}) putPair(cd, i, 1.0f);
    putPair(cd, 104, 0.7f);

    // Read positions for the first ten write positions below, one set per sample rate so that the
    // delays last about equally long: 922000 - 921553 = 447 samples at 48 kHz and 409 at 44.1 kHz
    // are both near 9.3 ms.
    static const unsigned read48[10] = {921553, 923553, 925256, 927256, 929945,
                                        931945, 933859, 935859, 937765, 939765};
    static const unsigned read44[10] = {921591, 923591, 925318, 927318, 929951,
                                        931951, 933872, 935872, 937785, 939785};
    tbl[0] = 456000;
    tbl[1] = 912000;
    const unsigned* tail = rate48() ? read48 : read44;
    std::copy(tail, tail + 10, tbl + 80);

    dsp::Cdsp_fxproc* p = fxproc(unit);
    p->set_const(0, 10, cf, true);
    p->set_dezap(0, 116, cd, true);
    // Ten short delay lines above the tap memory, then the write positions of the two tap
    // channels.
    p->set_write_table(fx_delay::writeTable({922000, 924000, 926000, 928000, 930000, 932000, 934000, 936000,
                                             938000, 940000, fx_delay::tapBase1, fx_delay::tapBase2})
                           .data());
    p->set_read_table(0, fx_delay::tableWords, tbl, true);
}

void fx_parchg_ultratap_delay(int unit, ncl::Cpar** s, unsigned bits, float* cf, float* cd, unsigned* tbl)
{
    const int fact = s[fx_delay::TAP_FACT]->getPos();
    const float t =
        s[fx_delay::TAP_TIME]->value * (fact < 9 ? fx_delay::tapFactorValues[std::max(fact, 0)] : 1.0f);
    const float pdel = s[fx_delay::TAP_PDEL]->value;

    const float wid = s[fx_delay::TAP_WID]->value;
    // The two width words add up to 1: WIDTH 70 gives 0.85 and 0.15, and -100 swaps the sides with
    // 0 and 1.
    putPair(cd, 80, 0.5f + wid / 200.0f);
    putPair(cd, 82, 0.5f - wid / 200.0f);
    const float diff = s[fx_delay::TAP_DIFF]->value;
    // A crossfade whose two parts add up to 1, so DIFFUSION 0 leaves only the plain signal.
    putPair(cd, 106, 1.0f - diff / 100.0f);
    putPair(cd, 108, diff / 100.0f);

    Cbiquad filters[2];
    filters[0].hp12(s[fx_delay::TAP_LC]->value, fx_delay::q, BQ_LAYOUT);
    filters[1].lp12(s[fx_delay::TAP_HC]->value, fx_delay::q, BQ_LAYOUT);
    for (int k = 0; k < 2; ++k)
        for (int i = 0; i < 5; ++i) putPair(cd, 84 + 10 * k + 2 * i, filters[k].c[i]);

    // Taps that would read past the delay memory are dropped.
    int n = std::min(s[fx_delay::TAP_REP]->getPos() + 1, fx_delay::maxTaps);
    // 460000 samples in milliseconds, about 9583 at 48 kHz.
    const float limitMs = 4.6e8f * dspmath::invfs();
    // Tap n lies at n * t + pdel. With t = 4000 ms, pdel = 500 and 4 repeats that is 16500 ms, so
    // n becomes 9083 / 4000 = 2.
    if (static_cast<float>(n) * t + pdel > limitMs) n = std::max(static_cast<int>((limitMs - pdel) / t), 0);
    const float slope = s[fx_delay::TAP_SLP]->value;
    const int mode = s[fx_delay::TAP_MODE]->getPos();
    // Clears all 32 gains first, so taps beyond the new n fall silent.
    std::fill(cd, cd + fx_delay::tapGainWords, 0.0f);
    for (int j = 0; j < n; ++j)
    {
        // The loudest tap stays at 0 dB. With four taps a slope of -3 gives 0, -3, -6, -9 dB, and
        // +3 gives -9, -6, -3, 0 dB.
        const float level =
            slope < 0.0f ? static_cast<float>(j) * slope : -static_cast<float>(n - 1 - j) * slope;
        const float g = dspmath::dbToLinFloor(level);
        const float pan = n == 1 ? 0.0f : fx_delay::tapPan(mode, j, n);
        // The two sides add up to g wherever the tap is panned; a centred tap puts half on each.
        cd[2 * j] = g * (1.0f - pan) / 2.0f;
        cd[2 * j + 1] = g * (1.0f + pan) / 2.0f;
    }

    dsp::Cdsp_fxproc* p = fxproc(unit);
    if (bits & fx_delay::UPD_TIME)
    {
        cf[4] = cf[5] = 0.0f;
        p->set_const(4, 2, cf + 4, false);
        // The first tap comes one full TIME after the pre-delay. All 16 positions are set,
        // whatever REPEATS says, so changing the number of taps needs only new gains.
        for (int j = 1; j <= fx_delay::tapPairs; ++j)
        {
            const double samples = msToSamples(static_cast<double>(j) * t + pdel);
            tbl[2 * j - 2] = readPos(fx_delay::tapBase1, samples);
            tbl[2 * j - 1] = readPos(fx_delay::tapBase2, samples);
        }
        p->set_read_table(0, 2 * fx_delay::tapPairs, tbl, false);
    }
    p->set_dezap(0, fx_delay::tapGainWords, cd, false);
    // Words 80 to 109: width, both filters, the 0.7 from the initial load and the diffusion mix.
    p->set_dezap(80, 30, cd + 80, false);
}

// ---------------------------------------------------------------------------------------------
// TAPE-DL, OILCAN, BBD-DL

void fx_alginit_algo40(int unit, float* cf, float* cd, unsigned* tbl, const unsigned* tblwr)
{
    dsp::Cdsp_fxproc* p = fxproc(unit);
    p->set_const(0, fx_delay::algo40Constants, cf, true);
    p->set_dezap(0, fx_delay::algo40Coefficients, cd, true);
    p->set_write_table(tblwr);
    p->set_read_table(0, fx_delay::tableWords, tbl, true);
}

void fx_pardef_tape_delay(ncl::Cpar** s, int& n)
{
    s[n++]->defineLinFloat("time", "TIME", ncl::U_MS | fx_delay::UPD_ALL, 60.0f, 650.0f, 1.0f, "%.0f");
    fxs::percent(s[n++], "sust", "SUSTAIN", ncl::U_PCT, fx_delay::UPD_ALL);
    fxs::percent(s[n++], "drv", "DRIVE", ncl::U_PCT, fx_delay::UPD_ALL);
    fxs::percent(s[n++], "wf", "FLUTTER", ncl::U_PCT, fx_delay::UPD_ALL);
}

void fx_init_tape_delay(ncl::Cpar**, ncl::Cnode* unit)
{
    unit->exec(fx_defaults_tape_delay, -1, 0, nullptr, false);
}

void fx_alginit_tape_delay(int unit, float* cf, float* cd, unsigned* tbl)
{
    fx_alginit_algo40(unit, cf, cd, tbl, fx_delay::delay40WriteTable.data());
}

void fx_parchg_tape_delay(int unit, ncl::Cpar** s, unsigned, float* cf, float* cd, unsigned*)
{
    putWordPair(cf, 106, q14(s[0]->value / 1000.0));
    putPair(cd, 24, linmap3(s[1]->value, 0.0f, 100.0f, 0.0f, 0.5f, 0.74f));
    const float drive = s[2]->value;
    // DRIVE raises one word fourfold and lowers the next to offset part of that: their product
    // goes from 0.5 only to 0.9.
    putPair(cd, 10, linmap3(drive, 0.0f, 100.0f, 0.5f, 1.0f, 2.0f));
    putPair(cd, 12, linmap3(drive, 0.0f, 100.0f, 1.0f, 0.6f, 0.45f));
    putWordPair(cf, 104, q14(linmap3(s[3]->value, 0.0f, 100.0f, 0.0f, 0.0166667f, 0.05f)));

    dsp::Cdsp_fxproc* p = fxproc(unit);
    p->set_dezap(10, 4, cd + 10, false);
    p->set_dezap(24, 2, cd + 24, false);
    // Four words from 104 cover both the flutter pair and the time pair at 106.
    p->set_const(104, 4, cf + 104, false);
}

void fx_pardef_telray_delay(ncl::Cpar** s, int& n)
{
    s[n++]->defineLinFloat("time", "TIME", fx_delay::UPD_ALL, 0.0f, 10.0f, 0.01f, "%.2f");
    s[n++]->defineLinFloat("sust", "SUSTAIN", fx_delay::UPD_ALL, 0.0f, 10.0f, 0.1f, "%.1f");
    s[n++]->defineLinFloat("wb", "WOBBLE", fx_delay::UPD_ALL, 0.0f, 10.0f, 0.1f, "%.1f");
    s[n++]->defineLinFloat("tone", "TONE", fx_delay::UPD_ALL, 0.0f, 10.0f, 0.1f, "%.1f");
}

void fx_init_telray_delay(ncl::Cpar**, ncl::Cnode* unit)
{
    unit->exec(fx_defaults_telray_delay, -1, 0, nullptr, false);
}

void fx_alginit_telray_delay(int unit, float* cf, float* cd, unsigned* tbl)
{
    fx_alginit_algo40(unit, cf, cd, tbl, fx_delay::delay40WriteTable.data());
}

void fx_parchg_telray_delay(int unit, ncl::Cpar** s, unsigned, float* cf, float* cd, unsigned*)
{
    const float time = s[0]->value;
    // k falls steadily from 5 at TIME 0 to 1 at TIME 10, so it never reaches zero as a divisor.
    // The first delay grows from 0.16 to 0.80 s; the default of 6.5 gives k = 1.7175 and 0.46 s.
    const float k = 5.0f - 0.7f * time + 0.03f * time * time;
    putWordPair(cf, 92, q14(0.7975 / k));
    putWordPair(cf, 112, q14(1.71183375 / k));
    // The oscillator rates are proportional to k and the delays to 1 / k, so a longer delay goes
    // with slower modulation in fixed proportion.
    putPair(cd, 58, lfoIncrement(2.572836f * k));
    putPair(cd, 60, lfoIncrement(2.122161f * k));
    putPair(cd, 62, lfoIncrement(4.696076f * k));

    const float sust = s[1]->value;
    putPair(cd, 24, 0.16f * sust);
    putPair(cd, 66, 0.04f * sust);
    const uint32_t wobble = q14(s[2]->value * 0.0016667);
    putWordPair(cf, 90, wobble);
    putWordPair(cf, 110, wobble);

    const float tone = s[3]->value;
    const float* ot = rate48() ? fx_delay::oilcanTone48 : fx_delay::oilcanTone44;
    const float o = linmap5(tone, 0.0f, 10.0f, ot[0], ot[1], ot[2], ot[3], ot[4]);
    const float r =
        linmap5(tone, 0.0f, 10.0f, 0.8264457f, 0.59411335f, 0.32094109f, 0.13599741f, 0.04346132f);
    const float t = linmap5(tone, 0.0f, 10.0f, 1.2f, 1.65f, 2.1f, 2.55f, 3.0f);
    const float v = 1.0f - o;
    // With v as the feedback word of a one-pole filter, these three words give a gain of r * t at
    // DC: about 0.99 at TONE 0 and 0.13 at TONE 10. TONE thus thins the bass, while t raises the
    // overall gain.
    putPair(cd, 154, (v + r) * t);
    putPair(cd, 156, -t * (1.0f + r) * v);
    putPair(cd, 160, v);

    dsp::Cdsp_fxproc* p = fxproc(unit);
    p->set_dezap(24, 2, cd + 24, false);
    // Ten words from 58 take in the three oscillator pairs and the second sustain pair at 66.
    p->set_dezap(58, 10, cd + 58, false);
    p->set_dezap(154, 8, cd + 154, false);
    p->set_const(90, 4, cf + 90, false);
    p->set_const(110, 4, cf + 110, false);
}

void fx_pardef_bbd_delay(ncl::Cpar** s, int& n)
{
    s[n++]->defineLinFloat("dly", "DELAY", fx_delay::UPD_ALL, 0.0f, 100.0f, 0.1f, "%.1f");
    fxs::percent(s[n++], "fb", "FEED", ncl::U_PCT, fx_delay::UPD_ALL);
}

void fx_init_bbd_delay(ncl::Cpar**, ncl::Cnode* unit)
{
    unit->exec(fx_defaults_bbd_delay, -1, 0, nullptr, false);
}

void fx_alginit_bbd_delay(int unit, float* cf, float* cd, unsigned* tbl)
{
    fx_alginit_algo40(unit, cf, cd, tbl, fx_delay::delay40WriteTable.data());
}

void fx_parchg_bbd_delay(int unit, ncl::Cpar** s, unsigned, float* cf, float* cd, unsigned*)
{
    // The input range is given from 100 down to 0, so the list starts with the longest delay:
    // DELAY 100 is 296.1 ms, 0 is 17.9 ms and the default of 65 is about 240 ms.
    const float ms = linmap5(s[0]->value, 100.0f, 0.0f, 296.1f, 259.1f, 211.36f, 126.8f, 17.9f);
    putWordPair(cf, 92, q14(ms / 1000.0));
    putPair(cd, 24, linmap5(s[1]->value, 0.0f, 100.0f, 0.0f, 0.312f, 0.52f, 0.936f, 1.3f));

    dsp::Cdsp_fxproc* p = fxproc(unit);
    p->set_dezap(24, 2, cd + 24, false);
    p->set_const(92, 2, cf + 92, false);
}

} // namespace ae
