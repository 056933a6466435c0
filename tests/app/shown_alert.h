#pragma once

// The shell's alert box as a user meets it: shown, in front of the window, read and closed with its
// first button.

#include "app/ChannelSection.h"
#include "gui/dialogs/AlertWin.h"
#include "shell_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace shelltest
{

inline AlertWin& alertBox()
{
    return *app().getMainWindow()->content->getChannelSection()->getAlertBox();
}

// Whether the label shows its whole text as its look draws it: squeezed at most as far as the label
// lets it be, never shortened.
inline bool showsWhole(juce::Label& label)
{
    const juce::String text = label.getText().trim();
    if (text.isEmpty()) return true;
    auto& look = label.getLookAndFeel();
    const juce::Font font = look.getLabelFont(label);
    const auto area = look.getLabelBorderSize(label).subtractedFrom(label.getLocalBounds()).toFloat();
    juce::GlyphArrangement glyphs;
    glyphs.addFittedText(font, text, area.getX(), area.getY(), area.getWidth(), area.getHeight(),
                         label.getJustificationType(),
                         std::max(1, static_cast<int>(area.getHeight() / font.getHeight())),
                         label.getMinimumHorizontalScale());
    juce::String drawn;
    for (int i = 0; i < glyphs.getNumGlyphs(); ++i)
        drawn += juce::String::charToString(glyphs.getGlyph(i).getCharacter());
    return drawn.removeCharacters(" ") == text.removeCharacters(" ");
}

// Waits for the box (a generous deadline guards a hang) and gives its first two lines, "line 1 /
// line 2", when it shows in front of the window, where the user sees it; empty when none shows. A
// first line that does not show whole is marked.
inline juce::String shownAlert()
{
    AlertWin& box = alertBox();
    if (!guitest::pumpUntil([&box] { return box.isShowing(); })) return {};
    // What the window shows at the box's middle is the box.
    auto& top = *box.getTopLevelComponent();
    juce::Component* atMiddle = top.getComponentAt(top.getLocalPoint(&box, box.getLocalBounds().getCentre()));
    if (atMiddle != &box && !box.isParentOf(atMiddle)) return "(behind the window's pages)";
    return box.line1Label->getText() + " / " + box.line2Label->getText() +
           (showsWhole(*box.line1Label) ? "" : " [line 1 cut]");
}

// Closes the box with its first button.
inline void closeAlert()
{
    AlertWin& box = alertBox();
    if (!box.isVisible()) return;
    box.confirmButton->triggerClick();
    guitest::settle();
}

} // namespace shelltest
