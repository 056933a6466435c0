/*
 * Checks the words that the pitch shifter, dual pitch, doubler and pitch correction effects
 * produce. switchTo() selects a model on unit 0, run() applies commands and returns an image of
 * the words they caused, and the tests read integer words, constants, coefficients and delay table
 * entries from it. Because an image reflects what a run wrote, several tests first move a setting
 * away from the value under test. Settings persist between runs, so some cases build on the ones
 * before them.
 */
#include "model/dynamics_eq/dspmath_xover.h"
#include "model/fx_model_fixture.h"

#include <cmath>
#include <string>

namespace
{

using fxtest::FxModels;
using fxtest::UnitImage;

TEST_F(FxModels, PitchShiftAndWindowWords)
{
    switchTo(0, "PITCH");
    // The shift word is -(2^(semitones/12) - 1) x 65536. An octave up has ratio 2 and gives
    // -65536, an octave down has ratio 0.5 and gives 32768, and 50 cents has ratio 1.0293 and
    // gives -1920. The window is 13 ms times the distance of the ratio from 1, with a floor of
    // 0.576 so that no shift still leaves it above zero.
    const struct
    {
        const char* commands;
        int32_t shift;
        float window; // at 48 kHz, before the 1/fs
    } cases[] = {
        {"semi=12,cent=0", -65536, 48000.0f * 0.013f},
        {"semi=-12,cent=0", 32768, 48000.0f * 0.0065f},
        {"semi=0,cent=50", -1920, 48000.0f * static_cast<float>(0.013 * 0.029302236)},
        {"semi=0,cent=0", 0, 0.576f},
    };
    for (float fs : {48000.0f, 44100.0f})
    {
        setRate(fs);
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.commands);
            // Moves SEMI off the value of every case, so the next run is a real change.
            run(0, "semi=1,mix=0");
            const UnitImage img = run(0, c.commands);
            EXPECT_EQ(static_cast<int32_t>(img.word(40)), c.shift);
            EXPECT_EQ(static_cast<int32_t>(img.word(41)), c.shift);
            // The constant is divided by the rate, so the same 624 gives 0.013 at 48 kHz and about
            // 0.01415 at 44.1 kHz.
            EXPECT_NEAR(img.constant(46), c.window * (1.0f / fs), 1e-9f);
            EXPECT_FLOAT_EQ(img.constant(47), img.constant(46));
            // Changing the pitch must not rewrite the delay pointers.
            EXPECT_TRUE(img.tbl.empty());
        }
    }
}

TEST_F(FxModels, PitchDelaysCutsAndMix)
{
    const UnitImage defaults = switchTo(0, "PITCH");
    EXPECT_EQ(unit(0)->slots[3]->value, 20.0f); // "lc=10" lands on the lowest step
    // A pointer is the line's base minus the delay in samples plus 16. The default 960 samples are
    // 20 ms at 48 kHz, giving 49056.
    EXPECT_EQ(defaults.entry(0), 50000u - 960u + 16u);
    EXPECT_EQ(defaults.entry(1), 100000u - 960u + 16u);

    UnitImage img = run(0, "dly=100");
    EXPECT_EQ(img.entry(0), 50000u - 4800u + 16u);
    EXPECT_EQ(img.entry(1), 100000u - 4800u + 16u);
    EXPECT_EQ(img.constant(66), 0.0f);
    img = run(0, "dly=0");
    // With no delay the pointer stops at the base; adding the 16 here would carry it past that
    // position.
    EXPECT_EQ(img.entry(0), 50000u);

    img = run(0, "mix=0");
    EXPECT_TRUE(img.tbl.empty());
    EXPECT_EQ(img.coef(22), 0.0f);
    EXPECT_EQ(img.coef(27), 1.0f);
    // A mix change sends the filter words as well, so this one image can also be checked against
    // the cut filter below.
    EXPECT_EQ(img.cd.size(), 28u);
    Cxover24 cut;
    // Takes the value from the slot rather than from a typed number, since settings land on
    // discrete steps.
    cut.bw24hi(unit(0)->slots[4]->value, BQ_LAYOUT_ALT);
    // Words 2 to 21 have room for two biquads of five coefficients, each stored twice. The first
    // and last coefficient pin both ends of that block.
    EXPECT_EQ(img.coef(2), cut.bq[0].c[0]);
    EXPECT_EQ(img.coef(21), cut.bq[1].c[4]);
}

