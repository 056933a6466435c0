// Input that the display has delivered but that one of the framework's own queries read from the
// connection before the event loop looked at it is handled at once, not when the display next sends
// something: the connection then has no new data for the loop's poll to see.

#include "framework_edits.h"
#include "gui_test_util.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace
{

using ncltest::pump;
using ncltest::pumpUntil;

constexpr int waitMs = 5000; // guards against a hang only

struct KeyWindow : juce::Component
{
    KeyWindow()
    {
        setWantsKeyboardFocus(true);
        setBounds(40, 40, 200, 120);
        addToDesktop(0);
        setVisible(true);
    }
    ~KeyWindow() override { removeFromDesktop(); }

    bool keyPressed(const juce::KeyPress& key) override
    {
        keys.add(key);
        return true;
    }

    juce::Array<juce::KeyPress> keys;
};

// Runs xdotool and waits for it without handling any events meanwhile.
bool xdoAlone(const juce::StringArray& args)
{
    juce::StringArray command{"xdotool"};
    command.addArray(args);
    juce::ChildProcess tool;
    return tool.start(command) && tool.waitForProcessToFinish(waitMs) && tool.getExitCode() == 0;
}

class WindowQueuedInput : public guitest::GuiTest
{
};

// The framework as shipped leaves such a key waiting: its mending is one of the edits.
TEST_F(WindowQueuedInput, AKeyAQueryReadFromTheConnectionIsHandledWithoutFurtherEvents)
{
    VEXO_SKIP_UNLESS_FRAMEWORK_EDITED();
    ASSERT_TRUE(xdoAlone({"version"})) << "xdotool is needed";
    KeyWindow w;
    auto* peer = w.getPeer();
    ASSERT_NE(peer, nullptr);
    w.toFront(true);
    ASSERT_TRUE(pumpUntil([&] { return peer->isFocused(); }, waitMs));
    w.grabKeyboardFocus();
    ASSERT_TRUE(pumpUntil([&] { return w.hasKeyboardFocus(false); }, waitMs));
    pump(300); // the focus change's events and the first paint settle

    for (const char* key : {"F1", "a", "Escape"})
    {
        SCOPED_TRACE(key);
        const int before = w.keys.size();
        // The display sends the key before it answers the query that follows, and the query's wait
        // for its answer reads the key into the connection's queue.
        ASSERT_TRUE(xdoAlone({"key", key}));
        ASSERT_TRUE(peer->isFocused());
        EXPECT_TRUE(pumpUntil([&] { return w.keys.size() > before; }, waitMs));
    }
}

} // namespace
