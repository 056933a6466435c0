/*
 * Checks the modulation and delay models by decoding the writes that a command causes. switchTo()
 * loads a model, setRate() changes the rate, and run() executes commands and returns an image
 * holding what was written, read with word(), coef(), constant() and entry(). An image covers one
 * run only, so many cases first move the controls elsewhere and then apply the setting under test.
 * Delays are expected in fixed point or as table addresses, calculated here from milliseconds and
 * the rate.
 */
#include "model/dynamics_eq/dspmath_biquad.h"
#include "model/fx_model_fixture.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace
{

using fxtest::DspWrite;
using fxtest::FxModels;
using fxtest::UnitImage;

// Turns milliseconds into samples with 16 fractional bits: 65.536 is 65536 / 1000, and 0.5 rounds.
// 20 ms at 48 kHz is 960 samples, or 62914560. The input must not be negative, and at 48 kHz the
// result fits 32 bits up to about 1365 ms.
uint32_t q16(double ms, double fs)
{
    return static_cast<uint32_t>(ms * fs * 65.536 + 0.5);
}

TEST_F(FxModels, ChorusWordsFromPhaseMixDepthAndWave)
{
    switchTo(0, "CHORUS");
    // The phase is a fraction of 2^32, so 90 degrees is 0x40000000. The depth splits the delay
    // into a swept and a fixed part: 25 % of 10 ms is 2.5 swept and 7.5 fixed. MIX 50 gives 0.75
    // on both sides rather than 0.5.
    const struct
    {
        const char* commands;
        uint32_t phase;
        float wet, dry;
        double sweepL, fixedL; // ms
    } cases[] = {
        {"phase=180,mix=0,depl=0,dlyl=20", 0x80000000u, 0.0f, 1.0f, 0.0, 20.0},
        {"phase=90,mix=100,depl=100,dlyl=50", 0x40000000u, 1.0f, 0.0f, 50.0, 0.0},
        {"phase=0,mix=50,depl=25,dlyl=10", 0u, 0.75f, 0.75f, 2.5, 7.5},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.commands);
        run(0, c.commands);
        const UnitImage img = run(0, "sprd=0,wave=50"); // every update writes all its words
        EXPECT_EQ(img.word(1), c.phase);
        EXPECT_FLOAT_EQ(img.coef(49), c.wet);
        EXPECT_FLOAT_EQ(img.coef(50), c.dry);
        EXPECT_EQ(img.word(6), q16(c.sweepL, 48000.0));
        EXPECT_EQ(img.word(8), q16(c.fixedL, 48000.0));
        EXPECT_EQ(img.word(4), 526133493u); // half of the range, x 0.49
        EXPECT_EQ(img.word(5), 526133493u);
        EXPECT_FLOAT_EQ(img.coef(28), 0.5f);
        // Moves both controls away, so that sprd=0,wave=50 is a real change again in the next
        // pass.
        run(0, "sprd=100,wave=100");
    }
    // The high cut's five words twice, every second coefficient, b0 fourth in its layout.
    const UnitImage img = run(0, "hc=1k");
    Cbiquad hc;
    hc.lp12(unit(0)->slots[1]->value, 0.70710677f, BQ_LAYOUT_ALT); // the step nearest 1 kHz
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ(img.coef(2 + 2 * i), hc.c[i]);
        EXPECT_EQ(img.coef(12 + 2 * i), hc.c[i]);
    }
    // b0 is index 3 in this layout, and 2 + 2 * 3 = 8.
    EXPECT_EQ(img.coef(8), hc.get(Cbiquad::B0, BQ_LAYOUT_ALT));
}

TEST_F(FxModels, FlangerFeedback)
{
    switchTo(0, "FLANGER");
    // Word 51 is the feedback as a fraction. Word 26 is a level that drops as feedback grows, and
    // not symmetrically: 90 gives 0.49375 but -90 gives 0.64.
    const struct
    {
        const char* commands;
        float c26, c51;
    } cases[] = {{"feed=90", 0.49375f, 0.9f},
                 {"feed=-90", 0.64f, -0.9f},
                 {"feed=0", 1.0f, 0.0f},
                 {"feed=40", 0.9f, 0.4f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.commands);
        const UnitImage img = run(0, c.commands);
        EXPECT_FLOAT_EQ(img.coef(26), c.c26);
        EXPECT_FLOAT_EQ(img.coef(51), c.c51);
        EXPECT_EQ(img.cd.size(), 30u); // 1-27 and 49-51
        EXPECT_EQ(img.cf.size(), 9u);
    }
}

TEST_F(FxModels, ChorusAndFlangerShareTheirInitialLoad)
{
    // Going through NONE makes the following switch a real model change, even if that model was
    // already loaded. The matching writes are copied out because the second call replaces the
    // contents of last.
    auto initialWrites = [this](const char* model)
    {
        switchTo(0, "NONE");
        switchTo(0, model);
        reinit(0);
        std::vector<DspWrite> initial;
        for (const DspWrite& w : last)
            if (w.flag && w.address != 0x20e0820) initial.push_back(w); // without the algorithm word
        return initial;
    };
    const std::vector<DspWrite> flanger = initialWrites("FLANGER");
    const std::vector<DspWrite> chorus = initialWrites("CHORUS");
    // Fatal, since the loop indexes both lists with the length of one.
    ASSERT_EQ(flanger.size(), chorus.size());
    for (size_t k = 0; k < chorus.size(); ++k)
    {
        EXPECT_EQ(flanger[k].address, chorus[k].address);
        EXPECT_EQ(flanger[k].words, chorus[k].words);
    }
    UnitImage img;
    fxtest::addWrites(img, fxtest::UnitAreas(0), chorus);
    EXPECT_EQ(img.word(18), 336000u);
    EXPECT_EQ(img.word(74), 1664525u);
    EXPECT_FLOAT_EQ(img.constant(72), 0.05f);
    EXPECT_FLOAT_EQ(img.coef(32), 0.984415f);
    EXPECT_EQ(img.entry(0), 740784u);
    EXPECT_EQ(img.entry(1), 790575u);
    EXPECT_EQ(img.tbl.size(), 90u);
}

