/*
 * Chains a tape stage, an equaliser, an enhancer and a limiter in one effect unit. The stages
 * share the coefficient table cd but own separate ranges of it: tape 0 to 101 and 154 to 161,
 * equaliser 182 to 211, enhancer 212 to 287, limiter 288 to 297. The limiter also works on the
 * constants in cf. Alginit must fill both tables first, because the posted ranges contain words
 * that the stages do not write. After that, parchg redesigns and posts just the stages whose
 * update bit is set.
 */
#include "model/fx/fx_mastering.h"

#include "model/audio/ae_eqmodel.h"
#include "model/dynamics_eq/dspmath_response.h"
#include "model/fx/fx_dynamics.h"
#include "model/fx/fx_words.h"

#include <algorithm>
#include <cmath>

namespace ae
{

namespace fx_mastering
{
using ncl::U_DB;
using ncl::U_MS;
using ncl::U_PCT;

// These indices must follow the definition order in fx_pardef_mastering. The gaps stand for runs
// of slots reached by offset: five EQ bands from Q_SUB (5 to 9), eleven enhancer slots from
// E_STLVL (13 to 23) and seven limiter slots from L_GIN (25 to 31). A slot added to a run needs
// its offset changed too.
enum Slot
{
    T_DRV,
    T_SPD,
    T_LOW,
    T_HI,
    T_ON,
    Q_SUB,
    Q_AIR = Q_SUB + 5,
    Q_AIRM,
    Q_ON,
    E_STLVL,
    E_ON = E_STLVL + 11,
    L_GIN,
    L_ON = L_GIN + 7,
    SLOTS
};

const char* const airModes[] = {"OFF", "2k5", "5k", "10k", "20k", "40k"};

// Where the stages live in the smoothed words, and the limiter's constants' offset from the plain
// limiter's.
constexpr int eqFirst = 182, enhFirst = 212, limFirst = 288, limConstShift = 38;

void tape(int unit, ncl::Cpar** s, float* cd)
{
    constexpr unsigned L = BQ_LAYOUT;
    // The tape speed on a scale of 0 at 7.5, 0.5 at 15 and 1 at 30 ips.
    const float h = static_cast<float>(std::log(fxw::val(s, T_SPD) / 7.5) / 1.3862943611198906);
    const auto m5 = [h](float a, float b, float c, float d, float e)
    { return linmap5(h, 0.0f, 1.0f, a, b, c, d, e); };
    const auto m3 = [h](float a, float b, float c) { return linmap3(h, 0.0f, 1.0f, a, b, c); };
    const float drive = fxw::val(s, T_DRV);
    const bool on = fxw::on(s, T_ON);
    // The drive is taken back at the output: 0.63 x 1.587 is about 1 and the sign of the drive is
    // reversed, so more drive changes the level inside the stage rather than after it. Switched
    // off, word 160 goes to 0 and word 158 to 1.
    fxw::pair(cd, 0, 0.63f * fxw::lin(drive));
    fxw::pair(cd, 158, on ? 0.0f : 1.0f);
    fxw::pair(cd, 160, on ? 1.587f * fxw::lin(-drive) : 0.0f);

    Cbiquad b;
    b.hs12q2(m5(13603.6f, 13517.4f, 13430.9f, 12920.2f, 12428.9f), m5(26.1f, 22.3f, 18.5f, 14.96f, 11.462f),
             1.0f / m3(2.5014f, 2.55438f, 2.5554f), 1.0f / m3(2.0096f, 2.0096f, 2.0653f), L);
    // A section occupies ten words, hence the offsets 2, 12, 22, 32. The same b is reused for the
    // next design, so it has to be written out before the next call overwrites it.
    fxw::sectionPairs(cd, 2, b);
    b.ls6(5.26f, m3(9.723f, 9.723f, 0.0f), L);
    fxw::sectionPairs(cd, 12, b);
    const float shelfF = m3(13877.0f, 13877.0f, 14316.3f), shelfG = m3(-16.253f, -16.253f, -7.922f);
    b.hs6(shelfF, shelfG, L);
    fxw::sectionPairs(cd, 22, b);
    b.hqlp12(m5(5643.1f, 6674.8f, 8081.8f, 9945.5f, 12415.9f), m5(2.728f, 2.362f, 2.26f, 2.13f, 2.049f), L);
    fxw::sectionPairs(cd, 32, b);
    fxw::pair(cd, 154, 2.0f * std::sin(m5(15.2f, 21.5f, 30.4f, 40.6f, 54.3f) * dspmath::pifs()));
    fxw::pair(cd, 156, fxw::on(s, T_LOW) ? 0.79887f : 0.0f);
    b.hs12q2(10882.8f, 0.16f, 0.4385003f, 0.4143189f, L);
    fxw::sectionPairs(cd, 52, b);
    // Both branches design a shelf into the same section, so the switch picks one of two
    // speed-dependent curves; off is not a flat response.
    if (fxw::on(s, T_HI))
        b.hs12q2(m5(17626.4f, 18533.7f, 17215.4f, 15831.8f, 15300.5f),
                 m5(-9.961f, -6.812f, -4.616f, -2.416f, -0.754f),
                 1.0f / m5(2.1129f, 2.3663f, 2.3613f, 2.6176f, 2.5879f),
                 1.0f / m5(2.4965f, 2.3531f, 2.5401f, 2.7054f, 2.6215f), L);
    else
        b.hs12q2(m5(13283.7f, 11059.0f, 7770.5f, 10284.2f, 11628.1f),
                 m5(-2.291f, -1.202f, -0.143f, 0.124f, 0.39f),
                 1.0f / m5(2.1315f, 2.0855f, 2.0723f, 2.4602f, 2.8529f),
                 1.0f / m5(2.0314f, 2.0395f, 2.0476f, 2.3616f, 2.6805f), L);
    fxw::sectionPairs(cd, 62, b);
    b.ls6(m5(135.9f, 123.7f, 112.6f, 174.2f, 269.1f), m5(-1.49f, -1.75f, -2.015f, -1.401f, -0.833f), L);
    fxw::sectionPairs(cd, 72, b);
    // The playback side undoes the record side's low shelf; its high shelf is the record side's own.
    b.ls6(5.26f, m3(-9.723f, -9.723f, 0.0f), L);
    fxw::sectionPairs(cd, 82, b);
    b.hs6(shelfF, shelfG, L);
    fxw::sectionPairs(cd, 92, b);
    fxw::pair(cd, 42, m3(-1.904302f, 0.8854892f, 0.2189413f));
    fxw::pair(cd, 44, m3(5.673033f, -1.949765f, -0.2484481f));
    fxw::pair(cd, 46, m3(-5.507212f, 1.160791f, -0.3504106f));
    fxw::pair(cd, 48, m3(1.155879f, -0.5121307f, 0.03695892f));
    fxw::pair(cd, 50, m3(1.051311f, 1.023098f, 1.009778f));

    // Words 102 to 153 belong to no tape setting and are skipped; they keep what alginit loaded.
    fxw::sendCoefs(unit, cd, 0, 101);
    fxw::sendCoefs(unit, cd, 154, 161);
}

// The MACH EQ4 design at full amount with its level compensation, or its dry share alone when off.
void equaliser(int unit, ncl::Cpar** s, float* cd)
{
    float v[8];
    // Six values are read, the five bands and then AIR, which directly follows them in the slots.
    // The air mode is clamped to 0 to 5, the entries of airModes.
    for (int k = 0; k < 6; ++k) v[k] = fxw::val(s, Q_SUB + k);
    v[6] = static_cast<float>(std::clamp(s[Q_AIRM]->getPos(), 0, 5));
    v[7] = 1.0f;
    Cbiquad bq[6];
    maag4_design(v, fxw::on(s, Q_ON) ? 1.0f : 0.0f, EQU_CHANNEL, bq);
    for (int k = 0; k < 6; ++k) std::copy(bq[k].c, bq[k].c + 5, cd + eqFirst + 5 * k);
    fxw::sendCoefs(unit, cd, eqFirst, eqFirst + 29);
}

void enhancer(int unit, ncl::Cpar** s, float* cd)
{
    const bool on = fxw::on(s, E_ON);
    const auto v = [s](int i) { return fxw::val(s, E_STLVL + i); };
    // Off: no harmonic amounts, the filters designed all the same.
    const float amount = on ? 1.0f : 0.0f;
    // The amount scales the bass, mid and high gains, v(5) to v(7). The other values pass
    // unchanged, so switching on again needs no different filters.
    dyn::enhancer(
        {v(0), v(1), v(2), v(3), v(4), amount * v(5), amount * v(6), amount * v(7), v(8), v(9), v(10)}, cd,
        enhFirst);
    // These words are set after the design call, so that these values are the ones posted. Words
    // 282 and 286 are opposites: 1 and 0 when on, 0 and 1 when off.
    fxw::pair(cd, 212, 1.0f);
    fxw::pair(cd, 260, 1.0f);
    fxw::pair(cd, 282, on ? 1.0f : 0.0f);
    fxw::pair(cd, 286, on ? 0.0f : 1.0f);
    fxw::sendCoefs(unit, cd, enhFirst, enhFirst + 75);
}

void limiter(int unit, ncl::Cpar** s, float* cf, float* cd)
{
    const bool on = fxw::on(s, L_ON);
    // The slots are passed from L_GIN on, so the shared limiter code finds its input gain at index
    // 0 and its output gain at index 1.
    dyn::limiter(s + L_GIN, cf, limConstShift, cd, limFirst);
    fxw::pair(cd, 294, on ? 0.0f : 1.0f);
    // OUT GAIN runs from -18 to 0 dB, so the sum is 0 to 18 dB; the default of -0.5 gives 17.5 dB,
    // a factor of about 7.5. Off mutes this word and sets word 294 to 1 instead.
    fxw::pair(cd, 296, on ? fxw::lin(fxw::val(s, L_GIN + 1) + 18.0f) : 0.0f);
    fxw::sendCoefs(unit, cd, limFirst, limFirst + 9);
    dyn::sendLimiter(unit, cf, limConstShift);
}

} // namespace fx_mastering

void fx_pardef_mastering(ncl::Cpar** s, int& n)
{
    // The second half of each flag argument is the stage's update code, which is what routes a
    // change to its stage in fx_parchg_mastering.
    fxw::linSlot(s[n++], "t_drv", "DRIVE", fx_mastering::U_DB | 0x10, -5.0f, 25.0f, 0.5f, "%.1f");
    s[n++]->defineLogFloat("t_spd", "SPEED", 0x10, 7.5f, 30.0f, 65, "%.1f");
    s[n++]->defineInt("t_low", "LOW BUMP", 0x10, 0, 1);
    s[n++]->defineInt("t_hi", "HIGH SHELV", 0x10, 0, 1);
    s[n++]->defineInt("t_on", "T-ON", 0x10, 0, 1);
    const char* bandKeys[5] = {"sub", "40", "160", "650", "2k5"};
    const char* bandLabels[5] = {"SUB", "40", "160", "650", "2k5"};
    for (int k = 0; k < 5; ++k)
        fxw::linSlot(s[n++], bandKeys[k], bandLabels[k], 0x20, -5.0f, 5.0f, 0.05f, "%.1f", 0.0f);
    fxw::linSlot(s[n++], "air", "AIR", 0x20, 0.0f, 10.0f, 0.05f, "%.1f", 0.0f);
    s[n++]->defineEnum("airm", "AIR MODE", 0x20, 6, fx_mastering::airModes, false);
    s[n++]->defineInt("eq_on", "EQ-ON", 0x20, 0, 1);
    fxw::linSlot(s[n++], "e_stlvl", "ST LVL", fx_mastering::U_PCT | 0x40, -100.0f, 100.0f, 1.0f, "%+.0f");
    fxw::linSlot(s[n++], "e_lmf", "LMF SPRD", fx_mastering::U_PCT | 0x40, -100.0f, 100.0f, 1.0f, "%+.0f");
    fxw::linSlot(s[n++], "e_mlvl", "MONO LVL", fx_mastering::U_PCT | 0x40, -100.0f, 100.0f, 1.0f, "%+.0f");
    fxw::linSlot(s[n++], "e_st", "ST PAN", fx_mastering::U_PCT | 0x40, -100.0f, 100.0f, 1.0f, "%.0f");
    fxw::linSlot(s[n++], "e_m", "MONO PAN", fx_mastering::U_PCT | 0x40, -100.0f, 100.0f, 1.0f, "%.0f");
    fxw::linSlot(s[n++], "e_bass", "BASS GAIN", fx_mastering::U_PCT | 0x40, 0.0f, 100.0f, 1.0f, "%.0f", 0.0f);
    fxw::linSlot(s[n++], "e_mid", "MID GAIN", fx_mastering::U_PCT | 0x40, 0.0f, 100.0f, 1.0f, "%.0f", 0.0f);
    fxw::linSlot(s[n++], "e_high", "HIGH GAIN", fx_mastering::U_PCT | 0x40, 0.0f, 100.0f, 1.0f, "%.0f", 0.0f);
    fxw::linSlot(s[n++], "e_bassf", "BASS FREQ", 0x40, 1.0f, 50.0f, 1.0f, "%.0f");
    fxw::linSlot(s[n++], "e_midq", "MID Q", 0x40, 1.0f, 50.0f, 1.0f, "%.0f");
    fxw::linSlot(s[n++], "e_highf", "HIGH FREQ", 0x40, 1.0f, 50.0f, 1.0f, "%.0f");
    s[n++]->defineInt("e_on", "ENH-ON", 0x40, 0, 1);
    fxw::linSlot(s[n++], "l_gin", "IN GAIN", fx_mastering::U_DB | 0x80, 0.0f, 18.0f, 0.25f, "%.2f");
    fxw::linSlot(s[n++], "l_gout", "OUT GAIN", fx_mastering::U_DB | 0x80, -18.0f, 0.0f, 0.25f, "%.2f");
    s[n++]->defineInt("l_sqz", "SQUEEZE", 0x80, 0, 100);
    s[n++]->defineInt("l_knee", "KNEE", 0x80, 0, 10);
    s[n++]->defineInt("l_again", "AUTO GAIN", 0x80, 0, 1);
    fxw::linSlot(s[n++], "l_att", "ATTACK", fx_mastering::U_MS | 0x80, 0.05f, 1.0f, 0.01f, "%.2f");
    s[n++]->defineLogFloat("l_rel", "RELEASE", fx_mastering::U_MS | 0x80, 20.0f, 2000.0f, 121, "%.0f");
    s[n++]->defineInt("l_on", "LIM-ON", 0x80, 0, 1);
}

void fx_init_mastering(ncl::Cpar**, ncl::Cnode* unit)
{
    // Defaults are set by key, so this does not depend on slot numbers. Tape, equaliser and
    // enhancer start off, the limiter on.
    unit->exec("t_drv=0,t_spd=15,t_low=0,t_hi=0,t_on=0", -1, 0, nullptr, false);
    unit->exec("sub=0,40=0,160=0,650=0,2k5=0,air=0,airm=40k,eq_on=0", -1, 0, nullptr, false);
    unit->exec(
        "e_stlvl=0,e_lmf=0,e_mlvl=0,e_st=0,e_m=0,e_bass=0,e_mid=0,e_high=0,e_bassf=15,e_midq=15,e_highf=25,"
        "e_on=0",
        -1, 0, nullptr, false);
    unit->exec("l_gin=0,l_gout=-0.5,l_sqz=0,l_knee=3,l_again=1,l_att=0.05,l_rel=500,l_on=1", -1, 0, nullptr,
               false);
}

void fx_alginit_mastering(int unit, float* cf, float* cd, unsigned*)
{
    // Words of the DSP program's own that no stage writes; the rest of both tables are zeros here.
    std::fill(cd, cd + 298, 0.0f);
    // Words 262 to 265 lie inside the enhancer's posted range and 292 inside the limiter's, so
    // they must stay in cd: each later post sends them again.
    const float crossfade[4] = {1.0f, -1.0f, -1.0f, 1.0f};
    std::copy(crossfade, crossfade + 4, cd + 262);
    fxw::pair(cd, 292, 0.5f);
    std::fill(cf, cf + 120, 0.0f);
    fxw::putInt(cf, 0, 1);
    fxw::putInt(cf, 2, 3);
    const float head[8] = {0.006f, 0.006f, 2.5f, 2.5f, 1.1f, 1.1f, 0.9f, 0.9f};
    std::copy(head, head + 8, cf + 4);
    fxw::putInt(cf, 12, 9);
    fxproc(unit)->set_dezap(0, 298, cd, true);
    fxproc(unit)->set_const(0, 120, cf, true);
}

void fx_parchg_mastering(int unit, ncl::Cpar** s, unsigned bits, float* cf, float* cd, unsigned*)
{
    // Independent tests, not a chain, because several bits can arrive in one call. With all four
    // set, the whole unit is redesigned.
    if (bits & 0x10) fx_mastering::tape(unit, s, cd);
    if (bits & 0x20) fx_mastering::equaliser(unit, s, cd);
    if (bits & 0x40) fx_mastering::enhancer(unit, s, cd);
    if (bits & 0x80) fx_mastering::limiter(unit, s, cf, cd);
}

} // namespace ae
