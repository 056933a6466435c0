/*
 * Checks delay pointers, gains and modulation words of four reverbs, each test running at 48 and
 * 44.1 kHz. choose() selects a model, and run() applies commands and returns the words they wrote,
 * so a count of 0 or 1 shows whether a word was sent at all. Expected pointers are a base minus a
 * tap length scaled by size and rate, and k() supplies the rate part. Settings stay in force
 * between runs until another model is chosen.
 */
#include "model/fx_reverb_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

// The hall, room, chamber and plate reverbs on DSP program 36.
namespace
{
using vexotest::FxWords;

class Alg36 : public vexotest::FxReverb, public ::testing::WithParamInterface<float>
{
protected:
    void SetUp() override
    {
        // The base fixture must be set up before the rate is applied to it.
        FxReverb::SetUp();
        rate(GetParam());
    }
    bool at48() const { return GetParam() > 46000; }
    // 1 at 48 kHz and 0.91875 at 44.1 kHz.
    float k() const { return GetParam() / 48000.0f; }
};

INSTANTIATE_TEST_SUITE_P(Rates, Alg36, ::testing::Values(48000.0f, 44100.0f));

TEST_P(Alg36, PreDelayPointers)
{
    for (const char* model : {"HALL", "ROOM", "CHAMBER", "PLATE"})
    {
        SCOPED_TRACE(model);
        choose(model);
        const FxWords zero = run("pdel=0");
        const FxWords one = run("pdel=1");
        const bool hall = std::string(model) == "HALL";
        if (!hall)
        {
            EXPECT_EQ(zero.t(0), 70000u);
            EXPECT_EQ(zero.t(1), 120000u);
            // 1 ms is 48 samples, or 44.1 truncated to 44, and 16 is added back: 70000 - 48 + 16 =
            // 69968. At 0 ms the pointer stays on the base without the 16.
            EXPECT_EQ(one.t(0), at48() ? 69968u : 69972u);
        }
        else
        {
            EXPECT_EQ(zero.tbl.count(0), 0u) << "the hall leaves tbl 0-5 alone";
            EXPECT_EQ(zero.t(53), 119984u);
            EXPECT_EQ(one.t(53), at48() ? 119952u : 119956u);
        }
        // CF word 34 goes out whenever pointers change; the decay test below checks that it stays
        // out otherwise.
        EXPECT_EQ(one.cf.count(34), 1u);
    }
}

// A long tap shows the size factor: 1 at the named sizes at 48 kHz, 8.1 % less at 44.1 kHz.
TEST_P(Alg36, SizeFactorReachesOne)
{
    struct Case
    {
        const char* model;
        const char* size;
        int word;
        unsigned base;
        float length;
        double s; // the size value
    } cases[] = {{"HALL", "size=100", 59, 268816, 8550, 1.0},
                 {"ROOM", "size=76", 25, 332816, 8130, 1.0},
                 {"CHAMBER", "size=76", 26, 312816, 7860, 1.0},
                 {"PLATE", "size=40", 24, 332816, 7920, 0.0254237288 * 40 - 0.00169491525}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.model);
        choose(c.model);
        const FxWords w = run(c.size);
        // The limit of 1 applies after the rate factor. PLATE's value at size 40 is 1.0153, so it
        // is cut to 1 at 48 kHz but gives 0.9328 at 44.1 kHz. Limiting first would give 0.91875.
        const float S = std::min(1.0f, static_cast<float>(c.s * k()));
        if (at48())
        {
            EXPECT_EQ(S, 1.0f);
        }
        // The bases already include the 16 samples. HALL at 48 kHz gives 268816 - 8550 = 260266.
        EXPECT_EQ(w.t(c.word), c.base - static_cast<unsigned>(std::trunc(c.length * S)));
    }
    // ROOM's decay does not follow the rate.
    choose("ROOM");
    const FxWords w = run("size=76,dcy=2");
    // Uses the decay the slot really holds; for 2 s the gain is 10^-0.27625, about 0.529.
    EXPECT_NEAR(w.cdf(46), std::pow(10.0, -0.5525 / value("dcy")), 1e-6);
}

TEST_P(Alg36, ShortTapsReadTheWritePosition)
{
    choose("ROOM");
    // A scaled length under 16 samples would put the tap beyond the write position at 248800, so
    // it stops there. At size 76 the length is 140 samples, or 128 at 44.1 kHz, and the limit no
    // longer applies.
    EXPECT_EQ(run("size=4").t(27), 248800u);
    EXPECT_EQ(run("size=76").t(27), 248816u - static_cast<unsigned>(140 * std::min(1.0f, k())));
    choose("CHAMBER");
    EXPECT_EQ(run("size=4").t(22), 312800u);
    choose("PLATE");
    const FxWords small = run("size=4");
    EXPECT_EQ(small.t(40), 1000u);
    EXPECT_EQ(small.t(41), 2000u);
    // Size 4 gives a factor of 0.1, so this tap is 38 samples long at 48 kHz and escapes the limit
    // that holds words 40 and 41.
    EXPECT_EQ(small.t(42),
              4016u - static_cast<unsigned>(std::trunc(380 * float(0.0254237288 * 4 - 0.00169491525) * k())));
}