TEST_F(FxModels, DualPitchVoiceGainsAndPans)
{
    switchTo(0, "D-PITCH");
    // Words 22 and 25 belong to voice 1, 23 and 24 to voice 2. The pan is linear, so the centre
    // gives 0.5 on both sides, and a level of -oo gives zero gain. The order of rows matters: the
    // second keeps the 0 levels of the first, and the fourth keeps the centred pans of the third.
    const struct
    {
        const char* commands;
        float c22, c25, c23, c24;
    } cases[] = {
        {"pan1=100,pan2=100,lvl1=0,lvl2=0", 0.0f, 1.0f, 1.0f, 0.0f},
        {"pan1=-100,pan2=-100", 1.0f, 0.0f, 0.0f, 1.0f},
        {"pan1=0,pan2=0,lvl2=-oo", 0.5f, 0.5f, 0.0f, 0.0f},
        {"lvl1=-oo,lvl2=0", 0.0f, 0.0f, 0.5f, 0.5f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.commands);
        const UnitImage img = run(0, c.commands);
        EXPECT_FLOAT_EQ(img.coef(22), c.c22);
        EXPECT_FLOAT_EQ(img.coef(25), c.c25);
        EXPECT_NEAR(img.coef(23), c.c23, 1e-5f);
        EXPECT_NEAR(img.coef(24), c.c24, 1e-5f);
    }
    UnitImage img = run(0, "semi1=12,cent1=0,semi2=-12,cent2=0");
    EXPECT_EQ(static_cast<int32_t>(img.word(40)), -65536);
    EXPECT_EQ(static_cast<int32_t>(img.word(41)), 32768);
    EXPECT_TRUE(img.tbl.empty());
    img = run(0, "dly2=10");
    // Voice 1 has no delay and stays on its base, though its entry is sent along with that of
    // voice 2.
    EXPECT_EQ(img.entry(0), 50000u);
    EXPECT_EQ(img.entry(1), 100000u - 480u + 16u);
}

TEST_F(FxModels, DoublerModesAndVoices)
{
    switchTo(0, "DOUBLE");
    for (const char* mode : {"tight", "loose", "group", "detune", "thick"})
    {
        SCOPED_TRACE(mode);
        // Leaves mix at 10, so going to 0 is a change in every pass. At 0 the two direct gains
        // must be 1 and the voice gains 0, whatever the mode.
        run(0, "mix=10");
        const UnitImage img = run(0, (std::string("mix=0,mode=") + mode).c_str());
        EXPECT_FLOAT_EQ(img.coef(8), 1.0f);
        EXPECT_FLOAT_EQ(img.coef(9), 1.0f);
        for (int i : {10, 13, 15, 16}) EXPECT_EQ(img.coef(i), 0.0f) << i;
    }

    // In the last row e is 0.5 x 0.6 = 0.3, so the gain is 0.65 x (1 - 0.3) = 0.455.
    const struct
    {
        const char* commands;
        int word;
        float value;
    } cases[] = {
        {"mode=group,mix=100,sprd=0", 8, 0.6f},            // (1 - 0.5) x 1.2
        {"mode=group,mix=100,sprd=100", 15, 0.0f},         // 0.6 x (1 - S)
        {"mode=group,mix=100,sprd=100", 16, 0.72f},        // 0.6 x 1.2
        {"mode=tight,mix=100,sprd=0", 9, 0.65f},           // (1 - 0.5) x 1.3, no spread
        {"mode=tight,mix=100,sprd=100", 10, 0.65f * 0.7f}, // e = 0.5 x 0.6: a is 0.6 at M = 1
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.commands);
        // Neither the mix nor the mode set here occurs in the table, so both change in each case.
        run(0, "mix=10,mode=loose");
        const UnitImage img = run(0, c.commands);
        EXPECT_NEAR(img.coef(c.word), c.value, 1e-6f);
    }

    // Voice words by mode and rate: voice A at even, voice B at odd constants.
    setRate(44100.0f);
    // Each run here picks a mode other than the current one, from tight to thick to group, so the
    // voice words are sent.
    UnitImage img = run(0, "mode=thick");
    EXPECT_FLOAT_EQ(img.constant(90), -617.0f);
    EXPECT_FLOAT_EQ(img.constant(91), -1014.0f);
    EXPECT_FLOAT_EQ(img.constant(45), 0.00691f);
    setRate(48000.0f);
    img = run(0, "mode=group");
    EXPECT_FLOAT_EQ(img.constant(62), 5.31888e-07f);
    EXPECT_FLOAT_EQ(img.constant(63), 6.66618e-07f);
    EXPECT_FLOAT_EQ(img.constant(87), 240.0f);
    EXPECT_FLOAT_EQ(img.constant(44), 0.01572f);
    EXPECT_FLOAT_EQ(img.constant(55), 0.00173f);
}

