// The speaker manager page: the limiter's marker and ladder laws, the sections and what each
// shows, the type texts and pickers, and the ladders a tick lights.
#include "fx_page_test_env.h"
#include "gui/base/Layout.h"
#include "gui/fx/FxSpeakerLaws.h"
#include "gui/fx/FxSpeakerPro.h"
#include "gui/widgets/DynEqGraph.h"
#include "gui/widgets/FxButton.h"
#include "gui/widgets/FxRadioButton.h"
#include "gui/widgets/FxRotary.h"
#include "gui/widgets/Pictures.h"
#include "gui/widgets/TextLabel.h"
#include "gui/widgets/VexoButton.h"
#include "gui/widgets/VexoListBox.h"

#include <climits>
#include <limits>

namespace speakerprotest
{
using namespace fxpagetest;

// The stages span 6, 12 and 24 dB, each drawn 61 pixels high. So -18 dB ends the second stage at
// 122, and -24 dB lies a quarter into the third: 122 + 15.25, cut to 137, plus 67 is 204.
TEST(SpeakerProLaws, TheThresholdMarkerDropsSixtyOnePixelsPerStage)
{
    struct Case
    {
        double dB;
        int y;
    };
    const Case cases[] = {{0.0, 67}, {-3.0, 97}, {-6.0, 128}, {-12.0, 158}, {-18.0, 189}, {-24.0, 204}};
    for (const Case& c : cases) EXPECT_EQ(67 + fxlaws::thresholdMarkerOffset(c.dB), c.y) << c.dB;
    // NaN leaves the marker at its 0 dB place instead of reaching a conversion to int.
    EXPECT_EQ(fxlaws::thresholdMarkerOffset(std::numeric_limits<double>::quiet_NaN()), 0);
}

TEST(SpeakerProLaws, LaddersCountByTheirStagesAndAreDrawnUpToThirtyOne)
{
    struct Case
    {
        double dB;
        int count;
    };
    // Ten LEDs go to each stage of 6, 12 and 24 dB, counted down from 31 at 0 dB: 21 at -6, 11 at
    // -18, 1 at -42. The count is not held to the ladder: 2.3 dB adds 3.8 and gives 34, and -60 dB
    // goes negative.
    const Case levels[] = {{0.0, 31}, {-6.0, 21}, {-18.0, 11}, {2.3, 34}, {-42.0, 1}, {-60.0, -6}};
    for (const Case& c : levels) EXPECT_EQ(fxlaws::levelLadderCount(c.dB), c.count) << c.dB;
    // Unity reduction lights no red LED, -6 dB about eleven, silence all of them.
    EXPECT_EQ(fxlaws::reductionLadderCount(2048), 0);
    EXPECT_EQ(fxlaws::reductionLadderCount(1024), 11);
    EXPECT_EQ(fxlaws::reductionLadderCount(0), 66);
    // Raw 0 is silence, which has no finite dB value; the law still answers with a finite count,
    // below zero, that draws no LED.
    EXPECT_EQ(fxlaws::inputLadderCount(0), -34);
    EXPECT_EQ(fxlaws::inputLadderCount(2048), 31);
    // The louder side counts, in 1/256 dB plus 0.3: 512 is 2 dB, so the ladder is that of 2.3 dB,
    // 34.
    EXPECT_EQ(fxlaws::outputLadderCount(512, -9999), 34);
    EXPECT_EQ(fxlaws::outputLadderCount(INT_MIN, INT_MIN), fxlaws::levelLadderCount(INT_MIN / 256.0 + 0.3));
    // Counting and drawing are separate steps: the counts above may leave the ladder, and
    // ledsDrawn() brings them back to 0 to 31.
    for (auto [count, drawn] : {std::pair{34, 31}, {31, 31}, {0, 0}, {-34, 0}, {66, 31}, {INT_MIN, 0}})
        EXPECT_EQ(fxlaws::ledsDrawn(count), drawn) << count;
    // Whatever the console sends, the counts stay numbers.
    for (int raw : {1, INT_MAX, INT_MIN})
    {
        EXPECT_LE(std::abs(fxlaws::reductionLadderCount(raw)), 1000000);
        EXPECT_LE(std::abs(fxlaws::inputLadderCount(raw)), 1000000);
    }
}

class SpeakerProPage : public FxPageTest
{
protected:
    // Settling lets the page finish showing and hiding its controls before a test reads visibility
    // or looks up a component.
    void select(FxSpeakerPro& page, int s)
    {
        page.sectionSelector().setPos(s);
        guitest::settle();
    }
};

TEST_F(SpeakerProPage, SectionsShowTheirOwnControlsBoundToTheirSlots)
{
    auto& page = show<FxSpeakerPro>(51);
    ncl::Cpar** p = fxtest::unit(0)->slots;
    struct Case
    {
        juce::Component* widget;
        int section, slot;
        // Where it lies; none for the marker, which follows the threshold.
        juce::Point<int> at;
    };
    // A slot of -1 skips the binding check. Slots 1 and 3 are not listed because they belong to
    // the type pickers and labels, which the next test covers.
    const Case cases[] = {
        {page.control(FxSpeakerPro::hpf), 0, 0, {45, 56}},
        {page.control(FxSpeakerPro::tiltg), 0, 5, {153, 56}},
        {page.control(FxSpeakerPro::lpf), 0, 2, {261, 56}},
        {page.control(FxSpeakerPro::phaseSlot), 0, 6, {369, 56}},
        {page.control(FxSpeakerPro::dist), 0, 8, {475, 56}},
        {page.control(FxSpeakerPro::pos), 0, 9, {475, 169}},
        {page.control(FxSpeakerPro::tiltf), 0, 4, {153, 169}},
        {page.control(FxSpeakerPro::invertSlot), 0, 7, {389, 205}},
        {page.hpTypePicker.get(), 0, -1, {59, 205}},
        {page.lpTypePicker.get(), 0, -1, {275, 205}},
        {page.hpTypeLabel.get(), 0, -1, {59, 216}},
        {page.control(FxSpeakerPro::deqthr), 1, 11, {153, 169}},
        {page.control(FxSpeakerPro::deqratio), 1, 12, {460, 169}},
        {page.control(FxSpeakerPro::deqatt), 1, 13, {56, 56}},
        {page.control(FxSpeakerPro::deqrel), 1, 14, {144, 56}},
        {page.control(FxSpeakerPro::deqg), 1, 16, {320, 56}},
        {page.control(FxSpeakerPro::deqf), 1, 17, {408, 56}},
        {page.control(FxSpeakerPro::deqq), 1, 18, {496, 56}},
        {page.control(FxSpeakerPro::deqmode), 1, 19, {241, 80}},
        {page.control(FxSpeakerPro::dyneq), 1, 10, {64, 205}},
        {&page.filterSelector(5), 1, 15, {390, 228}},
        {page.control(FxSpeakerPro::limthr), 2, 21, {45, 56}},
        {page.control(FxSpeakerPro::limrel), 2, 23, {45, 169}},
        {page.control(FxSpeakerPro::lim), 2, 20, {176, 92}},
        {page.control(FxSpeakerPro::limrms), 2, 22, {176, 205}},
        {page.thresholdMarker.get(), 2, -1, {}},
    };
    // The whole table is checked in each section, so a control that fails to hide is caught as
    // well as one that fails to show. The graph belongs to all three.
    for (int s = 0; s < 3; ++s)
    {
        select(page, s);
        EXPECT_TRUE(page.graph->isVisible());
        for (const Case& c : cases)
        {
            EXPECT_EQ(c.widget->isVisible(), c.section == s) << layout::nameOf(*c.widget) << " in " << s;
            // The origin stands for "no fixed place", so a control that really lies at 0, 0 could
            // not be checked by this table.
            if (!c.at.isOrigin())
            {
                EXPECT_EQ(c.widget->getPosition(), c.at) << layout::nameOf(*c.widget);
            }
            if (c.slot >= 0)
            {
                EXPECT_EQ(pageWidgetParam(*c.widget), p[c.slot]) << layout::nameOf(*c.widget);
            }
        }
    }
    // In another section a press where the pickers lie reaches that section's switch.
    select(page, 1);
    // The point lies inside both the high-pass picker at 59, 205 and the dyneq switch at 64, 205.
    // getComponentAt() passes over hidden components, so the section shown decides which one gets
    // the press.
    EXPECT_EQ(page.getComponentAt(90, 225), page.control(FxSpeakerPro::dyneq));
    select(page, 0);
    EXPECT_EQ(page.getComponentAt(90, 225), page.hpTypePicker.get());
}

TEST_F(SpeakerProPage, TypeTextsFollowAndThePickersOpenTheirLists)
{
    auto& page = show<FxSpeakerPro>(51);
    ncl::Cpar** p = fxtest::unit(0)->slots;
    // The labels show names for positions: 6 in slot 1 reads BW24, and 10 in slot 3 reads LR48.
    p[1]->setPos(6);
    p[3]->setPos(10);
    guitest::settle();
    EXPECT_EQ(page.hpTypeLabel->getText(), "BW24");
    EXPECT_EQ(page.lpTypeLabel->getText(), "LR48");

    guitest::clickAndWait(*page.lpTypePicker);
    ASSERT_TRUE(guitest::pumpUntil([] { return guitest::callOuts().size() == 1; }));
    // The list is found by its type among the call-out's direct children. The ASSERT below ends
    // the test before a null list is read.
    gui_modules::VexoListBox* list = nullptr;
    for (auto* c : guitest::callOuts()[0]->getChildren())
        if (auto* l = dynamic_cast<gui_modules::VexoListBox*>(c)) list = l;
    ASSERT_NE(list, nullptr);
    // The list edits slot 3, the one the low-pass label shows.
    EXPECT_EQ(list->listener.get_par(), p[3]);
    EXPECT_EQ(list->getWidth(), 320);
}

TEST_F(SpeakerProPage, OfflineAChangeInTheUnitRedrawsTheResponseAtOnce)
{
    auto& page = show<FxSpeakerPro>(51);
    ncl::Cpar** p = fxtest::unit(0)->slots;
    // The reference curve is taken with the tilt at 0 and after settling. The recorder starts only
    // then, so repaints from the setup cannot satisfy the wait below.
    p[5]->set(0.0f);
    guitest::settle();
    const float flat = page.graph->curveRow(0, false);
    Repaints repaints(*page.graph);
    // A tilt raises the lows.
    p[5]->set(6.0f);
    ASSERT_TRUE(guitest::pumpUntil([&] { return !repaints.recorder->areas.empty(); }));
    // Rows count downwards, so raised lows give a smaller row, here by more than 20 pixels.
    EXPECT_LT(page.graph->curveRow(0, false), flat - 20.0f);
}

TEST_F(SpeakerProPage, TheLimiterSectionMovesItsMarkerAndLightsItsLadders)
{
    auto& page = show<FxSpeakerPro>(51);
    ncl::Cpar** p = fxtest::unit(0)->slots;
    // Set before the section opens, so the marker must be right on first showing: 67 + 137 = 204.
    // The later change to 0 dB moves it while it is visible.
    p[21]->set(-24.0f);
    select(page, 2);
    EXPECT_EQ(page.thresholdMarker->getPosition(), juce::Point<int>(265, 204));
    p[21]->set(0.0f);
    guitest::settle();
    EXPECT_EQ(page.thresholdMarker->getY(), 67);

    // Return value 2 feeds the input ladder and 4 the reduction: 2048 is unity and counts 31, 1024
    // is about -6 dB and counts 11. The output level 512 is 2 dB and counts 34.
    rtn(2, 2048);
    rtn(4, 1024);
    levels(0, 0, 512, 0);
    tick();
    EXPECT_EQ(page.counts, (std::array<int, 3>{31, 11, 34}));
    const juce::Image green = gui_modules::Pictures::get("SpeakerManagerLED_gn_png");
    const juce::Image red = gui_modules::Pictures::get("SpeakerManagerLED_rd_png");
    const juce::Colour gn = green.getPixelAt(12, 3), rd = red.getPixelAt(12, 3);
    // Green ladders grow upwards in steps of 6 pixels from y = 259, so the 31st LED is at 79. The
    // red one grows downwards from 79: with 11 lit, LED 10 is red and LED 11 is not.
    EXPECT_EQ(guitest::pixelAt(page, 546 + 12, 259 - 6 * 30 + 3), gn);
    EXPECT_EQ(guitest::pixelAt(page, 421 + 12, 79 + 6 * 10 + 3), rd);
    EXPECT_NE(guitest::pixelAt(page, 421 + 12, 79 + 6 * 11 + 3), rd);

    // Only a ladder whose lit LEDs change repaints, and 34 and 35 both draw 31.
    {
        Repaints repaints(page, {page.graph.get()});
        levels(0, 0, 768, 0);
        tick();
        EXPECT_TRUE(repaints.areas().empty());
        // Reduction falls from 11 to 0, and the repainted area is that ladder alone: 31 LEDs of 6
        // pixels make its height of 186.
        rtn(4, 2048);
        tick();
        EXPECT_EQ(repaints.areas(), (std::vector<juce::Rectangle<int>>{{421, 79, 24, 186}}));
    }

    // The other sections read no ladders.
    select(page, 0);
    // The count is 0 from the tick before, so a page that still read this value would show 11.
    rtn(4, 1024);
    tick();
    EXPECT_EQ(page.counts[FxSpeakerPro::reduction], 0);
}

} // namespace speakerprotest
