// The modulation pages against units running their models: the chorus's and flanger's filter
// resets, the dimension's all-off button and LED column, the phaser's envelope graph and the mood
// filter's stepped knobs and SLOPE lamps.
#include "fx_drawn_page_env.h"
#include "gui/fx/FxChorus.h"
#include "gui/fx/FxDimension.h"
#include "gui/fx/FxFlanger.h"
#include "gui/fx/FxMoodFilter.h"
#include "gui/fx/FxPhaser.h"
#include "gui/widgets/FxButton.h"
#include "gui/widgets/FxFader.h"
#include "gui/widgets/FxRotary.h"
#include "gui/widgets/Pictures.h"

#include <cmath>
#include <set>

namespace fxmodulationtest
{
using namespace fxdrawntest;

// The tests share one pattern: put a unit into a numbered model, show the matching page on it,
// then change parameters, feed meter levels or click the page's buttons, and compare the page with
// fixed numbers or picture pixels. Parameters are reached by unit and slot index, so several tests
// first check a slot's name before relying on its index. Parameter changes are followed by a pump
// and level changes by a tick before the page is read. The fixture adds nothing to its base.
class FxModulationTest : public FxDrawnPageTest
{
};

TEST_F(FxModulationTest, FilterResetsOpenOnlyTheirOwnCuts)
{
    struct Case
    {
        int code;
        const char* what;
        // The page's button, the two slots it opens and the two it leaves.
        size_t button;
        int low, high, otherLow, otherHigh;
    };
    // A slot of -1 means the row has no second pair, as on the chorus. The two flanger rows swap
    // the same four slots, so each button is checked against the pair that the other one opens.
    const Case cases[] = {{15, "chorus", FxChorus::filterReset, 0, 1, -1, -1},
                          {16, "flanger feedback", FxFlanger::feedbackReset, 2, 3, 0, 1},
                          {16, "flanger output", FxFlanger::outputReset, 0, 1, 2, 3}};
    FxChorus chorus;
    FxFlanger flanger;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The cast gives both arms of the conditional a common type. Both flanger rows reuse one
        // page object.
        FxTablePage& page = c.code == 15 ? static_cast<FxTablePage&>(chorus) : flanger;
        show(page, 5, c.code);
        // Values within every cut's range, away from both ends.
        for (int s : {c.low, c.high, c.otherLow, c.otherHigh})
            if (s >= 0) slot(5, s)->set(200.0f);
        std::array<float, 4> before{};
        // Read back rather than assumed to be 200, so the later comparison holds even if a
        // parameter rounds what it is given.
        for (int s = 0; s < 4; ++s) before[static_cast<size_t>(s)] = slot(5, s)->value.load();
        gui_modules::FxButton& b = page.button(c.button);
        // The reset is an action on two slots, so the button is bound to no parameter of its own.
        EXPECT_EQ(b.getParam(), nullptr);
        // Button indices count within one page and may coincide between pages, so the model code
        // has to be tested along with the index.
        EXPECT_EQ(b.getBounds().getPosition(), c.button == FxFlanger::feedbackReset && c.code == 16
                                                   ? juce::Point<int>(128, 264)
                                               : c.code == 16 ? juce::Point<int>(896, 224)
                                                              : juce::Point<int>(966, 216));
        guitest::clickAndWait(b);
        // Both cuts stood at about 200, so each must move: the low one down to 20 and the high one
        // up to 20000, which leaves the whole band open.
        EXPECT_FLOAT_EQ(slot(5, c.low)->value.load(), 20.0f);
        EXPECT_FLOAT_EQ(slot(5, c.high)->value.load(), 20000.0f);
        for (int s : {c.otherLow, c.otherHigh})
        {
            if (s >= 0)
            {
                EXPECT_FLOAT_EQ(slot(5, s)->value.load(), before[static_cast<size_t>(s)]) << s;
            }
        }
        // The button keeps no state: it still shows its off frame.
        EXPECT_FALSE(b.getToggleState());
    }
    // A page let go of resets nothing.
    flanger.setParams(nullptr, nullptr);
    // Slot 0 is one that outputReset opens. A page still bound to the unit would pull it from 200
    // to 20, so an unchanged value shows that the click reached nothing.
    slot(5, 0)->set(200.0f);
    const float lowCut = slot(5, 0)->value.load();
    guitest::clickAndWait(flanger.button(FxFlanger::outputReset));
    EXPECT_FLOAT_EQ(slot(5, 0)->value.load(), lowCut);
}