TEST_P(Alg36, FeedbackLosesItsSignAndEchoLevelsHaveAFloor)
{
    for (const char* model : {"ROOM", "PLATE"})
    {
        SCOPED_TRACE(model);
        choose(model);
        const FxWords w = run("efl=-50,efr=50");
        // The percentage is squared, so -50 and 50 both give 0.5 x 0.5 = 0.25.
        EXPECT_NEAR(w.cdf(8), 0.25f, 1e-7f);
        EXPECT_NEAR(w.cdf(11), 0.25f, 1e-7f);
    }
    choose("CHAMBER");
    const FxWords w = run("ell=-100,elr=0");
    // -100 dB would be a gain of 0.00001; the exact zero shows that the bottom of the range mutes.
    EXPECT_EQ(w.cdf(4), 0.0f);
    EXPECT_NEAR(w.cdf(7), 1.0f, 1e-6f);
    EXPECT_EQ(w.cd.count(8), 1u);
}

TEST_P(Alg36, Modulation)
{
    choose("HALL");
    const FxWords hall = run("mspd=0");
    EXPECT_NEAR(hall.cff(44), 0.0001f, 1e-10f);
    // The inner cast to float repeats the single-precision rounding of the quotient before it is
    // scaled to 2^31; without it the truncated integer could differ.
    EXPECT_EQ(hall.cfi(45),
              static_cast<int32_t>(std::trunc(double(float(10.0 / GetParam())) * 2147483648.0)));
    if (at48())
    {
        EXPECT_EQ(hall.cfi(45), 447392);
    }

    choose("ROOM");
    const FxWords off = run("spin=0");
    EXPECT_EQ(off.cfi(45), 0);
    // Unlike the hall's, this word is scaled by 48000 / rate, so it grows at 44.1 kHz.
    EXPECT_NEAR(off.cff(44), 0.0001f * 48000.0f / GetParam(), 1e-9f);
    const FxWords full = run("spin=100");
    EXPECT_NEAR(full.cff(44), 20.3f * 0.0001f * 48000.0f / GetParam(), 1e-8f);
    EXPECT_EQ(full.cfi(45),
              static_cast<int32_t>(std::trunc(double(float(160.0 / GetParam())) * 2147483648.0)));
}

TEST_P(Alg36, ChamberShapeStopsAt100)
{
    choose("CHAMBER");
    // Starts from another shape, so that shp=100 is a change and sends its words.
    run("shp=0");
    const FxWords a = run("shp=100");
    const FxWords b = run("shp=150");
    const FxWords c = run("shp=250");
    for (int i : {0, 3, 12, 13, 14, 15, 22, 23, 24, 25})
    {
        EXPECT_EQ(a.cdf(i), b.cdf(i)) << i;
        EXPECT_EQ(a.cdf(i), c.cdf(i)) << i;
    }
    // Guards against words that ignore the shape altogether, which would pass the loop above.
    EXPECT_NE(run("shp=10").cdf(12), a.cdf(12));
}

TEST_P(Alg36, HallShapeAndPlateAttackWords)
{
    choose("HALL");
    const FxWords zero = run("shp=0");
    EXPECT_NEAR(zero.cdf(28), 0.6875f, 1e-7f);
    EXPECT_EQ(zero.cdf(30), 0.0f);
    const FxWords top = run("shp=250");
    EXPECT_EQ(top.cdf(28), 0.0f);
    // The quadratic comes to 0.7505 - 0.45425 + 0.07875 = 0.375.
    EXPECT_NEAR(top.cdf(30), 0.7505 - 0.001817 * 250 + 1.26e-6 * 250 * 250, 1e-6);

    choose("PLATE");
    const FxWords soft = run("att=0");
    EXPECT_EQ(soft.cdf(0), 0.25f) << "q16 of 0.2498";
    EXPECT_EQ(soft.cdf(12), 0.6875f);
    EXPECT_EQ(soft.cdf(20), 0.0f);
    const FxWords hard = run("att=100");
    EXPECT_EQ(hard.cdf(0), 0.0f);
    EXPECT_EQ(hard.cdf(12), 0.0f);
    // Checks that the word is a whole multiple of 1/256 without fixing its value.
    EXPECT_EQ(std::fmod(hard.cdf(28) * 256.0f, 1.0f), 0.0f);
}

TEST_P(Alg36, DecayOnlyChangeWritesNoPointers)
{
    for (const char* model : {"HALL", "ROOM", "CHAMBER", "PLATE"})
    {
        SCOPED_TRACE(model);
        choose(model);
        const FxWords w = run("dcy=3");
        // A decay change leaves the tap lengths alone, so neither the pointer table nor its
        // companion word 34 is sent.
        EXPECT_TRUE(w.tbl.empty());
        EXPECT_EQ(w.cf.count(34), 0u);
        EXPECT_EQ(w.cd.count(46), 1u);
        const FxWords sized = run("size=30");
        EXPECT_FALSE(sized.tbl.empty());
        EXPECT_EQ(sized.cd.count(46), 1u) << "and every other word";
    }
}

} // namespace
