/*
 * Checks the words that the GEQ and PIA models post for their band filters. A test switches unit 0
 * to a model, runs a text command list and gets back an image of the coefficient words posted by
 * that run. Five words at a time are cut out of the image and compared with a section built from
 * the expected frequency, gain and Q, or the level of a cascade is computed from them. Settings
 * stay on the unit between runs, so a later step builds on the earlier ones.
 */
#include "model/dynamics_eq/dspmath_biquad.h"
#include "model/equalizer_fixture.h"
#include "model/filter_eval.h"
#include "model/fx/fx_graphic_eq.h"
#include "model/fx_model_fixture.h"

#include <cmath>
#include <functional>
#include <string>

namespace
{

using fxtest::FxModels;
using fxtest::UnitImage;
using vexotest::nearSection;

// Section j fills words 5j to 5j + 4, so band 17 (1 kHz) starts at word 85. The lookup throws for
// a word that was not posted, so img must come from a run that sent this section.
Cbiquad geqSection(const UnitImage& img, int j)
{
    Cbiquad b{};
    for (int k = 0; k < 5; ++k) b.c[k] = img.coef(5 * j + k);
    return b;
}

Cbiquad peakSection(float f, float dB, float Q)
{
    Cbiquad b{};
    b.hqpeq(f, dB, Q, BQ_LAYOUT);
    return b;
}

// Sets every band of the GEQ on unit 0 to dB.
std::string allBands(float dB)
{
    // Low to high, so the index here is also the section number and the index into geqFrequencies.
    static const char* const keys[ae::geqBands] = {"20",  "25",  "31",   "40",  "50",   "63",  "80",   "100",
                                                   "125", "160", "200",  "250", "315",  "400", "500",  "630",
                                                   "800", "1k",  "1k25", "1k6", "2k",   "2k5", "3k15", "4k",
                                                   "5k",  "6k3", "8k",   "10k", "12k5", "16k", "20k"};
    std::string out;
    for (const char* k : keys) out += std::string(k) + "=" + std::to_string(dB) + ",";
    // Without the last comma a caller can append items such as ",1k=6", which then replace the 0
    // set earlier in the list.
    out.pop_back();
    return out;
}

TEST_F(FxModels, GraphicEqLawsGiveTheirGainsAndQs)
{
    constexpr float stdQ = 4.32f, truQ = 2.0689655f;
    const auto flat = [](int) { return 0.0f; };
    // The TRU figures fit a law where a band counts 1.67 times and each neighbour takes off 0.67
    // times its setting: 1k=6 gives 10.02 there and -4.02 on both sides. With all bands at 6, an
    // inner band is left with 6 * (1.67 - 2 * 0.67) = 1.98; the two end bands, with one neighbour
    // each, get twice that.
    const struct
    {
        std::string commands;
        float baseQ;
        std::function<float(int)> gain; // the section's gain after the law, by band
    } cases[] = {
        {"type=STD," + allBands(0.0f), stdQ, flat},
        {"type=TRU," + allBands(0.0f), truQ, flat},
        {"type=TRU," + allBands(6.0f), truQ, [](int j) { return j == 0 || j == 30 ? 3.96f : 1.98f; }},
        {"type=TRU," + allBands(0.0f) + ",1k=6", truQ,
         [](int j) { return j == 17              ? 10.02f
                            : j == 16 || j == 18 ? -4.02f
                                                 : 0.0f; }},
        {"type=TRU," + allBands(0.0f) + ",25=-3", truQ,
         [](int j) { return j == 1             ? -5.01f
                            : j == 0 || j == 2 ? 2.01f
                                               : 0.0f; }},
        // A full boost and cut narrow to Q 10.24.
        {"type=STD," + allBands(0.0f) + ",20=15,20k=-15", stdQ,
         [](int j) { return j == 0    ? 15.0f
                            : j == 30 ? -15.0f
                                      : 0.0f; }},
    };
    for (float fs : {48000.0f, 44100.0f})
    {
        setRate(fs);
        switchTo(0, "GEQ");
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.commands + " at " + std::to_string(fs));
            // Moves all bands off the values the cases use, so each case starts from the same
            // state and has real changes to send.
            run(0, allBands(1.0f).c_str());
            const UnitImage img = run(0, c.commands.c_str());
            EXPECT_EQ(img.cd.size(), 155u);
            for (int j = 0; j < ae::geqBands; ++j)
            {
                const float dB = c.gain(j);
                // The Q grows with the size of the gain after the law, not of the setting, and
                // equally for boost and cut.
                const Cbiquad want =
                    peakSection(ae::geqFrequencies[j], dB, c.baseQ * std::pow(10.0f, std::fabs(dB) / 40.0f));
                EXPECT_TRUE(nearSection(geqSection(img, j), want)) << "band " << j;
            }
        }
    }
    EXPECT_NEAR(stdQ * std::pow(10.0f, 15.0f / 40.0f), 10.24f, 0.01f);
}

