// The pan dial with its touch handles, and the trim and balance control.
#include "core/colors.h"
#include "gui/widgets/Pan.h"
#include "gui/widgets/TrimBalance.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_chinput.h"
#include "widget_test_env.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using gui_modules::Pan;
using gui_modules::TouchDrag;
using gui_modules::TrimBalance;
using namespace widgettest;

// Fixture for the dial tests: strip 0 of the engine supplies the pan and width that the dials
// show. The dials are locals of the test bodies, so they are destroyed before TearDown runs and
// before `host` goes.
class PanTest : public EngineTest
{
protected:
    ae::Cchannel* strip() { return AE->strips[0]; }
    void SetUp() override
    {
        EngineTest::SetUp();
        // A known start for each test: pan centred, full width. The pump lets pending messages run
        // before a test builds its dial.
        strip()->pan->set(0.0f);
        strip()->wid->set(100.0f);
        guitest::pump();
    }
    guitest::Host host;
};

// A drag of a handle from its resting place to `to` (dial coordinates of the handle's centre).
void dragHandle(TouchDrag& handle, juce::Point<int> to)
{
    // Mouse events are in the handle's own coordinates, so the handle's position is subtracted
    // from `to`: with the handle at (100, 200), a target of (160, 230) in the dial becomes (60,
    // 30). There is no mouseUp here, so that the caller can check the pressed state and then
    // release.
    const juce::Point<int> from(TouchDrag::size / 2, TouchDrag::size / 2);
    const auto target = to - handle.getPosition();
    handle.mouseDown(dragEvent(handle, from, from));
    handle.mouseDrag(dragEvent(handle, from, target));
}

