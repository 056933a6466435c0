/*
 * Checks the words that the delay models send to the DSP against positions, gains and times worked
 * out here. A test loads a model into unit 0 with switchTo; run then applies a command string and
 * returns a UnitImage of what that one call sent, split into tbl, cd and cf words. Slot values
 * persist from run to run, so some table rows build on the rows before them. expectedPos restates
 * the read position rule for the two models with a read table, and q14Ms turns the delay words of
 * the others back into time. The last test calls the helpers in ae::fxw without a unit.
 */
#include "model/fx/fx_words.h"
#include "model/fx_model_fixture.h"

#include <cmath>

namespace
{

using fxtest::FxModels;
using fxtest::UnitImage;

// Read position of a delay of ms behind base, as the DSP reads it.
uint32_t expectedPos(uint32_t base, double ms, double fs)
{
    const double s = ms * fs / 1000.0;
    // The position is base - s + 16, rounded: 375 ms at 48 kHz is 18000 samples, so base 480000
    // gives 462016. The step through int64_t matters when the delay exceeds the base, because a
    // negative double has no defined conversion to uint32_t, while a negative int64_t wraps.
    return s + 0.5 < 16.0 ? base : static_cast<uint32_t>(static_cast<int64_t>(base - s + 16.5));
}

// A Q14 delay word back in milliseconds.
double q14Ms(uint32_t word, double fs)
{
    // The word counts samples with 14 fraction bits: 786432 / 16384 is 48 samples, which is 1 ms
    // at 48 kHz.
    return word / (fs * 16384.0) * 1000.0;
}

// Entries 0 and 1 are the plain delays behind the bases 480000 and 960000. Entries 2 and 3 add the
// offset to the first delay and take it from the second, so offs=-50 on 6000 and 9000 ms expects
// 5950 and 9050 ms.
TEST_F(FxModels, StereoDelayReadPositionsFollowTimeFactorPatternAndOffset)
{
    const struct
    {
        const char* commands;
        // Each delay is time x fact x its side of the pattern: 600 x 2/3 is 400 ms, and pat=7/8:1
        // makes that 350 and 400 ms.
        double t1, t2, offs; // ms
    } cases[] = {
        {"time=1000,fact=3/8,pat=1:1,offs=0", 375.0, 375.0, 0.0},
        {"time=1000,fact=1,pat=1/2:1,offs=10", 500.0, 1000.0, 10.0},
        {"time=3000,fact=2,pat=1:3/2,offs=-50", 6000.0, 9000.0, -50.0},
        {"time=600,fact=2/3,pat=7/8:1,offs=5", 350.0, 400.0, 5.0},
        // Shorter than 16 samples: the base position, also for an offset past the second delay.
        {"time=1,fact=1/4,pat=1/2:1,offs=1", 0.125, 0.25, 1.0},
    };
    switchTo(0, "ST-DL");
    for (float fs : {48000.0f, 44100.0f})
    {
        setRate(fs);
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.commands);
            SCOPED_TRACE(fs);
            run(0, "time=2,offs=7"); // every case below is a change
            const UnitImage img = run(0, c.commands);
            EXPECT_EQ(img.entry(0), expectedPos(480000, c.t1, fs));
            EXPECT_EQ(img.entry(1), expectedPos(960000, c.t2, fs));
            EXPECT_EQ(img.entry(2), expectedPos(480000, c.t1 + c.offs, fs));
            EXPECT_EQ(img.entry(3), expectedPos(960000, c.t2 - c.offs, fs));
            EXPECT_EQ(img.tbl.size(), 4u);
        }
    }
    // The rate is still 44.1 kHz from the loop, so 0.25 ms is 11.025 samples: the second delay is
    // at its base because it is short, not because an offset made it negative.
    EXPECT_EQ(run(0, "time=1,fact=1/4,pat=1/2:1,offs=0").entry(3), 960000u);
}

// The gain is the square of feed / 100: 50 gives 0.25. ST puts it in words 10 and 11 and X in 12
// and 13, while M halves it over all four, so 40 gives 0.16 / 2 = 0.08. In ST, word 11 is also
// scaled by the first pattern side over the second, 1 / 1.25 for 1:5/4. The X and M rows inherit
// that pattern and expect no such scaling.
TEST_F(FxModels, StereoDelayFeedbackByMode)
{
    switchTo(0, "ST-DL");
    const struct
    {
        const char* commands;
        float c10, c11, c12, c13;
    } cases[] = {
        {"feed=50,mode=ST,pat=1:1", 0.25f, 0.25f, 0.0f, 0.0f},
        {"feed=50,mode=ST,pat=2/3:1", 0.25f, 0.25f * 2.0f / 3.0f, 0.0f, 0.0f},
        {"feed=50,mode=ST,pat=1:5/4", 0.25f, 0.25f / 1.25f, 0.0f, 0.0f},
        {"feed=100,mode=X", 0.0f, 0.0f, 1.0f, 1.0f},
        {"feed=40,mode=M", 0.08f, 0.08f, 0.08f, 0.08f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.commands);
        run(0, c.commands);
        const UnitImage img = run(0, "lc=200"); // every update writes all coefficients
        EXPECT_FLOAT_EQ(img.coef(10), c.c10);
        EXPECT_FLOAT_EQ(img.coef(11), c.c11);
        EXPECT_FLOAT_EQ(img.coef(12), c.c12);
        EXPECT_FLOAT_EQ(img.coef(13), c.c13);
        EXPECT_EQ(img.cd.size(), 18u);
        // Puts lc back, so that lc=200 is a change again for the next row.
        run(0, "lc=20");
    }
}

