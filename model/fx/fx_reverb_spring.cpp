/*
 * Computes the words of a spring reverb: three loops on each of two sides, plus bass and treble
 * filter sections whose coefficients are the same for both sides. The start routine sends the
 * caller's arrays whole and has to run first. The change routine ignores the update bits,
 * recomputes its words on every call and resends one range of cf and one of cd.
 */
#include "core/ncl_par.h"
#include "model/audio/dsp_fx.h"
#include "model/dynamics_eq/dspmath_biquad.h"
#include "model/dynamics_eq/dspmath_response.h"
#include "model/fx/fx_reverb_common.h"
#include "model/fx/fx_reverbs.h"

#include <cmath>

namespace ae
{

namespace
{
// Loop lengths in seconds of the three springs of each side.
constexpr double SpringTab[6] = {0.0510417, 0.0457917, 0.041, 0.0504583, 0.0464167, 0.0411667};

// Each coefficient twice, for the left and the right side.
void putDoubled(const Cbiquad& s, float* cd, int first)
{
    for (int i = 0; i < 5; ++i) cd[first + 2 * i] = cd[first + 2 * i + 1] = s.c[i];
}
} // namespace

void fx_pardef_spring_reverb(ncl::Cpar** s, int& n)
{
    using namespace ncl;
    s[n++]->defineLogFloat("dcy", "DECAY", U_S | 0x1, 1.5f, 6.0f, 101, "%.2f");
    s[n++]->defineLinFloat("dens", "DENSITY", 0x1, 1.0f, 30.0f, 1.0f, "%.0f");
    s[n++]->defineLinFloat("low", "BASS", 0x1, 1.0f, 50.0f, 1.0f, "%.0f");
    s[n++]->defineLinFloat("high", "TREBLE", 0x1, 1.0f, 50.0f, 1.0f, "%.0f");
}

void fx_init_spring_reverb(ncl::Cpar**, ncl::Cnode* unit)
{
    applyReverbDefaults(14, unit);
}

// The DSP program's own tables are not known: everything but the parchg's words stays cleared.
void fx_alginit_spring_reverb(int unit, float* cf, float* cd, unsigned* tbl)
{
    dsp::Cdsp_fxproc* proc = fxproc(unit);
    if (proc == nullptr || tbl == nullptr) return;
    constexpr unsigned write[36] = {};
    proc->set_const(0, 90, cf, true);
    proc->set_dezap(0, 292, cd, true);
    proc->set_write_table(write);
    proc->set_read_table(0, 90, tbl, true);
}

void fx_parchg_spring_reverb(int unit, ncl::Cpar** s, unsigned, float* cf, float* cd, unsigned*)
{
    dsp::Cdsp_fxproc* proc = fxproc(unit);
    if (proc == nullptr) return;
    const double fs = rvb::fs();
    const double c1 = std::cos(250 * M_PI / fs);
    const double c2 = std::cos(7000 * M_PI / fs);
    // g and t are the negated poles of two one-pole low-passes with corners at 125 and 3500 Hz,
    // about -0.984 and -0.637 at 48 kHz.
    const double g = std::sqrt((2 - c1) * (2 - c1) - 1) - 2 + c1;
    const double t = std::sqrt((2 - c2) * (2 - c2) - 1) - 2 + c2;
    const double dcy = s[0]->value;
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 3; ++j)
        {
            const double r = SpringTab[3 * i + j];
            // Gain per pass that loses 60 dB over the decay time: a loop of 0.0510 s at 1.5 s
            // gives 0.79. A uses nine tenths of that time and comes out lower, 0.77.
            const double B = std::pow(10.0, -3 * r / dcy);
            const double A = std::pow(10.0, -3 * r / (0.9 * dcy));
            const int b = 60 + i + 10 * j;
            // The feedback pair is the sum of the two poles and minus their product. The next two
            // words add up to A * (1 + g) * (1 + t), which makes the gain at 0 Hz equal to A.
            cf[b] = static_cast<float>(-g - t);
            cf[b + 2] = static_cast<float>(-t * g);
            cf[b + 4] = static_cast<float>(g * B * (1 + t));
            cf[b + 6] = static_cast<float>(((B - A) * -g + A) * (1 + t));
            cf[b + 8] = 0.0f;
        }
    proc->set_const(60, 30, cf + 60, false);

    cd[4] = cd[5] = static_cast<float>(0.05 * std::pow(5.0, (s[1]->value - 1) * 0.0344828));

    // v runs from 0 at BASS 50 to 1 at BASS 1, which moves the corner from 100 to 300 Hz.
    const float v = (50.0f - s[2]->value) / 49.0f;
    Cbiquad sec;
    sec.hp12(100.0f + 200.0f * v, 0.46988219f * v + 0.31789737f - 0.083151655f * v * v, BQ_LAYOUT_ALT);
    // Copied out at once, because sec is reused for the next design.
    putDoubled(sec, cd, 18);

    const float high = s[3]->value;
    sec.lp6(linmap5(high, 50.0f, 1.0f, 536.6f, 560.4f, 590.7f, 616.7f, 673.0f), BQ_LAYOUT_ALT);
    putDoubled(sec, cd, 28);
    const float gain = fs < 46000 ? linmap5(high, 50.0f, 1.0f, 11.6f, 6.8f, -6.0f, -11.8f, -17.1f)
                                  : linmap5(high, 50.0f, 1.0f, 10.9f, 5.9f, -6.2f, -11.7f, -16.8f);
    sec.hs6(3502.0f, gain, BQ_LAYOUT_ALT);
    putDoubled(sec, cd, 38);
    proc->set_dezap(4, 44, cd + 4, false);
}

} // namespace ae
