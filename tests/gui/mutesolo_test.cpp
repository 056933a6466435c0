/*
 * Tests three buttons: one that toggles a mute or its override, one that switches after a long
 * hold, and a plain squared one. The first writes one parameter and takes its look from another,
 * so a click and the visible change are checked separately, with messages pumped in between. The
 * hold button counts ticks of the control engine while it is pressed and lets go of them
 * afterwards. What a click on the mute button does also depends on the muteovr setting in CCE,
 * which the fixture puts back to 0 after each test. Expected colours come from the shared colour
 * tables, and pixels are sampled away from the text.
 */
#include "core/colors.h"
#include "gui/widgets/MuteSoloButton.h"
#include "gui/widgets/PhantomButton.h"
#include "gui/widgets/SquaredButton.h"
#include "model/control/ce_config.h"
#include "thread_probe.h"
#include "widget_test_env.h"

#include <cstdlib>
#include <thread>

#include <framework/FrameworkButtons.h>

using gui_modules::MuteSoloButton;
using gui_modules::PhantomButton;

namespace
{

// `mute` is what a click toggles, `shown` decides the look, and `ovr` is the override that a click
// may set or clear instead.
class MuteSoloTest : public widgettest::EngineTest
{
protected:
    MuteSoloTest()
    {
        mute.defineInt("mute", nullptr, 0, 0, 1);
        shown.defineInt("shown", nullptr, 0, 0, 3);
        ovr.defineInt("ovr", nullptr, 0, 0, 1);
        guitest::pump();
    }
    void TearDown() override
    {
        // The setting lives in CCE and not in the fixture, so it is put back while the base class
        // has not yet torn anything down.
        CCE->cfg->muteovr->setPos(0);
        widgettest::EngineTest::TearDown();
    }

    ncl::Cnode top{nullptr, "top", nullptr, 0};
    ncl::Cpar mute{&top};
    ncl::Cpar shown{&top};
    ncl::Cpar ovr{&top};
    guitest::Host host;
};

// Position 0 is unlit. Position 1, the button's own state, fills it with the base colour under
// dark text. Positions 2 and 3, a state that comes from elsewhere, give a pale fill with text and
// edge in the base colour.
TEST_F(MuteSoloTest, ShownPositionGivesUnlitOwnOrForeignLook)
{
    struct Case
    {
        int pos;
        bool lit;
        bool solid;
    };
    const Case cases[] = {{0, false, false}, {1, true, true}, {2, true, false}, {3, true, false}};
    const uint32_t base = col_fixcol[12];
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "shown position " << c.pos);
        shown.setPos(c.pos);
        MuteSoloButton b(96, 40, &mute, &shown, "MUTE");
        b.setColor(base, 0);
        host.add(b);
        EXPECT_TRUE(b.isVisible());
        EXPECT_EQ(b.getName(), "MuteSoloButton");
        EXPECT_EQ(b.getToggleState(), c.lit);
        EXPECT_EQ(b.litTextColor, c.pos == 1 ? col_greyscale[0] : base);
        EXPECT_EQ(b.findColour(juce::TextButton::textColourOnId), juce::Colour(b.litTextColor));
        EXPECT_EQ(b.findColour(juce::TextButton::textColourOffId), juce::Colour(col_greyscale[5]));
        // One point near the bottom, clear of the caption, and one on the left edge.
        const auto fill = guitest::pixelAt(b, 8, 35);
        const auto edge = guitest::pixelAt(b, 0, 20);
        if (!c.lit)
        {
            EXPECT_EQ(fill, juce::Colour(col_greyscale[2]));
            EXPECT_EQ(edge, juce::Colour(col_greyscale[5]));
        }
        else if (c.solid)
        {
            EXPECT_EQ(fill, juce::Colour(base));
            EXPECT_EQ(edge, juce::Colour(base));
        }
        else
        {
            // The pale fill is the unlit background under the base colour at a quarter opacity, so
            // each channel is about 0.75 of the background plus 0.25 of the base: 40 under 200
            // gives about 80. Blending rounds, hence the comparison with a tolerance.
            const auto quarter =
                juce::Colour(col_greyscale[2]).overlaidWith(juce::Colour(base).withAlpha(0.25f));
            EXPECT_TRUE(guitest::nearColour(fill, quarter))
                << fill.toString() << " vs " << quarter.toString();
            EXPECT_EQ(edge, juce::Colour(base));
        }
    }
}

