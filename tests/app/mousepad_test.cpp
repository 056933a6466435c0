/*
 * Checks the overlay with which fader columns are dragged to a new place in a layer. Hand-made
 * mouse events go straight to the pad: a press picks the source slot, a drag sets the target, and
 * a drop moves the slot, shifts those between and clears both to -1. The results are read from the
 * layer's slots, its count, the layer edit flag and the rebuilt fader section. Columns are 69
 * pixels wide, and the flag is up while a layer is being edited.
 */
#include "fader_layer_fixture.h"

#include "app/FaderChannelStrip.h"
#include "app/MousePad.h"
#include "core/colors.h"

#include <cstdlib>
#include <thread>

using guitest::pumpUntil;
using shelltest::bus;
using shelltest::ch;
using shelltest::dca;
using shelltest::drainMessages;
using shelltest::SlotValue;

namespace
{

// An event at x of a press that went down at downX (pad coordinates).
juce::MouseEvent padEvent(juce::Component& c, int x, int downX, bool dragged)
{
    // One time serves for both the press and the event, so a drag carries no duration.
    const auto now = juce::Time::getCurrentTime();
    const juce::Point<float> at(static_cast<float>(x), 300.0f);
    const juce::Point<float> down(static_cast<float>(downX), 300.0f);
    // The pad is both the event's component and its originator, so the positions are read as pad
    // coordinates without conversion.
    return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), at,
                            juce::ModifierKeys::leftButtonModifier, juce::MouseInputSource::defaultPressure,
                            0.0f, 0.0f, 0.0f, 0.0f, &c, &c, now, down, now, 1, dragged);
}

// Starts each test with five mixed slots on the shown layer A and the edit flag down, so that a
// raised flag can be put down to what the test does.
class MousePadTest : public shelltest::FaderLayerTest
{
protected:
    void SetUp() override
    {
        FaderLayerTest::SetUp();
        fill(layerA, five);
        show(layerA);
        CE->layeredit->setPos(0);
    }

    void TearDown() override
    {
        // The pad is a child of the fader section and ends the layer edit when destroyed, so it
        // goes before the base class tears down the rest.
        pad.reset();
        FaderLayerTest::TearDown();
    }

    MousePad& makePad(int layer)
    {
        // A pad from an earlier call is destroyed in this assignment, after the new one has been
        // built; references to it are dead from here on.
        pad = std::make_unique<MousePad>(layer);
        faders().addAndMakeVisible(*pad);
        pad->setBounds(faders().getLocalBounds());
        return *pad;
    }

    static void press(MousePad& p, int x) { p.mouseDown(padEvent(p, x, x, false)); }
    static void drag(MousePad& p, int from, int to) { p.mouseDrag(padEvent(p, to, from, true)); }
    // An event that ends where it began is marked as a click, any other as a drag.
    static void drop(MousePad& p, int from, int to) { p.mouseUp(padEvent(p, to, from, from != to)); }

    // A press on column `from` and a drop on column `to`, at the columns' middles.
    static void move(MousePad& p, int from, int to)
    {
        // Column 0 has its middle at 6 + 32 = 38 and column 3 at 6 + 207 + 32 = 245, well away
        // from the slot borders.
        const int x0 = 6 + 69 * from + 32;
        const int x1 = 6 + 69 * to + 32;
        press(p, x0);
        drag(p, x0, x1);
        drop(p, x0, x1);
    }

    const std::vector<SlotValue> five = {ch(1, 1), ch(2, 2), bus(3, 3), ch(4, 4), dca(5)};
    std::unique_ptr<MousePad> pad;
};

// The cases sit on both sides of the borders: 70 gives 68 / 69 = 0 and 71 gives 69 / 69 = 1. At 0
// the quotient is -2 / 69, which truncates to 0 where rounding down would give -1.
TEST_F(MousePadTest, APressPicksTheSlotUnderIt)
{
    struct Case
    {
        int x;
        int slot;
    };
    // Slot = (x - 2) / 69, truncated toward zero.
    const Case cases[] = {{0, 0}, {1, 0}, {2, 0}, {70, 0}, {71, 1}, {140, 2}, {347, 5}, {348, 5}};
    MousePad& p = makePad(layerA);
    // Five columns and 4 pixels more: the last two positions, 347 and 348, already fall on slot 5,
    // behind the filled ones.
    ASSERT_EQ(p.getWidth(), 349);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.x);
        press(p, c.x);
        EXPECT_EQ(p.getSourceSlot(), c.slot);
        EXPECT_EQ(p.getTargetSlot(), -1);
    }
}

// The target follows the same division as the press, at 10 + dx. A dx of 61 gives x 71 and slot 1;
// -76 gives -68 / 69 = 0, and -77 gives -69 / 69 = -1, which is no target.
TEST_F(MousePadTest, ADragAimsAtTheSlotUnderTheMouse)
{
    struct Case
    {
        int dx;
        int target;
    };
    const Case cases[] = {{0, 0}, {60, 0}, {61, 1}, {130, 2}, {-10, 0}, {-76, 0}, {-77, -1}};
    MousePad& p = makePad(layerA);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.dx);
        press(p, 10);
        drag(p, 10, 10 + c.dx);
        EXPECT_EQ(p.getTargetSlot(), c.target);
    }
    // Without a pressed slot a drag aims at nothing.
    drop(p, 10, 10);
    drag(p, 10, 200);
    EXPECT_EQ(p.getTargetSlot(), -1);
}