// Tap j has its left gain in word 2j and its right gain in word 2j + 1. The left gain is (1 - p) /
// 2 for a pan p from -1 (left) to 1 (right), so a third to the left gives 2/3. In the last row the
// taps are 4000 ms apart, or 192000 samples at 48 kHz: two fit in the 480000 samples of a line and
// the third would need 576000. That row also inherits mode=spread from the one before.
TEST_F(FxModels, UltratapTapCountsGainsAndPans)
{
    switchTo(0, "TAP-DL");
    const struct
    {
        const char* commands;
        int sounding;
        int word;    // a tap word to check
        float value; // its value
    } cases[] = {
        {"rep=16,slp=0,mode=move,time=100,fact=1", 15, 0, 1.0f},             // first tap hard left
        {"rep=16,slp=0,mode=move,time=100,fact=1", 15, 29, 1.0f},            // tap 14 hard right
        {"rep=16,slp=-24,mode=jump", 5, 8, std::exp(-96.0f * 0.115129255f)}, // tap 4 at -96 dB
        {"rep=16,slp=-24,mode=jump", 5, 11, 0.0f},                           // tap 5 at -120 dB: silent
        {"rep=16,slp=24,mode=jump", 5, 28, 1.0f},                            // rising to tap 14, left
        {"rep=16,slp=24,mode=jump", 5, 0, 0.0f},                             // the first taps fall away
        {"rep=1,slp=-6", 1, 0, 0.5f},                                        // one tap in the centre
        {"rep=4,slp=0,mode=focus", 4, 1, 0.0f},                              // tap 0 hard left
        {"rep=4,slp=0,mode=focus", 4, 4, 2.0f / 3.0f},                       // tap 2 a third to the left
        {"rep=4,slp=0,mode=spread", 4, 0, 1.0f / 3.0f},                      // tap 0 a third to the right
        {"rep=4,slp=0,mode=spread", 4, 6, 1.0f},                             // tap 3 hard left
        {"rep=16,slp=0,time=2000,fact=2,pdel=0", 2, 2, 1.0f},                // past the memory: two taps
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.commands);
        run(0, c.commands);
        // Changing diff sends the whole coefficient block, so every tap can be read from this one
        // image. The diff=0 at the end of the loop makes it a change again for the next row.
        const UnitImage all = run(0, "diff=1");
        int sounding = 0;
        // A tap counts as sounding if either side is nonzero, since a hard-panned tap has one
        // silent side.
        for (int j = 0; j < 16; ++j)
            if (all.coef(2 * j) != 0.0f || all.coef(2 * j + 1) != 0.0f) ++sounding;
        EXPECT_EQ(sounding, c.sounding);
        EXPECT_NEAR(all.coef(c.word), c.value, 1e-6f);
        run(0, "diff=0");
    }
}

TEST_F(FxModels, UltratapRewritesTheReadTableOnlyForTimeFactorAndPreDelay)
{
    switchTo(0, "TAP-DL");
    const struct
    {
        const char* commands;
        bool rewrites;
    } cases[] = {
        {"time=500", true},   {"fact=2/3", true}, {"pdel=20", true},  {"rep=9", false},  {"slp=3", false},
        {"mode=jump", false}, {"wid=-20", false}, {"diff=40", false}, {"lc=100", false}, {"hc=5k", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.commands);
        const UnitImage img = run(0, c.commands);
        // The table has 32 entries, a left and a right position for each of 16 taps. The
        // coefficients go out on every change, the table and the two cf words only when a position
        // can move.
        EXPECT_EQ(img.tbl.size(), c.rewrites ? 32u : 0u);
        EXPECT_EQ(img.cf.size(), c.rewrites ? 2u : 0u);
        EXPECT_EQ(img.cd.size(), 62u);
    }
    // All 16 positions, whatever the tap count: tap spacing 500 x 2/3 ms after 20 ms.
    setRate(44100.0f);
    // The loop left fact=2/3, pdel=20 and rep=9, so time=600 spaces the taps by 400 ms and tap 1
    // lies at 420 ms. That is 18522 samples at 44.1 kHz, hence 460000 - 18522 + 16 = 441494.
    const UnitImage img = run(0, "time=600");
    for (int j = 1; j <= 16; ++j)
    {
        SCOPED_TRACE(j);
        EXPECT_EQ(img.entry(2 * j - 2), expectedPos(460000, j * 400.0 + 20.0, 44100.0));
        EXPECT_EQ(img.entry(2 * j - 1), expectedPos(920000, j * 400.0 + 20.0, 44100.0));
    }
}