TEST_F(FxModels, PitchFixReferenceScaleAndNotes)
{
    const UnitImage defaults = switchTo(0, "PCORR");
    EXPECT_FLOAT_EQ(defaults.constant(98), 7.0f);
    EXPECT_NEAR(defaults.constant(100), 0.521614f, 1e-6f);
    EXPECT_NEAR(defaults.constant(101), 1.973304f, 1e-6f);
    // Even constants rise by a semitone per step, 1.0594631 being 2^(1/12), and odd ones fall.
    // Constant 125 lies twelve steps after 101, so it is half of it and belongs to the same note.
    EXPECT_NEAR(defaults.constant(122), 0.521614f * std::pow(1.0594631f, 11.0f), 1e-5f);
    EXPECT_FLOAT_EQ(defaults.constant(124), 12.0f);
    EXPECT_NEAR(defaults.constant(125), 1.973304f / std::pow(1.0594631f, 12.0f), 1e-5f);
    // Slots 3 to 14 are the note switches and start at position 0; a note's constant is nonzero
    // while its switch is off.
    for (int j = 0; j < 12; ++j) EXPECT_EQ(unit(0)->slots[3 + j]->getPos(), 0);

    // The first odd constant is note N - 3 = 6 (F#): switching it on clears it and constant 125.
    UnitImage img = run(0, "sw_gb=1");
    EXPECT_EQ(img.constant(101), 0.0f);
    EXPECT_EQ(img.constant(125), 0.0f);
    EXPECT_GT(img.constant(103), 0.0f);
    // Switches on the other eleven notes; F# is still on from the run before.
    img = run(0, "sw_c=1,sw_db=1,sw_d=1,sw_eb=1,sw_e=1,sw_f=1,sw_g=1,sw_ab=1,sw_a=1,sw_bb=1,sw_b=1");
    for (int k = 0; k < 12; ++k) EXPECT_EQ(img.constant(101 + 2 * k), 0.0f) << k;
    EXPECT_EQ(img.constant(125), 0.0f);

    // SPEED sets a smoothing time from 0.5 s down to 1 ms, and the coefficient is exp(-1 / (tau x
    // rate)): about 0.99996 and 0.979. AMOUNT 100 gives a ratio of 2^(1/24), which is 50 cents,
    // stored together with its reciprocal.
    const struct
    {
        const char* commands;
        double tau; // s
        float r;
    } cases[] = {{"spd=1,amnt=0", 0.5, 1.0f}, {"spd=100,amnt=100", 0.001, std::exp2(100.0f / 2400.0f)}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.commands);
        img = run(0, c.commands);
        EXPECT_NEAR(img.constant(22), std::exp(-1.0 / (c.tau * 48000.0)), 1e-6);
        EXPECT_FLOAT_EQ(img.constant(21), c.r);
        EXPECT_FLOAT_EQ(img.constant(20), 1.0f / c.r);
    }

    // The initial load holds the scale of A4 = 440 Hz at 48 kHz and the rate's integer words.
    setRate(44100.0f);
    reinit(0);
    std::vector<fxtest::DspWrite> initial;
    // Keeps the flagged writes, which make up the initial load, and leaves out the others.
    for (const fxtest::DspWrite& w : last)
        if (w.flag) initial.push_back(w);
    // Clears the words of the earlier runs, so a stale constant cannot satisfy the checks below.
    img = {};
    fxtest::addWrites(img, fxtest::UnitAreas(0), initial);
    EXPECT_NEAR(img.constant(100), 0.521614f, 1e-6f);
    EXPECT_EQ(static_cast<int32_t>(img.word(27)), -2408448);
    EXPECT_EQ(static_cast<int32_t>(img.word(28)), -1384857);
}

} // namespace
