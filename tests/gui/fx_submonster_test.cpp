// The sub-bass and body-resonance pages: the bar law and the band centres, what the widgets edit,
// the value texts, and the bars a meter tick draws and repaints.
#include "fx_page_test_env.h"
#include "gui/fx/FxBassImageLaws.h"
#include "gui/fx/FxLumbrix.h"
#include "gui/fx/FxSubMonster.h"
#include "gui/widgets/FxButton.h"
#include "gui/widgets/FxFader.h"
#include "gui/widgets/FxRotary.h"
#include "gui/widgets/TextLabel.h"

#include <climits>

namespace submonstertest
{
using namespace fxpagetest;

// A raw return level of 2048 is 0 dB and fills the 182 px bar, and the height falls linearly in
// decibels to nothing at -72 dB. So 512, at -12.04 dB, gives 182 * 59.96 / 72 = 151.6, cut to 151.
// Levels above 2048 stay at 182. Zero and negative levels give 0, and the two INT limits check
// that extreme input stays in range as well.
TEST(SubMonsterLaws, BarHeightFollowsTheReturnLevelOverSeventyTwoDecibels)
{
    struct Case
    {
        int raw, height;
    };
    // 1024 is -6.02 dB: 166.8 px, truncated; 2^-11 of 2048 is -66.2 dB.
    const Case cases[] = {{2048, 182}, {1024, 166}, {1, 14},        {0, 0},       {-1, 0},
                          {-2048, 0},  {4096, 182}, {INT_MAX, 182}, {INT_MIN, 0}, {512, 151}};
    for (const Case& c : cases) EXPECT_EQ(fxlaws::subBarHeight(c.raw), c.height) << c.raw;
}

// 54 / 2.25 = 24 is the lowest centre and each next one is 1.5 times higher, so the third band
// lies on the set frequency itself.
TEST(SubMonsterLaws, BandCentresStepByHalfAgainFromFreqOverTwoAndAQuarter)
{
    const auto f = fxlaws::subBandFrequencies(54.0);
    const double expected[] = {24.0, 36.0, 54.0, 81.0, 121.5};
    for (size_t j = 0; j < f.size(); ++j) EXPECT_NEAR(f[j], expected[j], 1e-9) << j;
}

class SubMonsterPage : public FxPageTest
{
};

TEST_F(SubMonsterPage, WidgetsEditTheirSlotsAndTheTextsFollowTheValues)
{
    auto& page = show<FxSubMonster>(49);
    // Collected in the order of the expected names, so a widget bound to the wrong slot shows up
    // as a misplaced name.
    std::vector<juce::Component*> widgets{&page.widget(FxSubMonster::mixKnob),
                                          &page.widget(FxSubMonster::freqKnob)};
    for (int j = 0; j < FxSubMonster::bands; ++j) widgets.push_back(&page.fader(j));
    std::vector<std::string> names;
    for (juce::Component* w : widgets) names.emplace_back(pageWidgetParam(*w)->name.load());
    EXPECT_EQ(names, (std::vector<std::string>{"mix", "freq", "bd1", "bd2", "bd3", "bd4", "bd5"}));

    ncl::Cpar** p = fxtest::unit(0)->slots;
    p[1]->set(54.0f);
    p[0]->set(30.0f);
    // The labels are read only after the page has settled, since they follow the parameters set
    // just above.
    guitest::settle();
    EXPECT_EQ(page.bandLabels[0]->getText(), "24.0 Hz");
    EXPECT_EQ(page.bandLabels[2]->getText(), "54.0 Hz");
    EXPECT_EQ(page.bandLabels[4]->getText(), "121.5 Hz");
    EXPECT_TRUE(page.freqLabel->getText().startsWith("54.0")) << page.freqLabel->getText();
    EXPECT_TRUE(page.mixLabel->getText().startsWith("30")) << page.mixLabel->getText();
    EXPECT_LE(page.mixLabel->getText().length(), 15);
    // The texts read on the dark panel.
    for (auto* label : {page.mixLabel.get(), page.freqLabel.get(), page.bandLabels[0].get()})
        EXPECT_GT(label->findColour(juce::Label::textColourId).getPerceivedBrightness(), 0.5f);
}

TEST_F(SubMonsterPage, ATickDrawsEachBandsBarAndRepaintsOnlyBarsThatChanged)
{
    auto& page = show<FxSubMonster>(49);
    const int raws[] = {2048, 1024, 0, -5, 512};
    for (int j = 0; j < 5; ++j) rtn(j, raws[j]);
    tick();
    // The raw -5 of band 3 draws no bar, just like the 0 of band 2.
    EXPECT_EQ(page.barHeights, (std::array<int, 5>{182, 166, 0, 0, 151}));
    const juce::Colour bar(FxSubMonster::barColour);
    // Mid-width of bar 0 near its top and bar 1 above its top.
    EXPECT_EQ(guitest::pixelAt(page, 140, 260 - 180), bar);
    // Bars stand on y = 260, so bar 1 with its 166 px begins at y = 94: y = 90 is still panel and
    // y = 100 is inside the bar.
    EXPECT_NE(guitest::pixelAt(page, 265, 260 - 170), bar);
    EXPECT_EQ(guitest::pixelAt(page, 265, 260 - 160), bar);
    EXPECT_NE(guitest::pixelAt(page, 390, 250), bar);

    // Recording starts after the first tick, so its repaints are not counted.
    Repaints repaints(page);
    tick();
    EXPECT_TRUE(repaints.areas().empty()) << "nothing changed";
    rtn(3, 2048);
    tick();
    // Only bar 3 went from 0 to 182 px, so the one dirty area is its own 4 px column from y = 260
    // - 182 = 78 down to the base.
    EXPECT_EQ(repaints.areas(), (std::vector<juce::Rectangle<int>>{{513, 78, 4, 182}}));
}

TEST_F(SubMonsterPage, BodyPageBindsItsKnobAndTheInsertLamp)
{
    auto& page = show<FxLumbrix>(48);
    EXPECT_STREQ(pageWidgetParam(page.widget(FxLumbrix::body))->name.load(), "body");
    ncl::CparInt insertOn(nullptr, "on", nullptr, 0, 0, 1);
    page.setParams(&insertOn, fxtest::unit(0)->slots);
    EXPECT_EQ(page.button(FxLumbrix::insertLamp).getParam(), &insertOn);
    EXPECT_FALSE(page.button(FxLumbrix::insertLamp).clickEnabled);
    // Besides testing the unbound state, this makes the page let go of insertOn, a local that ends
    // with the test.
    page.setParams(nullptr, nullptr);
    EXPECT_EQ(page.button(FxLumbrix::insertLamp).getParam(), nullptr);
    EXPECT_EQ(pageWidgetParam(page.widget(FxLumbrix::body)), nullptr);
}

} // namespace submonstertest
