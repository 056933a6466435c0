/*
 * Turns the control positions of two guitar amplifier heads into filter coefficients, gains and
 * sag constants for a DSP unit. Both create their common slots with headSlots() and read them back
 * through the Head enum, so the two orders must agree. Each parchg ignores the change bits and
 * recomputes its whole set: it fills cd and cf first and sends index ranges of them last. Control
 * curves are five-point tables, read through over10() for a knob and overA() for a sag amount, and
 * constants tied to the sampling rate come in two versions chosen by rate48().
 */
#include "model/dynamics_eq/dspmath_gain.h"
#include "model/dynamics_eq/dspmath_response.h"
#include "model/fx/fx_amp.h"
#include "model/fx/fx_amp_shared.h"
#include "model/fx/fx_words.h"

#include <cmath>

namespace ae
{

namespace
{
constexpr double twoPi = 6.283185307179586;

// A control's five points over 0..10.
float over10(float x, float y0, float y1, float y2, float y3, float y4)
{
    return linmap5(x, 0.0f, 10.0f, y0, y1, y2, y3, y4);
}

// A map over the sag amount 0..1.
float overA(float a, float y0, float y1, float y2, float y3, float y4)
{
    return linmap5(a, 0.0f, 1.0f, y0, y1, y2, y3, y4);
}

// Writes one value to scattered indices without a bounds check. It changes the array alone, so the
// indices must also lie in a range that parchg sends afterwards.
void setAll(float* a, std::initializer_list<int> at, float v)
{
    for (int i : at) a[i] = v;
}

// Slots shared by both heads, in order.
void headSlots(ncl::Cpar** s, int& n)
{
    // The index advances with each slot, so a caller that starts at n = 0 gets GAIN at 0 and CAB
    // SIM at 8, and can append its own slots from 9 on.
    amp::control(s[n++], "gain", "GAIN");
    amp::control(s[n++], "bass", "BASS");
    amp::control(s[n++], "mid", "MIDDLE");
    amp::control(s[n++], "treb", "TREBLE");
    amp::control(s[n++], "pres", "PRESENCE");
    amp::control(s[n++], "mstr", "MASTER");
    amp::control(s[n++], "out", "OUT GAIN");
    amp::control(s[n++], "sag", "SAG");
    amp::toggle(s[n++], "cab", "CAB SIM");
}

// Slot positions in the order the pardef functions create them; a slot inserted there must be
// inserted here too. MIDB, BRI and BOT exist for ANGEL alone, as the UKROCK slots end at CAB.
enum Head
{
    GAIN,
    BASS,
    MID,
    TREB,
    PRES,
    MSTR,
    OUT,
    SAG,
    CAB,
    MIDB,
    BRI,
    BOT
};
} // namespace

// ---------------------------------------------------------------------------------------------
// UKROCK

void fx_pardef_amp_jcm800(ncl::Cpar** s, int& n)
{
    headSlots(s, n);
}

void fx_init_amp_jcm800(ncl::Cpar**, ncl::Cnode* unit)
{
    // The names are the keys given in headSlots(), so renaming a key there means renaming it here.
    unit->exec("gain=5,bass=5,mid=5,treb=5,pres=5,mstr=5,out=5,sag=5,cab=1", -1, 0, nullptr, false);
}

void fx_alginit_amp_jcm800(int unit, float* cf, float* cd, unsigned*)
{
    // The lengths must reach past the highest indices parchg writes, which are cf[203] and
    // cd[285], the cabinet word two after the bypass word at 283.
    fxw::initialLoad(unit, cf, 208, cd, 286);
}

void fx_parchg_amp_jcm800(int unit, ncl::Cpar** s, unsigned, float* cf, float* cd, unsigned*)
{
    const bool r48 = fxw::rate48();
    const double fs = dspmath::fs();
    amp::cabSim(cd, 283, fxw::on(s, CAB), 0.01401552f, 0.01925844f);

    const float g = fxw::val(s, GAIN);
    // Up to GAIN 5 the first pole stays at 20024.7 Hz.
    const double p1 =
        g <= 5.0f
            ? std::exp(-125818.89592836908 / fs)
            : std::exp(-twoPi * linmap5(g, 5.0f, 10.0f, 20024.7f, 19442.0f, 5592.0f, 9142.6f, 11982.8f) / fs);
    const double p2 = std::exp(-twoPi * over10(g, 2091.0f, 2091.0f, 2396.3f, 4720.8f, 20024.7f) / fs);
    // Two one-pole low-passes multiplied out into one section. The numerator (1 - p1)(1 - p2)
    // equals the denominator at DC, so the gain there is one whatever GAIN does: poles of 0.1 and
    // 0.8 give 0.18 over 1 - 0.9 + 0.08 = 0.18.
    cd[24] = cd[28] = 0.0f;
    cd[26] = static_cast<float>((1.0 - p1) * (1.0 - p2));
    cd[30] = static_cast<float>(-p1 * p2);
    cd[32] = static_cast<float>(p1 + p2);
    cd[12] = over10(g, 0.00099887536f, 0.05963853f, 0.1483019f, 0.56054461f, 0.87887788f);
    cd[46] = over10(g, 0.897221f, 0.897221f, 0.897221f, 0.8335607f, 0.69143242f);
    cd[48] = over10(g, 0.0f, 0.0f, 0.0f, 1.0f, 1.999878f);
    Cbiquad sec;
    sec.ls6(over10(g, 438.64f, 438.64f, 438.64f, 461.9f, 486.9f),
            over10(g, -2.72f, -2.72f, -2.72f, -2.285f, -1.781f), BQ_LAYOUT);
    // Five words at a stride of two fill 14, 16, ... 22, and the next section takes 15, 17, ... 23
    // between them. Moving a start index by one would therefore overwrite a neighbour. The shared
    // sec must be stored before the next design call reuses it.
    amp::putEveryOther(cd, 14, sec.c, 5);
    sec.ls12(over10(g, 284.5f, 284.5f, 284.5f, 310.8f, 334.9f),
             over10(g, -4.019f, -4.019f, -4.019f, -2.994f, -1.994f), 0.5f, BQ_LAYOUT);
    amp::putEveryOther(cd, 15, sec.c, 5);
    sec.peq(1600.0f, over10(g, 0.97f, 0.97f, 0.97f, 1.47f, 1.98f),
            over10(g, 0.3508f, 0.3508f, 0.3508f, 0.361f, 0.3717f), BQ_LAYOUT);
    amp::putEveryOther(cd, 25, sec.c, 5);
    // This boost nearly mirrors the cut stored from 15 on (3.996 against -4.019 dB at low GAIN),
    // as the peak stored from 45 mirrors the one from 25. Retune them in pairs to keep that
    // balance.
    sec.ls12(over10(g, 291.0f, 291.0f, 291.0f, 305.8f, 340.0f),
             over10(g, 3.996f, 3.996f, 3.996f, 3.023f, 1.983f), 0.5f, BQ_LAYOUT);
    amp::putEveryOther(cd, 35, sec.c, 5);
    sec.peq(1600.0f, over10(g, -0.98f, -0.98f, -0.98f, -1.48f, -1.98f),
            over10(g, 0.3509f, 0.3509f, 0.3509f, 0.3612f, 0.3718f), BQ_LAYOUT);
    amp::putEveryOther(cd, 45, sec.c, 5);

    // Control positions become resistances: B of a 1M bass, T of a 220k treble and M of a 22k
    // middle control. R joins B to the unused part of the middle control, and L is what the treble
    // control leaves, so L is 0 at TREBLE 10.
    const double B = 1000000.0 * over10(fxw::val(s, BASS), 0.001f, 0.081f, 0.204f, 0.624f, 0.864f);
    const double T = 220000.0 * over10(fxw::val(s, TREB), 0.03f, 0.194f, 0.521f, 0.835f, 1.0f);
    const double M = 22000.0 * over10(fxw::val(s, MID), 0.0f, 0.197f, 0.531f, 0.887f, 1.0f);
    const double R = 22000.0 - M + B, G = B + T + 22000.0, L = 220000.0 - T;
    // Coefficients run from the constant term up to s cubed. The zero in front means that the
    // stack passes no DC.
    const double num[4] = {0.0, 4447.0 * M + 2247.0 * R + 47.0 * T,
                           4.9434e-5 * R * M + 0.068244 * G + 0.45496 * M + 0.22748 * R,
                           7.50684e-10 * R * (T + M) + 5.00456e-9 * R * M};
    // The constant term is at least 1e11, so the denominator cannot vanish at DC. The control
    // totals 220000 and 22000 are worked into these terms as literals, so changing a total means
    // deriving the whole set again. The terms differ by many powers of ten, hence double.
    const double den[4] = {100000.0 * G + 1e11,
                           4592.2 * M + 1.452e8 + 2392.2 * R + 0.0022 * R * (T + M) + 192.2 * T +
                               0.0044 * T * M + 47.0 * L + 4.7e-5 * L * G,
                           4.84e-11 * T * R * M + 2.136244e-6 * L * M + 2.6312e-6 * T * R +
                               0.068244 * (M + 220000.0) + 1.665444 * R + 5.10312e-5 * R * M +
                               2.068e-6 * T * M + 1.034e-12 * L * R * (T + M) + 1.102244e-6 * L * R +
                               6.8244e-8 * L * T + 2.068e-12 * L * T * M,
                           7.50684e-10 * R * (M + 220000.0) + 5.00456e-9 * R * M + 7.50684e-16 * L * T * R +
                               2.2748e-20 * L * T * R * M};
    const float mstr = fxw::val(s, MSTR);
    Cbiquad first;
    // This has to stay first order: the cubic stack and one more pole make fourth order, which
    // just fills the two five-word sections that toneStack() returns.
    first.lp6(over10(mstr, 11000.0f, 11000.0f, 11000.0f, 16000.0f, 19999.51f), BQ_LAYOUT);
    float stack[10];
    amp::toneStack(0.93163f, num, den, first, stack);
    amp::putEveryOther(cd, 57, stack, 10);

    const float pres = fxw::val(s, PRES);
    sec.hs6(over10(pres, 3211.16f, 3126.1f, 2825.43f, 660.53f, 827.69f),
            over10(pres, -5.12f, -4.4f, -3.05f, 0.48f, 2.8f), BQ_LAYOUT);
    amp::putEveryOther(cd, 87, sec.c, 5);
    sec.hs6(over10(pres, 1991.43f, 1991.43f, 1991.43f, 2251.19f, 2424.31f),
            over10(pres, 4.8f, 4.8f, 4.8f, 4.81f, 4.82f), BQ_LAYOUT);
    amp::putEveryOther(cd, 116, sec.c, 5);
    sec.hs6(over10(pres, 1487.18f, 1487.18f, 1487.18f, 1681.16f, 1810.45f),
            over10(pres, 2.24f, 2.24f, 2.24f, 2.25f, 2.25f), BQ_LAYOUT);
    // The last shelf is first order, so a fixed first-order section for the current rate can be
    // multiplied into it and both fit one five-word section.
    sec = r48 ? fxw::product1(sec, 1.1926512f, -0.19717707f, 0.0045258915f)
              : fxw::product1(sec, 1.1766139f, -0.14387783f, -0.032736145f);
    amp::putEveryOther(cd, 138, sec.c, 5);

    // MASTER at 0 still leaves a factor of about 0.001, while OUT GAIN at 0 below gives exactly
    // zero.
    cd[55] = over10(mstr, 0.000998875f, 0.0513928f, 0.128647f, 0.3632144f, 0.8431682f);
    fxw::pair(cd, 126,
              over10(fxw::val(s, OUT), 0.0f, 0.00070771459f, 0.002818129f, 0.0056235949f, 0.01122104f));

    const float sag = fxw::val(s, SAG);
    // The two lines meet at SAG 5, where both give 0.5. Above that the amount rises more slowly
    // and ends at 0.8, so the last points of the overA() tables are approached but not reached.
    const float A = sag < 5.0f ? 0.1f * sag : 0.06f * sag + 0.2f;
    setAll(cf, {0, 40, 54, 94}, overA(A, 1e-4f, 0.075f, 0.15f, 0.2625f, 0.79987788f));
    const float a1 = overA(A, 1e-4f, 0.07f, 0.14f, 0.245f, 0.799873f);
    // The same value goes to words of cf and, on the next line, to a pair in cd. They are separate
    // arrays although both use index 148, and the copies must stay equal.
    setAll(cf, {1, 41, 108, 109, 148, 149, 162, 163, 202, 203}, a1);
    fxw::pair(cd, 148, a1);
    setAll(cf, {55, 95}, overA(A, 1e-4f, 0.065f, 0.13f, 0.2275f, 0.7998682f));
    // This second amount is already full at SAG 2 (SAG 1 gives 0.5), so the values below stop
    // changing there while A keeps rising.
    const float C = sag < 2.0f ? 0.5f * sag : 1.0f;
    fxw::pair(cd, 154, overA(C, 1000.6613f, 158.1382f, 25.154461f, 9.97469f, 9.97469f));
    fxw::pair(cd, 158, overA(C, 1000.6613f, 9.986085f, 0.10012937f, 0.0099786166f, 0.0099786166f));
    const float K = overA(C, 0.00099933916f, 0.006323583f, 0.039754376f, 0.10025375f, 0.10025375f);
    // The 44.1 kHz factors are about 48/44.1 times the 48 kHz ones, which keeps a per-sample step
    // equal in time at either rate.
    fxw::pair(cd, 160, K * (r48 ? 6.5449399e-6f : 7.1237424e-6f));
    fxw::pair(cd, 150, K * (r48 ? 0.00065407029f : 0.0007118723f));

    // Bounds are inclusive. The ranges cover the words written above, and a new index outside them
    // would change the array without being sent.
    fxw::sendCoefs(unit, cd, 0, 161);
    fxw::sendCoefs(unit, cd, 283, 285);
    fxw::sendConsts(unit, cf, 0, 1);
    fxw::sendConsts(unit, cf, 40, 55);
    fxw::sendConsts(unit, cf, 94, 109);
    fxw::sendConsts(unit, cf, 148, 163);
    fxw::sendConsts(unit, cf, 202, 203);
}

// ---------------------------------------------------------------------------------------------
// ANGEL

void fx_pardef_amp_engl(ncl::Cpar** s, int& n)
{
    // Must come first, because the Head enum expects the common slots at 0 to 8 and these three
    // switches at 9 to 11.
    headSlots(s, n);
    amp::toggle(s[n++], "midb", "MID BOOST");
    amp::toggle(s[n++], "bri", "BRIGHT");
    amp::toggle(s[n++], "bot", "BOTTOM");
}

void fx_init_amp_engl(ncl::Cpar**, ncl::Cnode* unit)
{
    unit->exec("gain=5,bass=5,mid=5,treb=5,pres=5,mstr=5,out=5,sag=5,cab=1,midb=0,bri=0,bot=0", -1, 0,
               nullptr, false);
}

void fx_alginit_amp_engl(int unit, float* cf, float* cd, unsigned*)
{
    // Sized to reach past cf[195] and cd[305], the highest words parchg writes.
    fxw::initialLoad(unit, cf, 200, cd, 306);
}

void fx_parchg_amp_engl(int unit, ncl::Cpar** s, unsigned, float* cf, float* cd, unsigned*)
{
    const bool r48 = fxw::rate48();
    amp::cabSim(cd, 303, fxw::on(s, CAB), 0.003059901f, 0.004653012f);

    // Without BRIGHT the input shelf is flat and its gain a plain level.
    const float gain = fxw::val(s, GAIN);
    const float g = over10(gain, -60.0f, -23.1f, -12.22f, -5.51f, 0.0f);
    const float f = over10(gain, 2083.27f, 2235.67f, 2743.82f, 4335.4f, 21494.16f);
    Cbiquad sec;
    // With BRIGHT on, only the lows drop by g while the highs stay at unity, so the effect is
    // strongest at low GAIN. At GAIN 10 g is 0 dB, and the shelf is flat in both branches.
    if (fxw::on(s, BRI))
    {
        sec.ls6(f, g, BQ_LAYOUT);
        sec.trim_f(1.0f, BQ_LAYOUT);
    }
    else
    {
        sec.ls6(f, 0.0f, BQ_LAYOUT);
        sec.trim_f(dspmath::dbToLinFloor(g), BQ_LAYOUT);
    }
    // The shelf is first order and its trim is already applied, so the fixed section for the
    // current rate multiplies into the same five words.
    sec = r48 ? fxw::product1(sec, 0.89860904f, 0.0f, 0.10139096f)
              : fxw::product1(sec, 0.90644854f, 0.0f, 0.09355146f);
    amp::putEveryOther(cd, 14, sec.c, 5);

    sec.peq(over10(gain, 800.0f, 800.0f, 800.0f, 1300.0f, 2199.78f),
            over10(gain, -1.48f, -1.38f, -1.58f, -0.49f, 1.98f),
            over10(gain, 0.487f, 0.4842f, 0.4898f, 0.46f, 0.5012f), BQ_LAYOUT);
    amp::putEveryOther(cd, 34, sec.c, 5);

    // BOTTOM moves the corner of the high-pass from 600 down to 200 Hz, which lets more low end
    // through.
    sec.hp6(fxw::on(s, BOT) ? 200.0f : 600.0f, BQ_LAYOUT);
    sec = r48 ? fxw::product1(sec, 0.81254387f, -0.7332997f, 0.92075586f)
              : fxw::product1(sec, 0.8128532f, -0.7269258f, 0.9140725f);
    amp::putEveryOther(cd, 24, sec.c, 5);

    // Same scheme as the UKROCK stack, here with a 250k treble, a 1M bass and a 20k middle
    // control. U is the rest of the treble control, so T + U stays 250000, and the literals in den
    // assume these totals.
    const double T = 250000.0 * over10(fxw::val(s, TREB), 0.0f, 0.034f, 0.156f, 0.525f, 1.0f);
    const double B = 1000000.0 * over10(fxw::val(s, BASS), 0.0f, 0.044f, 0.154f, 0.329f, 0.659f);
    const double M = 20000.0 * over10(fxw::val(s, MID), 0.012f, 0.178f, 0.5f, 0.765f, 0.971f);
    const double R = 20000.0 - M + B, S = B + T + 20000.0, U = 250000.0 - T;
    const double num[4] = {0.0, 93126.0 * M + 49126.0 * R + 726.0 * T,
                           2.073456 * S + 0.00098252 * R * M + 7.623 * M + 3.993 * R,
                           2.172192e-8 * R * (T + M) + 7.986e-8 * R * M};
    const double den[4] = {
        2.2e6 * S + 2.2e12,
        0.0924 * T * M + 0.0484 * T * R + 726.0 * U + 0.000726 * U * S + 99409.2 * M + 6.2832e9 +
            55409.2 * R + 0.044 * R * M + 7009.2 * T,
        1.452e-11 * U * R * M + 1.8045456e-5 * U * R + 2.073456e-6 * U * T + 3.0492e-5 * T * M +
            2.073456 * (M + 250000.0) + 67.897456 * R + 0.001048344 * R * M + 9.68e-10 * T * R * M +
            8.1796e-5 * T * R + 3.2565456e-5 * U * M + 3.0492e-11 * U * T * M + 1.5972e-11 * U * T * R,
        3.1944e-13 * T * R * M + 2.172192e-8 * R * (M + 250000.0) + 3.4116192e-13 * U * R * M +
            2.172192e-14 * U * T * R + 3.1944e-19 * U * T * R * M};
    Cbiquad first;
    first.hs6(1624.62f, -3.02f, BQ_LAYOUT);
    float stack[10];
    amp::toneStack(0.93163f, num, den, first, stack);
    amp::putEveryOther(cd, 67, stack, 10);

    const bool boost = fxw::on(s, MIDB);
    // With the switch off both peaks are set to 0 dB but still written, so that the words of an
    // earlier boost are replaced by flat sections.
    sec.peq(750.0f, boost ? 4.27f : 0.0f, 0.4043f, BQ_LAYOUT);
    amp::putEveryOther(cd, 97, sec.c, 5);
    sec.peq(150.0f, boost ? 1.98f : 0.0f, 0.6139f, BQ_LAYOUT);
    amp::putEveryOther(cd, 107, sec.c, 5);

    const float pres = fxw::val(s, PRES);
    // Stores a section with each word doubled, ten words in a row, where putEveryOther() leaves
    // gaps. Within the lambda, first is the start index and hides the tone stack's section of that
    // name.
    const auto pairs = [&](int first, const Cbiquad& b)
    {
        for (int k = 0; k < 5; ++k) fxw::pair(cd, first + 2 * k, b.c[k]);
    };
    sec.hs12(over10(pres, 800.0f, 800.0f, 800.0f, 750.0f, 700.0f), over10(pres, 2.0f, 2.0f, 2.0f, 4.5f, 6.0f),
             0.70710677f, BQ_LAYOUT);
    pairs(126, sec);
    sec.hs12(over10(pres, 4000.0f, 2500.0f, 2500.0f, 2500.0f, 2500.0f),
             over10(pres, -5.0f, -0.5f, 3.5f, 4.5f, 6.0f), 0.70710677f, BQ_LAYOUT);
    pairs(136, sec);
    // Both shelves take this gain, so together they are flat at PRESENCE 0 and 10 and lift the
    // highs in between. Being first order, they share one section.
    const float pg = over10(pres, 0.0f, 0.5f, 1.0f, 0.5f, 0.0f);
    Cbiquad other;
    sec.hs6(over10(pres, 1354.4f, 1354.4f, 1419.3f, 1226.5f, 727.2f), pg, BQ_LAYOUT);
    other.hs6(over10(pres, 4194.0f, 1555.4f, 1583.5f, 1583.5f, 727.2f), pg, BQ_LAYOUT);
    pairs(148, fxw::product1(sec, other));

    cd[65] = over10(fxw::val(s, MSTR), 0.00099887536f, 0.094508112f, 0.19989292f, 0.3192035f, 0.5011043f);
    fxw::pair(cd, 146, 0.011441896f * amp::outLaw(fxw::val(s, OUT), 0.0f));

    const float sag = fxw::val(s, SAG);
    // The lines meet at 0.5 for SAG 5, and SAG 10 gives 0.9.
    const float A = sag < 5.0f ? 0.1f * sag : 0.08f * sag + 0.1f;
    setAll(cf, {0, 40}, overA(A, 1e-4f, 0.02f, 0.04f, 0.07f, 0.79982418f));
    setAll(cf, {54, 94, 100, 140}, overA(A, 1e-4f, 0.356f, 0.071f, 0.124f, 0.7998394f));
    setAll(cf, {1, 41}, overA(A, 1e-4f, 0.055f, 0.11f, 0.1925f, 0.79985851f));
    const float a55 = overA(A, 1e-4f, 0.03f, 0.06f, 0.105f, 0.799834f);
    setAll(cf, {55, 95, 154, 155, 194, 195}, a55);
    fxw::pair(cd, 168, a55);
    // Reaches 1 when A is 0.2, that is at SAG 2, and stays there, so the three maps below move
    // only in the lowest part of the control.
    const float C = A >= 0.2f ? 1.0f : 5.0f * A;
    fxw::pair(cd, 174, linmap3(C, 0.0f, 1.0f, 1000.661f, 52.580177f, 25.160185f));
    fxw::pair(cd, 170, linmap3(C, 0.0f, 1.0f, 1000.661f, 1.5874096f, 0.31548724f));
    const float K = linmap3(C, 0.0f, 1.0f, 0.00099933916f, 0.019018574f, 0.039745335f);
    fxw::pair(cd, 178, K * (r48 ? 5.5629258e-5f : 6.0548577e-5f));
    fxw::pair(cd, 180, K * (r48 ? 6.2173465e-5f : 6.7671454e-5f));

    fxw::sendCoefs(unit, cd, 303, 305);
    // The gap from 44 to 64 is left out because nothing above writes there; words used there later
    // need a range of their own.
    fxw::sendCoefs(unit, cd, 14, 43);
    fxw::sendCoefs(unit, cd, 65, 181);
    fxw::sendConsts(unit, cf, 0, 1);
    fxw::sendConsts(unit, cf, 40, 55);
    fxw::sendConsts(unit, cf, 94, 100);
    fxw::sendConsts(unit, cf, 138, 195);
}

} // namespace ae
