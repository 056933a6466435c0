/*
 * Checks the ambience, gated and reverse reverbs at 48 and 44.1 kHz through the words each run()
 * returns. Tap pointers are recomputed from a line position and a length scaled by size or decay,
 * and empty tables or zero counts show what a command must leave unsent. Runs build on each other
 * after choose(), so a later check may depend on a decay, density or pre-delay set earlier.
 */
#include "model/fx_reverb_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

// The ambience (DSP program 35) and the gated and reverse reverbs (program 36).
namespace
{
using vexotest::FxWords;

class AmbiGated : public vexotest::FxReverb, public ::testing::WithParamInterface<float>
{
protected:
    void SetUp() override
    {
        FxReverb::SetUp();
        rate(GetParam());
    }
    float k() const { return GetParam() / 48000.0f; }
};

INSTANTIATE_TEST_SUITE_P(Rates, AmbiGated, ::testing::Values(48000.0f, 44100.0f));

TEST_P(AmbiGated, AmbienceSizeAndPreDelay)
{
    choose("AMBI");
    const FxWords small = run("size=2,pdel=0");
    // At 48 kHz the factor is 0.118, so tap 68 is 26200 x 0.118 = 3091 samples long and lands on
    // 66925.
    const float S = static_cast<float>((0.009 * 2 + 0.1) * k());
    EXPECT_NEAR(0.009 * 2 + 0.1, 0.118, 1e-12);
    EXPECT_EQ(small.t(68), 70016u - static_cast<unsigned>(std::trunc(26200 * S)));
    EXPECT_EQ(small.t(0), 170000u - static_cast<unsigned>(std::trunc(4950 * S)));
    EXPECT_EQ(small.t(16), 220000u - static_cast<unsigned>(std::trunc(3500 * S)));
    EXPECT_EQ(small.cf.count(80), 1u);

    const FxWords big = run("size=100");
    // Size 100 gives 0.009 x 100 + 0.1 = 1, which leaves the rate factor alone.
    const float Sb = std::min(1.0f, k());
    EXPECT_EQ(big.t(69), 120016u - static_cast<unsigned>(std::trunc(26190 * Sb)));
    EXPECT_EQ(big.t(62), 1016u - static_cast<unsigned>(std::trunc(450 * Sb)));

    const FxWords decay = run("dcy=1,tail=50");
    EXPECT_TRUE(decay.tbl.empty());
    EXPECT_NEAR(decay.cdf(5), std::pow(10.0, -1.63719 * 1.0 / value("dcy")), 1e-5);
    // The tail level is squared: 50 gives 0.25 and 100 gives 1.
    EXPECT_NEAR(decay.cdf(9), 0.25f, 1e-7f);
    EXPECT_NEAR(run("tail=100").cdf(9), 1.0f, 1e-7f);
}

TEST_P(AmbiGated, AmbienceModulation)
{
    choose("AMBI");
    const FxWords w = run("mod=0");
    // This word grows with the rate, 3355443 at 48 kHz, while CD word 7 below shrinks with it.
    EXPECT_EQ(w.cfi(70), static_cast<int32_t>(std::trunc(GetParam() * 69.90507)));
    EXPECT_EQ(w.cfi(71), w.cfi(70));
    EXPECT_NEAR(w.cdf(7), 0.036 * 2147483647.0 / GetParam(), 0.01);
}

TEST_P(AmbiGated, TwinsPreDelayHighGainAndDiffusion)
{
    for (const char* model : {"GATED", "REVERSE"})
    {
        SCOPED_TRACE(model);
        choose(model);
        const FxWords w = run("pdel=0,hsg=-30,diff=30");
        EXPECT_EQ(w.t(37), 119984u);
        EXPECT_EQ(w.t(6), 224400u);
        EXPECT_EQ(w.tbl.count(0), 0u);
        // The word is one minus the gain: -30 dB is 0.0316, giving 0.9684, and 0 dB gives 0.
        EXPECT_NEAR(w.cdf(34), 0.9684f, 1e-4f);
        for (int i = 35; i < 40; ++i) EXPECT_NEAR(w.cdf(i), 0.74f, 1e-6f) << i;
        EXPECT_EQ(run("hsg=0").cdf(34), 0.0f);

        const FxWords diff = run("diff=1");
        EXPECT_TRUE(diff.tbl.empty()) << "diffusion moves no pointer";
        EXPECT_FALSE(run("dcy=0.5").tbl.empty()) << "the decay does";
    }
}

// Clamped taps read their write position while the scaled length is below 16 samples.
TEST_P(AmbiGated, DecayScalesTheTaps)
{
    choose("REVERSE");
    const FxWords shortest = run("dcy=0.14");
    const float T = 0.14f * k();
    EXPECT_EQ(shortest.t(11), 280800u) << "37 samples";
    EXPECT_EQ(shortest.t(44), 8000u);
    EXPECT_EQ(shortest.t(45), 10000u);
    // The whole difference is truncated here, not the length. At 48 kHz 6375 x 0.14 = 892.5, so
    // the pointer is 247923; truncating the length first would give 247924.
    EXPECT_EQ(shortest.t(10), static_cast<unsigned>(std::trunc(248800.0f + 16.0f - 6375.0f * T)));

    const FxWords full = run("dcy=1");
    const float T1 = std::min(1.0f, k());
    EXPECT_EQ(full.t(10), static_cast<unsigned>(std::trunc(248800.0f + 16.0f - 6375.0f * T1)));
    // The comparison is exact because 48000 / 48000 is exactly 1.
    if (k() == 1.0f)
    {
        EXPECT_EQ(full.t(65), 356816u - 2748);
    }

    // The spread: X = 1 at SPREAD 0, X = 5 at SPREAD 100 and 1 s.
    const FxWords none = run("sprd=0,pdel=0");
    // At 48 kHz 12163 x 0.2 = 2432.6, so the tap lies 2432 samples back.
    EXPECT_EQ(none.t(54), 70000u - static_cast<unsigned>(std::trunc(12163 * (0.2f * k()))));
    const FxWords wide = run("sprd=100,pdel=0");
    // The decay is still 1 s, hence the exponent of 1. The two constants add up to 4.999998 rather
    // than 5, so the truncated length at 48 kHz is 12162, one sample under the full 12163.
    const auto o = static_cast<float>(std::pow(3.48837 + 1.511628, 1.0) * 0.2 * k());
    EXPECT_EQ(wide.t(54), 70000u - static_cast<unsigned>(std::trunc(12163 * o)));
}

TEST_P(AmbiGated, GatedDiffersInAttackDensityAndTwoTaps)
{
    choose("GATED");
    const FxWords soft = run("att=0,dens=50,dcy=1");
    EXPECT_EQ(soft.cff(0), 0.5f);
    EXPECT_EQ(soft.cff(2), -0.5f);
    EXPECT_EQ(soft.cff(17), -0.5f);
    EXPECT_NEAR(soft.cdf(48), 1.0f, 1e-7f);

    // The density stays at 50 from the run above, so these changes come from the attack alone.
    const FxWords hard = run("att=30");
    EXPECT_NEAR(hard.cff(0), 0.2f, 1e-7f);
    EXPECT_NEAR(hard.cff(1), 0.2f, 1e-7f);
    EXPECT_NEAR(hard.cff(2), -0.3f, 1e-7f);
    EXPECT_NEAR(hard.cff(3), -0.3f, 1e-7f);
    EXPECT_NEAR(hard.cff(16), 0.2f, 1e-7f);
    EXPECT_NEAR(hard.cff(17), -0.2f, 1e-7f);
    EXPECT_NEAR(hard.cff(18), 0.3f, 1e-7f);

    const float T = std::min(1.0f, k());
    const auto tap = [T](float line, float len)
    { return static_cast<unsigned>(std::trunc(line + 16.0f - len * T)); };
    EXPECT_EQ(soft.t(7), tap(248800, 2574));
    EXPECT_EQ(soft.t(8), tap(248800, 355));
    EXPECT_EQ(soft.t(12), tap(224400, 1166));

    choose("REVERSE");
    const FxWords rev = run("dcy=1,rise=50");
    EXPECT_EQ(rev.t(7), tap(248800, 355));
    EXPECT_EQ(rev.t(12), tap(280800, 1166));
    EXPECT_NEAR(rev.cdf(48), 2.0f, 1e-7f);
    EXPECT_EQ(rev.cd.count(12), 0u) << "the rise words stay on the DSP's initial values";
    EXPECT_EQ(rev.cf.count(0), 0u);
}

} // namespace
