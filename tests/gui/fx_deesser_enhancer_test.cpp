// The de-esser, enhancer and exciter pages against units running their models: the de-esser's
// lamps and GENDER buttons, the enhancer's needles, and which of the pages read meters at all.
#include "fx_drawn_page_env.h"
#include "gui/fx/FxDeEsser.h"
#include "gui/fx/FxEnhancer.h"
#include "gui/fx/FxExciter.h"
#include "gui/widgets/FxButton.h"
#include "gui/widgets/Pictures.h"

#include <climits>

namespace fxdeessertest
{
using namespace fxdrawntest;

// Needs no set-up of its own. The tests share one pattern: show puts a page on a unit index
// running a model code, values are written to the unit, and tick makes the page read them. Nothing
// on a page is expected to move before a tick.
class FxDeEsserEnhancerTest : public FxDrawnPageTest
{
};

TEST_F(FxDeEsserEnhancerTest, DeEsserLampsStepWithTheReturnValues)
{
    struct Law
    {
        int value, intensity;
    };
    // The pairs sit on both sides of each threshold, and the brighter step starts one above the
    // round number: 1000 gives 204 and 1001 gives 255, 10 gives 0 and 11 gives 32. The integer
    // extremes must land on the end steps.
    const Law laws[] = {{1001, 255}, {1000, 204}, {601, 204}, {600, 156},   {301, 156},    {300, 128},
                        {151, 128},  {150, 96},   {81, 96},   {80, 64},     {21, 64},      {20, 32},
                        {11, 32},    {10, 0},     {-500, 0},  {INT_MIN, 0}, {INT_MAX, 255}};
    for (const Law& l : laws) EXPECT_EQ(FxDeEsser::lampIntensity(l.value), l.intensity) << l.value;

    FxDeEsser page;
    show(page, 3, 29);
    auto* recorder = new guitest::RepaintRecorder;
    // The page takes ownership of the recorder, so the test does not delete it. Setting nullptr
    // later destroys it, and the pointer must not be used after that.
    page.setCachedComponentImage(recorder);
    // As the console reports them (offline the model keeps none).
    // Return values 0..3 light the lamps left below, right above, right below, far right above.
    const int values[] = {1001, 601, 11, 10};
    // One value from four different steps, so a swapped lamp would show: 1001, 601, 11 and 10 give
    // 255, 204, 32 and 0.
    for (int i = 0; i < 4; ++i) unit(3)->rtnValue[i] = values[i];
    tick();
    EXPECT_EQ(page.intensity, (std::array<int, 4>{255, 204, 32, 0}));
    EXPECT_EQ(FxDeEsser::lampArea(0), juce::Rectangle<int>(214, 238, 24, 24));
    EXPECT_EQ(FxDeEsser::lampArea(1), juce::Rectangle<int>(822, 110, 24, 24));
    EXPECT_EQ(FxDeEsser::lampArea(2), juce::Rectangle<int>(502, 238, 24, 24));
    // Only the lamps that changed are repainted.
    recorder->areas.clear();
    // Lamp 2 goes from 32 to 255 while the other three values stay, so exactly one area may be
    // recorded.
    unit(3)->rtnValue[2] = 2000;
    tick();
    EXPECT_EQ(recorder->areas, std::vector<juce::Rectangle<int>>{FxDeEsser::lampArea(2)});
    // Ordinary painting is restored before the snapshot is taken.
    page.setCachedComponentImage(nullptr);
    const juce::Image strip = gui_modules::Pictures::get("DualDeEsserLEDGreen1_2X12Y12H24_png");
    const juce::Image shot = page.createComponentSnapshot(page.getLocalBounds());
    // Frame 0 of the picture is the lit lamp and frame 1 the dark one. Lamp 1, at 204, is a blend
    // and must not equal the lit frame.
    EXPECT_TRUE(showsFrame(shot.getClippedImage(FxDeEsser::lampArea(0)), strip, 0)) << "fully lit";
    EXPECT_TRUE(showsFrame(shot.getClippedImage(FxDeEsser::lampArea(3)), strip, 1)) << "dark";
    EXPECT_FALSE(showsFrame(shot.getClippedImage(FxDeEsser::lampArea(1)), strip, 0)) << "between";
    // The unit outlives the page, so its return values are cleared for whatever uses it next.
    for (int i = 0; i < 4; ++i) unit(3)->rtnValue[i] = 0;
}

TEST_F(FxDeEsserEnhancerTest, DeEsserGenderButtonsAlwaysShowOppositeFrames)
{
    FxDeEsser page;
    show(page, 3, 29);
    ncl::Cpar* gender = slot(3, 4);
    // Checks the slot's name first, so a changed slot order fails here and not as a puzzling
    // button error.
    ASSERT_STREQ(gender->name.load(), "gdr");
    gui_modules::FxButton& female = page.button(FxDeEsser::female);
    gui_modules::FxButton& male = page.button(FxDeEsser::male);
    const juce::Image yellow = gui_modules::Pictures::get("DualDeEsserSwitchyellow2_2X20Y20H40_png");
    const juce::Image blue = gui_modules::Pictures::get("DualDeEsserSwitchBlue2_2X20Y20H40_png");
    // Pressing the same button twice in a row shows that either one flips the parameter, whichever
    // is lit; a pair where each button sets its own value would fail on the second press of male.
    for (gui_modules::FxButton* b : {&female, &male, &male, &female})
    {
        const int before = gender->getPos();
        guitest::clickAndWait(*b);
        guitest::pump();
        EXPECT_EQ(gender->getPos(), 1 - before);
        const juce::Image f = female.createComponentSnapshot(female.getLocalBounds());
        const juce::Image m = male.createComponentSnapshot(male.getLocalBounds());
        // If the female button matches neither frame, this yields 1 and the next check fails, so
        // the guess cannot hide a wrong picture.
        const int femaleFrame = showsFrame(f, yellow, 0) ? 0 : 1;
        EXPECT_TRUE(showsFrame(f, yellow, femaleFrame));
        EXPECT_TRUE(showsFrame(m, blue, 1 - femaleFrame)) << gender->getPos();
    }
}

TEST_F(FxDeEsserEnhancerTest, EnhancerNeedlesRiseAtOnceAndFallThreePercentPerPacket)
{
    struct Case
    {
        int loudest;
        float level;
        int target;
    };
    // Targets stay between 100 and 1240: a level of -100 rests the needle at 100 even for a loud
    // signal, and 40 dB with a level of 100 stops at 1240.
    const Case cases[] = {{0, 0, 1240},       {0, -100, 100},       {-6 * dB, 0, 668},
                          {-20 * dB, 0, 214}, {-9 * dB, 100, 955},  {-12 * dB, -50, 278},
                          {-3 * dB, 0, 954},  {40 * dB, 100, 1240}, {-120 * dB, 0, 100},
                          {INT_MIN, 0, 100},  {INT_MAX, 100, 1240}};
    for (const Case& c : cases)
        EXPECT_EQ(FxEnhancer::needleTarget(c.loudest, c.level), c.target) << c.loudest << " " << c.level;

    FxEnhancer page;
    show(page, 5, 31);
    ASSERT_STREQ(slot(5, FxEnhancer::stereoLevelSlot)->name.load(), "stlvl");
    ASSERT_STREQ(slot(5, FxEnhancer::monoLevelSlot)->name.load(), "mlvl");
    slot(5, FxEnhancer::stereoLevelSlot)->set(0.0f);
    slot(5, FxEnhancer::monoLevelSlot)->set(-100.0f);
    // One channel is silent and the other at 0 dB. With the stereo level at 0 the first needle
    // jumps to 1240 in one tick, while the mono level of -100 keeps the second at 100.
    levels(5, -120 * dB, 0);
    tick();
    EXPECT_EQ(page.needles[0].position, 1240);
    EXPECT_EQ(page.needles[1].position, 100);
    auto* recorder = new guitest::RepaintRecorder;
    page.setCachedComponentImage(recorder);
    recorder->areas.clear();
    levels(5, -120 * dB, -120 * dB);
    // These match 1240 times 0.97 per tick with the fraction kept in between: 1202.8, 1166.7,
    // 1131.7. Cutting to whole numbers at each step would give 1165 for the second.
    const int falls[] = {1202, 1166, 1131};
    for (int expected : falls)
    {
        tick();
        EXPECT_EQ(page.needles[0].position, expected);
        EXPECT_EQ(page.needles[1].position, 100);
    }
    // The resting needle repaints nothing.
    EXPECT_EQ(recorder->areas, std::vector<juce::Rectangle<int>>(3, FxEnhancer::windows[0]));
    // Never below the new level.
    levels(5, -6 * dB, -120 * dB);
    // Forty falls of three percent from 1131 would reach about 334, well under the target of 668,
    // so the needle must have stopped at the target.
    for (int i = 0; i < 40; ++i) tick();
    EXPECT_EQ(page.needles[0].position, 668);
    page.setCachedComponentImage(nullptr);
}

TEST_F(FxDeEsserEnhancerTest, OnlyTheMeteringPagesReadMetersAndOnlyWhileShown)
{
    FxDeEsser deEsser;
    FxEnhancer enhancer;
    FxExciter exciter;
    struct Case
    {
        FxModelBase* page;
        int code;
        bool metered;
    };
    const Case cases[] = {{&deEsser, 29, true}, {&enhancer, 31, true}, {&exciter, 32, false}};
    for (const Case& c : cases)
    {
        show(*c.page, 6, c.code);
        EXPECT_EQ(c.page->meterSource() != nullptr, c.metered) << c.code;
        // Hiding a page must drop its meter source at once; it is shown again because the
        // exciter's button is clicked further down.
        c.page->setVisible(false);
        EXPECT_EQ(c.page->meterSource(), nullptr) << c.code;
        c.page->setVisible(true);
    }
    // The exciter's insert switch is its only widget on the insert.
    const auto ins = insertSwitch();
    exciter.setParams(ins.get(), unit(6)->slots);
    int onInsert = 0;
    for (size_t i = 0; i < exciter.size(); ++i)
        if (auto* b = dynamic_cast<gui_modules::FxButton*>(&exciter.widget(i));
            b != nullptr && b->getParam() == ins.get())
            ++onInsert;
    EXPECT_EQ(onInsert, 1);
    guitest::clickAndWait(exciter.button(FxExciter::insertSwitch));
    EXPECT_EQ(ins->getPos(), 1);
    // ins is declared after the page and so destroyed before it; unbinding here keeps the page
    // from holding a dead parameter.
    exciter.setParams(nullptr, nullptr);
}

} // namespace fxdeessertest
