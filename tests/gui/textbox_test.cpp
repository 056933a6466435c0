/*
 * Checks the text field that edits a parameter, its caret and the plain text label. Typed text
 * reaches the parameter on Return, on focus loss or through textChanged(), and comes back in the
 * parameter's own formatting; Escape brings the parameter's text back instead. Changes made to the
 * parameter elsewhere travel the other way and show once the message queue has been pumped. The
 * fixture supplies a decibel parameter, a string parameter and a host window, and its helpers call
 * the field's handlers directly and then pump.
 */
#include "gui/widgets/FocusCaret.h"
#include "gui/widgets/TextLabel.h"
#include "gui/widgets/Textbox.h"

#include "gui_test_util.h"

#include <string>

using gui_modules::FocusCaret;
using gui_modules::Textbox;
using gui_modules::TextLabel;

namespace
{

class TextboxTest : public guitest::GuiTest
{
protected:
    TextboxTest()
    {
        // The range of -12 to 12 and the "%.2f" format are what the expected values below rest on:
        // 40 ends as 12.00 dB, and 3.5 shows as 3.50 dB.
        gain.defineLinFloat("g", nullptr, ncl::U_DB, -12.0f, 12.0f, 0.01f, "%.2f", 0.0f);
        name.defineStr("name", nullptr, 0, 40);
        guitest::pump();
    }

    // Replaces the whole content in one go, as opposed to inserting at the caret, so an old value
    // never mixes with the new text.
    static void type(Textbox& box, const char* text) { box.setText(text, true); }
    // The handler is called directly, so the field needs no keyboard focus. The box is not touched
    // after the pump, since a field in a call-out may be deleted by then; loseFocus keeps to the
    // same order.
    static void key(Textbox& box, int code)
    {
        box.keyPressed(juce::KeyPress(code));
        guitest::pump();
    }
    static void loseFocus(Textbox& box)
    {
        box.focusLost(juce::Component::focusChangedDirectly);
        guitest::pump();
    }

