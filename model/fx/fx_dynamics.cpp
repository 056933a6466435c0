/*
 * Holds the parameter definitions, default settings and coefficient maths of four effects: a
 * limiter, a de-esser, a stereo enhancer and an exciter. Each has the same path: the slots are
 * defined, a settings string is run on the unit's node, the starting words are loaded, and the
 * change callback turns slot values into words and sends them. Those callbacks address slots by
 * number, so adding or moving a definition means renumbering there. They ignore the update bits
 * and recompute their whole set on every call. Words they do not write keep what cf and cd already
 * hold.
 */
#include "model/fx/fx_dynamics.h"

#include "model/dynamics_eq/dspmath_response.h"
#include "model/fx/fx_words.h"

#include <algorithm>
#include <cmath>

namespace ae
{

namespace
{
using ncl::U_DB;
using ncl::U_HZ;
using ncl::U_MS;
using ncl::U_PCT;

} // namespace

// ---------------------------------------------------------------------------------------------
// LIMITER

void fx_pardef_prec_limiter(ncl::Cpar** s, int& n)
{
    // The unit and the update bit share one argument, hence the | 1.
    fxw::linSlot(s[n++], "gin", "IN GAIN", U_DB | 1, 0.0f, 18.0f, 0.25f, "%.2f");
    fxw::linSlot(s[n++], "gout", "OUT GAIN", U_DB | 1, -18.0f, 0.0f, 0.25f, "%.2f");
    s[n++]->defineInt("sqz", "SQUEEZE", 1, 0, 100);
    s[n++]->defineInt("knee", "KNEE", 1, 0, 10);
    s[n++]->defineInt("again", "AUTO GAIN", 1, 0, 1);
    fxw::linSlot(s[n++], "att", "ATTACK", U_MS | 1, 0.05f, 1.0f, 0.01f, "%.2f");
    s[n++]->defineLogFloat("rel", "RELEASE", U_MS | 1, 20.0f, 2000.0f, 121, "%.0f");
}

void fx_init_prec_limiter(ncl::Cpar**, ncl::Cnode* unit)
{
    unit->exec("gin=0,gout=-0.5,sqz=0,knee=3,again=1,att=0.05,rel=500", -1, 0, nullptr, false);
}

void fx_alginit_prec_limiter(int unit, float* cf, float* cd, unsigned*)
{
    // The change callback rewrites only the pairs at 0 and 8; words 2-7 keep these values.
    const float d[10] = {1, 1, 0, 0, 0.5f, 0.5f, 0, 0, 8, 8};
    std::copy(d, d + 10, cd);
    fxw::initialLoad(unit, cf, 82, cd, 10);
}

void fx_parchg_prec_limiter(int unit, ncl::Cpar** s, unsigned, float* cf, float* cd, unsigned*)
{
    // The 18 dB taken off here is given back in the output word, so the two offsets cancel: gin=0
    // and gout=-0.5 become -18 and +17.5 dB, -0.5 dB in sum. Change one offset only together with
    // the other.
    fxw::pair(cd, 0, fxw::lin(fxw::val(s, 0) - 18.0f));
    fxw::pair(cd, 8, fxw::lin(fxw::val(s, 1) + 18.0f));
    const float sqz = fxw::val(s, 2);
    // Squeeze moves the two words in opposite directions: 0 gives 1 and 0.5, 40 gives 0.6 and 0.7,
    // 100 gives 0 and 1.
    fxw::pair(cf, 76, 1.0f - sqz / 100.0f);
    fxw::pair(cf, 78, 0.5f + sqz / 200.0f);
    // The knee's scale is the DSP program's own constant.
    const float k = fxw::val(s, 3);
    // Words 26 and 28 hold the reciprocal and the width itself. Knee 0 would divide by zero, so it
    // takes 256, which lies above the 192.7 of knee 1 and keeps the values falling as the knee
    // widens.
    const float u = k * 0.005190504f;
    fxw::pair(cf, 26, k < 0.5f ? 256.0f : 1.0f / u);
    fxw::pair(cf, 28, u);
    fxw::pair(cf, 38, fxw::on(s, 4) ? 1.0f : 0.0f);
    const float T = dspmath::invfs();
    // Each is one over the time in samples: an attack of 0.05 ms is 2.4 samples at 48 kHz, so
    // 0.417. The release, slot 6, goes to the lower word, the reverse of the slot order.
    fxw::pair(cf, 42, 1000.0f / fxw::val(s, 6) * T);
    fxw::pair(cf, 44, 1000.0f / fxw::val(s, 5) * T);

    fxw::sendCoefs(unit, cd, 0, 9);
    // The bounds are the first and last index, both included, so a pair at 28 needs 29 as the end.
    fxw::sendConsts(unit, cf, 26, 29);
    fxw::sendConsts(unit, cf, 38, 45);
    fxw::sendConsts(unit, cf, 76, 79);
}

// ---------------------------------------------------------------------------------------------
// DE-S2

namespace
{
// The short forms used in settings strings come first, then the display texts. The order matters:
// the gender position selects the row in deessBands, and mode position 1 means mid/side.
const char* const genderTexts[] = {"f", "m", "FEMALE", "MALE"};
const char* const deessModeTexts[] = {"st", "ms", "STEREO", "MID/SIDE"};

// Filter triples by amount (off, on), per rate.
const float deessTriples[2][2][3] = {
    {{-0.2979795f, 1.0f, -0.1085054f}, {-0.3395227f, 1.079849f, -0.1468106f}},
    {{-0.224152f, 1.0f, -0.1311931f}, {-0.2660349f, 1.080886f, -0.1701966f}},
};

// Detector filters by gender and rate: female 48, female 44.1, male 48, male 44.1 kHz.
const float deessBands[4][10] = {
    {1.326916f, 1.34662f, -1.204759f, 0.3344274f, -2.070915f, 1.432007f, -0.688008f, 0.08871726f, 0.9400536f,
     -0.8225655f},
    {1.313164f, 1.15673f, -1.103828f, 0.2980703f, -1.862402f, 1.213462f, -0.6642237f, 0.0927872f, 0.7907416f,
     -0.8144256f},
    {1.4736f, 1.846137f, -1.604963f, 0.5380182f, -2.781969f, 2.093619f, -0.7852502f, 0.08635531f, 1.195798f,
     -0.8272894f},
    {1.471761f, 1.706216f, -1.492925f, 0.5103953f, -2.611672f, 1.895557f, -0.7556458f, 0.09127454f, 1.081842f,
     -0.8174509f},
};

// The triple of one lane's amount into D[first], D[first + 2], D[first + 4].
void deessTriple(float* cd, int first, float amount, bool r48)
{
    // The slots move in steps of 1, so the threshold separates 0 from all other settings; the size
    // of the amount does not alter the triple. The stride of 2 lets two lanes interleave: first =
    // 32 fills 32, 34 and 36, first = 33 fills 33, 35 and 37.
    const float* t = deessTriples[r48 ? 0 : 1][amount <= 0.01f ? 0 : 1];
    for (int k = 0; k < 3; ++k) cd[first + 2 * k] = t[k];
}
} // namespace

void fx_pardef_deesser(ncl::Cpar** s, int& n)
{
    fxw::linSlot(s[n++], "lo", "LOW", 1, 0.0f, 50.0f, 1.0f, "%.0f");
    fxw::linSlot(s[n++], "hi", "HIGH", 1, 0.0f, 50.0f, 1.0f, "%.0f");
    fxw::linSlot(s[n++], "los", "LOW (S)", 1, 0.0f, 50.0f, 1.0f, "%.0f");
    fxw::linSlot(s[n++], "his", "HIGH (S)", 1, 0.0f, 50.0f, 1.0f, "%.0f");
    s[n++]->defineEnum("gdr", "GENDER", 1, 2, genderTexts, true);
    s[n++]->defineEnum("mode", "MODE", 1, 2, deessModeTexts, true);
}

void fx_init_deesser(ncl::Cpar**, ncl::Cnode* unit)
{
    unit->exec("lo=0,hi=0,los=0,his=0,gdr=f,mode=st", -1, 0, nullptr, false);
}

void fx_alginit_deesser(int unit, float* cf, float* cd, unsigned*)
{
    fxw::initialLoad(unit, cf, 68, cd, 80);
}

void fx_parchg_deesser(int unit, ncl::Cpar** s, unsigned, float*, float* cd, unsigned*)
{
    const bool r48 = fxw::rate48();
    const bool midSide = s[5]->getPos() == 1;
    const float low1 = fxw::val(s, 0), high1 = fxw::val(s, 1);
    // In stereo mode the second lane follows the first lane's settings, and LOW (S) and HIGH (S)
    // have no effect.
    const float low2 = fxw::val(s, midSide ? 2 : 0), high2 = fxw::val(s, midSide ? 3 : 1);
    // Both branches write the same words, so a mode change leaves nothing behind from the other
    // mode.
    if (midSide)
    {
        cd[1] = -1.0f;
        cd[2] = cd[3] = 1.0f;
        fxw::pair(cd, 26, 1.0f);
        fxw::pair(cd, 60, 1.0f);
        const float m[4] = {0.5f, -0.5f, 0.5f, 0.5f};
        std::copy(m, m + 4, cd + 72);
    }
    else
    {
        cd[1] = 1.0f;
        cd[2] = cd[3] = 0.0f;
        fxw::pair(cd, 26, 0.5f);
        fxw::pair(cd, 60, 0.5f);
        const float m[4] = {1.0f, 1.0f, 0.0f, 0.0f};
        std::copy(m, m + 4, cd + 72);
    }
    deessTriple(cd, 32, low1, r48);
    deessTriple(cd, 33, low2, r48);
    deessTriple(cd, 66, high1, r48);
    deessTriple(cd, 67, high2, r48);
    // The amount itself acts through these words, up to 0.05 at the full 50.
    cd[24] = low1 * 0.001f;
    cd[25] = low2 * 0.001f;
    cd[58] = high1 * 0.001f;
    cd[59] = high2 * 0.001f;
    // Two rows per gender, 48 kHz first: male at 44.1 kHz is 2 * 1 + 1, row 3. The ten values fill
    // words 4-23 as pairs, ending just below the amounts at 24.
    const float* band = deessBands[2 * s[4]->getPos() + (r48 ? 0 : 1)];
    for (int k = 0; k < 10; ++k) fxw::pair(cd, 4 + 2 * k, band[k]);

    fxw::sendCoefs(unit, cd, 0, 75);
}

// ---------------------------------------------------------------------------------------------
// ENHANCE

void fx_pardef_uenhancer(ncl::Cpar** s, int& n)
{
    fxw::linSlot(s[n++], "stlvl", "ST LVL", U_PCT | 1, -100.0f, 100.0f, 1.0f, "%+.0f");
    fxw::linSlot(s[n++], "lmf", "LMF SPRD", U_PCT | 1, -100.0f, 100.0f, 1.0f, "%+.0f");
    fxw::linSlot(s[n++], "mlvl", "MONO LVL", U_PCT | 1, -100.0f, 100.0f, 1.0f, "%+.0f");
    fxw::linSlot(s[n++], "st", "ST PAN", U_PCT | 1, -100.0f, 100.0f, 1.0f, "%.0f");
    fxw::linSlot(s[n++], "m", "MONO PAN", U_PCT | 1, -100.0f, 100.0f, 1.0f, "%.0f");
    fxw::linSlot(s[n++], "bass", "BASS GAIN", U_PCT | 1, 0.0f, 100.0f, 1.0f, "%.0f");
    fxw::linSlot(s[n++], "mid", "MID GAIN", U_PCT | 1, 0.0f, 100.0f, 1.0f, "%.0f");
    fxw::linSlot(s[n++], "high", "HIGH GAIN", U_PCT | 1, 0.0f, 100.0f, 1.0f, "%.0f");
    fxw::linSlot(s[n++], "g", "GAIN", U_DB | 1, -12.0f, 12.0f, 0.1f, "%+.1f");
    s[n++]->defineInt("solo", "SOLO", 1, 0, 1);
    fxw::linSlot(s[n++], "bassf", "BASS FREQ", 1, 1.0f, 50.0f, 1.0f, "%.0f");
    fxw::linSlot(s[n++], "midq", "MID Q", 1, 1.0f, 50.0f, 1.0f, "%.0f");
    fxw::linSlot(s[n++], "highf", "HIGH FREQ", 1, 1.0f, 50.0f, 1.0f, "%.0f");
}

void fx_init_uenhancer(ncl::Cpar**, ncl::Cnode* unit)
{
    unit->exec("stlvl=0,lmf=0,mlvl=0,st=0,m=0,bass=0,mid=0,high=0,g=0,solo=0,bassf=15,midq=15,highf=25", -1,
               0, nullptr, false);
}

void fx_alginit_uenhancer(int unit, float* cf, float* cd, unsigned*)
{
    fxw::initialLoad(unit, cf, 24, cd, 76);
}

void fx_parchg_uenhancer(int unit, ncl::Cpar** s, unsigned, float*, float* cd, unsigned*)
{
    constexpr unsigned L = BQ_LAYOUT_ALT;
    fxw::pair(cd, 0, fxw::lin(fxw::val(s, 8)));

    // The tables bend the level controls. With both at 0, Mm is 0.2773 and Ms 0.25, so B is about
    // 0.967. B also contains a small share of Ms, so the stereo level slightly moves the mono
    // words too.
    const float Mm = linmap5(fxw::val(s, 2), -100.0f, 100.0f, 0.0f, 0.1426f, 0.2773f, 0.4276f, 0.6225f);
    const float Ms = linmap5(fxw::val(s, 0), -100.0f, 100.0f, 0.0f, 0.11f, 0.25f, 0.4276f, 0.6225f);
    const float B = 0.1314f * Ms + 3.369275f * Mm;
    const float m = fxw::val(s, 4);
    // A linear pan: the two weights add up to B, and at m = 100 words 64 and 66 are 0 while 65 and
    // 67 carry all of it.
    cd[64] = cd[66] = (0.5f - m / 200.0f) * B;
    cd[65] = cd[67] = (0.5f + m / 200.0f) * B;
    const float st = fxw::val(s, 3);
    // The same pan law, but with opposite signs for the two sides; centred at level 0 the words
    // are 0.5 and -0.5.
    cd[68] = (0.5f - st / 200.0f) * 4.0f * Ms;
    cd[69] = -(0.5f + st / 200.0f) * 4.0f * Ms;

    // The spread boosts or cuts the low mids alike; beyond 50 % it stays at its end.
    const float spread = fxw::val(s, 1);
    const float a = std::fabs(spread);
    const float gain = linmap5(a, 0.0f, 50.0f, 0.0f, 2.8f, 5.5f, 8.5f, 12.3f);
    // One object serves all the sections in turn, so each design must be copied into cd before the
    // next one overwrites it. A section takes ten words, which is why the starts at 2, 12, 22 and
    // 32 lie ten apart.
    Cbiquad b;
    b.ls6(linmap5(a, 0.0f, 50.0f, 830.0f, 731.0f, 608.9f, 481.9f, 341.6f), spread < 0.0f ? -gain : gain, L);
    fxw::sectionPairs(cd, 54, b);

    // Squared percentage, 50 % giving 0.25. The words run high, bass, mid, unlike the slots.
    const auto amount = [&](int i) { return fxw::val(s, i) * fxw::val(s, i) / 10000.0f; };
    fxw::pair(cd, 42, amount(7));
    fxw::pair(cd, 44, amount(5));
    fxw::pair(cd, 46, amount(6));

    // One slot moves the shelf's corner as well as the centre and Q of the cut after it; their
    // gains stay fixed.
    const float bf = fxw::val(s, 10);
    b.ls6(linmap5(bf, 1.0f, 50.0f, 122.9f, 147.4f, 175.3f, 180.8f, 208.7f), 3.1f, L);
    fxw::sectionPairs(cd, 12, b);
    b.peq(linmap5(bf, 1.0f, 50.0f, 539.2f, 620.3f, 624.3f, 629.0f, 727.1f), -5.9f,
          linmap5(bf, 1.0f, 50.0f, 0.3556f, 0.3671f, 0.4339f, 0.829f, 1.0212f), L);
    fxw::sectionPairs(cd, 22, b);
    b.sv12(1000.0f, linmap3(fxw::val(s, 11), 1.0f, 50.0f, 0.25f, 0.5f, 1.0f), L);
    fxw::sectionPairs(cd, 32, b);
    const float hf = fxw::val(s, 12);
    b.hp12(linmap3(hf, 1.0f, 50.0f, 2222.8f, 4111.8f, 8888.7f),
           0.5f * linmap3(hf, 1.0f, 50.0f, 1.4396f, 1.6534f, 2.0621f), L);
    fxw::sectionPairs(cd, 2, b);
    // The switch is inverted: solo on writes 0.
    fxw::pair(cd, 48, fxw::on(s, 9) ? 0.0f : 1.0f);

    // Words 70-75 are part of the initial load but are not sent again here.
    fxw::sendCoefs(unit, cd, 0, 69);
}

// ---------------------------------------------------------------------------------------------
// EXCITER

void fx_pardef_exciter(ncl::Cpar** s, int& n)
{
    s[n++]->defineLogFloat("tune", "TUNE", U_HZ | 1, 1000.0f, 10000.0f, 101, "%kf");
    fxw::linSlot(s[n++], "peak", "PEAK", U_PCT | 1, 0.0f, 100.0f, 1.0f, "%.0f");
    fxw::linSlot(s[n++], "zero", "ZFILL", U_PCT | 1, 0.0f, 100.0f, 1.0f, "%.0f");
    fxw::linSlot(s[n++], "tmb", "TIMBRE", 1, -50.0f, 50.0f, 1.0f, "%.0f");
    fxw::linSlot(s[n++], "hrm", "HARM", U_PCT | 1, 0.0f, 100.0f, 1.0f, "%.0f");
    fxw::linSlot(s[n++], "mix", "MIX", U_PCT | 1, 0.0f, 100.0f, 1.0f, "%.0f");
    s[n++]->defineInt("solo", "DRY OFF", 1, 0, 1);
}

void fx_init_exciter(ncl::Cpar**, ncl::Cnode* unit)
{
    unit->exec("tune=3k5,peak=28,zero=24,tmb=14,hrm=30,solo=0,mix=30", -1, 0, nullptr, false);
}

void fx_alginit_exciter(int unit, float* cf, float* cd, unsigned*)
{
    // Words 8, 9, 12 and 13 are not touched by the change callback and stay at 0.5.
    const float d[22] = {0.5f, 0.5f, 0.57f, 0.57f, 0.5f,  0.5f,  0.0f,  0.0f,  0.5f,  0.5f, 0.5f,
                         0.5f, 0.5f, 0.5f,  0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 1.0f, 1.0f};
    std::copy(d, d + 22, cd);
    fxw::initialLoad(unit, cf, 56, cd, 22);
}

void fx_parchg_exciter(int unit, ncl::Cpar** s, unsigned, float*, float* cd, unsigned*)
{
    // The usual tuning term of a state-variable filter, 2 sin(pi f / fs): 3500 Hz at 48 kHz gives
    // about 0.454. It passes 1 above a sixth of the sample rate, 8 kHz at 48 kHz.
    const float w = static_cast<float>(2.0 * std::sin(3.141592653589793 * fxw::val(s, 0) * dspmath::invfs()));
    fxw::pair(cd, 2, w);
    // A tune high enough to take w past 1 changes the peak law.
    const float p = fxw::val(s, 1) * 0.01f;
    // Both laws give 1.5 at w = 1, so there is no jump; 10 kHz at 48 kHz gives about 0.89. The
    // word then runs from f at peak 0 to 0.5 at peak 100 whatever the tune; a peak of 28 with f =
    // 1.5 gives 1.22.
    const float f = w > 1.0f ? 4.3f - 2.8f * w : 1.5f;
    fxw::pair(cd, 0, (1.0f - p) * f + 0.5f * p);
    // A crossfade that stops halfway: 24 gives 0.88 and 0.12, 100 gives 0.5 and 0.5.
    const float z = fxw::val(s, 2) * 0.005f;
    fxw::pair(cd, 4, 1.0f - z);
    fxw::pair(cd, 6, z);
    fxw::pair(cd, 10, fxw::val(s, 3) * 0.02f);
    fxw::pair(cd, 14, fxw::val(s, 4) * 0.005f);
    // Mix drives two words at a fixed ratio of 8 to 1: 30 gives 0.6 and 0.075.
    fxw::pair(cd, 16, fxw::val(s, 5) * 0.02f);
    fxw::pair(cd, 18, fxw::val(s, 5) * 0.0025f);
    fxw::pair(cd, 20, fxw::on(s, 6) ? 0.0f : 1.0f);

    fxw::sendCoefs(unit, cd, 0, 21);
}

} // namespace ae
