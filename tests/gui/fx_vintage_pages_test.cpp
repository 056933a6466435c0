// The vintage room, reverb and plate pages against units running their models: the LED columns
// and rows, the faders a click on the page switches, the plate's needle and push buttons, and the
// room's ADD and FREEZE.
#include "core/ncl_par.h"
#include "fx_drawn_page_env.h"
#include "gui/fx/FxVintagePlate.h"
#include "gui/fx/FxVintageReverb.h"
#include "gui/fx/FxVintageRoom.h"
#include "gui/models/PageCaptions.h"
#include "gui/models/PageWidgets.h"
#include "gui/widgets/Fx7Segment.h"
#include "gui/widgets/FxButton.h"
#include "gui/widgets/FxFader.h"
#include "gui/widgets/FxPushButton.h"
#include "gui/widgets/Pictures.h"
#include "widget_test_env.h"

#include <set>

namespace fxvintagetest
{

using fxdrawntest::dB;
using fxtest::unit;
using fxtest::useModel;

class FxVintageTest : public fxdrawntest::FxDrawnPageTest
{
protected:
    // The levels the console reports for unit u (offline the model keeps its floor instead).
    static void levels(int u, int inL, int inR, int outL = -120 * dB, int outR = -120 * dB)
    {
        // Inputs and outputs go through separate helpers. The output arguments default to -120 dB,
        // so a test that passes inputs alone also silences the outputs.
        inLevels(u, inL, inR);
        FxDrawnPageTest::levels(u, outL, outR);
    }
};

// The lit numbers are the law's raw result and are not limited to the column of twenty: silence
// gives -6 and +6 dB gives 22. Code that draws from them must cope with values below 0 and above
// 20.
TEST_F(FxVintageTest, RoomColumnsFollowEachLevelByTheTwentyLedLaw)
{
    FxVintageRoom page;
    show(page, 2, 8);
    struct Case
    {
        int inL, inR, outL, outR;
        std::array<int, 4> lit;
    };
    // The four numbers run in the order left input, right input, left output, right output. The
    // second case swaps the input levels, so a mix-up of the two input columns would show.
    const Case cases[] = {{-120 * dB, 0, -12 * dB, -84 * dB, {-6, 20, 15, 1}},
                          {0, -120 * dB, -6 * dB, 6 * dB, {20, -6, 17, 22}}};
    for (const Case& c : cases)
    {
        levels(2, c.inL, c.inR, c.outL, c.outR);
        tick();
        EXPECT_EQ(page.lit, c.lit);
    }
    // Silence on the left input: nothing drawn in its column, the right one full.
    levels(2, -120 * dB, 0);
    tick();
    const juce::Image shot = page.createComponentSnapshot(page.getLocalBounds());
    const juce::Image led = gui_modules::Pictures::get("VintageRoomLED1_1X16Y7_png");
    const juce::Image back = gui_modules::Pictures::get("VintageRoomRGB_png");
    // The bottom and top LEDs stand for the whole column: their probes lie at y = 258 + 7 = 265
    // and 258 - 190 + 7 = 75.
    for (int j : {0, 19})
    {
        const int y = 258 - 10 * j + 7;
        EXPECT_EQ(shot.getPixelAt(95 + 16, y), led.getPixelAt(16, 7)) << j;
        // The left input's value is -6 here, so a column drawn from it must stay bare background
        // and not wrap or light its first LED.
        EXPECT_EQ(shot.getPixelAt(68 + 16, y), back.getPixelAt(68 + 16, y)) << j;
    }
}

TEST_F(FxVintageTest, RoomRepaintsOnlyTheColumnsThatChanged)
{
    FxVintageRoom page;
    show(page, 2, 8);
    // The page first settles at silence, so that the recorder installed next does not catch the
    // change from its starting state.
    levels(2, -120 * dB, -120 * dB);
    tick();
    // The component takes ownership of the cached image, so the recorder is made with new and not
    // deleted here. It lives as long as the page keeps it.
    auto* recorder = new guitest::RepaintRecorder;
    page.setCachedComponentImage(recorder);
    recorder->areas.clear();
    tick();
    EXPECT_TRUE(recorder->areas.empty()) << "an unchanged level repaints nothing";
    levels(2, -120 * dB, -120 * dB, -120 * dB, 0);
    tick();
    // The single area belongs to index 3, the right output, which is the one level that went from
    // -120 dB to 0 dB.
    EXPECT_EQ(recorder->areas, std::vector<juce::Rectangle<int>>{FxVintageRoom::columnArea(3)});
}

TEST_F(FxVintageTest, RoomAddIsHeldWhilePressedAndFreezeToggles)
{
    FxVintageRoom page;
    show(page, 2, 8);
    ncl::Cpar* add = slot(2, 12);
    ncl::Cpar* freeze = slot(2, 9);
    // The slot numbers 12 and 9 are written by hand, so the names are checked first. If the
    // model's order changed, the test would stop here and not press keys against the wrong
    // parameters.
    ASSERT_STREQ(add->name.load(), "add");
    ASSERT_STREQ(freeze->name.load(), "frz");
    add->setPos(0);
    freeze->setPos(0);
    // Press and release are sent apart, so the held state can be read between them. FREEZE below
    // gets whole clicks, since it keeps its state after the release.
    guitest::press(page.button(FxVintageRoom::addKey));
    EXPECT_EQ(add->getPos(), 1);
    guitest::release(page.button(FxVintageRoom::addKey));
    EXPECT_EQ(add->getPos(), 0);
    guitest::click(page.button(FxVintageRoom::freezeKey));
    EXPECT_EQ(freeze->getPos(), 1);
    guitest::click(page.button(FxVintageRoom::freezeKey));
    EXPECT_EQ(freeze->getPos(), 0);
}

// Each read-out follows its own parameter while the unit is bound, and nothing after the page lets
// go; each is named by its parameter's name written just above it.
TEST_F(FxVintageTest, RoomReadoutsFollowTheirParametersUnderTheirNames)
{
    FxVintageRoom page;
    show(page, 2, 8);
    // The read-outs and labels are gathered from the page's children, so the checks don't depend
    // on the order in which the page made them. Hidden labels are left out, since a name nobody
    // sees must not count.
    std::vector<gui_modules::Fx7Segment*> readouts;
    std::vector<juce::Label*> names;
    for (auto* child : page.getChildren())
    {
        if (auto* r = dynamic_cast<gui_modules::Fx7Segment*>(child)) readouts.push_back(r);
        if (auto* l = dynamic_cast<juce::Label*>(child); l != nullptr && l->isVisible()) names.push_back(l);
    }
    ASSERT_EQ(readouts.size(), static_cast<size_t>(FxVintageRoom::displays));
    // A set holds each parameter once. Two read-outs bound to the same parameter would make it
    // smaller than the list of read-outs, which the check after the loop catches.
    std::set<ncl::Cpar*> shown;
    for (auto* r : readouts)
    {
        ncl::Cpar* p = pageWidgetParam(*r);
        ASSERT_NE(p, nullptr);
        shown.insert(p);
        const juce::String name = gui_models::nameOf(*p);
        // A label counts as the name when its text matches, its left edge is that of the read-out,
        // and its bottom is 0 to 4 pixels above the read-out's top. For a read-out at y = 100,
        // bottoms from 96 to 100 pass.
        const auto above = std::find_if(names.begin(), names.end(),
                                        [&](juce::Label* l)
                                        {
                                            return l->getText() == name && l->getBottom() <= r->getY() &&
                                                   l->getBottom() >= r->getY() - 4 && l->getX() == r->getX();
                                        });
        EXPECT_NE(above, names.end()) << name;
        // The lowest and highest positions must show different values. The pump after each change
        // lets the read-out receive it before its value is read.
        p->setPos(0);
        guitest::pump();
        const float low = r->value;
        p->setPos(p->steps() - 1);
        guitest::pump();
        EXPECT_NE(r->value, low) << name;
    }
    EXPECT_EQ(shown.size(), readouts.size()) << "each read-out shows a parameter of its own";
    // Passing null for the slots makes the page unbind its widgets; a read-out that kept its
    // pointer would go on showing the old unit.
    page.setParams(nullptr, nullptr);
    for (auto* r : readouts) EXPECT_EQ(pageWidgetParam(*r), nullptr);
}

TEST_F(FxVintageTest, ReverbRowsLightTheBandOfEachValue)
{
    FxVintageReverb page;
    show(page, 1, 9);
    struct Case
    {
        int slot, row;
        float value;
        int lit;
    };
    const Case cases[] = {{1, FxVintageReverb::decay, 4.5f, 0},     {1, FxVintageReverb::decay, 0.45f, 15},
                          {1, FxVintageReverb::decay, 4.3f, 0},     {1, FxVintageReverb::decay, 4.25f, 1},
                          {0, FxVintageReverb::preDelay, 0.0f, 12}, {0, FxVintageReverb::preDelay, 120.0f, 0},
                          {4, FxVintageReverb::modSpeed, 0.0f, 4},  {4, FxVintageReverb::modSpeed, 100.0f, 0},
                          {2, FxVintageReverb::loMult, 0.5f, 3},    {5, FxVintageReverb::loCut, 100.0f, 1},
                          {3, FxVintageReverb::hiMult, 0.67f, 0},   {6, FxVintageReverb::hiCut, 5000.0f, 3}};
    for (const Case& c : cases)
    {
        // The case gives a real parameter value and not a position, and the pump delivers the
        // change to the page before its row is read.
        slot(1, c.slot)->set(c.value);
        guitest::pump();
        EXPECT_EQ(page.lit[static_cast<size_t>(c.row)], c.lit) << c.slot << " " << c.value;
    }
    // MOD SPD's row has four LEDs: its fifth band lights none.
    EXPECT_EQ(FxVintageReverb::ledsIn(FxVintageReverb::modSpeed), 4);
    // These fix both ends of the layout: index 0 is at the top of a row and a higher index lies
    // further down.
    EXPECT_EQ(FxVintageReverb::ledPosition(FxVintageReverb::decay, 0), juce::Point<int>(228, 36));
    EXPECT_EQ(FxVintageReverb::ledPosition(FxVintageReverb::preDelay, 12), juce::Point<int>(308, 252));
    // Below the last bound the row keeps what it showed.
    EXPECT_EQ(FxVintageReverb::bandOf(FxVintageReverb::decay, 0.1f, 7), 7);
}

// Unit 5 gets its values before the page is bound to it, so no later change could bring them in.
// Binding alone has to work out the rows.
TEST_F(FxVintageTest, ReverbShowsANewUnitsValuesAtOnce)
{
    FxVintageReverb page;
    ASSERT_TRUE(useModel(5, 9));
    slot(5, 1)->set(0.45f);
    slot(5, 0)->set(0.0f);
    show(page, 1, 9);
    slot(1, 1)->set(4.5f);
    guitest::pump();
    EXPECT_EQ(page.lit[FxVintageReverb::decay], 0);
    // The index is set before the slots, and nothing is pumped before the checks. The rows must
    // therefore be right when setParams returns: 0.45 gives 15 and 0.0 gives 12.
    page.setFxIndex(5);
    page.setParams(nullptr, unit(5)->slots);
    EXPECT_EQ(page.lit[FxVintageReverb::decay], 15);
    EXPECT_EQ(page.lit[FxVintageReverb::preDelay], 12);
}

TEST_F(FxVintageTest, AClickOnThePageSwitchesWhatAFaderEdits)
{
    FxVintageReverb page;
    // A second unit with the same model is prepared for the end of the test, where the page moves
    // to it.
    ASSERT_TRUE(useModel(6, 9));
    show(page, 1, 9);
    const juce::Image green = gui_modules::Pictures::get("VintageReverbKnobGreen_1X32Y32H64_png");
    const juce::Image red = gui_modules::Pictures::get("VintageReverbKnobRed_1X32Y32H64_png");
    struct Case
    {
        int x, fader, slot;
        bool second;
    };
    // Each fader has a first and a second function: slots 1 and 0, 2 and 5, 3 and 6. The page
    // starts on the first ones, so each pair clicks the second and then the first, and both clicks
    // make a real change.
    const Case cases[] = {{300, 0, 0, true},  {200, 0, 1, false}, {500, 1, 5, true},
                          {400, 1, 2, false}, {700, 2, 6, true},  {600, 2, 3, false}};
    for (const Case& c : cases)
    {
        // The event goes straight to the page at y = 10, as the choice depends on the x position
        // on the page and not on a hit on the fader.
        page.mouseDown(guitest::mouseEvent(page, c.x, 10));
        const auto f = static_cast<size_t>(c.fader);
        EXPECT_EQ(page.fader(c.fader).param, slot(1, c.slot)) << c.x;
        EXPECT_EQ(page.second[f], c.second) << c.x;
        // juce::Image compares the shared pixel data and not the pixels, so the fader must hold
        // the very image that Pictures::get hands out, not a copy.
        EXPECT_TRUE(page.fader(c.fader).image == (c.second ? green : red)) << c.x;
    }
    // Outside the bands nothing changes.
    page.mouseDown(guitest::mouseEvent(page, 300, 10));
    // x = 100 lies left of the bands and x = 900 right of them. Fader 0 must stay on slot 0, which
    // the click at x = 300 chose.
    page.mouseDown(guitest::mouseEvent(page, 100, 10));
    page.mouseDown(guitest::mouseEvent(page, 900, 10));
    EXPECT_EQ(page.fader(0).param, slot(1, 0));
    // The two bars overlap from x = 254 to 264. The probes at 280 and 240 lie outside that
    // overlap, so each can tell which single bar is painted.
    EXPECT_EQ(FxVintageReverb::barArea(0, true), juce::Rectangle<int>(254, 320, 54, 6));
    EXPECT_EQ(FxVintageReverb::barArea(0, false), juce::Rectangle<int>(220, 320, 44, 6));
    const juce::Image back = gui_modules::Pictures::get("VintageReverbRGB_png");
    juce::Image shot = page.createComponentSnapshot(page.getLocalBounds());
    EXPECT_NE(shot.getPixelAt(280, 323), back.getPixelAt(280, 323)) << "the green bar";
    EXPECT_EQ(shot.getPixelAt(240, 323), back.getPixelAt(240, 323)) << "no red bar";

    // Another unit of the model starts on the first functions.
    page.setFxIndex(6);
    // Binding another unit drops the second-function choice as well as the old slots, so fader 0
    // edits slot 1 of unit 6 and shows the red knob again.
    page.setParams(nullptr, unit(6)->slots);
    EXPECT_EQ(page.fader(0).param, slot(6, 1));
    EXPECT_FALSE(page.second[0]);
    EXPECT_TRUE(page.fader(0).image == red);
    shot = page.createComponentSnapshot(page.getLocalBounds());
    EXPECT_EQ(shot.getPixelAt(240, 323), juce::Colour(col_fixcol[12]));
    page.mouseDown(guitest::mouseEvent(page, 300, 10));
    // A click after the move must reach the new unit's slot 0 and not that of unit 1.
    EXPECT_EQ(page.fader(0).param, slot(6, 0));
}

TEST_F(FxVintageTest, PlateNeedleStandsByTheInputAndFallsThreePercentPerPacket)
{
    struct Case
    {
        int left, right, target;
    };
    // The louder channel decides: -10 with -40 dB gives 501. From -22 to -5 dB the targets rise by
    // about 33.4 per dB, as 501 + 5 * 33.4 = 668. At +2 dB the needle is at its end, 1336, and +20
    // dB goes no further.
    const Case cases[] = {{-5 * dB, -120 * dB, 668}, {-120 * dB, 2 * dB, 1336}, {20 * dB, 0, 1336},
                          {-120 * dB, -120 * dB, 0}, {-22 * dB, -30 * dB, 100}, {-10 * dB, -40 * dB, 501}};
    for (const Case& c : cases) EXPECT_EQ(FxVintagePlate::needleTarget(c.left, c.right), c.target) << c.left;

    FxVintagePlate page;
    show(page, 3, 10);
    levels(3, 2 * dB, -120 * dB);
    tick();
    // A rise is shown in full after one tick; the slow movement below applies to falling.
    EXPECT_EQ(page.needle.position, 1336);
    auto* recorder = new guitest::RepaintRecorder;
    page.setCachedComponentImage(recorder);
    recorder->areas.clear();
    levels(3, -120 * dB, -120 * dB);
    tick();
    // 1336 * 0.97 = 1295.92 shows as 1295, and 1295.92 * 0.97 = 1257.04 shows as 1257 on the next
    // tick. Starting again from the truncated 1295 would give 1256, so the fraction has to be
    // carried between packets.
    EXPECT_EQ(page.needle.position, 1295);
    tick();
    EXPECT_EQ(page.needle.position, 1257);
    // Each falling step repaints the needle's window once, and nothing else on the page.
    EXPECT_EQ(recorder->areas, (std::vector<juce::Rectangle<int>>{FxVintagePlate::needleWindow,
                                                                  FxVintagePlate::needleWindow}));
}

TEST_F(FxVintageTest, PlatePushButtonsStepPreDelayByTwoAndDecayByOne)
{
    FxVintagePlate page;
    show(page, 3, 10);
    ncl::Cpar* preDelay = slot(3, 0);
    ncl::Cpar* decay = slot(3, 1);
    // Both start at 50, away from the ends, so that no step is cut short by a limit.
    preDelay->setPos(50);
    decay->setPos(50);
    struct Case
    {
        int button;
        ncl::Cpar* par;
        int pos;
    };
    // The order matters: each up button is followed by its down button, so pre-delay goes 50, 52,
    // 50 and decay 50, 51, 50. Both are back at 50 for the last check.
    const Case cases[] = {{2, preDelay, 52}, {3, preDelay, 50}, {0, decay, 51}, {1, decay, 50}};
    for (const Case& c : cases)
    {
        guitest::press(page.step(c.button));
        EXPECT_EQ(c.par->getPos(), c.pos) << c.button;
    }
    // The pointers run in the opposite order to the slots: the first shows decay from slot 1, the
    // next pre-delay from slot 0. The ordinary faders begin at slot 2.
    EXPECT_EQ(page.fader(FxVintagePlate::firstPointer + 1).param, preDelay);
    EXPECT_EQ(page.fader(FxVintagePlate::firstPointer).param, decay);
    EXPECT_EQ(page.fader(FxVintagePlate::firstFader).param, slot(3, 2));
    // A page let go of steps nothing.
    page.setParams(nullptr, nullptr);
    // The button is pressed with no parameter behind it. It must cope with that and leave the old
    // unit's pre-delay at 50.
    guitest::press(page.step(2));
    EXPECT_EQ(preDelay->getPos(), 50);
}

} // namespace fxvintagetest