// The cases amount to three rules in this order. With the setting on, an override parameter bound
// and `shown` above 1, the click sets the override. Otherwise a set override is cleared. Otherwise
// the mute is toggled. The order matters: with the setting on, `shown` at 3 and the override
// already 1, it stays 1 instead of being cleared.
TEST_F(MuteSoloTest, ClickAdvancesSetsOrClearsTheOverride)
{
    struct Case
    {
        const char* what;
        bool muteovr;
        int shownPos;
        int ovrPos;
        bool withOverride;
        int muteAfter;
        int ovrAfter;
    };
    const Case cases[] = {
        {"override setting on, state from elsewhere: set the override", true, 2, 0, true, 0, 1},
        {"override setting on, state from elsewhere, override already set", true, 3, 1, true, 0, 1},
        {"override setting on, own state: toggle", true, 1, 0, true, 1, 0},
        {"override setting on, own state, override set: clear it", true, 1, 1, true, 0, 0},
        {"override setting off: clear a set override", false, 2, 1, true, 0, 0},
        {"override setting off, override off: toggle", false, 2, 0, true, 1, 0},
        {"override setting on, no override parameter: toggle", true, 2, 0, false, 1, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        CCE->cfg->muteovr->setPos(c.muteovr ? 1 : 0);
        // Makes sure the setting took the value, since the expectations of the case depend on it.
        ASSERT_EQ(CCE->cfg->muteovr->getPos(), c.muteovr ? 1 : 0);
        mute.setPos(0);
        shown.setPos(c.shownPos);
        ovr.setPos(c.ovrPos);
        // The constructor takes no override parameter, so the button is built unbound and gets its
        // parameters through setParams.
        MuteSoloButton b(66, 36, nullptr, nullptr, "M");
        b.setParams(&mute, &shown, c.withOverride ? &ovr : nullptr, false);
        host.add(b);
        guitest::press(b);
        guitest::release(b);
        EXPECT_EQ(mute.getPos(), c.muteAfter);
        EXPECT_EQ(ovr.getPos(), c.ovrAfter);
    }
}

// One parameter serves as click target and as source of the look, so the button behaves as a plain
// toggle.
TEST_F(MuteSoloTest, SameParameterTwiceTogglesAndShowsIt)
{
    MuteSoloButton b(48, 48, &mute, &mute, "ON");
    host.add(b);
    guitest::press(b);
    EXPECT_EQ(mute.getPos(), 1);
    // The look changes only when the parameter reports back.
    ASSERT_TRUE(guitest::pumpUntil([&] { return b.getToggleState(); }));
    // The release must not toggle again. If it did, the parameter would be back at 0 here and the
    // next press would leave it at 1.
    guitest::release(b);
    guitest::press(b);
    EXPECT_EQ(mute.getPos(), 0);
    ASSERT_TRUE(guitest::pumpUntil([&] { return !b.getToggleState(); }));
}

// With no separate parameter for the look, the button shows the mute itself. Turning clicks off
// blocks the write only.
TEST_F(MuteSoloTest, ClicksOffStillFollowsItsParameter)
{
    MuteSoloButton b(48, 48, &mute, nullptr, "M");
    b.clickEnabled = false;
    host.add(b);
    guitest::press(b);
    EXPECT_EQ(mute.getPos(), 0);
    mute.setPos(1);
    ASSERT_TRUE(guitest::pumpUntil([&] { return b.getToggleState(); }));
}

TEST_F(MuteSoloTest, WarningShowsOnlyWhileLit)
{
    const juce::Colour red(0xFFF25056);
    shown.setPos(0);
    MuteSoloButton b(96, 40, &mute, &shown, "SOLO");
    // The last argument turns the warning on; with it the button shows red near its edges while
    // lit.
    b.setParams(&mute, &shown, nullptr, true);
    host.add(b);
    EXPECT_NE(guitest::pixelAt(b, 3, 20), red);
    shown.setPos(1);
    // Delivers the notification by hand, so the new look can be sampled at once without pumping.
    b.listener_callback(0, &shown);
    EXPECT_EQ(guitest::pixelAt(b, 3, 20), red);
    EXPECT_EQ(guitest::pixelAt(b, 48, 2), red);
}

// Follows one button from unbound to bound, rebound and detached. Binding takes effect at once,
// unlike later changes, which arrive by notification.
TEST_F(MuteSoloTest, RebindingDetachingAndColoursOfAnUnboundButton)
{
    // Declared before the button, so it is destroyed after it.
    ncl::Cpar other{&top};
    other.defineInt("other", nullptr, 0, 0, 1);
    MuteSoloButton b(48, 48, nullptr, nullptr, "M");
    EXPECT_FALSE(b.isVisible());
    EXPECT_FALSE(b.getToggleState());
    // Without a parameter the colours are only stored.
    b.setColor(0xFF4175C8, 0xFF123456);
    EXPECT_EQ(b.baseColor, 0xFF4175C8u);
    EXPECT_EQ(b.frameColor, 0xFF123456u);
    // The frame colour has been stored but not applied: the text keeps the default grey until a
    // parameter is bound further down.
    EXPECT_EQ(b.findColour(juce::TextButton::textColourOffId), juce::Colour(col_greyscale[5]));
    guitest::press(b);
    guitest::release(b);
    EXPECT_EQ(mute.getPos(), 0);

    mute.setPos(1);
    b.setParams(&mute, nullptr, nullptr, false);
    EXPECT_TRUE(b.isVisible());
    EXPECT_TRUE(b.getToggleState());
    EXPECT_EQ(b.findColour(juce::TextButton::textColourOffId), juce::Colour(0xFF123456));
    b.setParams(&other, nullptr, nullptr, false);
    EXPECT_FALSE(b.getToggleState());
    // Ends at 1 while `other` is at 0, so a button that still followed its old parameter would
    // light up.
    mute.setPos(0);
    mute.setPos(1);
    guitest::settle();
    EXPECT_FALSE(b.getToggleState());

    // Detached: look kept, clicks inert, changes no longer arrive.
    other.setPos(1);
    ASSERT_TRUE(guitest::pumpUntil([&] { return b.getToggleState(); }));
    b.setParams(nullptr, nullptr, nullptr, false);
    other.setPos(0);
    guitest::settle();
    EXPECT_TRUE(b.getToggleState());
    // Hosted so that the press reaches a button on display; the parameter it was bound to last
    // must stay at 0.
    host.add(b);
    guitest::press(b);
    EXPECT_EQ(other.getPos(), 0);
}

TEST_F(MuteSoloTest, ChangesFromAnotherThreadRepaintOnTheMessageThreadOnly)
{
    guitest::ButtonProbe<MuteSoloButton> b(48, 48, &mute, nullptr, "M");
    host.add(b);
    ASSERT_TRUE(guitest::pumpUntil([&] { return !b.paintThreads.empty(); }));
    std::thread writer([this] { mute.setPos(1, false, 0); });
    writer.join();
    // The write has finished on the other thread but nothing has been pumped yet, so an empty list
    // shows that the button was not called from there.
    EXPECT_TRUE(b.callbackThreads.empty());
    EXPECT_FALSE(b.getToggleState());
    ASSERT_TRUE(guitest::pumpUntil([&] { return b.getToggleState(); }));
    ASSERT_TRUE(guitest::pumpUntil([&] { return b.repaintedSinceLastCallback(); }));
    b.expectMessageThreadOnly();
}

// Reuses the parameters, host and teardown of the mute tests.
class PhantomTest : public MuteSoloTest
{
protected:
    // Ticks delivered by hand, so the control engine's own heartbeat does not race the count.
    static void tick(PhantomButton& b, int n)
    {
        for (int i = 0; i < n; ++i) b.listener_callback(9, CE->tick);
    }
};

// Ten ticks do nothing and the eleventh switches. It also ends the hold, so 25 ticks, more than
// two holds' worth, leave the parameter at 1 instead of toggling it back.
TEST_F(PhantomTest, HoldSwitchesOnTheEleventhTickOnly)
{
    struct Case
    {
        int ticks;
        int expected;
    };
    const Case cases[] = {{1, 0}, {10, 0}, {11, 1}, {25, 1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.ticks << " ticks");
        mute.setPos(0);
        PhantomButton b(48, 88);
        b.setParam(&mute);
        host.add(b);
        // The control engine's tick is followed only during a hold, so that it can stop otherwise.
        EXPECT_EQ(b.tickListener.get_par(), nullptr);
        b.mouseDown(guitest::mouseEvent(b, 24, 50));
        EXPECT_TRUE(b.armed);
        EXPECT_EQ(b.tickListener.get_par(), CE->tick);
        tick(b, c.ticks);
        EXPECT_EQ(mute.getPos(), c.expected);
        // Once it has switched, the button is disarmed and has dropped the tick although it is
        // still pressed.
        EXPECT_EQ(b.armed, c.ticks < 11);
        EXPECT_EQ(b.tickListener.get_par() != nullptr, c.ticks < 11);
        // Released well outside the button, which must end the hold just the same.
        b.mouseUp(guitest::mouseEvent(b, 200, 200));
        EXPECT_FALSE(b.armed);
        EXPECT_EQ(b.tickListener.get_par(), nullptr);
        EXPECT_EQ(b.progress, 0);
        // Twelve ticks would complete a hold if the button were still armed.
        tick(b, 12);
        EXPECT_EQ(mute.getPos(), c.expected);
    }
}

// The hit area is the 48 by 48 square that starts at y = 20: x from 0 to 47 and y from 20 to 67.
// The cases take its first and last pixel and points just outside it. A button without a parameter
// arms as well.
TEST_F(PhantomTest, OnlyAPressInTheHitAreaArms)
{
    struct Case
    {
        int x, y;
        bool arms;
    };
    const Case cases[] = {{24, 0, false},  {24, 19, false}, {0, 20, true},  {47, 67, true},
                          {48, 40, false}, {24, 68, false}, {24, 80, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "press at " << c.x << "," << c.y);
        PhantomButton b(48, 88);
        b.mouseDown(guitest::mouseEvent(b, c.x, c.y));
        EXPECT_EQ(b.armed, c.arms);
    }
}

// The hold still runs to its end and disarms, but with nothing to write the button also stays off.
TEST_F(PhantomTest, WithoutParameterAHoldSwitchesNothing)
{
    PhantomButton b(48, 88);
    EXPECT_FALSE(b.isVisible());
    EXPECT_TRUE(b.getName().isEmpty());
    b.mouseDown(guitest::mouseEvent(b, 24, 50));
    tick(b, 11);
    EXPECT_FALSE(b.armed);
    EXPECT_FALSE(b.isOn);
}

// Binding a parameter in the middle of a hold drops the hold, so three ticks collected before
// cannot count towards the new parameter. The state itself arrives only after pumping.
TEST_F(PhantomTest, SetParamShowsStateAsynchronouslyAndDisarms)
{
    mute.setPos(1);
    PhantomButton b(48, 88);
    b.mouseDown(guitest::mouseEvent(b, 24, 50));
    tick(b, 3);
    b.setParam(&mute);
    EXPECT_FALSE(b.armed);
    EXPECT_EQ(b.progress, 0);
    ASSERT_TRUE(guitest::pumpUntil([&] { return b.isOn; }));
}

TEST_F(PhantomTest, TheControlEngineHeartbeatDrivesTheHold)
{
    mute.setPos(0);
    PhantomButton b(48, 88);
    b.setParam(&mute);
    host.add(b);
    // The counter is an unsigned millisecond value, so the difference below stays right even if it
    // wraps in between.
    const auto start = juce::Time::getMillisecondCounter();
    b.mouseDown(guitest::mouseEvent(b, 24, 50));
    ASSERT_TRUE(guitest::pumpUntil([&] { return mute.getPos() == 1; }, 30000));
    // Only a lower limit is checked closely: 900 ms for eleven ticks is about 82 ms each. The long
    // timeout above leaves room for a slow machine.
    EXPECT_GE(juce::Time::getMillisecondCounter() - start, 900u);
    // The button is still held, so further ticks may arrive here, and they must not toggle the
    // parameter back.
    guitest::settle();
    EXPECT_EQ(mute.getPos(), 1);
}

// The parameter decides whether the indicator is filled, and state and availability together
// choose its colour. When off, only the outline has that colour.
TEST_F(PhantomTest, PaintShowsStateAvailabilityAndProgress)
{
    struct Case
    {
        bool on, available;
        bool filled;
        uint32_t colour;
    };
    const Case cases[] = {
        {true, true, true, col_fixcol[12]},
        {true, false, true, col_fixcol[18]},
        {false, true, false, col_greyscale[5]},
        {false, false, false, col_greyscale[4]},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "on " << c.on << " available " << c.available);
        mute.setPos(c.on ? 1 : 0);
        PhantomButton b(48, 88);
        b.setParam(&mute);
        b.available = c.available;
        host.add(b);
        // Binding does not set the state at once, so it has to arrive before pixels are sampled.
        ASSERT_TRUE(guitest::pumpUntil([&] { return b.isOn == c.on; }));
        // Inside the indicator, away from the sign; its edge is the outline.
        const auto inside = guitest::pixelAt(b, 7, 64);
        const auto edge = guitest::pixelAt(b, 4, 48);
        if (c.filled)
            EXPECT_EQ(inside, juce::Colour(c.colour));
        else
            EXPECT_NE(inside, juce::Colour(c.colour));
        EXPECT_EQ(edge, juce::Colour(c.colour));
    }

    PhantomButton b(48, 88);
    b.setParam(&mute);
    host.add(b);
    b.mouseDown(guitest::mouseEvent(b, 24, 50));
    // Five of the eleven ticks, so the hold is under way: x = 30 already has the signal colour
    // while x = 18 at the same height is still background.
    tick(b, 5);
    const juce::Colour signal(col_fixcol[12]);
    EXPECT_EQ(guitest::pixelAt(b, 30, 14), signal);
    EXPECT_EQ(guitest::pixelAt(b, 18, 14), juce::Colour(col_greyscale[0]));
    EXPECT_EQ(guitest::pixelAt(b, 2, 80), juce::Colour(col_greyscale[0]));
    // Ending the hold early must also take the progress off the display.
    b.mouseUp(guitest::mouseEvent(b, 24, 50));
    EXPECT_NE(guitest::pixelAt(b, 30, 14), signal);
}