TEST_F(FxModulationTest, DimensionRedButtonIsLitWhileEveryModeIsOff)
{
    FxDimension page;
    show(page, 2, 17);
    const auto sw = [](int i) { return slot(2, i); };
    ASSERT_STREQ(sw(0)->name.load(), "sw1");
    ASSERT_STREQ(sw(3)->name.load(), "sw4");
    // Starting with SW 1 alone on gives the first step a last mode to turn off.
    for (int i = 0; i < 4; ++i) sw(i)->setPos(i == 0 ? 1 : 0);
    guitest::pump();
    ASSERT_EQ(page.offpar.getPos(), 0);
    struct Step
    {
        const char* what;
        // A switch set to `pos`, or the red button clicked (-1).
        int sw, pos;
        int off;
        std::array<int, 4> modes;
    };
    // The rows run in order on one page, each starting from the state the row before left, so they
    // can't be reordered or removed singly. In the last row the light goes out with all four modes
    // still at 0, so offpar holds a state of its own and can't be recomputed from the modes.
    const Step steps[] = {
        {"SW 1 off, the last one on", 0, 0, 1, {0, 0, 0, 0}},
        {"SW 2 on darkens it", 1, 1, 0, {0, 1, 0, 0}},
        {"SW 3 on", 2, 1, 0, {0, 1, 1, 0}},
        {"the red button turns SW 2 and 3 off and stays lit", -1, 0, 1, {0, 0, 0, 0}},
        {"SW 4 on darkens it", 3, 1, 0, {0, 0, 0, 1}},
        {"SW 4 off lights it", 3, 0, 1, {0, 0, 0, 0}},
        {"pressed while lit it only darkens", -1, 0, 0, {0, 0, 0, 0}},
    };
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.what);
        if (s.sw < 0)
            guitest::clickAndWait(page.button(FxDimension::allOff));
        else
            sw(s.sw)->setPos(s.pos);
        guitest::pump();
        EXPECT_EQ(page.offpar.getPos(), s.off);
        EXPECT_EQ(page.button(FxDimension::allOff).getToggleState(), s.off == 1);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(sw(i)->getPos(), s.modes[static_cast<size_t>(i)]) << i;
    }
}

TEST_F(FxModulationTest, DimensionColumnCountsTheLouderChannel)
{
    FxDimension page;
    show(page, 2, 17);
    // The component takes ownership of the recorder, so the test never deletes it.
    auto* recorder = new guitest::RepaintRecorder;
    page.setCachedComponentImage(recorder);
    struct Case
    {
        int left, right, lit;
    };
    // Each count comes from the higher of the two levels: -120 dB beside -12 dB gives 15, just as
    // -12 dB beside 0 dB gives 20. Levels above 0 dB stay at 20, the full column.
    const Case cases[] = {{0, -120 * dB, 20},        {-120 * dB, -12 * dB, 15}, {-84 * dB, -90 * dB, 1},
                          {-120 * dB, -120 * dB, 0}, {6 * dB, 0, 20},           {-12 * dB, 0, 20}};
    for (const Case& c : cases)
    {
        levels(2, c.left, c.right);
        tick();
        EXPECT_EQ(page.lit, c.lit) << c.left << " " << c.right;
    }
    // An unchanged count repaints nothing; a change repaints the column only.
    recorder->areas.clear();
    tick();
    EXPECT_TRUE(recorder->areas.empty());
    // The louder channel drops from 0 dB to -12 dB, so the count goes from 20 to 15.
    levels(2, -12 * dB, -120 * dB);
    tick();
    EXPECT_EQ(recorder->areas, std::vector<juce::Rectangle<int>>{FxDimension::meterArea});
    // The top LED lit at 0 dB, dark at -12 dB.
    const juce::Image back = gui_modules::Pictures::get("DimensionRGB_png");
    const juce::Image led = gui_modules::Pictures::get("DimensionLED1_1X16Y7_png");
    // This deletes the recorder, so the pointer must not be used from here on.
    page.setCachedComponentImage(nullptr);
    for (int level : {0, -12 * dB})
    {
        levels(2, level, level);
        tick();
        const juce::Image shot = page.createComponentSnapshot(page.getLocalBounds());
        // LEDs are indexed from 0, so 19 is the last of twenty. At -12 dB only 0 to 14 are lit and
        // the page background shows here. The offset (16, 7) picks the same point in the LED's
        // picture.
        const juce::Point<int> top = FxDimension::ledPosition(19) + juce::Point<int>(16, 7);
        EXPECT_EQ(shot.getPixelAt(top.x, top.y),
                  level == 0 ? led.getPixelAt(16, 7) : back.getPixelAt(top.x, top.y))
            << level;
    }
    EXPECT_EQ(FxDimension::ledPosition(0), juce::Point<int>(240, 284));
}

