/*
 * Checks the words that two Cdsp_fx units post to the DSP. A recording driver collects the writes,
 * and take() hands them over and leaves the log empty for the next call. The tests call a method,
 * take the writes and compare address, count and payload. The driver is declared before the units,
 * so it is in place when they are built and outlasts them.
 */
#include "model/audio/dsp_fx.h"
#include "model/recording_driver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
using vexotest::DspWrite;

class EffectDsp : public testing::Test
{
protected:
    std::vector<DspWrite> take() { return drv->takeDsp(); }
    vexotest::ScopedRecordingDriver drv;
    dsp::Cdsp_fx fx0{0};
    dsp::Cdsp_fx fx1{1};
};

TEST_F(EffectDsp, SampleRateWords)
{
    struct Case
    {
        float rate;
        uint32_t word0, word1;
        std::vector<uint32_t> table;
    };
    // The dividing line is 46000: it still gives the 48000 words, while 45999 already gives the
    // 44100 ones. The rate is sorted into two classes, not matched exactly.
    const Case cases[] = {
        {48000, 0xbb55e, 0xbb55e, {0x1e7f4, 0x74, 0x41ad8, 0x23358}},
        {46000, 0xbb55e, 0xbb55e, {0x1e7f4, 0x74, 0x41ad8, 0x23358}},
        {44100, 0xbb55e + 0x62d, 0xbb55e + 0xda, {0x1ee0c, 0x2e28, 0x420f0, 0x2610c}},
        {45999, 0xbb55e + 0x62d, 0xbb55e + 0xda, {0x1ee0c, 0x2e28, 0x420f0, 0x2610c}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.rate);
        drv->set_system_clock(c.rate, AESYNC_INT);
        fx0.cfg_samplerate();
        std::vector<DspWrite> w = take();
        ASSERT_EQ(w.size(), 1u);
        EXPECT_EQ(w[0].address, 0x20e08cfu);
        EXPECT_EQ(w[0].words, std::vector<uint32_t>{c.word0});
        fx1.cfg_samplerate();
        w = take();
        ASSERT_EQ(w.size(), 2u);
        EXPECT_EQ(w[0].address, 0x30e08ceu);
        EXPECT_EQ(w[0].words, std::vector<uint32_t>{c.word1});
        EXPECT_EQ(w[1].address, 0x30c0cbau);
        EXPECT_EQ(w[1].words, c.table);
    }
}

TEST_F(EffectDsp, AnalyserCoefficients)
{
    const double ts = 1.0 / 48000.0;
    const auto c = [&](double d) { return static_cast<float>(std::exp(-2200.0 * ts / d)); };
    struct Case
    {
        bool mode;
        float time, gain;
        std::vector<float> pairs; // pairs 0-3; 4-9 repeat pair 3
        float gainWord;
    };
    // Each pair halves the time of the one before: 0.2 gives 0.2, 0.1, 0.05 and 0.025. Once
    // halving reaches 0.0075 or 0.008325 the coefficient is 0. With mode true the series starts at
    // 0.333 of the time, and the second word is 1 - c instead of -1.
    const Case cases[] = {
        {false, 0.015f, 0, {c(0.015), -1, 0, -1, 0, -1, 0, -1}, 1},
        {false, 0.2f, -6, {c(0.2), -1, c(0.1), -1, c(0.05), -1, c(0.025), -1}, 0.5011872f},
        {true, 0.1f, 0, {c(0.0333), 1 - c(0.0333), c(0.01665), 1 - c(0.01665), 0, 1, 0, 1}, 1},
        {false, 1, -98, {c(1), -1, c(0.5), -1, c(0.25), -1, c(0.125), -1}, 0},
    };
    for (const Case& k : cases)
    {
        SCOPED_TRACE(std::to_string(k.mode) + " " + std::to_string(k.time));
        fx0.config_rta(k.mode, k.time, k.gain);
        const std::vector<DspWrite> w = take();
        ASSERT_EQ(w.size(), 2u);
        EXPECT_EQ(w[0].address, 0x20e08fcu);
        ASSERT_EQ(w[0].count, 20);
        for (int i = 0; i < 20; ++i) EXPECT_NEAR(w[0].f(i), k.pairs[i < 8 ? i : 6 + i % 2], 1e-6) << i;
        EXPECT_EQ(w[1].address, 0x20e08ceu);
        EXPECT_FLOAT_EQ(w[1].f(0), k.gainWord);
    }
    fx1.config_rta(false, 0.2f, 0);
    EXPECT_TRUE(take().empty());
}

} // namespace
