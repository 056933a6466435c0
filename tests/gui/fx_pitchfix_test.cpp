// The pitch corrector's page: the cents and needle laws, the key marker, the A4 period from the
// engine's rate, what a tick repaints and what the arcs draw.
#include "core/colors.h"
#include "fx_page_test_env.h"
#include "gui/fx/FxPitchFix.h"
#include "gui/fx/FxPitchLaws.h"
#include "gui/widgets/FxButton.h"
#include "gui/widgets/FxRotary.h"
#include "gui/widgets/TextLabel.h"

#include <climits>
#include <cmath>

namespace pitchfixtest
{
using namespace fxpagetest;

constexpr double a4At48k = 48000.0 / 440.0;

// r2 of a pitch `cents` away from A4 (64ths of a sample per period).
int periodWord(double cents)
{
    // A higher pitch has a shorter period, so the factor divides. A4 itself gives 109.0909 * 64 =
    // 6981.8, rounded to 6982, which puts the word about 0.05 cents off the exact period; the laws
    // have to absorb that.
    return static_cast<int>(std::lround(a4At48k / std::exp2(cents / 1200.0) * 64.0));
}

// r0 of a correction by `cents`.
int ratioWord(double cents)
{
    // 2048 is the ratio 1, no correction. 40 cents up gives 1.02337 * 2048, rounded to 2096, and
    // an octave down gives 1024.
    return static_cast<int>(std::lround(std::exp2(cents / 1200.0) * 2048.0));
}

TEST(PitchFixLaws, TheA4PeriodAtFortyEightKilohertzGivesNoDeviation)
{
    EXPECT_NEAR(fxlaws::a4Period(48000.0, 440.0), 109.0909, 1e-4);
    EXPECT_EQ(fxlaws::centsFromSemitone(a4At48k, a4At48k), 0);
    EXPECT_EQ(fxlaws::pitchNeedles(2048, periodWord(0.0), a4At48k), (fxlaws::PitchNeedles{0, 0}));
    // A zero reference or a zero rate yields a period of 0 instead of a division by zero, and
    // pitchNeedles in turn shows nothing for an A4 period of 0.
    EXPECT_EQ(fxlaws::a4Period(48000.0, 0.0), 0.0);
    EXPECT_EQ(fxlaws::a4Period(0.0, 440.0), 0.0);
}

TEST(PitchFixLaws, NeedlesShowCentsFromTheNearestSemitoneThreeDegreesEach)
{
    struct Case
    {
        double pitchCents, correctionCents;
        int detected, corrected;
    };
    // The corrected needle is measured from the semitone nearest the detected pitch, not from its
    // own nearest one: a correction of 100 cents lands exactly on the next semitone, yet reads 135
    // and not 0. On the flat side, -230 is 30 below -200 and gives -90, while its corrected -29.5
    // truncates towards zero to -29, so -87. On the sharp side, -170 is 30 above -200, and 30.5
    // truncates to 30, so both needles stand at 90.
    const Case cases[] = {
        // On a semitone (three above A4): only the correction moves.
        {300.0, 0.0, 0, 0},
        {300.0, 20.0, 0, 60},
        // 60 cents above a semitone is 40 below the next one.
        // The correction rounds half up: -40 cents plus none is -39.5, truncated to -39.
        {360.0, 0.0, -120, -117},
        {360.0, 40.0, -120, 0},
        {-230.0, 0.0, -90, -87},
        {-170.0, 0.0, 90, 90},
        // Beyond 45 cents the needle stops at 135 degrees.
        {48.0, 0.0, 135, 135},
        {-48.0, 0.0, -135, -135},
        {0.0, 100.0, 0, 135},
        {0.0, -1200.0, 0, -135},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fxlaws::pitchNeedles(ratioWord(c.correctionCents), periodWord(c.pitchCents), a4At48k),
                  (fxlaws::PitchNeedles{c.detected, c.corrected}))
            << c.pitchCents << " " << c.correctionCents;
}

TEST(PitchFixLaws, NoPeriodRatioOrA4ShowsNothing)
{
    // A valid period 30 cents above A4, so that each row below has just one bad input: the period,
    // the ratio or the A4 period, the last also as infinity.
    const int period = periodWord(30.0);
    for (auto [r0, r2, a4] :
         {std::tuple{2048, 0, a4At48k}, std::tuple{2048, -64, a4At48k}, std::tuple{0, period, a4At48k},
          std::tuple{-2048, period, a4At48k}, std::tuple{2048, period, 0.0}, std::tuple{2048, period, -1.0},
          std::tuple{2048, period, HUGE_VAL}})
        EXPECT_EQ(fxlaws::pitchNeedles(r0, r2, a4), fxlaws::PitchNeedles{}) << r0 << " " << r2 << " " << a4;
    // The extremes the network can send stay on the dial.
    for (int r0 : {1, INT_MAX})
        for (int r2 : {1, INT_MAX})
        {
            // A period word of 1 is 1/64 of a sample and INT_MAX is over 33 million samples, so
            // the cents lie far outside the dial unless they are limited before they become an
            // angle.
            const auto n = fxlaws::pitchNeedles(r0, r2, a4At48k);
            EXPECT_LE(std::abs(n.detected), 135);
            EXPECT_LE(std::abs(n.corrected), 135);
        }
}

TEST(PitchFixLaws, TheKeyCountsFromOneAndNeedsAPeriod)
{
    struct Case
    {
        int r1, r2, key;
    };
    // r1 holds the key in 2048ths, counted from one, and its fraction is dropped: 4095 / 2048
    // gives 1, which is key 0. Whole parts outside 1 to 12 give -1, as does a period of zero or
    // less even when the key itself is valid.
    const Case cases[] = {{2048, 64, 0},      {12 * 2048, 64, 11}, {13 * 2048, 64, -1},
                          {0, 64, -1},        {4095, 64, 0},       {3 * 2048, 0, -1},
                          {3 * 2048, -5, -1}, {INT_MIN, 64, -1},   {INT_MAX, 64, -1}};
    for (const Case& c : cases) EXPECT_EQ(fxlaws::detectedKey(c.r1, c.r2), c.key) << c.r1 << " " << c.r2;
}

class PitchFixPage : public FxPageTest
{
};

TEST_F(PitchFixPage, WidgetsEditTheirSlotsAndLabelsShowBareValues)
{
    auto& page = show<FxPitchFix>(39);
    std::vector<juce::Component*> widgets;
    for (size_t i = 0; i < page.size(); ++i) widgets.push_back(&page.widget(i));
    EXPECT_EQ(boundNames(widgets),
              (std::vector<std::string>{"spd", "amnt", "a4", "sw_c", "sw_db", "sw_d", "sw_eb", "sw_e", "sw_f",
                                        "sw_gb", "sw_g", "sw_ab", "sw_a", "sw_bb", "sw_b"}));
    // Neighbouring keys start 92 pixels apart but are 96 wide, so they overlap by 4, and the
    // second of these two sits 6 pixels lower.
    EXPECT_EQ(page.widget(FxPitchFix::firstKey + 1).getBounds(), juce::Rectangle<int>(86, 259, 96, 74));
    EXPECT_EQ(page.widget(FxPitchFix::firstKey + 2).getBounds(), juce::Rectangle<int>(178, 265, 96, 74));

    // Slot 2 is the A4 reference, third in the list above. Changing it must update both the label
    // and the period the needles are measured against; 420 Hz lengthens that period to about
    // 114.29 samples.
    fxtest::unit(0)->slots[2]->set(440.0f);
    guitest::settle();
    EXPECT_NEAR(page.a4Period, 48000.0 / 440.0, 1e-3);
    EXPECT_TRUE(page.labels[2]->getText().startsWith("440")) << page.labels[2]->getText();
    fxtest::unit(0)->slots[2]->set(420.0f);
    guitest::settle();
    EXPECT_NEAR(page.a4Period, 48000.0 / 420.0, 1e-3);
    for (auto& l : page.labels) EXPECT_LE(l->getText().length(), 7);
}

TEST_F(PitchFixPage, ATickMovesNeedlesAndMarkerAndRepaintsWhatChanged)
{
    auto& page = show<FxPitchFix>(39);
    // periodWord assumes A4 at 440 Hz and 48 kHz, so the page needs the same reference for the
    // expected angles to hold.
    fxtest::unit(0)->slots[2]->set(440.0f);
    guitest::settle();
    rtn(0, ratioWord(0.0));
    // Four in 2048ths is key 3, since the word counts from one.
    rtn(1, 4 * 2048);
    rtn(2, periodWord(360.0));
    tick();
    EXPECT_EQ(page.needles, (fxlaws::PitchNeedles{-120, -117}));
    EXPECT_EQ(page.detectedKey, 3);

    // Recording starts after the first tick, so the next one, with unchanged words, must leave the
    // list empty.
    Repaints repaints(page);
    tick();
    EXPECT_TRUE(repaints.areas().empty()) << "nothing changed";
    // Clearing the period alone blanks both the needles and the marker, though the ratio and key
    // words still hold valid values.
    rtn(2, 0);
    tick();
    EXPECT_EQ(page.needles, fxlaws::PitchNeedles{});
    EXPECT_EQ(page.detectedKey, -1);
    // The dial's square comes first, centred on (548, 130) like the arcs, then a strip across the
    // page for the key marker.
    EXPECT_EQ(repaints.areas(), (std::vector<juce::Rectangle<int>>{{468, 50, 160, 160}, {0, 199, 1096, 74}}));
}

TEST_F(PitchFixPage, ArcsRunFromUpToTheDetectedNeedleAndBetweenTheNeedles)
{
    auto& page = show<FxPitchFix>(39);
    // A point of the arc at `degrees` clockwise from up.
    auto arcAt = [&](double degrees)
    {
        // Zero degrees points up and y grows downwards, hence sine for x and a subtracted cosine
        // for y, on a radius of 77 around (548, 130).
        const double a = degrees * 3.14159265358979 / 180.0;
        return guitest::pixelAt(page, static_cast<int>(std::lround(548.0 + 77.0 * std::sin(a))),
                                static_cast<int>(std::lround(130.0 - 77.0 * std::cos(a))));
    };
    const juce::Colour detected(col_fixcol[16]), between(col_fixcol[17]);
    // The samples at 45 and 105 degrees lie midway along the two arcs, 0 to 90 and 90 to 120; -45
    // lies on neither.
    page.needles = {90, 120};
    page.repaint();
    EXPECT_TRUE(guitest::nearColour(arcAt(45.0), detected)) << arcAt(45.0).toString();
    EXPECT_TRUE(guitest::nearColour(arcAt(105.0), between)) << arcAt(105.0).toString();
    EXPECT_FALSE(guitest::nearColour(arcAt(-45.0), detected));
    EXPECT_FALSE(guitest::nearColour(arcAt(-45.0), between));
    // With both needles at the same angle the arc between them has no length, and a negative angle
    // sweeps the detected arc to the left of up.
    page.needles = {-60, -60};
    EXPECT_TRUE(guitest::nearColour(arcAt(-30.0), detected));
    EXPECT_FALSE(guitest::nearColour(arcAt(-90.0), between));
}

} // namespace pitchfixtest
