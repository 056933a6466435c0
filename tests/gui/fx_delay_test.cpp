// The delay pages against units running their models: the stereo delay's pointers and mode keys,
// the multi-tap diagram, and the tape delay's tape and needles.
#include "fx_drawn_page_env.h"
#include "gui/fx/FxPageTable.h"
#include "gui/fx/FxStereoDelay.h"
#include "gui/fx/FxTapeDelay.h"
#include "gui/fx/FxUltraTapDelay.h"
#include "gui/widgets/FxRadioButton.h"
#include "gui/widgets/FxRotary.h"

#include <climits>
#include <cmath>

namespace fxdelaytest
{
using namespace fxdrawntest;
using Tap = FxUltraTapDelay;

// Pure functions such as pointerTarget, needleTarget and layOut are checked against tables of
// inputs, while live pages are fed levels or parameter values and read back. Meter-driven state
// moves on tick(), so the levels go in first; parameter-driven state needs a guitest::pump()
// between setPos and the check. The fixture adds nothing to its base, whose TearDown puts levels
// and models back.
class FxDelayTest : public FxDrawnPageTest
{
};

TEST_F(FxDelayTest, StereoDelayPointersRiseAtOnceAndFallThreePercentPerPacket)
{
    struct Law
    {
        int level, height;
    };
    // Levels count 256 to the dB, so -1000 is about -3.9 dB and lands between the heights for 0
    // and -6 dB. From -72 dB down the height is 0, while the top is open: 6 dB gives 236 and
    // INT_MAX must go higher still without wrapping round.
    const Law laws[] = {{0, 186},       {-6 * dB, 136}, {-12 * dB, 100},   {-24 * dB, 58},
                        {-36 * dB, 36}, {-72 * dB, 0},  {-72 * dB - 1, 0}, {-120 * dB, 0},
                        {6 * dB, 236},  {-1000, 154},   {INT_MIN, 0}};
    for (const Law& l : laws) EXPECT_EQ(FxStereoDelay::pointerTarget(l.level), l.height) << l.level;
    EXPECT_GT(FxStereoDelay::pointerTarget(INT_MAX), 236);

    FxStereoDelay page;
    show(page, 3, 18);
    levels(3, 0, -72 * dB);
    tick();
    // Position is a height above scaleFloor, so the difference shrinks as the pointer rises:
    // height 186 gives 86, height 0 gives 272.
    EXPECT_EQ(FxStereoDelay::scaleFloor - page.pointers[0].position, 86);
    EXPECT_EQ(FxStereoDelay::scaleFloor - page.pointers[1].position, 272);
    levels(3, -120 * dB, -120 * dB);
    // Each packet takes 3 % off the unrounded height, which has to survive between packets: 186
    // becomes 180.42 and then 175.007, shown as 180 and 175, whereas a fall from the truncated 180
    // would show 174. After 200 packets about 0.4 is left, which truncates to 0.
    float expected = 186.0f;
    for (int packet = 0; packet < 200; ++packet)
    {
        tick();
        expected *= 0.97f;
        ASSERT_EQ(page.pointers[0].position, static_cast<int>(expected)) << packet;
    }
    EXPECT_EQ(FxStereoDelay::scaleFloor - page.pointers[0].position, 272);
}

TEST_F(FxDelayTest, StereoDelayModeKeysSelectAndASecondClickReturnsToStereo)
{
    FxStereoDelay page;
    show(page, 3, 18);
    ncl::Cpar* mode = slot(3, FxStereoDelay::modeSlot);
    ASSERT_STREQ(mode->name.load(), "mode");
    struct Step
    {
        int key, mode;
    };
    // Each step starts from the mode the one before it left, so the order matters: the second
    // click on key 1 gives 0, and the last step goes from 2 straight to 1.
    const Step steps[] = {{1, 1}, {1, 0}, {2, 2}, {0, 0}, {2, 2}, {1, 1}};
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.key);
        guitest::click(*page.modeKeys[static_cast<size_t>(s.key)]);
        guitest::pump();
        EXPECT_EQ(mode->getPos(), s.mode);
        for (int k = 0; k < FxStereoDelay::modes; ++k)
            EXPECT_EQ(page.modeKeys[static_cast<size_t>(k)]->getToggleState(), k == s.mode) << k;
    }
}