TEST_F(FxModels, DimensionRateDelaysAndDry)
{
    switchTo(0, "DIMCRS");
    const char* const reset = "sw1=0,sw2=0,sw3=0,sw4=0,drysw=0,in=mono";
    // The rows start from a known switch state, so the command itself changes something; for all
    // off, sw2 is first on and then released. SW1 with SW2 expects the same figures as SW1 alone.
    const struct
    {
        const char* before;
        const char* commands;
        float T;
        float d1, d2; // ms
        float c182;
    } cases[] = {
        {"sw1=0,sw2=1,sw3=0,sw4=0,drysw=0,in=mono", "sw2=0", 4.0f, 3.094f, 3.469f, -0.3087f}, // all off
        {reset, "sw3=1", 1.786f, 3.094f, 3.469f, -0.3087f},
        {reset, "sw1=1", 3.736f, 3.4f, 5.9f, -0.3087f},
        {reset, "sw2=1,sw4=1", 2.75f, 4.917f, 2.531f, -1.0f},
        {reset, "sw1=1,sw2=1", 3.736f, 3.4f, 5.9f, -0.3087f},
    };
    for (float fs : {48000.0f, 44100.0f})
    {
        setRate(fs);
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.commands);
            run(0, c.before);
            const UnitImage img = run(0, c.commands);
            // The step shrinks as the rate or T grows. At 48 kHz with T = 4 it is 8589934588 /
            // 192000, about 44739.24.
            EXPECT_FLOAT_EQ(img.coef(58), 8589934588.0f * (1.0f / fs) / c.T);
            EXPECT_EQ(img.word(90), q16(c.d1, fs));
            EXPECT_EQ(img.word(93), q16(c.d2, fs));
            EXPECT_FLOAT_EQ(img.coef(182), c.c182);
            EXPECT_FLOAT_EQ(img.constant(2), 0.5f);
            EXPECT_EQ(img.coef(172), 0.0f);
        }
        const UnitImage img = run(0, "in=stereo,drysw=1");
        EXPECT_FLOAT_EQ(img.constant(3), 1.0f);
        EXPECT_FLOAT_EQ(img.coef(176), fs > 46000.0f ? -0.9075643f : -0.89693725f);
        EXPECT_EQ(img.coef(173), 0.0f);
    }
}

TEST_F(FxModels, DelayReverbLevelsDecayAndReadPointers)
{
    switchTo(0, "DEL/REV");
    UnitImage img = run(0, "dly=40,time=100");
    EXPECT_FLOAT_EQ(img.coef(49), 0.16f);
    // 100 ms at 48 kHz is 4800 samples. Both read pointers lie that far behind their base, plus
    // 16.
    EXPECT_EQ(img.word(18), 336000u - 4800u + 16u);
    EXPECT_EQ(img.word(19), 672000u - 4800u + 16u);
    // A change of delay or time alone must leave the table of reverb addresses unsent.
    EXPECT_TRUE(img.tbl.empty());

    const struct
    {
        int size;
        float E, g;
    } cases[] = {{100, 1.0f, 0.8f}, {2, 0.412f, 0.114f}, {90, 0.94f, 0.73f}};
    for (float fs : {48000.0f, 44100.0f})
    {
        setRate(fs);
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.size);
            // Puts the size and pre-delay at other values first, so the run below has something to
            // change in each case.
            run(0, "size=50,pdel=10");
            img = run(0, ("dcy=2,pdel=20,size=" + std::to_string(c.size)).c_str());
            // Both factors follow the rate. At 44.1 kHz the ratio is 0.91875, which turns E = 0.94
            // into about 0.8636.
            const float rate = fs / 48000.0f;
            const float E = std::min(c.E * rate, 1.0f);
            const float g = c.g * rate;
            const float decay = unit(0)->slots[7]->value; // the step nearest 2 s
            EXPECT_NEAR(img.coef(53), std::pow(10.0f, -0.289468756f * E / decay), 1e-6f);
            ASSERT_EQ(img.tbl.size(), 54u);
            // 20 ms is 960 samples at 48 kHz, so N is 741056, and 882 samples at 44.1 kHz, so N is
            // 741134. The half in 16.5 makes the cast round.
            const auto N = static_cast<uint32_t>(742000 - 20 * fs / 1000 + 16.5);
            const auto M = static_cast<uint32_t>(792000 - 20 * fs / 1000 + 16.5);
            EXPECT_EQ(img.entry(0), N - 16);
            // The offset is cut to a whole number before it is subtracted: 5347 * 0.8 = 4277.6
            // becomes 4277. Subtracting first and cutting afterwards would give an address one
            // lower.
            EXPECT_EQ(img.entry(3), M - static_cast<uint32_t>(5347 * g));
            EXPECT_EQ(img.entry(10), N - static_cast<uint32_t>(615 * g));
            EXPECT_EQ(img.entry(4), 674016u - static_cast<uint32_t>(293 * E));
            EXPECT_EQ(img.entry(53), 968016u - static_cast<uint32_t>(1319 * E));
        }
    }
}

} // namespace
