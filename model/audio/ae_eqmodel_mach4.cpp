#include "core/ncl_par.h"
#include "model/audio/ae_eqmodel_common.h"
#include "model/dynamics_eq/dspmath_rate.h"
#include "model/dynamics_eq/dspmath_response.h"

#include <algorithm>
#include <cmath>

// MACH EQ4: six fixed band shapes in parallel whose levels follow the controls, with a dry share
// for mixes below 100 % and an optional level compensation. The channel runs it as a parallel sum.
namespace ae
{

namespace eq_mach4
{
enum Eslot
{
    SUB,
    B40,
    B160,
    B650,
    B2K5,
    AIR,
    AIRM,
    AGAIN,
    SLOTS
};

const char* const maag4strings[6] = {"OFF", "2k5", "5k", "10k", "20k", "40k"};
constexpr int AIRM_OFF = 0;
// The sum of the neutral weights without and with the air band.
constexpr float neutralLevels = 0.3966148f;
constexpr float neutralWithAir = 0.4077065f;

// By band: base level, then levels at positions 0, 0.25, 0.5, 0.75 and 1 (dB).
constexpr float Tab1[6][6] = {
    {-21.66, -16.2, -13.3, 0, 14.5, 23.7}, {-21.56, -16.3, -12.2, 0, 13, 21.6},
    {-22.02, -15.8, -12.2, 0, 14.5, 23.3}, {-22.52, -15.3, -11.6, 0, 13.7, 22.5},
    {-22.34, -15, -11.5, 0, 14.4, 23.6},   {-39.1, 0, 3.3, 15.5, 29.7, 38.2},
};
// Level band shapes as stored (b0, b1, b2, a1, a2) above 46 kHz and below.
constexpr float shapes48[5][5] = {
    {1.006379, -1.997446, 0.9910684, 1.997446, -0.9974474},
    {1.025682, -1.989764, 0.9641091, 1.989764, -0.9897909},
    {1.101184, -1.959047, 0.8582807, 1.959047, -0.9594647},
    {1.43089, -1.927356, 0.502801, 1.838572, -0.8449067},
    {8.272604, -8.122821, 0, 0.8502169, 0},
};
constexpr float shapes44[5][5] = {
    {1.006942, -1.99722, 0.9902796, 1.99722, -0.9972219},
    {1.02794, -1.988862, 0.9609528, 1.988862, -0.9888931},
    {1.109934, -1.955466, 0.8460256, 1.955466, -0.9559594},
    {1.470088, -1.92873, 0.4660917, 1.824771, -0.8322212},
    {8.224518, -8.062502, 0, 0.8379834, 0},
};
// Air shapes by "airm" step; "OFF" repeats "2k5" and is silenced by its weight.
constexpr float Tab3_48[6][5] = {
    {9.82755, -18.8188, 9.00551, 1.70745, -0.721704},    {9.82755, -18.8188, 9.00551, 1.70745, -0.721704},
    {8.77818, -16.1, 7.37066, 1.46731, -0.51611},        {7.19875, -10.7301, 3.80557, 0.919476, -0.193756},
    {5.01598, -5.48925, 1.13684, 0.340726, -0.00429832}, {3.04501, -1.67579, -0.196238, -0.18687, 0.0138922},
};
constexpr float Tab3_44[6][5] = {
    {9.73804, -18.5759, 8.85455, 1.68422, -0.700904},   {9.73804, -18.5759, 8.85455, 1.68422, -0.700904},
    {8.62922, -15.7127, 7.13944, 1.4316, -0.487535},    {6.96801, -10.1628, 3.49913, 0.86176, -0.166142},
    {4.77471, -5.04705, 0.972404, 0.29445, 0.00549055}, {2.90369, -1.30376, -0.320461, -0.283546, 0.00407112},
};

// The weight of band k for its normalised control c.
float weight(int k, float c)
{
    float v = 1.0f;
    if (c > 1.0f)
    {
        switch (k)
        {
        case SUB:
            v = (c - 1.0f) * 0.4f + 1.0f;
            break;
        case B2K5:
            v = (c - 1.0f) * 0.5f + 1.0f;
            break;
        case AIR:
            v = (c - 1.0f) * 0.25f + 1.0f;
            break;
        default:
            v = std::sqrt(c);
            break;
        }
    }
    else if (c < -1.0f)
        v = c * c;
    const float position = k == AIR ? std::min(c, 1.0f) : c < -1.0f ? 0.0f : std::min(c, 1.0f) * 0.5f + 0.5f;
    const float* t = Tab1[k];
    const float dB = linmap5(position, 0.0f, 1.0f, t[1], t[2], t[3], t[4], t[5]) * v + t[0];
    return dB <= -98.0f ? 0.0f : std::pow(10.0f, dB / 20.0f);
}
} // namespace eq_mach4

void maag4_weights(const float* v, float mix, float* w)
{
    const float scale = mix < 1.0f ? 1.0f : mix;
    for (int k = eq_mach4::SUB; k <= eq_mach4::B2K5; ++k) w[k] = eq_mach4::weight(k, v[k] * 0.2f * scale);
    const int airm = static_cast<int>(v[eq_mach4::AIRM]);
    w[eq_mach4::AIR] =
        airm == eq_mach4::AIRM_OFF ? 0.0f : eq_mach4::weight(eq_mach4::AIR, v[eq_mach4::AIR] * 0.1f * scale);
    if (v[eq_mach4::AGAIN] <= 0.5f) return;
    float sum = 0.0f;
    for (int k = 0; k < 6; ++k) sum += w[k];
    if (sum <= 0.0f) return;
    const float f =
        std::sqrt((airm == eq_mach4::AIRM_OFF ? eq_mach4::neutralLevels : eq_mach4::neutralWithAir) / sum);
    for (int k = 0; k < 6; ++k) w[k] *= f;
}

void maag4_design(const float* v, float mix, int, Cbiquad* bq)
{
    float w[6];
    maag4_weights(v, mix, w);
    const float O = mix < 1.0f ? mix : 1.0f;
    const float D = mix < 1.0f ? (1.0f - mix) / 6.0f : 0.0f;
    const bool hi = dspmath::fs() > 46000.0f;
    const int airm = std::min(std::max(static_cast<int>(v[eq_mach4::AIRM]), 0), 5);
    for (int k = 0; k < 6; ++k)
    {
        const float* s = k < 5 ? (hi ? eq_mach4::shapes48 : eq_mach4::shapes44)[k]
                               : (hi ? eq_mach4::Tab3_48 : eq_mach4::Tab3_44)[airm];
        // Each section also passes D of the dry signal: D times its own denominator.
        bq[k].set(O * w[k] * s[0] + D, O * w[k] * s[1] - s[3] * D, O * w[k] * s[2] - s[4] * D, s[3], s[4],
                  BQ_LAYOUT);
    }
}

void eq_pardef_maag4(ncl::Cpar* const* slots, int& count, int)
{
    static const char* const names[5] = {"sub", "40", "160", "650", "2k5"};
    static const char* const longNames[5] = {"SUB", "40", "160", "650", "2k5"};
    for (int k = 0; k < 5; ++k)
        slots[k]->defineLinFloat(names[k], longNames[k], 0x1, -5.0f, 5.0f, 0.05f, "%.1f", 0.0f);
    slots[eq_mach4::AIR]->defineLinFloat("air", "AIR", 0x1, 0.0f, 10.0f, 0.05f, "%.1f", 0.0f);
    slots[eq_mach4::AIRM]->defineEnum("airm", "AIR MODE", 0x1, 6, eq_mach4::maag4strings, false);
    slots[eq_mach4::AGAIN]->defineInt("again", "AUTO", 0x1, 0, 1);
    count = eq_mach4::SLOTS;
}

void eq_parchg_maag4(int, Ceqslots slots, float mix, unsigned, int usage, Cbiquad* sections)
{
    float v[eq_mach4::SLOTS];
    readSlots(slots, eq_mach4::SLOTS, v);
    maag4_design(v, mix, usage, sections);
}

void eq_init_maag4(Ceqslots slots, ncl::Cnode*, int, int)
{
    for (int k = eq_mach4::SUB; k <= eq_mach4::AIR; ++k) slots[k]->set(0.0f, false, 0);
    slots[eq_mach4::AIRM]->setPos(5, false, 0);
    slots[eq_mach4::AGAIN]->setPos(1, false, 0);
}

float eq_respf_maag4(int index, float f, int usage)
{
    const Cbiquad* bq = eqSections(usage, index);
    return bq != nullptr ? bq_par_response(f, bq, 6, BQ_LAYOUT) : 0.0f;
}

} // namespace ae