// The expected times are the same at both rates, so the words must scale with the rate. The dly
// control is not linear: 50 gives 211.36 ms, where the middle of 17.9 and 296.1 would be 157.
TEST_F(FxModels, TapeOilcanAndBbdDelayTimes)
{
    const struct
    {
        const char* model;
        const char* commands;
        int word;
        double ms;
    } cases[] = {
        {"OILCAN", "time=10", 92, 797.5},  {"OILCAN", "time=10", 113, 1711.83},
        {"OILCAN", "time=0", 93, 159.5},   {"OILCAN", "time=0", 112, 342.37},
        {"BBD-DL", "dly=0", 92, 17.9},     {"BBD-DL", "dly=100", 93, 296.1},
        {"BBD-DL", "dly=50", 92, 211.36},  {"TAPE-DL", "time=650", 106, 650.0},
        {"TAPE-DL", "time=60", 107, 60.0},
    };
    for (float fs : {48000.0f, 44100.0f})
    {
        setRate(fs);
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.commands);
            SCOPED_TRACE(c.model);
            // Going through NONE makes it a real switch even when two rows in a row use the same
            // model.
            switchTo(0, "NONE");
            switchTo(0, c.model);
            const UnitImage img = run(0, c.commands);
            EXPECT_NEAR(q14Ms(img.word(c.word), fs), c.ms, 0.01);
        }
    }
}

TEST_F(FxModels, OilcanLfosAndBbdAndTapeLevels)
{
    switchTo(0, "OILCAN");
    UnitImage img = run(0, "time=10,sust=10");
    // The factors 2 and 2^31 make 2^32, so a rate in Hz becomes its share of the full 32-bit range
    // per sample.
    EXPECT_FLOAT_EQ(img.coef(58), 2.572836f * 2.0f * (1.0f / 48000.0f) * 2147483648.0f);
    EXPECT_FLOAT_EQ(img.coef(24), 1.6f);
    EXPECT_FLOAT_EQ(img.coef(67), 0.4f);
    img = run(0, "time=0");
    // The 5 is also the ratio by which time=0 shortens the delays in the test above, 797.5 /
    // 159.5.
    EXPECT_FLOAT_EQ(img.coef(62), 5.0f * 4.696076f * 2.0f * (1.0f / 48000.0f) * 2147483648.0f);

    switchTo(0, "BBD-DL");
    EXPECT_FLOAT_EQ(run(0, "fb=100").coef(25), 1.3f);
    EXPECT_FLOAT_EQ(run(0, "fb=25").coef(24), 0.312f);

    switchTo(0, "TAPE-DL");
    img = run(0, "sust=100,drv=100,wf=100");
    EXPECT_FLOAT_EQ(img.coef(24), 0.74f);
    EXPECT_FLOAT_EQ(img.coef(11), 2.0f);
    EXPECT_FLOAT_EQ(img.coef(13), 0.45f);
    EXPECT_NEAR(q14Ms(img.word(104), 48000.0), 50.0, 0.01);
}

} // namespace

namespace
{

// The threshold is 15.5 samples: 15.49 stays at 1000, while 15.5 gives 1000 - 15.5 + 16.5 = 1001,
// one past the base. A delay of 1020 samples gives -3.5, which is cut to -3 and wraps to
// 0xfffffffd.
TEST(FxWords, ReadPositionsAndFixedPointDelays)
{
    const struct
    {
        double samples;
        uint32_t pos;
    } cases[] = {{-100.0, 1000}, {0.0, 1000}, {15.49, 1000}, {15.5, 1001},
                 {16.0, 1000},   {17.0, 999}, {1016.5, 0},   {1020.0, 0xfffffffdu}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.samples);
        EXPECT_EQ(ae::fxw::readPos(1000, c.samples), c.pos);
    }
    // 2^31 is one more than a signed 32-bit integer holds, so this pins the conversion at that
    // edge.
    EXPECT_EQ(ae::fxw::low32(2147483648.0), 0x80000000u);
    // q14 takes seconds and q16ms takes milliseconds: both calls mean 1 ms, once as 48 x 16384 and
    // once as 48 x 65536.
    EXPECT_EQ(ae::fxw::q14(0.001), 786432u);  // 48 samples
    EXPECT_EQ(ae::fxw::q16ms(1.0), 3145728u); // 48 samples
}

} // namespace