// Each order lists which of the original slots stands at each place afterwards. For 0 to 3, slots
// 1, 2 and 3 move one place left and the old slot 0 lands at 3. A target behind the last column
// leaves the order alone.
TEST_F(MousePadTest, ADropMovesTheSlotAndShiftsThoseBetween)
{
    struct Case
    {
        const char* name;
        int from;
        int to;
        std::vector<int> order;
    };
    const Case cases[] = {
        {"0 to 3", 0, 3, {1, 2, 3, 0, 4}},
        {"4 to 1", 4, 1, {0, 4, 1, 2, 3}},
        {"to the neighbour", 2, 3, {0, 1, 3, 2, 4}},
        {"onto itself", 2, 2, {0, 1, 2, 3, 4}},
        {"past the last column", 1, 5, {0, 1, 2, 3, 4}},
        {"far past the last column", 1, 40, {0, 1, 2, 3, 4}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The layer is refilled and the flag lowered for each case, since the previous drop
        // changed both.
        fill(layerA, five);
        CE->layeredit->setPos(0);
        MousePad& p = makePad(layerA);
        move(p, c.from, c.to);
        std::vector<SlotValue> expected;
        for (int k : c.order) expected.push_back(five[static_cast<size_t>(k)]);
        EXPECT_EQ(slotsOf(layerA, 5), expected);
        // The slot behind the five must stay empty, and the count must stay 5.
        EXPECT_EQ(get(layerA, 5), SlotValue{});
        EXPECT_EQ(CE->local->count[layerA]->getPos(), 5);
        EXPECT_EQ(CE->layeredit->getPos(), 1) << "every drop marks the layer as edited";
        EXPECT_EQ(p.getSourceSlot(), -1);
        EXPECT_EQ(p.getTargetSlot(), -1);
    }
}

// With no source slot the contents stay as they are, yet the edit flag still goes up.
TEST_F(MousePadTest, ADropWithoutAPressMovesNothing)
{
    MousePad& p = makePad(layerA);
    drop(p, 100, 200);
    EXPECT_EQ(slotsOf(layerA, 5), five);
    EXPECT_EQ(CE->layeredit->getPos(), 1);
}

TEST_F(MousePadTest, TheGapBehindTheLastColumnMovesAsAnEmptySlot)
{
    MousePad& p = makePad(layerA);
    // This is x 347, the first position of slot 5, which is empty.
    const int edge = 69 * 5 + 2;
    press(p, edge);
    ASSERT_EQ(p.getSourceSlot(), 5);
    drag(p, edge, 75 + 32);
    drop(p, edge, 75 + 32);
    EXPECT_EQ(slotsOf(layerA, 6), (std::vector<SlotValue>{five[0], {}, five[1], five[2], five[3], five[4]}));
    // The empty slot now stands at 1, which pushes the last filled one to index 5, so the count
    // grows to 6.
    EXPECT_EQ(CE->local->count[layerA]->getPos(), 6);
}

TEST_F(MousePadTest, TheSectionRebuildsAfterADropThatKeepsTheCount)
{
    MousePad& p = makePad(layerA);
    // Waits for the section's first build, and the drain below for messages still queued, so that
    // a late rebuild cannot pass for the one the drop should cause.
    ASSERT_TRUE(pumpUntil([] { return faders().getFaderStrip(0)->getStripIndex() == 0; }));
    // The edit flag is up already, so only the count can ask for the rebuild.
    CE->layeredit->setPos(1);
    drainMessages();
    // Hidden behind the section's back: only a rebuild shows the pair again.
    faders().getFaderStrip(4)->setVisible(false);
    move(p, 0, 3);
    EXPECT_TRUE(pumpUntil([] { return faders().getFaderStrip(4)->isVisible(); }));
    EXPECT_TRUE(pumpUntil([] { return faders().getFaderStrip(0)->getStripIndex() == 1; }));
    EXPECT_EQ(faders().getCount(), 5);
}

// The pad works on the layer it was made for, not on the one shown. The drop must therefore
// reorder layer A and leave layer B's two slots untouched.
TEST_F(MousePadTest, ThePadKeepsItsLayerWhenTheShownLayerChanges)
{
    MousePad& p = makePad(layerA);
    const std::vector<SlotValue> two = {ch(20), ch(21)};
    fill(layerB, two);
    show(layerB);
    ASSERT_EQ(faders().getCount(), 2);
    ASSERT_EQ(p.getLayer(), layerA);

    // Slot 3 is behind the shown layer's count but inside the pad's layer.
    move(p, 0, 3);
    EXPECT_EQ(slotsOf(layerA, 5), (std::vector<SlotValue>{five[1], five[2], five[3], five[0], five[4]}));
    EXPECT_EQ(slotsOf(layerB, 3), (std::vector<SlotValue>{two[0], two[1], {}}));
}

TEST_F(MousePadTest, MoveMakesAPadForTheShownLayerAndItsEndRebuildsTheSection)
{
    // The click is delivered through the message queue, so the pad exists only after the drain.
    content().getMoveButton()->triggerClick();
    drainMessages();
    MousePad* p = content().getMousePad();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->getLayer(), layerA);
    EXPECT_EQ(p->getBounds(), faders().getLocalBounds());
    EXPECT_EQ(CE->layeredit->getPos(), 1);

    // Hidden by hand, so that its return proves that ending the move rebuilt the section.
    faders().getFaderStrip(2)->setVisible(false);
    content().getMoveButton()->triggerClick();
    drainMessages();
    EXPECT_EQ(content().getMousePad(), nullptr);
    EXPECT_EQ(CE->layeredit->getPos(), 0);
    EXPECT_TRUE(pumpUntil([] { return faders().getFaderStrip(2)->isVisible(); }));
}

