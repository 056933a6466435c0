#include "model/audio/ae_eqmodel_even84.h"

#include <algorithm>
#include <cmath>

// The console's tables hold measured shapes for every switch setting. Known here are the 35 Hz low
// shelf (with the high band off) at every gain step and the flat entries; the other settings are
// derived from it: the low shelf moves with its corner, the high shelf is its mirror image in
// log frequency about the HF setting, and the mid band is a bell of the same depths whose Q rises
// with the depth, as in the original's proportional-Q design.
namespace ae
{

namespace
{
// The 35 Hz low shelf (f, gain, qa, qb) and its bell (f, gain, Q) at gain steps 0-6.
constexpr float lf35[7][7] = {
    {42.7f, 0.0f, 3.5152f, 3.5152f, 233.4f, 0.0f, 0.5442f},
    {53.7f, -2.698f, 2.6824f, 2.224f, 257.2f, 0.942f, 0.5861f},
    {50.3f, -5.723f, 2.684f, 1.8916f, 278.7f, 1.648f, 0.5975f},
    {45.6f, -9.041f, 2.8527f, 1.654f, 298.6f, 2.31f, 0.6148f},
    {39.9f, -13.612f, 2.7607f, 1.3882f, 348.0f, 2.401f, 0.6236f},
    {29.1f, -19.606f, 2.9989f, 1.0763f, 399.3f, 2.12f, 0.5786f},
    {26.0f, -26.014f, 2.9312f, 0.8809f, 389.2f, 2.453f, 0.6048f},
};
constexpr float lfCorners[5] = {0.0f, 35.0f, 60.0f, 110.0f, 220.0f};
constexpr float hfCorners[3] = {10000.0f, 12000.0f, 16000.0f};
constexpr float midCorners[7] = {0.0f, 350.0f, 700.0f, 1600.0f, 3200.0f, 4800.0f, 7200.0f};
constexpr float flatMid[4] = {359.5f, 0.0f, 4.1351f, 4.1351f};
// Mirrored corners stay inside the band the designs serve at 44.1 kHz.
constexpr float highest = 20000.0f;

void flat(float* e)
{
    std::copy_n(lf35[0], 7, e);
}

void lowShelf(float* e, int lf, int step)
{
    std::copy_n(lf35[step], 7, e);
    if (lf == 1) return;
    const float k = lfCorners[lf] / lfCorners[1];
    e[0] *= k;
    e[4] *= k;
}

void highShelf(float* e, int hf, int step)
{
    std::copy_n(lf35[step], 7, e);
    const float pivot = lfCorners[1] * hfCorners[hf];
    e[0] = std::min(pivot / e[0], highest);
    e[4] = std::min(pivot / e[4], highest);
}

void midBell(float* e, int mf, int mq, int step)
{
    const float depth = lf35[step][1];
    const float q = (mq == 0 ? 0.7f : 1.4f) * (1.0f + 0.15f * static_cast<float>(step));
    e[0] = midCorners[mf];
    e[1] = 0.0f;
    e[2] = 1.0f / q;
    e[3] = e[2] * std::pow(10.0f, depth / 20.0f);
}

Ce84tables build()
{
    Ce84tables t{};
    for (int c = 0; c < 20; ++c)
    {
        const int lf = c / 4, hf = 3 - c % 4;
        for (int s = 0; s < 7; ++s)
        {
            if (lf == 0)
                flat(t.LoShvTab[c][s]);
            else
                lowShelf(t.LoShvTab[c][s], lf, s);
            if (hf == 3)
                flat(t.HiShvTab[c][s]);
            else
                highShelf(t.HiShvTab[c][s], hf, s);
        }
    }
    for (int r = 0; r < 16; ++r)
    {
        const int mf = std::min(r / 2, 6), mq = r % 2;
        for (int s = 0; s < 7; ++s)
        {
            if (mf == 0)
                std::copy_n(flatMid, 4, t.Para[r][s]);
            else
                midBell(t.Para[r][s], mf, mq, s);
        }
    }
    return t;
}
} // namespace

const Ce84tables& e84tables()
{
    static const Ce84tables tables = build();
    return tables;
}

} // namespace ae
