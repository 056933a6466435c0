#pragma once

// The shell's alert box as a user meets it: shown, in front of the window, read and closed with its
// first button.

#include "app/ChannelSection.h"
#include "gui/dialogs/AlertWin.h"
#include "shell_fixture.h"

#include <gtest/gtest.h>

namespace shelltest
{

inline AlertWin& alertBox()
{
    return *app().getMainWindow()->content->getChannelSection()->getAlertBox();
}

// Waits for the box (a generous deadline guards a hang) and gives its first two lines, "line 1 /
// line 2", when it shows in front of the window, where the user sees it; empty when none shows.
inline juce::String shownAlert()
{
    AlertWin& box = alertBox();
    if (!guitest::pumpUntil([&box] { return box.isShowing(); })) return {};
    // What the window shows at the box's middle is the box.
    auto& top = *box.getTopLevelComponent();
    juce::Component* atMiddle = top.getComponentAt(top.getLocalPoint(&box, box.getLocalBounds().getCentre()));
    if (atMiddle != &box && !box.isParentOf(atMiddle)) return "(behind the window's pages)";
    return box.line1Label->getText() + " / " + box.line2Label->getText();
}

// Closes the box with its first button.
inline void closeAlert()
{
    AlertWin& box = alertBox();
    if (!box.isVisible()) return;
    box.confirmButton->triggerClick();
    guitest::pump(50);
}

} // namespace shelltest