TEST_F(MousePadTest, PaintShowsThePressedColumnAndTheDropMark)
{
    MousePad& p = makePad(layerA);
    auto colourAt = [&p](int x)
    {
        // Renders a single pixel of the pad at height 300, without needing the screen.
        const auto image = p.createComponentSnapshot({x, 300, 1, 1}, false);
        return image.getPixelAt(0, 0);
    };
    const juce::Colour fill(0x6F747678);
    const juce::Colour mark(col_fixcol[12]);
    // The pressed column is the plain fill with a half-transparent colour laid over it.
    const juce::Colour pressed = fill.overlaidWith(juce::Colour(col_fixcol[17]).withAlpha(0.5f));
    // Blending and rounding may shift a channel slightly, so up to 3 steps of difference still
    // count as equal.
    auto near = [](juce::Colour a, juce::Colour b)
    {
        return std::abs(a.getRed() - b.getRed()) <= 3 && std::abs(a.getGreen() - b.getGreen()) <= 3 &&
               std::abs(a.getBlue() - b.getBlue()) <= 3 && std::abs(a.getAlpha() - b.getAlpha()) <= 3;
    };

    EXPECT_TRUE(near(colourAt(200), fill));

    struct Case
    {
        const char* name;
        int from;
        int to;
        int markX;
    };
    // The mark stands right of the target when it lies right of the pressed column, else left.
    const Case cases[] = {{"to the right", 0, 3, 69 * 3 + 72}, {"to the left", 4, 1, 69 * 1 + 3}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const int x0 = 6 + 69 * c.from + 32;
        press(p, x0);
        drag(p, x0, 6 + 69 * c.to + 32);
        EXPECT_TRUE(near(colourAt(69 * c.from + 3 + 30), pressed));
        EXPECT_TRUE(near(colourAt(c.markX), mark));
        EXPECT_TRUE(near(colourAt(c.markX + 1), mark));
        EXPECT_FALSE(near(colourAt(c.markX + 3), mark));
        // Dropped on its own column, so the slots keep their order for the next case.
        drop(p, x0, x0);
        EXPECT_TRUE(near(colourAt(69 * c.from + 3 + 30), fill)) << "a drop clears the marks";
    }
}

// The move from 0 to 3 first copies slot 1 into slot 0. Another thread holds the lock and rewrites
// slot 1 once the drop has begun, so slot 0 ends up with the new value only if that copy waited.
TEST_F(MousePadTest, EachSlotCopyWaitsForTheMoveLock)
{
    MousePad& p = makePad(layerA);
    const int x0 = 6 + 32;
    const int x1 = 6 + 69 * 3 + 32;
    press(p, x0);
    drag(p, x0, x1);

    // Another holder of the lock changes the first slot to be copied; a copy made under the
    // lock can only see the changed slot.
    const SlotValue changed = ch(40, 9);
    juce::WaitableEvent held;
    std::thread holder(
        [&]
        {
            const juce::ScopedLock lock(fdrmovelock);
            held.signal();
            // The time limit of 30 seconds keeps the test from hanging if the drop never raises
            // the flag.
            const auto end = juce::Time::getMillisecondCounter() + 30000;
            // The raised edit flag tells the holder that the drop is under way; this relies on the
            // flag still being 0 after the press and drag.
            while (CE->layeredit->getPos() == 0 && juce::Time::getMillisecondCounter() < end)
                std::this_thread::yield();
            put(layerA, 1, changed);
        });
    // The drop must not start until the other thread owns the lock, or it could finish its copies
    // first.
    held.wait();
    drop(p, x0, x1);
    // Joined before the slots are read, so that the holder's write is finished.
    holder.join();
    EXPECT_EQ(get(layerA, 0), changed);
    EXPECT_EQ(get(layerA, 3), five[0]);
}

TEST_F(MousePadTest, EndingThePadEndsTheLayerEdit)
{
    makePad(layerA);
    CE->layeredit->setPos(1);
    pad.reset();
    EXPECT_EQ(CE->layeredit->getPos(), 0);
}

} // namespace