TEST_F(FxModels, GraphicEqTrimScalesOnlyTheLastSectionButSendsAll)
{
    for (const char* type : {"STD", "TRU"})
    {
        SCOPED_TRACE(type);
        // The second pass would otherwise start with TRIM still at 6; going through NONE brings
        // the defaults back, so "before" has no trim in it.
        switchTo(0, "NONE");
        switchTo(0, "GEQ");
        const UnitImage before = run(0, (std::string("type=") + type + ",63=4,20k=3,16k=-2").c_str());
        const UnitImage after = run(0, "TRIM=6");
        EXPECT_EQ(after.cd.size(), 155u);
        for (int i = 0; i < 150; ++i) EXPECT_EQ(after.cd.at(i), before.cd.at(i)) << i;
        const float factor = std::pow(10.0f, 6.0f / 20.0f);
        // Words 150 to 152 are the last section's feed-forward terms. Scaling them by 10^(6/20) =
        // 1.995 raises the level, while the feedback words 153 and 154, and with them the poles,
        // stay put.
        for (int i = 150; i < 153; ++i) EXPECT_NEAR(after.coef(i), before.coef(i) * factor, 1e-5f) << i;
        for (int i = 153; i < 155; ++i) EXPECT_EQ(after.cd.at(i), before.cd.at(i)) << i;
        // The trim is the 20 kHz band's level far below it too.
        const Cbiquad top = geqSection(after, 30);
        EXPECT_NEAR(20.0 * std::log10(std::abs(filtertest::cascade(&top, 1, BQ_LAYOUT, 1000.0, 48000.0))),
                    6.0, 0.05);
    }
}

TEST_F(FxModels, GraphicEqSlots)
{
    switchTo(0, "GEQ");
    ae::Cfxunit* u = unit(0);
    EXPECT_STREQ(u->slots[0]->getString(false), "STD");
    // Slot 0 is the type and band j sits in slot j + 1, which puts TRIM at 32.
    EXPECT_STREQ(u->slots[3]->name, "31");
    EXPECT_STREQ(u->slots[23]->name, "3k15");
    EXPECT_STREQ(u->slots[32]->name, "TRIM");
    EXPECT_EQ(u->slots[32]->steps(), 121);
    EXPECT_FALSE(u->slots[33]->isEnabled());
    EXPECT_FLOAT_EQ(ae::geqFrequencies[2], 31.5f);
    EXPECT_FLOAT_EQ(ae::geqFrequencies[22], 3150.0f);
}

// PIA's mix scales the band settings before its table look-ups and its output gain.
TEST_F(FxModels, PiaMixScalesBandsAndGain)
{
    switchTo(0, "PIA");
    // Nothing is left at mix 0, whatever the settings.
    UnitImage img = run(0, "mix=0,g=12,31=12,1k=-12,2k=6,4k=12,8k=-6,16k=12");
    EXPECT_EQ(img.cd.size(), 50u);
    Cbiquad s[10];
    for (int j = 0; j < 10; ++j) s[j] = geqSection(img, j);
    for (double f : {25.0, 1000.0, 8000.0, 16000.0})
        EXPECT_NEAR(20.0 * std::log10(std::abs(filtertest::cascade(s, 10, BQ_LAYOUT, f, 48000.0))), 0.0, 0.01)
            << f;

    // At 125 % a band at +12 reads the sixth point of its row; GAIN trims the first section.
    img = run(0, "mix=125,g=0,31=0,1k=12,2k=0,4k=0,8k=0,16k=0");
    // 1k is the sixth band, hence section 5. The mix makes 12 dB into 15, and the table answers
    // with 14.831 dB at its own frequency and Q.
    EXPECT_TRUE(nearSection(geqSection(img, 5), peakSection(1012.1f, 14.831f, 1.9314f)));
    // With the bands at 0 only the gain is left: 4 dB at 50 % is 2 dB.
    img = run(0, "mix=50,1k=0,g=4");
    for (int j = 0; j < 10; ++j) s[j] = geqSection(img, j);
    EXPECT_NEAR(20.0 * std::log10(std::abs(filtertest::cascade(s, 10, BQ_LAYOUT, 1000.0, 48000.0))), 2.0,
                0.01);
}

TEST_F(FxModels, PiaShelvesTakeTheirTableByRate)
{
    // "8k" at -6 dB reads the shelf row at 0.5: (frequency, gain, qa, qb) of each rate's table.
    const struct
    {
        float fs, f, g, qa, qb;
    } cases[] = {
        {48000.0f, 7606.0f, 4.203f, 2.0157f, 3.0713f},
        {46000.0f, 7564.3f, 4.355f, 2.0353f, 3.0713f},
        {44100.0f, 7564.3f, 4.355f, 2.0353f, 3.0713f},
    };
    // 46000 itself still takes the 44.1 kHz row, so the change of table lies above it.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.fs);
        setRate(c.fs);
        switchTo(0, "PIA");
        const UnitImage img = run(0, "8k=-6");
        Cbiquad cut{}, boost{};
        // A cut uses the same row as a boost, with the gain negated and the two Q values swapped.
        cut.hs12q2(c.f, -c.g, 1.0f / c.qb, 1.0f / c.qa, BQ_LAYOUT);
        EXPECT_TRUE(nearSection(geqSection(img, 8), cut));
        const UnitImage up = run(0, "8k=6");
        boost.hs12q2(c.f, c.g, 1.0f / c.qa, 1.0f / c.qb, BQ_LAYOUT);
        EXPECT_TRUE(nearSection(geqSection(up, 8), boost));
    }
}

} // namespace
