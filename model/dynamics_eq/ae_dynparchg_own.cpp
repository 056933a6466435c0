// Coefficients of the console's own gate, ducker, compressor and expander.
#include "model/dynamics_eq/ae_dynalgo.h"
#include "model/dynamics_eq/ae_dyncoeffs.h"

#include <algorithm>
#include <cmath>

namespace ae
{
using namespace dync;

namespace
{
// Gate ratio index of the plain gate: no expansion law, linear release.
constexpr int gateIndex = 4;
// Level detector pair without auto, 44.1 and 48 kHz, for both directions.
constexpr float manualDetector44[2] = {0.99502403f, 0.00497597f};
constexpr float manualDetector48[2] = {0.99542701f, 0.00457299f};

// Fills the four words that the gate and the ducker share. att and hld are slot numbers, not
// times, while the threshold comes from slot 0. The gate reads word 8 back for its ratio law, so
// this has to run before that law is worked out.
void gateTimes(ncl::Cpar** s, float* block, int att, int hld)
{
    block[17] = p5();
    block[8] = linFloor(val(s, 0));
    block[16] = t8(val(s, att));
    block[7] = s8(val(s, hld));
}

// The differences between the compressor (sign -1) and the expander (sign +1). Hold words under
// auto are a constant plus a multiple of the block period.
struct Cdirection
{
    // Flips the threshold words and selects the slope formula. The two constants below are filled
    // by position, so the field order here must match their initialisers.
    float sign;
    float rmsHold[2], rmsRelease, rmsLow, rmsHigh;
    float peakHold[2];
    // Level detector pair under auto, 44.1 and 48 kHz.
    float detector[2][2];
    // Program-dependent release words 30 and 29 under auto with PEAK, 44.1 and 48 kHz.
    float peakRelease[2][2];
};

constexpr Cdirection compressor{-1.0f,
                                {1.0f, 0.0f},
                                21.24f,
                                0.0f,
                                0.0f,
                                {1.0f, 0.0f},
                                {{0.99886227f, 0.00113773f}, {0.99895895f, 0.00104105f}},
                                {{0.03287023f, 2.998e-5f}, {0.03019952f, 2.754e-5f}}};
constexpr Cdirection expander{1.0f,
                              {0.0f, 0.91f},
                              0.09f,
                              -100.0f,
                              100.0f,
                              {0.0f, 1.8f},
                              {{0.98863667f, 0.01136333f}, {0.98955512f, 0.01044488f}},
                              {{0.04138116f, 1.088e-5f}, {0.03801894f, 1.0e-5f}}};

// Serves both directions: d supplies the sign and the fixed auto words, the slots supply the rest.
// Under auto the times in slots 4 to 6 have no effect on the block.
void compCoefficients(const Cdirection& d, int usage, int index, bool on, ncl::Cpar** s, float* block)
{
    const float B = 8.0f * dspmath::invfs();
    const int r48 = rate48() ? 1 : 0;
    const bool rms = step(s, 3) != 0, log = step(s, 7) != 0, autoOn = sw(s, 8);
    const float knee = val(s, 2), ratio = val(s, 1);

    // Whole dB only; off reads as a threshold of +100 dB.
    block[19] = on ? static_cast<float>(static_cast<int>(val(s, 0))) * d.sign / 6.0f : d.sign * 16.666666f;
    block[7] = rms ? 1.0f : 0.0f;
    block[8] = rms ? 0.0f : 1.0f;
    block[18] = -d.sign * (rms ? 0.5f : 1.0f);
    // A knee of 2 gives -0.6, -0.4167 and 1.2 for words 20 to 22. The test on the knee keeps a
    // zero from being divided by.
    block[20] = -0.3f * knee;
    block[21] = knee > 0.5f ? -1.0f / (1.2f * knee) : 1.0f;
    block[22] = 0.6f * knee;
    // A ratio of 4 gives -0.75 for the compressor and 3 for the expander.
    block[23] = d.sign < 0.0f ? 1.0f / ratio - 1.0f : ratio - 1.0f;

    const float att = std::max(val(s, 4), 0.5f);
    if (!autoOn)
    {
        // B is the length of 8 samples in seconds, so in log mode 1000 B / att is the share of the
        // attack that passes per block: 10 ms at 48 kHz gives 0.01667.
        const float K = log ? 1000.0f * B : 16.64f * B;
        block[33] = K / att;
        block[28] = K / val(s, 6);
        block[34] = 500.0f * B / val(s, 5);
        block[31] = log ? 0.0f : -100.0f;
        block[32] = log ? 0.0f : 100.0f;
    }
    else if (rms)
    {
        block[33] = 1.0f;
        // For the compressor this is 1 at any rate; for the expander it is 0.91 B, which shrinks
        // as the sample rate rises.
        block[34] = d.rmsHold[0] + d.rmsHold[1] * B;
        block[28] = d.rmsRelease * B;
        block[31] = d.rmsLow;
        block[32] = d.rmsHigh;
    }
    else
    {
        block[33] = 1.197f * B;
        block[34] = d.peakHold[0] + d.peakHold[1] * B;
        block[28] = 0.00042f * B;
        block[31] = -100.0f;
        block[32] = 0.0f;
    }

    const float* pair = autoOn ? d.detector[r48] : (r48 != 0 ? manualDetector48 : manualDetector44);
    block[5] = pair[0];
    block[6] = pair[1];

    if (autoOn && rms)
    {
        // Words 25 and 26 sum to one, like the detector pair. The other branch uses 1 and 0, which
        // keeps that sum.
        block[25] = r48 != 0 ? 0.00092382f : 0.00100548f;
        block[26] = r48 != 0 ? 0.99907619f : 0.99899453f;
        block[27] = r48 != 0 ? 0.00034553f : 0.00037605f;
        block[29] = block[30] = 0.0f;
    }
    else
    {
        block[25] = 1.0f;
        block[26] = 0.0f;
        block[27] = 1.0f;
        block[30] = autoOn ? d.peakRelease[r48][0] : 0.0f;
        block[29] = autoOn ? d.peakRelease[r48][1] : 0.0f;
    }
    post(usage, index, block, 5, 4, false);
    post(usage, index, block, 18, 17, false);
}

} // namespace

void gate_parchg_corvanline_gate(int usage, int index, bool on, ncl::Cpar** s, unsigned, float* block)
{
    gateTimes(s, block, 2, 3);
    const int r = step(s, 6);
    const float L = block[8];
    // At most one of words 9 to 11 is non-zero, and which one selects the law. With L = 0.1, ratio
    // steps 1, 2 and 3 give 10, 100 and 1000 in words 11, 10 and 9; step 0 gives -3.162 in word
    // 11; step 4 leaves the three at zero.
    block[9] = r == 3 ? 1.0f / (L * L * L) : 0.0f;
    block[10] = r == 2 ? 1.0f / (L * L) : 0.0f;
    block[11] = r == 1 ? 1.0f / L : r == 0 ? -1.0f / std::sqrt(L) : 0.0f;
    const float rel = val(s, 4);
    // The release goes into word 13 or word 15, and the other is cleared so that the two forms do
    // not add up.
    block[13] = r == gateIndex ? 0.0f : t8(rel);
    block[15] = r == gateIndex ? s8(rel) : 0.0f;
    block[18] = on ? 2.0f * val(s, 5) / 100.0f : 0.0f;
    block[19] = on ? rangeFloor(s[1]) : 1.0f;
    post(usage, index, block, 5, 16, false);
}

void gate_parchg_corvanline_ducker(int usage, int index, bool on, ncl::Cpar** s, unsigned, float* block)
{
    gateTimes(s, block, 2, 3);
    block[13] = t8(val(s, 4));
    // Words 9 to 11, 15 and 18 belong to the gate's law and are not set here, though the posted
    // span covers them.
    block[19] = on ? rangeFloor(s[1]) : 1.0f;
    post(usage, index, block, 5, 16, false);
}

void comp_parchg_corvanline_comp(int usage, int index, bool on, ncl::Cpar** s, unsigned, float* block)
{
    compCoefficients(compressor, usage, index, on, s, block);
}

void comp_parchg_corvanline_exp(int usage, int index, bool on, ncl::Cpar** s, unsigned, float* block)
{
    compCoefficients(expander, usage, index, on, s, block);
}

} // namespace ae
