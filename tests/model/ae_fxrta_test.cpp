/*
 * Checks how the effects node turns raw analyser words into display values and how its automatic
 * gain behaves over successive frames. The tests that process frames first choose the detector,
 * gain and range, then write band words into the node's input buffer and run one pass per frame.
 * Gain, hold count and the averaged display carry over from frame to frame, so the order of the
 * frames matters.
 */
#include "model/audio/ae_config.h"
#include "model/audio/dsp_fx.h"
#include "model/fx/ae_fx.h"

#include "core/ncl_par.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{

// The effects node with its two analysis blocks and a free-standing analyser configuration.
class FxAnalyser : public ::testing::Test
{
protected:
    void settings(int detector, bool automatic, float gain, int range)
    {
        rta.rtadet->setPos(detector);
        rta.rtaauto->setPos(automatic ? 1 : 0);
        rta.rtagain->set(gain);
        rta.rtarange->setPos(range);
    }

    // Gives all bands the same word and lets band 0 differ when firstSet is true, so that one loud
    // band can stand over a quiet floor. One call is one step of the averaging, the hold count and
    // the gain ramp.
    void frame(int16_t word, int16_t first = 0, bool firstSet = false)
    {
        int16_t* w = fx.getRtaLevels();
        std::fill(w, w + ae::fxRtaBands, word);
        if (firstSet) w[0] = first;
        fx.rtaProcess();
    }

    // The order of these members matters: rta takes the address of cfg, and fx takes those of the
    // analysis blocks and of rta, so fx must be built last and destroyed first.
    ncl::Cnode cfg{nullptr, "cfg", nullptr, 0};
    ae::Crtacfg rta{&cfg};
    dsp::Cdsp_fx analysis1{0};
    dsp::Cdsp_fx analysis2{1};
    ae::Cfx fx{nullptr, &analysis1, &analysis2, &rta};
};

TEST_F(FxAnalyser, FixedGainMapsTheBandsOntoTheDisplayScale)
{
    enum
    {
        PEAK,
        RMS,
        AVG
    };
    // Peak words count 128 to the dB and RMS words 256, so -3840 and -7680 both mean -30 dB. The
    // display runs from 0 to 4096 over the range and is truncated: -6 dB of 30 gives 4096 * 24 /
    // 30 = 3276.8, hence 3276.
    const struct
    {
        int det;
        float gain;
        int range; // 0: 30 dB, 1: 60 dB
        int16_t word;
        int display;
    } cases[] = {
        {PEAK, 0.0f, 0, 0, 4096},        // 6 dB over the top: clamped
        {PEAK, -5.0f, 1, -3840, 2116},   // -30 dB + 6 - 5 = -29 dB of 60
        {RMS, -5.0f, 1, -7680, 2116},    // the same level at half the scale
        {RMS, 0.0f, 0, -7680, 819},      // -30 + 6 = -24 dB of 30
        {PEAK, 50.0f, 0, -32768, 0},     // far below even with the largest gain
        {PEAK, 0.0f, 0, -1536, 3276},    // -12 + 6 = -6 dB of 30: 0.8 of the scale
        {PEAK, 20.0f, 1, -32768 / 2, 0}, // -128 + 26 dB
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.word);
        SCOPED_TRACE(c.det);
        settings(c.det, false, c.gain, c.range);
        frame(c.word);
        EXPECT_EQ(fx.rta[0], c.display);
        EXPECT_EQ(fx.rta[119], c.display);
        // The manual gain shows in the display but is not stored here; rtaGain holds the state of
        // the automatic gain.
        EXPECT_EQ(fx.rtaGain, 0.0f);
    }
}

TEST_F(FxAnalyser, AverageDetectorApproachesTheLevelFromBelow)
{
    settings(2, false, -5.0f, 1);
    frame(-7680); // -29 dB of 60: 2116 once settled
    // One frame covers a sixteenth of the distance from 0: 2116 / 16 = 132.
    EXPECT_EQ(fx.rta[0], 2116 / 16);
    int previous = fx.rta[0];
    for (int k = 0; k < 200; ++k)
    {
        frame(-7680);
        EXPECT_GE(fx.rta[0], previous);
        EXPECT_LE(fx.rta[0], 2116);
        previous = fx.rta[0];
    }
    // The truncating division stops short of the level.
    EXPECT_GT(previous, 2100);
    // Once the distance is below 16 its sixteenth truncates to 0, so the value rests at 2101.
    EXPECT_LT(previous, 2116);
}

