/*
 * Turns the tail settings of the ZRV3 reverb into coefficient words and delay pointers. Type and
 * width first pick the table rows, and the rest is computed from them in one pass. The chosen tail
 * row ties the steps together: its lengths set the decay gains, its last word scales the
 * allpasses, and its number steers the diffusion. The results go to fixed positions in the
 * caller's cf, cd and tbl arrays.
 */
#include "model/fx/fx_reverb_common.h"
#include "model/fx/fx_reverb_zrv3_tables.h"
#include "model/fx/fx_reverbs.h"

#include <algorithm>
#include <cmath>

namespace ae
{

namespace
{
constexpr double fullScale = 2147483647.0;

// Feedback of the diffusion allpasses for a decay time and tail set.
double diffusion(double dcy, int tailSet, double diff)
{
    // Decays up to 0.8 keep this value; above it two lines climb to about 0.45 at 3 and 0.58 at 6.
    double K = 0.15;
    if (dcy > 6)
        K = 0.58;
    else if (dcy > 3)
        K = (4.333 * dcy + 32.22) / 100;
    else if (dcy > 0.8)
        K = (13.2 * dcy + 5.5) / 100;
    // Tail sets above 2 replace the curve, so there dcy matters only as below 12 or not.
    if (tailSet > 2) K = dcy < 12 ? 0.47 : 0.58;
    const double k = diff > 0 ? K * (1 + diff / 50) : K * (1 + diff / 75);
    // The cap keeps the feedback below 1, which an allpass needs to die away: dcy 10, set 0 and
    // diff 50 would give 1.16.
    return std::min(k, 0.7);
}
} // namespace

void zrv3_reverb_revcalc(const Zrv3Tail& p, float* cf, float* cd, unsigned* tbl)
{
    const double fs = rvb::fs();
    const double T = rvb::period();
    const int j = std::clamp(p.rvtype, 0, 5) * 4 + std::clamp(p.rvwid, 0, 3);
    const auto& ap = ZRVtailApTable[std::clamp(ZRVapWidthTable[j], 0, zrvApSets - 1)];
    const int tailSet = std::clamp(ZRVwidthTable[j], 0, zrvTailSets - 1);
    const auto& tail = fs >= 46000 ? ZRVtailTable480[tailSet] : ZRVtailTable441[tailSet];
    const int mt = std::clamp(p.mtype, 0, 5);
    // The mono table serves width 0 with types 0 to 3.
    const ZRVmodRow& mod = p.rvwid > 0 || p.rvtype > 3 ? ZRVtailModTable[mt] : ZRVtailModTableMono[mt];
    const double md = p.mwid * 0.02;

    // Read pointers of the two lines; the even taps up to 12 move with the modulation depth.
    for (int i = 0; i < 2; ++i)
    {
        const int32_t* R = tail.data() + 17 * i;
        for (int q = 0; q <= 16; ++q)
        {
            int e = q;
            double delta = 0;
            if (q <= 12 && q % 2 == 0)
            {
                // Even taps take words 0 to 6, odd taps up to 11 take 7 to 12, and 13 to 16 keep
                // their number, so each of the 17 words is used once.
                e = q / 2;
                delta = std::floor(mod.depth[i + q] * md);
            }
            else if (q <= 11)
                e = 7 + (q - 1) / 2;
            const double back = std::max(0.0, double(R[e]) - R[e + 34] - 16 - delta);
            tbl[56 + 2 * q + i] = static_cast<unsigned>(104000.0 + 68000.0 * i + 4000.0 * q - back);
        }
    }

    const double S = p.mrate > 0 ? 1 + 0.03 * p.mrate : 1 + 0.0075 * p.mrate;
    for (int r = 0; r < 14; ++r)
    {
        const int b = 56 + 8 * (r / 2) + r % 2;
        rvb::putInt(cf, b, 2.0 / (fs * mod.rate[r]) * S * fullScale);
        // Distance back to the first earlier tap with the same rate, or 0 when there is none.
        int same = 0;
        for (int e = 0; e < r; ++e)
            if (mod.rate[e] == mod.rate[r])
            {
                same = e - r;
                break;
            }
        rvb::putInt(cf, b + 2, same);
        rvb::putInt(cf, b + 4, (mod.phase[r] / 180.0 - 1) * fullScale);
        rvb::putInt(cf, b + 6, std::floor(mod.depth[r] * md * 525288));
    }

    const double n = p.rvpdly / 1000.0 * fs;
    // A predelay of up to 18.5 samples stays at 99998; 20 ms at 48 kHz is 960 samples and gives
    // 99056.
    const double I = 0.5 + n < 16 ? 99998 : std::min(std::floor(100000 - n + 0.5 + 16), 99998.0);
    rvb::putInt(cf, 130, I);
    rvb::putInt(cf, 131, I);

    const double sc = tail[82] * 0.01;
    for (int k = 0; k < 7; ++k)
    {
        cf[132 + 14 * k] = static_cast<float>(ap[2 * k] * sc);
        cf[133 + 14 * k] = static_cast<float>(ap[2 * k + 1] * sc);
        cf[144 + 14 * k] = ap[14 + 2 * k];
        cf[145 + 14 * k] = ap[15 + 2 * k];
    }

    const double kd = diffusion(p.dcy, tailSet, p.diff);
    const int apOrder[6] = {28, 31, 29, 32, 30, 33};
    for (int i = 0; i < 6; ++i) cf[230 + i] = static_cast<float>(ap[apOrder[i]] * kd);

    cd[66] = cd[67] = p.rvlvl <= -98 ? 0.0f : static_cast<float>(0.15 * std::pow(10.0, p.rvlvl / 20.0));
    const double b = p.rvbal;
    // At either end one side is 0 and the other 1.414; in the centre both are 1.
    cd[50] = static_cast<float>(b >= 0 ? 1 - b : 1 - 0.414213562 * b);
    cd[51] = static_cast<float>(b <= 0 ? 1 + b : 1 + 0.414213562 * b);

    const double t = fs * std::tan(p.hcut * M_PI * T);
    const double aQ = -(t - fs) / (t + fs);
    const double r = (1 - aQ) / 2;
    const double O = p.lsdmp <= -98 ? 0.0 : std::pow(10.0, p.lsdmp / 20.0);
    const double bB = std::exp(-2 * M_PI * p.lshv / (std::sqrt(O) * fs));
    // A first-order high cut and a low shelf are multiplied out into one second-order filter: cd
    // 56, 58 and 54 are its feedforward terms in order of delay, cd 62 and 60 its feedback terms.
    cd[54] = cd[55] = static_cast<float>(((O - 1) - bB * (O + 1)) / 2 * r);
    cd[56] = cd[57] = static_cast<float>(((O + 1) - bB * (O - 1)) / 2 * r);
    cd[58] = cd[59] = cd[54] + cd[56];
    cd[60] = cd[61] = static_cast<float>(-aQ * bB);
    cd[62] = cd[63] = static_cast<float>(bB + aQ);
    const auto ex = [T](double x) { return static_cast<float>(std::exp(-2 * M_PI * x * T)); };
    const float eh = ex(p.hxo), em = ex(p.mxo), el = ex(p.lxo);
    const float xo[12] = {eh, eh, 1 - eh, 1 - eh, 1 - em, 1 - em, em, em, el, el, 1 - el, 1 - el};
    std::copy(xo, xo + 12, cd + 28);

    double h = p.hdcy > 0.81 ? 1.897 * p.hdcy - 0.95 : 0.741 * p.hdcy + 0.0018;
    h = p.hsoft < 0 ? h - p.hsoft / 50 * h : h - 0.8 * h * p.hsoft / 50;
    // A gain of 10^(c * len) reaches 10^-3, or -60 dB, after dcy seconds. With dcy 2 at 48 kHz,
    // 1000 samples give 0.931.
    const double c = -3 / (p.dcy * fs);
    for (int k = 0; k < 14; ++k)
    {
        const double len = tail[68 + k];
        const double gL = std::pow(10.0, c / p.ldcy * len);
        const double gLM = std::pow(10.0, c / p.lmdcy * len);
        const double gHM = std::pow(10.0, c / p.hmdcy * len);
        const double gH = std::pow(10.0, c / p.hdcy * len);
        const double ratio = std::pow(10.0, len * c / h) / gH;
        const double V = h > 0 ? (1 + ratio) / 2 : 0.5;
        const double U = h > 0 ? (1 - ratio) / 2 : 0.5;
        const int base = 14 * (k / 2) + k % 2;
        cf[134 + base] = static_cast<float>(U * gH);
        cf[136 + base] = static_cast<float>(V * gH);
        // U and V add up to 1, so this pair has gain gH at low frequencies and the softer decay h
        // at the top.
        cf[138 + base] = static_cast<float>(gHM - gH);
        cf[140 + base] = static_cast<float>(gLM - gHM);
        // The three differences and gH add up to gL, so a band change must keep this chain.
        cf[142 + base] = static_cast<float>(gL - gLM);
    }
}

} // namespace ae