    // Declared ahead of the parameters that take its address, so it is built before them and
    // destroyed after them.
    ncl::Cnode top{nullptr, "top", nullptr, 0};
    ncl::Cpar gain{&top};
    ncl::Cpar name{&top};
    guitest::Host host;
};

TEST_F(TextboxTest, ShowsTheValueTextWithItsUnit)
{
    gain.set(3.5f, true, 0);
    Textbox box(72, 28, &gain);
    EXPECT_EQ(box.getText(), "3.50 dB");
    EXPECT_EQ(box.getName(), "TextBox");
    EXPECT_EQ(box.getWidth(), 72);
    EXPECT_EQ(box.getHeight(), 28);
    EXPECT_TRUE(box.readOnlyBox);
    EXPECT_FALSE(box.inCallOut);
}

// A parameter given to the constructor makes a display field. Neither Return nor focus loss writes
// the 5, and the typed text is not put back either.
TEST_F(TextboxTest, BoxBuiltWithAParameterWritesNothingUntilMadeEditable)
{
    gain.set(1.0f, true, 0);
    Textbox box(72, 28, &gain);
    host.add(box);
    type(box, "5");
    key(box, juce::KeyPress::returnKey);
    loseFocus(box);
    EXPECT_EQ(gain.value.load(), 1.0f);
    EXPECT_EQ(box.getText(), "5");
}

TEST_F(TextboxTest, CommitPathsWriteTheParameterAndShowItsFormatting)
{
    struct Case
    {
        const char* name;
        const char* typed;
        bool byReturn;
        float value;
        const char* shown;
    };
    // The first case shows that the value is rounded along with the text: 1.23456 is stored as
    // 1.23. The check allows 0.001, which is less than the 0.00456 between the two, so storing the
    // unrounded number would fail.
    const Case cases[] = {
        {"return, more decimals than the format", "1.23456", true, 1.23f, "1.23 dB"},
        {"focus loss", "-4", false, -4.0f, "-4.00 dB"},
        {"out of range clamps", "40", true, 12.0f, "12.00 dB"},
        {"unit typed along", "2.5 dB", true, 2.5f, "2.50 dB"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        gain.set(0.0f, true, 0);
        // Built without a parameter and bound afterwards, which is the way to get an editable
        // field.
        Textbox box(72, 28, nullptr);
        box.setParam(&gain);
        host.add(box);
        type(box, c.typed);
        if (c.byReturn)
            key(box, juce::KeyPress::returnKey);
        else
            loseFocus(box);
        EXPECT_NEAR(gain.value.load(), c.value, 0.001f);
        EXPECT_EQ(box.getText(), c.shown);
        // Return keeps the user in the field and selects everything, so the next typing overwrites
        // the value. After a focus loss nothing may stay highlighted.
        const auto selected = box.getHighlightedRegion();
        if (c.byReturn)
        {
            EXPECT_EQ(selected, juce::Range<int>(0, box.getTotalNumChars()));
        }
        else
        {
            EXPECT_TRUE(selected.isEmpty());
        }
    }
}

TEST_F(TextboxTest, EscapeRestoresTheParameterText)
{
    gain.set(1.0f, true, 0);
    Textbox box(72, 28, nullptr);
    box.setParam(&gain);
    host.add(box);
    type(box, "9");
    key(box, juce::KeyPress::escapeKey);
    EXPECT_EQ(box.getText(), "1.00 dB");
    EXPECT_EQ(gain.value.load(), 1.0f);
}

TEST_F(TextboxTest, SetParamMakesASingleLineEditableField)
{
    Textbox box(100, 28, nullptr);
    EXPECT_EQ(box.getText(), "");
    box.setParam(&name);
    EXPECT_TRUE(box.isVisible());
    EXPECT_FALSE(box.isMultiLine());
    EXPECT_FALSE(box.getReturnKeyStartsNewLine());
    EXPECT_FALSE(box.readOnlyBox);
    EXPECT_FALSE(box.isReadOnly());
    EXPECT_TRUE(box.isCaretVisible());
    EXPECT_FALSE(box.isPopupMenuEnabled());
    // Turning read-only back on has to hide the caret too, not just block the input.
    box.setReadOnlyBox(true);
    EXPECT_TRUE(box.isReadOnly());
    EXPECT_FALSE(box.isCaretVisible());
}

// Searches the component and its descendants depth first and returns the first caret, or null if
// there is none. The recursion is needed because a text editor holds its caret in a nested child.
FocusCaret* caretOf(juce::Component& c)
{
    if (auto* caret = dynamic_cast<FocusCaret*>(&c)) return caret;
    for (auto* child : c.getChildren())
        if (auto* caret = caretOf(*child)) return caret;
    return nullptr;
}

// An editable field that does not have the focus shows no caret and keeps no blink timer running.
TEST_F(TextboxTest, CaretBlinksOnlyInTheFocusedField)
{
    Textbox first(100, 28, nullptr);
    Textbox second(100, 28, nullptr);
    first.setParam(&name);
    second.setParam(&gain);
    host.add(first, 0, 0);
    host.add(second, 0, 40);
    guitest::pump();
    FocusCaret* carets[] = {caretOf(first), caretOf(second)};
    ASSERT_NE(carets[0], nullptr);
    ASSERT_NE(carets[1], nullptr);
    for (auto* caret : carets)
    {
        EXPECT_FALSE(caret->isBlinking());
        EXPECT_FALSE(caret->isVisible());
    }

    first.grabKeyboardFocus();
    guitest::pump();
    // Fatal on purpose: without real keyboard focus the caret checks that follow would say
    // nothing.
    ASSERT_TRUE(first.hasKeyboardFocus(false));
    EXPECT_TRUE(carets[0]->isBlinking());
    EXPECT_FALSE(carets[1]->isBlinking());
    EXPECT_FALSE(carets[1]->isVisible());

    second.grabKeyboardFocus();
    guitest::pump();
    ASSERT_TRUE(second.hasKeyboardFocus(false));
    // Moving the focus must stop the first caret's blinking as well as start the second's.
    EXPECT_FALSE(carets[0]->isBlinking());
    EXPECT_FALSE(carets[0]->isVisible());
    EXPECT_TRUE(carets[1]->isBlinking());
}

TEST_F(TextboxTest, ExternalChangesShowWithoutCommitting)
{
    Textbox box(100, 28, nullptr);
    box.setParam(&name);
    int changes = 0;
    // Counts change notifications. An update that comes from the parameter must not look like an
    // edit by the user, so the count has to stay at 0.
    box.onTextChange = [&changes] { changes++; };
    name.setString("DRUMS");
    guitest::pump();
    EXPECT_EQ(box.getText(), "DRUMS");
    EXPECT_EQ(changes, 0);
}

TEST_F(TextboxTest, LongStringsShowTheirFirst31Characters)
{
    const std::string forty(40, 'x');
    name.setString(forty.c_str());
    Textbox box(100, 28, &name);
    EXPECT_EQ(box.getText(), juce::String(std::string(31, 'x')));
}

TEST_F(TextboxTest, TextChangedCommitsWithoutSelecting)
{
    Textbox box(100, 28, nullptr);
    box.setParam(&name);
    host.add(box);
    box.setText("KICK", false);
    // The text was set without a notification, so this call alone makes the commit. The parameter
    // is read without pumping, which requires the write to be finished when the call returns.
    box.textChanged();
    EXPECT_STREQ(name.getString(false), "KICK");
    EXPECT_TRUE(box.getHighlightedRegion().isEmpty());
}

TEST_F(TextboxTest, WithoutAParameterNothingIsCommittedOrRestored)
{
    Textbox box(100, 28, nullptr);
    // Makes the field editable, so that the missing parameter, and not the read-only state, is
    // what keeps the keys from having an effect.
    box.setReadOnlyBox(false);
    host.add(box);
    type(box, "typed");
    key(box, juce::KeyPress::returnKey);
    key(box, juce::KeyPress::escapeKey);
    EXPECT_EQ(box.getText(), "typed");
}

TEST_F(TextboxTest, InACallOutEveryEndingClosesTheBox)
{
    struct Case
    {
        const char* name;
        int action; // 0 Return, 1 Escape, 2 focus loss
        float value;
    };
    const Case cases[] = {
        {"return commits", 0, 7.0f}, {"escape discards", 1, 1.0f}, {"focus loss commits", 2, 7.0f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        gain.set(1.0f, true, 0);
        auto owned = std::make_unique<Textbox>(72, 28, nullptr);
        owned->setParam(&gain);
        owned->inCallOut = true;
        // Taken before the move, after which owned is null. The pointer turns null by itself when
        // the field is deleted.
        juce::Component::SafePointer<Textbox> box(owned.get());
        // The call-out takes over the field and deletes itself once dismissed, so the test holds
        // both through safe pointers and deletes neither.
        auto& callOut = juce::CallOutBox::launchAsynchronously(std::move(owned), {400, 300, 40, 20}, nullptr);
        juce::Component::SafePointer<juce::Component> callOutPtr(&callOut);
        guitest::settle();
        ASSERT_NE(box.getComponent(), nullptr);
        EXPECT_EQ(box->getParentComponent(), callOutPtr.getComponent());
        type(*box, "7");
        if (c.action == 0)
            key(*box, juce::KeyPress::returnKey);
        else if (c.action == 1)
            key(*box, juce::KeyPress::escapeKey);
        else
            loseFocus(*box);
        // The dismissal runs through the message loop, so the end of the call-out is waited for.
        // The field has to be gone with it, and the parameter is then checked without touching the
        // field.
        EXPECT_TRUE(guitest::pumpUntil([&] { return callOutPtr.getComponent() == nullptr; }));
        EXPECT_EQ(box.getComponent(), nullptr);
        EXPECT_NEAR(gain.value.load(), c.value, 0.001f);
    }
}

TEST_F(TextboxTest, PaintsItsBackgroundAndOutline)
{
    Textbox box(100, 28, nullptr);
    host.add(box);
    // The field is empty, so its centre shows bare background; x = 0 in the next sample falls on
    // the outline. Both are compared with the field's own colours, not with fixed numbers.
    const auto inside = guitest::pixelAt(box, 50, 14);
    EXPECT_EQ(inside.getARGB(), box.findColour(juce::TextEditor::backgroundColourId).getARGB());
    const auto edge = guitest::pixelAt(box, 0, 14);
    EXPECT_EQ(edge.getARGB(), box.findColour(juce::TextEditor::outlineColourId).getARGB());
}

TEST_F(TextboxTest, LabelSetShowsAPrefixAndIgnoresEmptyInput)
{
    struct Case
    {
        const char* text;
        int len;
        const char* shown;
    };
    // The length picks how much is taken: 3 of "ABCDEF" gives "ABC". A length of 0 or below, or a
    // null text, leaves the old caption standing.
    const Case cases[] = {
        {"ABCDEF", 3, "ABC"}, {"ABCDEF", 0, "old"}, {"ABCDEF", -1, "old"}, {nullptr, 4, "old"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.len);
        TextLabel label(100, 20, 18.0f, 0xFFC0C0C0, "old", juce::Justification::centred, false);
        label.set(c.text, c.len);
        EXPECT_EQ(label.getText(), c.shown);
    }
}

TEST_F(TextboxTest, LabelIsSetUpInOneCallAndIgnoresTheMouse)
{
    TextLabel label(120, 24, 16.0f, 0xFF8E8E8E, "CAPTION", juce::Justification::centredLeft, true);
    EXPECT_EQ(label.getText(), "CAPTION");
    EXPECT_EQ(label.getWidth(), 120);
    EXPECT_EQ(label.getHeight(), 24);
    EXPECT_EQ(label.getFont().getHeight(), 16.0f);
    EXPECT_TRUE(label.getFont().isBold());
    EXPECT_EQ(label.getFont().getTypefaceName(), "Arial");
    EXPECT_EQ(label.getJustificationType(), juce::Justification(juce::Justification::centredLeft));
    EXPECT_EQ(label.findColour(juce::Label::textColourId).getARGB(), 0xFF8E8E8Eu);
    EXPECT_EQ(label.getBorderSize(), juce::BorderSize<int>(1));
    // Both start as true, so the false results below must have come from the label.
    bool self = true, children = true;
    label.getInterceptsMouseClicks(self, children);
    EXPECT_FALSE(self);
    EXPECT_FALSE(children);
}

} // namespace