TEST_F(PanTest, DialAnglesAndColours)
{
    struct Case
    {
        const char* what;
        float pan, width;
        float pointer, arcStart, arcEnd;
        uint32_t pointerColour, arcColour;
        bool widthRings;
    };
    const uint32_t dim = 0xFF8E8E8E, bright = 0xFFCBCBCB, green = 0xFE41AB1F, red = 0xFFE50041;
    // The angles follow from 0.9 degrees per unit: the pointer is at 180 + 0.9 * pan, and the arc
    // runs 0.9 * width to either side of it. Pan -100 with width 20 gives 90 and 90 -/+ 18, so 72
    // to 108. A negative width swaps the ends: -50 starts at 180 + 45 = 225 and ends at 135.
    const Case cases[] = {
        {"centre, full width", 0.0f, 100.0f, 180.0f, 90.0f, 270.0f, dim, green, true},
        {"hard right", 100.0f, 100.0f, 270.0f, 180.0f, 360.0f, bright, green, true},
        {"hard left, narrow", -100.0f, 20.0f, 90.0f, 72.0f, 108.0f, bright, green, true},
        {"negative width", 0.0f, -50.0f, 180.0f, 225.0f, 135.0f, dim, red, true},
        {"no width", 50.0f, 0.0f, 225.0f, 225.0f, 225.0f, bright, red, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        strip()->pan->set(c.pan);
        strip()->wid->set(c.width);
        // The parameters are set before the dial exists, and the checks follow without a pump in
        // between: a new dial has to show the current values, not just later changes.
        Pan dial(400, 400, 0, strip()->wid, strip()->pan);
        host.add(dial);
        EXPECT_FLOAT_EQ(dial.pointerAngle, c.pointer);
        EXPECT_FLOAT_EQ(dial.arcStart, c.arcStart);
        EXPECT_FLOAT_EQ(dial.arcEnd, c.arcEnd);
        EXPECT_EQ(dial.panOffCentre, c.pointerColour == bright);
        // The pointer's ring around the pan handle point (radius 155), in the middle of its line.
        const auto ring = dial.pointAt(c.pointer, 155.0f + 12.0f);
        EXPECT_TRUE(
            guitest::nearColour(guitest::pixelAt(dial, ring.x, ring.y), juce::Colour(c.pointerColour)))
            << ring.toString();
        // The arc at radius 106, beside the pointer's line.
        const auto arc = dial.pointAt(c.arcStart + 0.75f * (c.arcEnd - c.arcStart), 106.0f);
        // The sample point lies three quarters along the arc because the pointer covers its
        // middle: for 90 to 270 that is 225, with the pointer at 180. At width 0 both ends equal
        // the pointer's angle, so there is no free arc to sample.
        if (c.width != 0.0f)
        {
            EXPECT_TRUE(guitest::nearColour(guitest::pixelAt(dial, arc.x, arc.y), juce::Colour(c.arcColour)))
                << arc.toString();
        }
        // The width handle's ring (radius 155 at the arc's end) only with a width: without one the
        // pointer's ring stays on top there.
        const auto end = dial.pointAt(c.arcEnd, 155.0f + 12.0f);
        // At full width and centre the arc ends at 270, well away from the pointer at 180, and the
        // dim width ring shows. With pan 50 and no width both are at 225, so the pixel has the
        // pointer's bright colour.
        EXPECT_TRUE(guitest::nearColour(guitest::pixelAt(dial, end.x, end.y),
                                        juce::Colour(c.widthRings ? dim : c.pointerColour)))
            << end.toString();
        // The handles wait on their points.
        EXPECT_EQ(dial.handles[2]->getBounds().getCentre(), dial.pointAt(c.pointer, 155.0f));
        // The order of `handles` matters to the drag tests too: 0 sits at the arc's start, 1 at
        // its end and 2 on the pointer. With a negative width, handle 0 is therefore at the larger
        // angle.
        EXPECT_EQ(dial.handles[0]->getBounds().getCentre(), dial.pointAt(c.arcStart, 155.0f));
        EXPECT_EQ(dial.handles[1]->getBounds().getCentre(), dial.pointAt(c.arcEnd, 155.0f));
    }
}

TEST_F(PanTest, SmallDialsOnlyDisplay)
{
    strip()->pan->set(100.0f);
    // A dial of this size has no handles and lets the mouse through: the component found at its
    // centre is the window behind it.
    Pan dial(26, 26, 2, strip()->wid, strip()->pan);
    host.add(dial);
    EXPECT_EQ(dial.getNumChildComponents(), 0);
    EXPECT_FLOAT_EQ(dial.pointerAngle, 270.0f);
    EXPECT_EQ(host.window.getComponentAt(dial.getBounds().getCentre()), &host.window);
    // The pointer from the centre to the right edge.
    EXPECT_TRUE(guitest::nearColour(guitest::pixelAt(dial, 20, 13), juce::Colour(0xFFCBCBCB), 40));
}

TEST_F(PanTest, HandleDragsSetPanAndWidth)
{
    struct Case
    {
        const char* what;
        int handle;
        float pan, width;
        float toAngle;
        // The pan as its position 0 (left) .. 1 (right), the width in percent.
        float panPosition, widthAfter;
    };
    // Angles turn back into values by the same scale: 252 degrees is pan position (252 - 90) / 180
    // = 0.9, and the right handle at 225 is 45 / 0.9 = 50 percent. A jump of more than 90 degrees
    // is ignored: pan -100 rests at 90, so a drag to 200 (110 degrees) changes nothing. The left
    // handle at 215 is 35 degrees past the pointer, about -38.9 percent, yet -40 is expected: the
    // width settles on a coarser step than the angle.
    const Case cases[] = {
        {"pan handle to the top", 2, 60.0f, 100.0f, 180.0f, 0.5f, 100.0f},
        {"pan handle to the right", 2, 0.0f, 100.0f, 252.0f, 0.9f, 100.0f},
        {"pan handle across more than 90 degrees", 2, -100.0f, 100.0f, 200.0f, 0.0f, 100.0f},
        {"right width handle inwards", 1, 0.0f, 100.0f, 225.0f, 0.5f, 50.0f},
        {"left width handle outwards", 0, 0.0f, 50.0f, 90.0f, 0.5f, 100.0f},
        {"left width handle past the pointer", 0, 0.0f, 50.0f, 215.0f, 0.5f, -40.0f},
        {"width handle jumping more than 90 degrees", 1, 0.0f, 20.0f, 300.0f, 0.5f, 20.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        strip()->pan->set(c.pan);
        strip()->wid->set(c.width);
        Pan dial(400, 400, 0, strip()->wid, strip()->pan);
        host.add(dial);
        auto& handle = *dial.handles[static_cast<size_t>(c.handle)];
        dragHandle(handle, dial.pointAt(c.toAngle, 155.0f));
        // Checked before the release, since mouseUp is what clears the pressed state.
        EXPECT_TRUE(handle.pressed);
        EXPECT_NEAR(strip()->pan->position.load(), c.panPosition, 0.005f);
        EXPECT_NEAR(strip()->wid->value.load(), c.widthAfter, 0.01f);
        handle.mouseUp(guitest::mouseEvent(handle, 50, 50));
        EXPECT_FALSE(handle.pressed);
    }
}

TEST_F(PanTest, HeldHandleStaysUntilReleased)
{
    strip()->pan->set(0.0f);
    Pan dial(400, 400, 0, strip()->wid, strip()->pan);
    host.add(dial);
    auto& panHandle = *dial.handles[2];
    panHandle.mouseDown(guitest::mouseEvent(panHandle, 50, 50));
    // The console moves the pan while the user holds its handle: the pointer follows, the held
    // handle does not.
    const auto heldAt = panHandle.getPosition();
    strip()->pan->set(-50.0f);
    guitest::pump();
    // Pan -50 puts the pointer at 180 - 45 = 135. The handle was pressed at 180 and catches up on
    // release.
    EXPECT_FLOAT_EQ(dial.pointerAngle, 135.0f);
    EXPECT_EQ(panHandle.getPosition(), heldAt);
    panHandle.mouseUp(guitest::mouseEvent(panHandle, 50, 50));
    EXPECT_EQ(panHandle.getBounds().getCentre(), dial.pointAt(135.0f, 155.0f));
    // A width change while no handle is held places them all again.
    strip()->wid->set(50.0f);
    guitest::pump();
    // Width 50 spans 45 degrees to either side of the pointer, so the right handle moves to 180.
    EXPECT_EQ(dial.handles[1]->getBounds().getCentre(), dial.pointAt(135.0f + 45.0f, 155.0f));
}

// Fixture for the trim and balance control on strip 0. The fixed size makes the expected pixel
// distances in the tests computable.
class TrimTest : public EngineTest
{
protected:
    static constexpr int w = 280;
    static constexpr int h = 400;
    ae::Cchannel* strip() { return AE->strips[0]; }
    ncl::Cpar* trim() { return strip()->in->trim; }
    ncl::Cpar* bal() { return strip()->in->bal; }
    void SetUp() override
    {
        EngineTest::SetUp();
        trim()->set(0.0f);
        bal()->set(0.0f);
        control = std::make_unique<TrimBalance>(w, h, strip());
        host.add(*control, 50, 50);
        // The caption text arrives through the message loop, so the tests start once it is there.
        guitest::pumpUntil([this] { return control->trimCaption.getText().startsWith("TRIM: "); });
    }
    void TearDown() override
    {
        // The control works on the strip's parameters, so it goes before the base class tears down
        // its part.
        control.reset();
        EngineTest::TearDown();
    }
    // A press at (x, y) of the control, with mods.
    juce::MouseEvent at(int x, int y, juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
    {
        return dragEvent(*control, {x, y}, {x, y}, mods);
    }
    guitest::Host host;
    std::unique_ptr<TrimBalance> control;
};

TEST_F(TrimTest, LineAndCaptionsFollowTrimAndBalance)
{
    struct Case
    {
        const char* what;
        float trim, bal;
        int rise;
        bool trimGrey, balGrey;
    };
    // The line's ends are compared as y coordinates, which grow downwards: a positive rise means
    // the right end is higher. The span is 400 - 120 = 280 pixels, and 9 dB of balance is half of
    // it, 140. Trim does not tilt the line, so its rise stays 0.
    const int span = h - 120;
    const Case cases[] = {
        {"both at 0 dB", 0.0f, 0.0f, 0, true, true},
        {"balance +9 dB", 0.0f, 9.0f, span / 2, true, false},
        {"balance -9 dB", 0.0f, -9.0f, -span / 2, true, false},
        {"trim +6 dB", 6.0f, 0.0f, 0, false, true},
    };
    // Integer division gives 335 / 2 = 167; the tolerance of one pixel below absorbs the rounding.
    const int m = (h - 65) / 2;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        trim()->set(c.trim);
        bal()->set(c.bal);
        guitest::pump();
        const auto [left, right] = control->lineEnds();
        EXPECT_NEAR(left - right, c.rise, 1);
        EXPECT_EQ(control->trimCaption.findColour(juce::Label::textColourId),
                  juce::Colour(col_greyscale[c.trimGrey ? 4 : 6]));
        EXPECT_EQ(control->balanceCaption.findColour(juce::Label::textColourId),
                  c.balGrey ? juce::Colour(col_greyscale[4]) : juce::Colour(col_fixcol[14]));
        if (c.trim == 0.0f && c.bal == 0.0f)
        {
            // Level on the 0 dB line, so almost nothing is shaded.
            EXPECT_LE(std::abs(left - m), 1);
            EXPECT_LE(std::abs(right - m), 1);
        }
    }
    EXPECT_TRUE(control->balanceCaption.getText().startsWith("BAL: "));
}

TEST_F(TrimTest, ResetGesturesSetZeroDecibels)
{
    struct Case
    {
        const char* what;
        int y;
        bool ctrl;
        bool doubleClick;
        bool trimZero, balZero;
    };
    // The areas meet at h - 72 = 328: that row belongs to the balance, row 327 to the trim. Both
    // values start away from zero, so a gesture that reset the wrong one, or both, would show.
    const Case cases[] = {
        {"ctrl-click in the balance area", h - 30, true, false, false, true},
        {"ctrl-click in the trim area", 100, true, false, true, false},
        {"double click in the trim area", 100, false, true, true, false},
        {"double click in the balance area", h - 30, false, true, false, true},
        {"ctrl-click on the balance area's top row", h - 72, true, false, false, true},
        {"ctrl-click just above it", h - 73, true, false, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        trim()->set(6.0f);
        bal()->set(-4.0f);
        const auto mods = c.ctrl ? ctrlClick : juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier);
        control->mouseDown(at(w / 2, c.y, mods));
        if (c.doubleClick) control->mouseDoubleClick(at(w / 2, c.y));
        control->mouseUp(at(w / 2, c.y));
        EXPECT_NEAR(trim()->value.load(), c.trimZero ? 0.0f : 6.0f, 0.01f);
        EXPECT_NEAR(bal()->value.load(), c.balZero ? 0.0f : -4.0f, 0.01f);
    }
}

TEST_F(TrimTest, DragsMoveSmoothlyFromWhereThePressWas)
{
    struct Case
    {
        const char* what;
        int y;
        juce::ModifierKeys mods;
        bool doubleClick;
        juce::Point<int> move;
        // Position changes: a pixel moves the trim by 1 / (h - 60), the balance by 1 / (w - 60).
        float trimMove, balanceMove;
    };
    // A pixel is 1 / 340 (about 0.0029) of the trim's range and 1 / 220 (about 0.0045) of the
    // balance's. The tolerance of 0.002 is below both, so a jump of one pixel at the press fails
    // the test.
    const float trimStep = 1.0f / (h - 60);
    const float balanceStep = 1.0f / (w - 60);
    const juce::ModifierKeys left(juce::ModifierKeys::leftButtonModifier);
    // The press decides what is dragged: y = 300 is in the trim area, and moving 60 pixels down to
    // 360 still lowers the trim. The mixed moves show that the trim ignores x and the balance
    // ignores y.
    const Case cases[] = {
        {"trim up", 100, left, false, {0, -10}, 10 * trimStep, 0.0f},
        {"trim keeps going below into the balance area", 300, left, false, {0, 60}, -60 * trimStep, 0.0f},
        {"balance right", h - 30, left, false, {20, 0}, 0.0f, 20 * balanceStep},
        {"balance after a ctrl-click", h - 30, ctrlClick, false, {10, -5}, 0.0f, 10 * balanceStep},
        {"trim after a ctrl-click", 100, ctrlClick, false, {3, -4}, 4 * trimStep, 0.0f},
        {"trim after a double click", 100, left, true, {0, -6}, 6 * trimStep, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Starting at 0 dB means that the reset by a ctrl-click or double click changes nothing,
        // so the difference measured at the end comes from the drag alone.
        trim()->set(0.0f);
        bal()->set(0.0f);
        const float trimFrom = trim()->position.load();
        const float balanceFrom = bal()->position.load();
        const juce::Point<int> from(w / 2, c.y);
        control->mouseDown(dragEvent(*control, from, from, c.mods));
        if (c.doubleClick) control->mouseDoubleClick(dragEvent(*control, from, from));
        // Two steps, as the pointer moves.
        control->mouseDrag(dragEvent(*control, from, from + c.move / 2, c.mods));
        // Both events carry the same start point, so their distances overlap. Adding them up would
        // turn 10 pixels into 15, a trim change of 0.044 where 0.029 is expected.
        control->mouseDrag(dragEvent(*control, from, from + c.move, c.mods));
        control->mouseUp(dragEvent(*control, from, from + c.move, c.mods));
        EXPECT_NEAR(trim()->position.load() - trimFrom, c.trimMove, 0.002f);
        EXPECT_NEAR(bal()->position.load() - balanceFrom, c.balanceMove, 0.002f);
    }
}

TEST_F(TrimTest, WheelStepsTrimOrWithCtrlTheBalance)
{
    // The second preference turns the wheel on; the end of the test switches it off and expects
    // the same wheel move to do nothing.
    setPrefs(false, true);
    struct Case
    {
        juce::ModifierKeys mods;
        float delta;
        float trimAfter, balAfter;
    };
    const Case cases[] = {
        {juce::ModifierKeys(), 0.5f, 0.1f, 0.0f},
        {juce::ModifierKeys(), -0.5f, -0.1f, 0.0f},
        {juce::ModifierKeys(juce::ModifierKeys::ctrlModifier), 0.5f, 0.0f, 0.1f},
    };
    for (const Case& c : cases)
    {
        trim()->set(0.0f);
        bal()->set(0.0f);
        // The wheel helper is given no modifiers, so ctrl is set through JUCE's global state. It
        // is put back right away, or later events would still see ctrl held.
        const auto saved = juce::ModifierKeys::currentModifiers;
        juce::ModifierKeys::currentModifiers = c.mods;
        wheel(*control, c.delta);
        juce::ModifierKeys::currentModifiers = saved;
        EXPECT_NEAR(trim()->value.load(), c.trimAfter, 0.01f);
        EXPECT_NEAR(bal()->value.load(), c.balAfter, 0.01f);
    }
    setPrefs(false, false);
    // The last case left the trim at 0, so any step taken here would show.
    wheel(*control, 0.5f);
    EXPECT_NEAR(trim()->value.load(), 0.0f, 0.01f);
}

TEST_F(TrimTest, ValueEntryOpensOnRightClickAndOnHoldOnlyWithThePreference)
{
    control->mouseDown(at(w / 2, 100, rightClick));
    ASSERT_TRUE(guitest::pumpUntil([] { return valueEntry() != nullptr; }));
    // The highlight colour tells which value the entry edits: grey for the trim here, the
    // balance's own colour further down.
    EXPECT_EQ(valueEntry()->findColour(juce::TextEditor::highlightColourId),
              juce::Colour(col_greyscale[8]).withAlpha(0.4f));
    // The first entry has to be gone before the hold is tried, or the later wait would find it and
    // pass at once.
    juce::ModalComponentManager::getInstance()->cancelAllModalComponents();
    guitest::pumpUntil([] { return callOuts().empty(); });

    control->mouseDown(at(w / 2, 100));
    EXPECT_FALSE(control->isTimerRunning());
    control->mouseUp(at(w / 2, 100));
    setPrefs(true, false);
    control->mouseDown(at(w / 2, h - 30));
    EXPECT_TRUE(control->isTimerRunning());
    // Calling the callback directly stands for the hold time running out, so the test needs no
    // real delay.
    control->timerCallback();
    ASSERT_TRUE(guitest::pumpUntil([] { return valueEntry() != nullptr; }));
    EXPECT_EQ(valueEntry()->findColour(juce::TextEditor::highlightColourId),
              juce::Colour(col_fixcol[14]).withAlpha(0.4f));
    control->mouseUp(at(w / 2, h - 30));
}

} // namespace