TEST_F(FxModulationTest, PhaserEnvelopeSplitsTheGraphByTheThreeTimes)
{
    struct Case
    {
        float a, h, r;
        std::array<int, 4> x;
    };
    // The graph is 162 pixels wide, from 820 to 982. Equal times take 54 each. With 1000, 10 and
    // 10, a short time is worth 1.59 pixels and gets 1, and the long one takes the remaining 160.
    // With 10, 2000 and 10 the short ones get 0 and the hold fills the graph.
    const Case cases[] = {{100, 100, 100, {820, 874, 928, 982}},
                          {10, 2000, 10, {820, 820, 982, 982}},
                          {1000, 10, 10, {820, 980, 981, 982}},
                          // Nothing to divide by: a flat graph, never positions from a division by 0.
                          {0, 0, 0, {820, 820, 820, 820}},
                          {0, -0.0f, 0, {820, 820, 820, 820}}};
    for (const Case& c : cases) EXPECT_EQ(FxPhaser::envelope(c.a, c.h, c.r), c.x) << c.a << " " << c.h;

    FxPhaser page;
    // Unit 7 is prepared with equal times before the page is shown on unit 3, so the later switch
    // moves between two different graphs.
    ASSERT_TRUE(useModel(7, 34));
    for (int s : {FxPhaser::attackSlot, FxPhaser::holdSlot, FxPhaser::releaseSlot}) slot(7, s)->set(100.0f);
    show(page, 3, 34);
    slot(3, FxPhaser::attackSlot)->set(1000.0f);
    slot(3, FxPhaser::holdSlot)->set(10.0f);
    slot(3, FxPhaser::releaseSlot)->set(10.0f);
    guitest::pump();
    EXPECT_EQ(page.x, (std::array<int, 4>{820, 980, 981, 982}));
    // Another unit shows its own graph at once, before any of its times changes.
    page.setFxIndex(7);
    // No pump follows, so the graph has to be up to date when this call returns.
    page.setParams(nullptr, unit(7)->slots);
    EXPECT_EQ(page.x, (std::array<int, 4>{820, 874, 928, 982}));
    EXPECT_EQ(page.stages->param, slot(7, FxPhaser::stagesSlot));
    EXPECT_STREQ(page.stages->param->name.load(), "stg");
    // The hold block is drawn between the two grey lines.
    const juce::Image shot = page.createComponentSnapshot(page.getLocalBounds());
    const juce::Image back = gui_modules::Pictures::get("PhaserRGB_png");
    // With unit 7's times the hold runs from 874 to 928, so x = 900 falls inside it. The second
    // point, 50 pixels higher in the same column, must still be background.
    EXPECT_NE(shot.getPixelAt(900, 150), back.getPixelAt(900, 150));
    EXPECT_EQ(shot.getPixelAt(900, 100), back.getPixelAt(900, 100));
}

TEST_F(FxModulationTest, MoodFilterSteppedKnobsShowOneFramePerValueAndSlopeLampsDiffer)
{
    FxMoodFilter page;
    show(page, 4, 45);
    ncl::Cpar* type = slot(4, 1);
    ASSERT_STREQ(type->name.load(), "filt");
    ASSERT_EQ(type->steps(), 4);
    // A set drops duplicates, so two values sharing a frame would leave fewer than four entries.
    EXPECT_EQ(framesShown(page.knob(FxMoodFilter::type), type), (std::set<int>{0, 1, 2, 3}));
    EXPECT_EQ(page.knob(FxMoodFilter::lfoWave).frames, 7);
    ncl::Cpar* slope = slot(4, 2);
    ASSERT_STREQ(slope->name.load(), "slope");
    // The list is built once, before the first click, so both entries come from the starting
    // position. From 0 the clicks must give 1 and then 0, which covers both directions and ends
    // where it began.
    for (int expected : {1 - slope->getPos(), slope->getPos()})
    {
        guitest::click(page.button(FxMoodFilter::slope));
        guitest::pump();
        EXPECT_EQ(slope->getPos(), expected);
        // The same lit state, shown by opposite frame orders.
        auto& a = page.button(FxMoodFilter::slopeLamp12);
        auto& b = page.button(FxMoodFilter::slopeLamp24);
        EXPECT_EQ(a.getToggleState(), expected == 1);
        // Because the two lamps use opposite frame orders, their pictures must differ at both
        // positions of the switch.
        EXPECT_NE(a.offFrameWhenLit, b.offFrameWhenLit);
        const juce::Image sa = a.createComponentSnapshot(a.getLocalBounds());
        const juce::Image sb = b.createComponentSnapshot(b.getLocalBounds());
        EXPECT_NE(sa.getPixelAt(7, 7), sb.getPixelAt(7, 7));
    }
}

} // namespace fxmodulationtest