// Unlike the mute button, this one acts on release, and a click leaves its toggle state alone.
TEST_F(MuteSoloTest, SquaredButtonClickReachesThePageOnRelease)
{
    struct Counter : juce::Button::Listener
    {
        void buttonClicked(juce::Button*) override { ++clicks; }
        int clicks = 0;
    } page;
    gui_modules::SquaredButton b("", juce::Colour(0xFF4175C8));
    b.setSize(40, 24);
    b.setButtonText("3");
    b.addListener(&page);
    host.add(b);
    EXPECT_FALSE(b.getTriggeredOnMouseDown());
    guitest::press(b);
    EXPECT_EQ(page.clicks, 0);
    guitest::release(b);
    EXPECT_EQ(page.clicks, 1);
    EXPECT_FALSE(b.getToggleState());
    // Taken off while both objects still exist.
    b.removeListener(&page);
}

// The constructor's colour is used for the lit fill and the lit text; unlit, the button is grey.
TEST_F(MuteSoloTest, SquaredButtonFillsWithItsColourPair)
{
    gui_modules::SquaredButton b("1", juce::Colour(0xFF4175C8));
    b.setSize(40, 24);
    host.add(b);
    EXPECT_EQ(b.getName(), "1");
    EXPECT_EQ(b.findColour(juce::TextButton::textColourOnId), juce::Colour(0xFF4175C8));
    EXPECT_EQ(b.findColour(juce::TextButton::textColourOffId), juce::Colour(col_greyscale[6]));
    EXPECT_EQ(guitest::pixelAt(b, 3, 12), juce::Colour(col_greyscale[4]));
    framework_buttons::setLit(b, true);
    EXPECT_EQ(guitest::pixelAt(b, 3, 12), juce::Colour(0xFF4175C8));
    // A colour set later under the JUCE id replaces the constructor's and shows in the next paint.
    b.setColour(juce::TextButton::buttonOnColourId, juce::Colour(0xFF829900));
    EXPECT_EQ(guitest::pixelAt(b, 3, 12), juce::Colour(0xFF829900));
}

} // namespace
