/*
 * Holds the controls, start state and coefficient updates of three reverbs that share a few small
 * helpers. Each start routine passes the caller's arrays to postInitial, which sends them whole; a
 * later change recomputes words from the controls and resends the ranges it touched. cf, cd and
 * tbl keep their contents between calls, so words that no change routine writes hold their start
 * values. When read pointers are rebuilt, one or two cf words are zeroed and sent ahead of them.
 */
#include "core/ncl_par.h"
#include "model/audio/dsp_fx.h"
#include "model/dynamics_eq/dspmath_biquad.h"
#include "model/dynamics_eq/dspmath_response.h"
#include "model/fx/fx_reverb_common.h"
#include "model/fx/fx_reverbs.h"

#include <algorithm>
#include <cmath>

// The vintage room, reverb and plate: a pre-delay pointer recomputed on code 0x10, everything
// else on every call.
namespace ae
{

namespace
{
// The same bit stands in the flags of PRE DLY and of the room's SIZE, ER LEFT and ER RIGHT, which
// all move read pointers.
constexpr unsigned UPD_PREDELAY = 0x10;

// Their DSP programs' own tables are not known: the write tables stay cleared.
constexpr unsigned noWriteTable[36] = {};

// Sends the start state of one program, the counts being its number of cf and cd words. Callers
// must fill their words first, since they send nothing themselves. Without a processor or tbl it
// returns with nothing sent.
void postInitial(int unit, float* cf, int cfCount, float* cd, int cdCount, unsigned* tbl)
{
    dsp::Cdsp_fxproc* proc = fxproc(unit);
    if (proc == nullptr || tbl == nullptr) return;
    proc->set_const(0, static_cast<unsigned>(cfCount), cf, true);
    proc->set_dezap(0, static_cast<unsigned>(cdCount), cd, true);
    proc->set_write_table(noWriteTable);
    proc->set_read_table(0, 90, tbl, true);
}

// Writes the five words of a section at cd[first], cd[first + stride], ...
void putSection(const Cbiquad& s, float* cd, int first, int stride)
{
    for (int i = 0; i < 5; ++i) cd[first + stride * i] = s.c[i];
}

bool is44k()
{
    return rvb::fs() < 46000;
}

const char* const outputs[] = {"FRONT", "REAR"};
} // namespace

// ---------------------------------------------------------------------------------------------
// V-ROOM

void fx_pardef_vintage_room(ncl::Cpar** s, int& n)
{
    using namespace ncl;
    s[n++]->defineInt("pdel", "PRE DLY", U_MS | 0x10, 0, 200);
    s[n++]->defineInt("size", "SIZE", 0x10, 1, 50);
    s[n++]->defineLogFloat("dcy", "DECAY", U_S | 0x1, 0.1f, 20.0f, 101, "%.2f");
    s[n++]->defineLinFloat("dens", "DENSITY", 0x1, 1.0f, 30.0f, 1.0f, "%.0f");
    s[n++]->defineLinFloat("erlvl", "ER LEVEL", U_PCT | 0x1, 0.0f, 100.0f, 1.0f, "%.0f");
    s[n++]->defineLogFloat("lmult", "LO MULT", 0x1, 0.1f, 10.0f, 101, "%.2f");
    s[n++]->defineLogFloat("hmult", "HI MULT", 0x1, 0.1f, 10.0f, 101, "%.2f");
    s[n++]->defineLogFloat("lc", "LO CUT", U_HZ | 0x1, 20.0f, 400.0f, 51, "%.0f");
    s[n++]->defineLogFloat("hc", "HI CUT", U_HZ | 0x1, 200.0f, 20000.0f, 51, "%kf");
    s[n++]->defineInt("frz", "FREEZE", 0x1, 0, 1);
    s[n++]->defineLinFloat("erl", "ER LEFT", U_MS | 0x10, 0.0f, 200.0f, 1.0f, "%.0f");
    s[n++]->defineLinFloat("err", "ER RIGHT", U_MS | 0x10, 0.0f, 200.0f, 1.0f, "%.0f");
    s[n++]->defineInt("add", "ADD", 0x1, 0, 1);
    s[n++]->defineLinFloat("lvl", "LEVEL", U_DB | 0x1, -6.0f, 6.0f, 0.1f, "%.0f");
}

void fx_init_vintage_room(ncl::Cpar**, ncl::Cnode* unit)
{
    applyReverbDefaults(8, unit);
}

void fx_alginit_vintage_room(int unit, float* cf, float* cd, unsigned* tbl)
{
    // Words 4 to 8 and 14 are not rewritten by later changes, so what is set here stays.
    const float words[15] = {0.9896f,     0.5f,        0.5f,       0.5241f,    0.1f,
                             0.98699164f, 0.01300836f, 0.7708044f, 0.2291956f, 0.21368112f,
                             0.2237519f,  0.38883558f, 0.3f,       1.0f,       1.0f};
    std::copy(words, words + 15, cd);
    if (is44k())
    {
        // Replaces words 5 to 8. In both sets these pair up to a sum of 1, such as 0.9858537 +
        // 0.014146328.
        const float w44[4] = {0.9858537f, 0.014146328f, 0.75348747f, 0.24651253f};
        std::copy(w44, w44 + 4, cd + 5);
    }
    postInitial(unit, cf, 102, cd, 15, tbl);
}

void fx_parchg_vintage_room(int unit, ncl::Cpar** s, unsigned bits, float* cf, float* cd, unsigned* tbl)
{
    dsp::Cdsp_fxproc* proc = fxproc(unit);
    if (proc == nullptr || tbl == nullptr) return;
    // Size factor, from 0.158 at SIZE 1 to 3.0 at 50. It scales the delay lengths and the decay
    // words alike, so it is needed on calls without the pointer bit too.
    const double o = s[1]->value * 0.058 + 0.1;
    if (bits & UPD_PREDELAY)
    {
        cf[82] = 0.0f;
        proc->set_const(82, 1, cf + 82, false);
        tbl[14] = rvb::preDelay(s[0]->value, 70000);
        tbl[15] = rvb::preDelay(s[0]->value, 120000);
        tbl[0] = rvb::preDelay(s[10]->value, 170000);
        tbl[1] = rvb::preDelay(s[11]->value, 220000);
        static constexpr unsigned base[16] = {238000, 274000, 310000, 346000, 382000, 418000, 454000, 490000,
                                              256000, 292000, 328000, 364000, 400000, 436000, 472000, 508000};
        static constexpr unsigned len[16] = {3017, 3484, 3587, 3847, 4075, 4480, 4829, 5333,
                                             3331, 3557, 3745, 3886, 4336, 4706, 5029, 5622};
        static constexpr unsigned mod[16] = {701, 826, 801, 876, 901, 1051, 1055, 1227,
                                             751, 786, 926, 851, 993, 1074, 1137, 1303};
        const double C = rvb::fs() * o / 48000;
        for (int j = 0; j < 16; ++j)
        {
            const unsigned b = base[j] + 16;
            const auto D = static_cast<unsigned>(std::floor(mod[j] * C));
            const unsigned E = b - static_cast<unsigned>(std::floor(len[j] * C));
            // Lines j and j + 8 share a group of six words, one on the even and one on the odd
            // slots. The last pointer lands in tbl[63], the end of the range sent below.
            const int w = 16 + 6 * (j % 8) + (j > 7 ? 1 : 0);
            tbl[w] = b - D;
            tbl[w + 2] = E;
            tbl[w + 4] = E + D;
        }
        proc->set_read_table(0, 2, tbl, false);
        proc->set_read_table(14, 50, tbl + 14, false);
    }
    const double dcy = s[2]->value;
    const bool freeze = s[9]->getPos() != 0;
    // These three words shrink as the decay gets longer, so the 0 used for FREEZE is the limit of
    // an endless decay.
    cd[9] = freeze ? 0.0f : static_cast<float>(o / (s[5]->value * dcy));
    cd[10] = freeze ? 0.0f : static_cast<float>(o / dcy);
    cd[11] = freeze ? 0.0f : static_cast<float>(o / (dcy * s[6]->value));
    cd[3] = (s[3]->value - 1.0f) / 29.0f * 0.8f;
    cd[0] = rvb::onePole(s[7]->value);
    cd[1] = rvb::onePole(s[8]->value);
    // Complement of cd[1], so it has to follow that line. While frozen with ADD off it is 0
    // instead.
    cd[2] = freeze && s[12]->getPos() == 0 ? 0.0f : 1.0f - cd[1];
    const float lvl = s[13]->value;
    const float g = lvl <= -98.0f ? 0.0f : static_cast<float>(std::pow(10.0, lvl / 20.0));
    const float er = s[4]->value;
    cd[12] = g * er * er / 10000.0f;
    // Squared taper: ER LEVEL 50 gives a quarter of g.
    cd[13] = g;
    proc->set_dezap(0, 14, cd, false);
}

// ---------------------------------------------------------------------------------------------
// V-REV

void fx_pardef_vintage_reverb(ncl::Cpar** s, int& n)
{
    using namespace ncl;
    s[n++]->defineInt("pdel", "PRE DLY", U_MS | 0x10, 0, 120);
    s[n++]->defineLinFloat("dcy", "DECAY", U_S | 0x1, 0.4f, 4.5f, 0.05f, "%.2f");
    s[n++]->defineLogFloat("lmult", "LO MULT", 0x1, 0.5f, 2.0f, 51, "%.2f");
    s[n++]->defineLogFloat("hmult", "HI MULT", 0x1, 0.25f, 0.67f, 51, "%.2f");
    s[n++]->defineInt("mod", "MOD SPD", 0x1, 0, 100);
    s[n++]->defineLogFloat("lc", "LO CUT", U_HZ | 0x1, 20.0f, 400.0f, 51, "%.0f");
    s[n++]->defineLogFloat("hc", "HI CUT", U_HZ | 0x1, 5000.0f, 20000.0f, 31, "%kf");
    s[n++]->defineEnum("out", "OUTPUT", 0x1, 2, outputs, false);
    s[n++]->defineInt("trans", "XFORMER", 0x1, 0, 1);
}

void fx_init_vintage_reverb(ncl::Cpar**, ncl::Cnode* unit)
{
    applyReverbDefaults(9, unit);
}

void fx_alginit_vintage_reverb(int unit, float* cf, float* cd, unsigned* tbl)
{
    postInitial(unit, cf, 82, cd, 210, tbl);
}

namespace
{
struct HighBand
{
    // h sets how a loop gain is split into two words, b is a corner frequency in Hz, and m is a
    // factor on the decay time.
    double h, b, m;
};

HighBand highBand(double d, double hm)
{
    const double M = 1 / (d * d);
    // Weights for blending between curves that hold at HI MULT 0.25, 0.5 and 0.66. t + s and p + q
    // are both 1: at 0.4, t is 0.6 and s is 0.4. At 0.5 both branches reduce to h50, b50 and m50,
    // so there is no jump between them.
    const double t = 4 * hm - 1, s = 2 - 4 * hm, p = 6.25 * hm - 3.125, q = 4.125 - 6.25 * hm;
    const double h50 = 0.052328323 * d - 0.080828459 + 0.65531386 * M;
    const double b50 = 787.41003 * d + 931.37369 + 554.17888 * d * d;
    const double m50 = 0.028427148 * d + 0.31088652 - 0.14773365 * M;
    HighBand r{};
    if (hm <= 0.5)
    {
        r.h = h50 * t + (0.022454624 * d - 0.010258123 + 2.2514664 * M) * s;
        r.b = b50 * t + (452.67936 * d + 861.48107 + 135.95243 * d * d) * s;
        r.m = m50 * t + (0.023026377 * d + 0.10671363 - 0.26178059 * M) * s;
    }
    else if (hm <= 0.66)
    {
        r.h = (0.044104186 * d - 0.039204766 + 0.36376384 * M) * p + h50 * q;
        r.b = (793.14103 * d + 1028.6495 + 1088.2107 * d * d) * p + b50 * q;
        r.m = (0.024849271 * d + 0.46957571 - 0.11201582 * M) * p + m50 * q;
    }
    else
    {
        r.h = 0.026048878 * d - 0.003174386 + 0.15689287 * M;
        // 1.3 as a float is slightly below 1.3 as a double. Comparing with the float's own value
        // sends a knob value of 1.3 to the constant side.
        r.b = d < double(1.3f) ? 3030.7902 - 8422.2222 * d + 16972.167 * d * d - 6941.1111 * d * d * d
                               : 4636.19;
        r.m = d >= 2 ? (2.5201888 * d - 0.61542567) / (2.4276817 * d + 1 + 0.00071640509 * d * d * d)
                     : 0.7931663 - 0.019899211 * d + 0.0078503672 * M;
    }
    // The curves have no bounds of their own, so they are limited here. An m of 0 makes the caller
    // set gM to 0 rather than divide by it.
    r.h = std::min(r.h, 1.0);
    r.b = std::min(r.b, 4636.19);
    r.m = std::max(r.m, 0.0);
    return r;
}

double lowBand(double d, double lm)
{
    const bool longer = d >= 2;
    // The two straight lines of each curve meet at d = 2, where A1 is 0.5 from either.
    const double A1 = longer ? 0.03748 * d + 0.42504 : 0.633375 - 0.0666875 * d;
    const double A2 = longer ? 0.01824 * d + 1.05442 : 1.251125 - 0.0800625 * d;
    const double A3 = longer ? 0.038 * d + 1.5084 : 7.154275 - 2.7849375 * d;
    const double A4 = longer ? 0.05772 * d + 1.96246 : 13.05565 - 5.488875 * d;
    const double L = 2 * lm;
    // Linear blend between A1, A2, A3 and A4, which hold at LO MULT 0.5, 1, 1.5 and 2. With d = 2
    // and lm = 1.25, L is 2.5 and the result is half of 1.584 plus half of 1.091, about 1.338.
    if (lm <= 1) return A2 * (L - 1) + A1 * (2 - L);
    if (lm <= 1.5) return A3 * (L - 2) + A2 * (3 - L);
    return A4 * (L - 3) + A3 * (4 - L);
}
} // namespace

void fx_parchg_vintage_reverb(int unit, ncl::Cpar** s, unsigned bits, float* cf, float* cd, unsigned* tbl)
{
    dsp::Cdsp_fxproc* proc = fxproc(unit);
    if (proc == nullptr || tbl == nullptr) return;
    const double d = s[1]->value;
    const bool rear = s[7]->getPos() != 0;
    const float out[4] = {rear ? 0.0f : 1.0f, rear ? 0.0f : 1.0f, rear ? 1.0f : 0.0f, rear ? 1.0f : 0.0f};
    std::copy(out, out + 4, cd + 204);

    const double mod = s[4]->value;
    // Fixed point with 16 fraction bits. From MOD SPD 0 to 100 the first pair rises from 0 to 98
    // while the second falls from 50 to 1.
    rvb::putInt(cf, 4, std::trunc(0.98 * mod * 65536));
    rvb::putInt(cf, 5, std::trunc(0.98 * mod * 65536));
    rvb::putInt(cf, 6, std::trunc((50 - 0.49 * mod) * 65536));
    rvb::putInt(cf, 7, std::trunc((50 - 0.49 * mod) * 65536));

    // Decay time used for the loops, fitted separately up to and above 2.3 s. A DECAY of 1 gives
    // about 0.892.
    const double Te = d <= 2.3 ? 1.2067974 * d - 0.43070359 + 0.18412995 * d * d - 0.06793945 * d * d * d
                               : 0.9202 * d + 0.36008 + 3.437478e-14 * d * d;
    const HighBand hb = highBand(d, s[3]->value);
    const double u = lowBand(d, s[2]->value);
    const double a400 = rvb::onePole(400.0);
    const double ab = rvb::onePole(hb.b);

    constexpr double lambda[3] = {0.08375, 0.095, 0.105125};
    constexpr double weight[3] = {0.8849, 1.0, 1.103};
    constexpr int K[3] = {116, 117, 130};
    // Each gain is 10^(-3 * lambda / time), so a loop of lambda seconds has lost 60 dB after that
    // time. gL, gT and gM use the time scaled by u, by 1 and by hb.m. The words hold gM and the
    // steps gT - gM and gL - gT, which add up to gL again, so changing one gain means rewriting
    // its neighbour's word too.
    for (int j = 0; j < 3; ++j)
    {
        const double e = -3 * lambda[j];
        const double gT = std::pow(10.0, e / Te);
        const double gL = std::pow(10.0, e / (u * Te));
        const double gM = hb.m > 0 ? std::pow(10.0, e / (Te * hb.m)) : 0.0;
        const double hw = hb.h * weight[j];
        // The two fractions add up to 1, so this word and the next share gM between them; hw = 1
        // would give half each.
        cd[K[j]] = static_cast<float>(gM * hw / (hw + 1));
        cd[K[j] + 2] = static_cast<float>(gM / (hw + 1));
        cd[K[j] + 6] = static_cast<float>((gL - gT) * (1 - a400));
        cd[K[j] + 8] = static_cast<float>(ab);
        cd[K[j] + 10] = static_cast<float>(1 - ab);
        cd[K[j] + 12] = static_cast<float>(gT - gM);
    }
    cd[0] = rvb::onePole(s[5]->value);

    const float hc = s[6]->value;
    Cbiquad sec[4];
    sec[0].lp12(hc, 0.5549697f, BQ_LAYOUT_ALT);
    sec[1].lp12(hc, 0.8019246f, BQ_LAYOUT_ALT);
    sec[2].lp12(hc, 1.0f, BQ_LAYOUT_ALT);
    sec[3].lp6(hc, BQ_LAYOUT_ALT);
    for (int n = 0; n < 4; ++n)
    {
        putSection(sec[n], cd, 62 + 10 * n, 2);
        putSection(sec[n], cd, 154 + 10 * n, 2);
        putSection(sec[n], cd, 155 + 10 * n, 2);
    }

    const bool trans = s[8]->getPos() != 0;
    cd[2] = trans ? 1.0f : 1000.0f;
    cd[4] = trans ? -0.33333325f : 0.0f;
    cd[56] = trans ? 0.75f : 1.0f;
    cd[58] = trans ? 1.6666666f : 1.0f;
    cd[60] = trans ? 0.6666667f : 0.0f;

    if (bits & UPD_PREDELAY)
    {
        cf[76] = cf[77] = 0.0f;
        proc->set_const(76, 2, cf + 76, false);
        tbl[12] = tbl[13] = rvb::preDelay(s[0]->value, 71000);
        proc->set_read_table(12, 2, tbl + 12, false);
    }
    proc->set_dezap(0, 5, cd, false);
    // The ranges have to cover what was written above: the filter copies end at cd[100] and
    // cd[193], the loop words at cd[142].
    proc->set_dezap(56, 46, cd + 56, false);
    proc->set_dezap(154, 40, cd + 154, false);
    proc->set_dezap(116, 28, cd + 116, false);
    proc->set_dezap(204, 4, cd + 204, false);
    proc->set_const(4, 4, cf + 4, false);
}

// ---------------------------------------------------------------------------------------------
// V-PLATE

void fx_pardef_vintage_plate(ncl::Cpar** s, int& n)
{
    using namespace ncl;
    s[n++]->defineInt("pdel", "PRE DLY", U_MS | 0x10, 0, 250);
    s[n++]->defineLogFloat("dcy", "DECAY", U_S | 0x1, 1.0f, 6.0f, 101, "%.2f");
    s[n++]->defineLogFloat("lc", "LO CUT", U_HZ | 0x1, 20.0f, 400.0f, 51, "%.0f");
    s[n++]->defineLinFloat("col", "COLOR", 0x1, -20.0f, 20.0f, 1.0f, "%.0f");
}

void fx_init_vintage_plate(ncl::Cpar**, ncl::Cnode* unit)
{
    applyReverbDefaults(10, unit);
}

void fx_alginit_vintage_plate(int unit, float* cf, float* cd, unsigned* tbl)
{
    // Must come before postInitial, which sends cf. At the higher rate the two words go out as the
    // caller left them.
    if (is44k())
    {
        rvb::putInt(cf, 2, 40124);
        rvb::putInt(cf, 20, 210739);
    }
    postInitial(unit, cf, 306, cd, 148, tbl);
}

void fx_parchg_vintage_plate(int unit, ncl::Cpar** s, unsigned bits, float* cf, float* cd, unsigned* tbl)
{
    dsp::Cdsp_fxproc* proc = fxproc(unit);
    if (proc == nullptr || tbl == nullptr) return;
    if (bits & UPD_PREDELAY)
    {
        cf[300] = cf[301] = 0.0f;
        proc->set_const(300, 2, cf + 300, false);
        tbl[0] = tbl[1] = rvb::preDelay(s[0]->value, 100000);
        proc->set_read_table(0, 2, tbl, false);
    }
    // The decay words follow the knob's position, not its time.
    const float x = s[1]->position;
    const float col = s[3]->value;
    // Gain per pass for a time t: 0.614 gives 0.712 and 6.003 gives 0.966.
    const auto gain = [](double t) { return std::pow(10.0, -0.090625 / t); };
    const double g1 = gain(linmap5(x, 0.0f, 1.0f, 0.614f, 1.832f, 2.98f, 4.642f, 6.003f));
    const double g2 = gain(linmap5(x, 0.0f, 1.0f, 0.932f, 2.097f, 2.199f, 2.335f, 2.831f));
    const double g3 =
        gain(linmap5(x, 0.0f, 1.0f, 0.753f, 1.019f, 1.442f, 2.054f, 2.303f) * std::pow(1.22, col / 20.0));
    const double g4 = std::pow(10.0, -0.15104166666666666 / std::pow(1.52, col / 20.0));
    const bool r44 = is44k();
    const double s1 = r44 ? 0.06063098 : 0.05584502;
    const double s2 = r44 ? 0.11013699 : 0.10166019;
    const double s3 = r44 ? 0.33666354 : 0.31416762;
    // Steps between neighbouring gains, scaled by factors that depend on the sample rate, with g4
    // by itself at the end. Words 140 and 142 are sent as they stand.
    cd[139] = static_cast<float>((g1 - g2) * s1);
    cd[141] = static_cast<float>((g2 - g3) * s2);
    cd[143] = static_cast<float>((g3 - g4) * s3);
    cd[144] = static_cast<float>(g4);

    Cbiquad hp, lp;
    hp.hp12(s[2]->value, 0.7294478f, BQ_LAYOUT);
    lp.lp12(linmap5(col, -20.0f, 20.0f, 1660.6f, 2042.1f, 2512.1f, 3201.0f, 6385.4f), 0.7120479f, BQ_LAYOUT);
    putSection(hp, cd, 10, 2);
    putSection(lp, cd, 0, 2);
    proc->set_dezap(139, 6, cd + 139, false);
    proc->set_dezap(0, 20, cd, false);
}

} // namespace ae
