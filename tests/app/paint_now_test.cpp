// A change announced through a change message is painted in the same wake of the message thread
// when the window is asked to paint after the queued messages, as the link asks after each meter
// packet: the window's repaint timer has nothing left to do.

#include "app/PaintNow.h"
#include "core/ncl_test_util.h"
#include "gui/gui_test_util.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace
{

using ncltest::pump;
using ncltest::pumpUntil;

struct ChangingWindow : juce::Component, juce::ChangeListener
{
    ChangingWindow()
    {
        setOpaque(true);
        setBounds(40, 40, 200, 120);
        addToDesktop(0);
        setVisible(true);
        level.addChangeListener(this);
    }
    ~ChangingWindow() override
    {
        level.removeChangeListener(this);
        removeFromDesktop();
    }

    void changeListenerCallback(juce::ChangeBroadcaster*) override { repaint(20, 20, 4, 60); }
    void paint(juce::Graphics&) override { ++paints; }

    juce::ChangeBroadcaster level;
    int paints = 0;
};

class PaintNow : public guitest::GuiTest
{
};

// Handles what is queued now and what that queues in turn, without waiting for anything.
void handleQueuedMessages()
{
    while (framework_messages::dispatchNext(true))
    {
    }
}

TEST_F(PaintNow, AChangeIsPaintedOnceItsQueuedMessagesAreHandled)
{
    ChangingWindow w;
    ASSERT_TRUE(pumpUntil([&] { return w.paints > 0; }));
    int paintedInTurn = 0;
    for (int i = 0; i < 20; ++i)
    {
        // The display normally finishes the last paint long before the next packet; a paint it has
        // not finished yet is left to the timer, which a loaded machine may see now and then.
        pump(50);
        const int before = w.paints;
        w.level.sendChangeMessage();
        paintPendingAreasAfterQueuedMessages();
        handleQueuedMessages();
        if (w.paints > before) ++paintedInTurn;
    }
    // Painted at once instead of after the queued messages, only the first change or so paints.
    EXPECT_GE(paintedInTurn, 12);
}

} // namespace