TEST_F(FxAnalyser, AutomaticGainCutsAtOnceHoldsAndThenRises)
{
    settings(0, true, 0.0f, 0);
    frame(-32768, -256, true); // one band at -2 + 6 = +4 dB
    EXPECT_FLOAT_EQ(fx.rtaGain, -4.0f);
    EXPECT_EQ(fx.rtaHold, 41);
    // Displayed with the gain less 2 dB: the loudest band 2 dB under the top.
    EXPECT_EQ(fx.rta[0], static_cast<int>(-2.0f / 30.0f * 4096.0f + 4096.0f));

    // The cut gain puts the band at -2 + 6 - 4 = 0 dB, which does not count as over the top. Each
    // such frame takes one off the hold, and the gain may rise only in the frame after it has
    // reached 0.
    for (int k = 0; k < 41; ++k) frame(-32768, -256, true); // 0 dB now: quiet
    EXPECT_FLOAT_EQ(fx.rtaGain, -4.0f);
    EXPECT_EQ(fx.rtaHold, 0);
    frame(-32768, -256, true);
    EXPECT_FLOAT_EQ(fx.rtaGain, -3.9f);
    EXPECT_EQ(fx.rtaHold, 0);
    frame(-32768, -256, true); // +0.1 dB: cut again
    EXPECT_NEAR(fx.rtaGain, -4.0f, 1e-5f);
    EXPECT_EQ(fx.rtaHold, 41);
}

TEST_F(FxAnalyser, AutomaticGainRisesNoFurtherThan50Db)
{
    settings(0, true, 0.0f, 0);
    // At 0.1 dB a frame the limit is reached after about 500 frames; the rest show that the gain
    // stays there. The last step may overshoot 50 dB slightly, hence the upper bound below.
    for (int k = 0; k < 600; ++k) frame(-32768);
    EXPECT_GE(fx.rtaGain, 50.0f);
    EXPECT_LT(fx.rtaGain, 50.11f);
    const float top = fx.rtaGain;
    frame(-32768);
    EXPECT_EQ(fx.rtaGain, top);
}

TEST_F(FxAnalyser, FreezeKeepsTheDisplayWhileTheGainReacts)
{
    settings(0, true, 0.0f, 0);
    frame(-1536);
    const int16_t before = fx.rta[5];
    rta.freeze->setPos(1);
    // Band 0 is loud while band 5 drops to the floor, so band 5 would change at once if the
    // display were not frozen.
    frame(-32768, 1024, true); // +14 dB
    EXPECT_EQ(fx.rta[5], before);
    EXPECT_LT(fx.rtaGain, -13.0f);
    EXPECT_EQ(fx.rtaHold, 41);
    rta.freeze->setPos(0);
    frame(-32768, 1024, true);
    EXPECT_NE(fx.rta[5], before);
}

TEST_F(FxAnalyser, AnalysisValuesAreReturnedAsStored)
{
    analysis2.correlation = -0.25f;
    analysis2.truePeak[0] = -1.5f;
    analysis2.truePeak[1] = -2.5f;
    analysis2.loudness[0] = -23.0f;
    analysis2.loudness[1] = -18.0f;
    analysis2.spl = 94.0f;
    analysis2.scope[239] = 7;
    float a = 0.0f, b = 0.0f;
    EXPECT_EQ(fx.getCorrelation(), -0.25f);
    fx.getTruePeak(&a, &b);
    EXPECT_EQ(a, -1.5f);
    EXPECT_EQ(b, -2.5f);
    fx.getLoudness(&a, &b);
    EXPECT_EQ(a, -23.0f);
    EXPECT_EQ(b, -18.0f);
    EXPECT_EQ(fx.getSpl(), 94.0f);
    EXPECT_EQ(fx.getScopeArray()[239], 7);
    // The band words belong to the first analysis block, whereas the readings above come from the
    // second.
    EXPECT_EQ(fx.getRtaLevels(), analysis1.rtaWords);
}

} // namespace