TEST_F(FxDelayTest, MultiTapDiagramPlacesPansAndFadesTheTaps)
{
    // TIME step 99 (100 ms), FACTOR 1 (step 4), no pre-delay, MODE JUMP, WIDTH 0 unless a case says.
    const Tap::Settings base{99, 0, 0.0f, 4, 0, Tap::jump, 100};
    struct Case
    {
        const char* what;
        Tap::Settings s;
        // One entry for each tap drawn, in tap order; the length of x is the expected number of
        // taps.
        std::vector<int> x, y, alpha;
    };
    auto with = [&](auto change)
    {
        Tap::Settings s = base;
        change(s);
        return s;
    };
    // With n repeats there are n + 1 taps, the last at 415 and the others at their truncated share
    // of the total time: 2 repeats give 138, 276, 415. A pre-delay of 200 makes the total 200 + 2
    // * 100 = 400, so the first tap lies at 300 / 400 of 415, or 311. WIDTH is centred on 100: 150
    // pans by 27, 200 by 54, and focus and spread put one pair at a third of that, 18. Slope costs
    // 3 alpha per dB for each tap, so -24 dB takes off 72 a time.
    const Case cases[] = {
        {"one repeat lies on the axis at the end",
         with([](Tap::Settings& s) { s.width = 200; }),
         {415},
         {0},
         {255}},
        {"one repeat, any mode",
         with([](Tap::Settings& s) { s.mode = Tap::spread, s.width = 0; }),
         {415},
         {0},
         {255}},
        {"jump at full width alternates, first above",
         with([](Tap::Settings& s) { s.repeats = 15, s.width = 200; }),
         {25, 51, 77, 103, 129, 155, 181, 207, 233, 259, 285, 311, 337, 363, 389, 415},
         {-54, 54, -54, 54, -54, 54, -54, 54, -54, 54, -54, 54, -54, 54, -54, 54},
         std::vector<int>(16, 255)},
        {"slope -24 dB fades each tap by 72, never below 1",
         with([](Tap::Settings& s) { s.repeats = 4, s.slope = -24.0f; }),
         {83, 166, 249, 332, 415},
         {0, 0, 0, 0, 0},
         {255, 183, 111, 39, 1}},
        {"slope +24 dB: the last tap is opaque",
         with([](Tap::Settings& s) { s.repeats = 2, s.slope = 24.0f; }),
         {138, 276, 415},
         {0, 0, 0},
         {111, 183, 255}},
        {"move at half width pans from left to right",
         with([](Tap::Settings& s) { s.repeats = 2, s.mode = Tap::move, s.width = 150; }),
         {138, 276, 415},
         {-27, 0, 27},
         {255, 255, 255}},
        {"focus",
         with([](Tap::Settings& s) { s.repeats = 3, s.mode = Tap::focus, s.width = 200; }),
         {103, 207, 311, 415},
         {-54, 54, -18, 18},
         {255, 255, 255, 255}},
        {"spread",
         with([](Tap::Settings& s) { s.repeats = 3, s.mode = Tap::spread, s.width = 200; }),
         {103, 207, 311, 415},
         {18, -18, 54, -54},
         {255, 255, 255, 255}},
        {"pre-delay moves the first tap along",
         with([](Tap::Settings& s) { s.repeats = 1, s.preDelay = 200; }),
         {311, 415},
         {0, 0},
         {255, 255}},
        {"a total time of 0 draws nothing",
         with([](Tap::Settings& s) { s.time = 0, s.factor = 0, s.repeats = 15; }),
         {},
         {},
         {}},
        {"a factor step beyond the list counts as 1",
         with([](Tap::Settings& s) { s.repeats = 1, s.factor = 9; }),
         {207, 415},
         {0, 0},
         {255, 255}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const Tap::Diagram d = Tap::layOut(c.s);
        // The loop runs over the whole fixed-size diagram, not just the expected taps, because x
        // == 0 is what marks an entry as holding no tap.
        for (size_t j = 0; j < Tap::maxTaps; ++j)
        {
            if (j >= c.x.size())
            {
                EXPECT_EQ(d[j].x, 0) << j;
                continue;
            }
            EXPECT_EQ(d[j].x, c.x[j]) << j;
            EXPECT_EQ(d[j].y, c.y[j]) << j;
            EXPECT_EQ(d[j].alpha, c.alpha[j]) << j;
        }
    }
}

TEST_F(FxDelayTest, MultiTapPageFollowsItsParametersAndDropsRemovedTaps)
{
    FxUltraTapDelay page;
    show(page, 5, 19);
    const auto p = [](int s) { return slot(5, s); };
    // The slot constants are checked by parameter name first, so that a moved slot stops the test
    // here rather than showing up as a wrong diagram.
    ASSERT_STREQ(p(Tap::repeatsSlot)->name.load(), "rep");
    ASSERT_STREQ(p(Tap::widthSlot)->name.load(), "wid");
    p(Tap::repeatsSlot)->setPos(15);
    p(Tap::modeSlot)->setPos(Tap::jump);
    p(Tap::widthSlot)->setPos(200);
    guitest::pump();
    EXPECT_EQ(page.taps[15].x, 415);
    EXPECT_EQ(page.taps[0].y, -54);
    p(Tap::repeatsSlot)->setPos(3);
    guitest::pump();
    // Three repeats leave taps 0 to 3; the entries filled by the earlier sixteen must be cleared,
    // or their old positions would remain.
    for (size_t j = 4; j < Tap::maxTaps; ++j) EXPECT_EQ(page.taps[j].x, 0) << j;
    EXPECT_EQ(page.taps[3].x, 415);
    // The shortest time at the smallest factor without pre-delay: no tap, and no NaN reaches paint.
    p(Tap::timeSlot)->setPos(0);
    p(Tap::factorSlot)->setPos(0);
    p(Tap::preDelaySlot)->setPos(0);
    guitest::pump();
    for (const Tap::Tap& t : page.taps) EXPECT_EQ(t.x, 0);
    EXPECT_NO_FATAL_FAILURE(page.createComponentSnapshot(page.getLocalBounds()));
}

TEST_F(FxDelayTest, TapeDelayNeedlesAndTapeFollowTheMeterWhileInserted)
{
    struct Law
    {
        int level, position;
    };
    // The needle stops at both ends: 0 dB and anything louder give 1219, and -120 dB and INT_MIN
    // both give 117.
    const Law laws[] = {{-6 * dB, 668},   {0, 1219},      {10 * dB, 1219}, {-9 * dB, 570},
                        {-120 * dB, 117}, {INT_MIN, 117}, {INT_MAX, 1219}};
    for (const Law& l : laws) EXPECT_EQ(FxTapeDelay::needleTarget(l.level), l.position) << l.level;

    // Declared before the page, which stays bound to it until it goes.
    auto ins = insertSwitch();
    FxTapeDelay page;
    show(page, 2, 20, ins.get());
    levels(2, -6 * dB, 0);
    tick();
    EXPECT_EQ(page.needles[0].position, 668);
    EXPECT_EQ(page.needles[1].position, 1219);

    // Bypassed the tape stands; inserted each of the five pictures shows for two packets.
    const int still = page.tapeFrame();
    // Four packets would turn a running tape by two pictures, so an unchanged frame shows that it
    // stands.
    for (int packet = 0; packet < 4; ++packet) tick();
    EXPECT_EQ(page.tapeFrame(), still);
    ins->setPos(1);
    // The picture moves on with every second packet: the first packet after inserting still shows
    // 0, the second brings 1, and after 4 the count wraps to 0.
    std::vector<int> frames;
    for (int packet = 0; packet < 10; ++packet)
    {
        tick();
        frames.push_back(page.tapeFrame());
    }
    EXPECT_EQ(frames, (std::vector<int>{0, 1, 1, 2, 2, 3, 3, 4, 4, 0}));
    page.setVisible(false);
    tick();
    EXPECT_EQ(page.tapeFrame(), 0) << "a hidden page does not turn its tape";
}

TEST_F(FxDelayTest, PageTableBuildsTheDelayPages)
{
    for (int code : {18, 19, 20})
    {
        auto made = fxpages::factory(code)(false);
        ASSERT_NE(made, nullptr);
        // The codes are the ones show() hands to useModel for these pages, so each has to build
        // the page class that belongs to its model.
        const bool right = code == 18   ? dynamic_cast<FxStereoDelay*>(made.get()) != nullptr
                           : code == 19 ? dynamic_cast<FxUltraTapDelay*>(made.get()) != nullptr
                                        : dynamic_cast<FxTapeDelay*>(made.get()) != nullptr;
        EXPECT_TRUE(right) << code;
    }
}

} // namespace fxdelaytest
