/*
 * Tests a list box that shows one parameter's steps as rows, highlights the current one and writes
 * a clicked row back. A change of the parameter reaches the list through its listener only when
 * messages are pumped, so the tests wait for it, whereas a click is sent straight to the list and
 * its result is checked at once. A click on an enabled row also detaches the list from its
 * parameter. Variants mark a row by its text or start the rows at a later step. Tests that read
 * pixels put the list into the host first.
 */
#include "gui/widgets/VexoListBox.h"
#include "gui_test_util.h"
#include "thread_probe.h"

#include <string>
#include <thread>

using gui_modules::VexoListBox;

namespace
{

// Written out here rather than taken from the widget, so that a changed palette fails the tests.
const juce::Colour highlight(0xFFF0CB5C);
const juce::Colour background(0xFF1B1B1B);
const juce::Colour currentText(0xFF000000);
const juce::Colour normalText(0xFFCBCBCB);
const juce::Colour disabledText(0xFF545454);

juce::Colour textOf(const VexoListBox& list, int row)
{
    return list.labels[row]->findColour(juce::Label::textColourId);
}

class ListBoxTest : public guitest::GuiTest
{
protected:
    // Gives the three shapes the tests need: an enum with steps 0 to 2, an integer with 50 steps
    // (0 to 49), which is more than a list can show, and a string of length 64.
    ListBoxTest()
    {
        static const char* const names[] = {"LEFT", "RIGHT", "BOTH"};
        three.defineEnum("three", nullptr, 0, 3, names, false);
        fifty.defineInt("fifty", nullptr, 0, 0, 49);
        device.defineStr("device", nullptr, 0, 64);
        guitest::pump();
    }
    void TearDown() override
    {
        // A call-out box may still be open after a failed test. Cancelling takes effect through
        // the message loop, hence the settling afterwards.
        juce::ModalComponentManager::getInstance()->cancelAllModalComponents();
        guitest::settle();
    }

    // Where the list sits on screen, and which row shows as chosen (by its background).
    static bool rowHighlighted(VexoListBox& list, int row)
    {
        // Samples the middle of the row, 4 pixels in from the right edge and away from the text.
        // For row 1 of a 200 by 30 list that is the point (196, 45).
        return guitest::pixelAt(list, list.getWidth() - 4, row * list.rowHeight + list.rowHeight / 2) ==
               highlight;
    }

    // Declared before the parameters because they take its address, and so destroyed after them.
    ncl::Cnode top{nullptr, "top", nullptr, 0};
    ncl::Cpar three{&top};
    ncl::Cpar fifty{&top};
    ncl::Cpar device{&top};
    guitest::Host host;
};

TEST_F(ListBoxTest, RowsFollowCountOrParameterSteps)
{
    struct Case
    {
        const char* what;
        int count;
        ncl::Cpar* par;
        int rows;
    };
    // A count of 0 takes the parameter's steps, up to 40 rows: 50 steps and a string length of 64
    // both end at 40. A count above 0 is used as given, even with no parameter.
    const Case cases[] = {
        {"count 0 takes the steps", 0, &three, 3},
        {"a given count", 2, &three, 2},
        {"capped at 40", 0, &fifty, 40},
        {"a string parameter's steps are its length", 0, &device, 40},
        {"no parameter", 2, nullptr, 2},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        VexoListBox list(200, 30, c.count, c.par, c.par == &device ? 3 : 0);
        EXPECT_EQ(list.rows, c.rows);
        EXPECT_EQ(list.labelsCreated, c.rows);
        EXPECT_EQ(list.getHeight(), c.rows * 30);
        EXPECT_EQ(list.getWidth(), 200);
        // The label is moved 10 to the right but keeps the full list width.
        EXPECT_EQ(list.labels[0]->getBounds(), juce::Rectangle<int>(10, 0, 200, 30));
        EXPECT_EQ(list.labels[c.rows - 1]->getY(), (c.rows - 1) * 30);
        // A full list has no label slot after its last row, so the check is left out there.
        if (c.rows < VexoListBox::maxRows)
        {
            EXPECT_EQ(list.labels[c.rows], nullptr);
        }
        EXPECT_TRUE(list.labels[0]->getFont().isBold());
        EXPECT_FLOAT_EQ(list.labels[0]->getFont().getHeight(), 18.0f);
    }
}

TEST_F(ListBoxTest, CurrentRowIsHighlightedWithBlackText)
{
    three.setPos(1);
    VexoListBox list(200, 30, 0, &three, 0);
    host.add(list);
    EXPECT_EQ(list.labels[0]->getText(), "LEFT");
    EXPECT_EQ(list.labels[2]->getText(), "BOTH");
    EXPECT_EQ(list.current, 1);
    EXPECT_EQ(textOf(list, 1), currentText);
    EXPECT_EQ(textOf(list, 0), normalText);
    EXPECT_FALSE(rowHighlighted(list, 0));
    EXPECT_TRUE(rowHighlighted(list, 1));
    EXPECT_EQ(guitest::pixelAt(list, 196, 15), background);
    // Separators between rows, none above the first.
    EXPECT_EQ(guitest::pixelAt(list, 196, 61), juce::Colour(0xFF000000));
    EXPECT_EQ(guitest::pixelAt(list, 196, 0), background);
}

TEST_F(ListBoxTest, ChangeFromElsewhereMovesTheHighlight)
{
    three.setPos(0);
    VexoListBox list(200, 30, 0, &three, 0);
    host.add(list);
    three.setPos(2);
    // The new position arrives by message, so the list still shows the old row until the loop has
    // run.
    ASSERT_TRUE(guitest::pumpUntil([&] { return list.current == 2; }));
    EXPECT_EQ(textOf(list, 2), currentText);
    EXPECT_EQ(textOf(list, 0), normalText);
    EXPECT_TRUE(rowHighlighted(list, 2));
    EXPECT_FALSE(rowHighlighted(list, 0));
}

TEST_F(ListBoxTest, ListWithoutParameterIgnoresClicksUntilBound)
{
    VexoListBox list(200, 30, 2, nullptr, 0);
    host.add(list);
    EXPECT_EQ(list.labels[0]->getText(), "");
    // y 45 falls on row 1 (45 / 30), but with no parameter bound there is nothing to write.
    list.mouseDown(guitest::mouseEvent(list, 20, 45));
    EXPECT_EQ(three.getPos(), 0);

    // Binding with resize on replaces the two blank rows by the parameter's three, so the height
    // becomes 3 * 30 = 90.
    list.setParam(&three, true, three.steps(), nullptr);
    EXPECT_EQ(list.rows, 3);
    EXPECT_EQ(list.getHeight(), 90);
    EXPECT_EQ(list.labels[2]->getText(), "BOTH");
    list.mouseDown(guitest::mouseEvent(list, 20, 65));
    EXPECT_EQ(three.getPos(), 2);
}

TEST_F(ListBoxTest, SetParamWithTableAndCount)
{
    static const char* table[] = {"ONE", "TWO"};
    VexoListBox list(200, 30, 0, &three, 0);
    // Disabled only to show below that binding a parameter enables the rows again.
    list.setEntryEnable(1, false);
    // Without resize the rows stay; the list shows only `count` of them.
    list.setParam(&three, false, 2, table);
    EXPECT_EQ(list.rows, 3);
    EXPECT_EQ(list.getHeight(), 60);
    EXPECT_EQ(list.labels[0]->getText(), "ONE");
    EXPECT_EQ(list.labels[1]->getText(), "TWO");
    // The third row lies outside the 60 pixels now shown and keeps its old text.
    EXPECT_EQ(list.labels[2]->getText(), "BOTH");
    // Every row is enabled again.
    EXPECT_TRUE(list.enabled[1]);
    // A count below 1 is the parameter's steps.
    list.setParam(&fifty, true, 0, nullptr);
    // The list grows from 3 labels to the limit of 40, which gives 40 * 30 = 1200 pixels.
    EXPECT_EQ(list.rows, 40);
    EXPECT_EQ(list.labelsCreated, 40);
    EXPECT_EQ(list.getHeight(), 1200);
}

TEST_F(ListBoxTest, StringModeMarksTheRowHoldingTheParameterText)
{
    struct Case
    {
        const char* what;
        const char* value;
        int current;
    };
    const Case cases[] = {{"second matches", "USB MIDI 2", 1}, {"none matches", "OTHER", VexoListBox::none}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        device.setString(c.value);
        VexoListBox list(300, 30, 0, &device, 3);
        host.add(list);
        // The list was built with 40 rows from the string's length; the array cuts it to its three
        // entries and finds the one equal to the parameter's text.
        list.setStringArray({"USB MIDI 1", "USB MIDI 2", "USB MIDI 3"});
        EXPECT_EQ(list.entries, 3);
        EXPECT_EQ(list.getHeight(), 90);
        EXPECT_EQ(list.current, c.current);
        for (int row = 0; row < 3; ++row)
        {
            // When no entry matches, current equals no row, so all three must look normal.
            EXPECT_EQ(rowHighlighted(list, row), row == c.current);
            EXPECT_EQ(textOf(list, row), row == c.current ? currentText : normalText);
        }
    }
}

TEST_F(ListBoxTest, StringModeFollowsAndWritesTheText)
{
    device.setString("B");
    auto list = std::make_unique<VexoListBox>(300, 30, 0, &device, 3);
    list->setStringArray({"A", "B", "C"});
    EXPECT_EQ(list->current, 1);
    device.setString("C");
    ASSERT_TRUE(guitest::pumpUntil([&] { return list->current == 2; }));
    // y 5 is row 0. In this mode the row's text is written, not its number.
    list->mouseDown(guitest::mouseEvent(*list, 20, 5));
    EXPECT_STREQ(device.getString(false), "A");
}

TEST_F(ListBoxTest, DisabledRowIsGreyAndIgnoresClicks)
{
    three.setPos(0);
    // The call-out box takes ownership and later deletes the list, so both are watched through
    // pointers that turn null by themselves.
    juce::Component::SafePointer<VexoListBox> list = new VexoListBox(200, 30, 0, &three, 0);
    auto& box = juce::CallOutBox::launchAsynchronously(std::unique_ptr<juce::Component>(list.getComponent()),
                                                       {300, 300, 40, 40}, nullptr);
    juce::Component::SafePointer<juce::CallOutBox> boxPtr(&box);
    guitest::settle();
    list->setEntryEnable(2, false);
    // Only rows 0 to 2 exist. One past the end and -1 must be ignored.
    list->setEntryEnable(3, false);
    list->setEntryEnable(-1, false);
    // Called by hand, so that the label colours are brought up to date before they are read.
    list->listener_callback(1, nullptr);
    EXPECT_EQ(textOf(*list, 2), disabledText);
    EXPECT_EQ(textOf(*list, 1), normalText);
    // y 75 is the disabled row 2: the parameter stays at 0 and the box stays open.
    list->mouseDown(guitest::mouseEvent(*list, 20, 75));
    guitest::settle();
    EXPECT_EQ(three.getPos(), 0);
    ASSERT_NE(boxPtr, nullptr);
    ASSERT_NE(list, nullptr);

    // An enabled row writes, stops following and closes the call-out box, which deletes the list.
    list->mouseDown(guitest::mouseEvent(*list, 20, 45));
    EXPECT_EQ(three.getPos(), 1);
    // The box closes through the message loop, so both pointers become null only after pumping.
    ASSERT_TRUE(guitest::pumpUntil([&] { return boxPtr == nullptr && list == nullptr; }));
}

TEST_F(ListBoxTest, ChoiceDetachesTheList)
{
    three.setPos(0);
    VexoListBox list(200, 30, 0, &three, 0);
    host.add(list);
    list.mouseDown(guitest::mouseEvent(list, 20, 35));
    EXPECT_EQ(three.getPos(), 1);
    EXPECT_EQ(list.listener.get_par(), nullptr);
    three.setPos(2);
    guitest::settle();
    // Still 0 although row 1 was clicked: the list let go of the parameter before the change could
    // come back to it.
    EXPECT_EQ(list.current, 0);
    // Detached: a further click does nothing.
    list.mouseDown(guitest::mouseEvent(list, 20, 5));
    EXPECT_EQ(three.getPos(), 2);
}

// An enumeration of 50 steps named "0" .. "49".
class Steps50
{
public:
    Steps50()
    {
        for (int j = 0; j < 50; ++j)
        {
            names[j] = std::to_string(j);
            // Taken after the string has been assigned, since an assignment may move its
            // characters.
            texts[j] = names[j].c_str();
        }
        par.defineEnum("steps", nullptr, 0, 50, texts, false);
    }
    ncl::CparEnum par{nullptr};

private:
    std::string names[50];
    const char* texts[50] = {};
};

TEST_F(ListBoxTest, OffsetStartsTheRowsAtALaterStep)
{
    Steps50 steps;
    ncl::Cpar& fifty = steps.par;
    struct Case
    {
        const char* what;
        int count, offset;
        int rows;
        const char* first;
        int current;
        int clickRow, written;
    };
    // With the parameter at 12, current is 12 minus the offset: offset 30 gives -18, which is no
    // row. A click writes offset plus row, so row 5 gives 35. With count 0, the rows are the
    // remaining steps up to 40, here 50 - 30 = 20.
    const Case cases[] = {
        {"offset 0 is the plain list", 0, 0, 40, "0", 12, 2, 2},
        {"rows from step 10 on", 0, 10, 40, "10", 2, 2, 12},
        {"the rest of the steps when fewer than 40", 0, 30, 20, "30", -18, 5, 35},
        {"a given count", 5, 20, 5, "20", -8, 4, 24},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Set again for each case, because the click in the previous one has changed it.
        fifty.setPos(12);
        VexoListBox list(200, 30, c.count, &fifty, c.offset, 0);
        host.add(list);
        EXPECT_EQ(list.rows, c.rows);
        EXPECT_EQ(list.labels[0]->getText(), c.first);
        EXPECT_EQ(list.current, c.current);
        for (int row = 0; row < list.rows; ++row)
            EXPECT_EQ(textOf(list, row) == currentText, row == c.current) << row;
        list.mouseDown(guitest::mouseEvent(list, 20, c.clickRow * 30 + 15));
        EXPECT_EQ(fifty.getPos(), c.written);
    }
    // The five-argument form is the same as offset 0.
    VexoListBox plain(200, 30, 0, &three, 0);
    EXPECT_EQ(plain.offset, 0);
    EXPECT_EQ(plain.labels[1]->getText(), "RIGHT");
}

TEST_F(ListBoxTest, OffsetListFollowsAndRebinds)
{
    Steps50 steps;
    ncl::Cpar& fifty = steps.par;
    fifty.setPos(20);
    VexoListBox list(200, 30, 0, &fifty, 20, 0);
    host.add(list);
    EXPECT_TRUE(rowHighlighted(list, 0));
    fifty.setPos(23);
    ASSERT_TRUE(guitest::pumpUntil([&] { return list.current == 3; }));
    EXPECT_TRUE(rowHighlighted(list, 3));
    // Rows before the offset are not in the list.
    fifty.setPos(5);
    ASSERT_TRUE(guitest::pumpUntil([&] { return list.current == -15; }));
    for (int row = 0; row < list.rows; ++row) EXPECT_FALSE(rowHighlighted(list, row)) << row;
    // Rebinding keeps the offset of 20, which leaves 50 - 20 = 30 rows, the last showing step 49.
    list.setParam(&fifty, true, 0, nullptr);
    EXPECT_EQ(list.rows, 30);
    EXPECT_EQ(list.labels[29]->getText(), "49");
}

TEST_F(ListBoxTest, ChangesFromAnotherThreadRepaintOnTheMessageThreadOnly)
{
    three.setPos(0);
    guitest::PaintProbe<VexoListBox> list(200, 30, 0, &three, 0);
    host.add(list);
    // Waits for the first paint, so that it cannot be mistaken for the repaint after the change.
    ASSERT_TRUE(guitest::pumpUntil([&] { return !list.paintThreads.empty(); }));
    std::thread writer([this] { three.setPos(2, false, 0); });
    writer.join();
    // The writer has finished but no messages have been pumped, so the list must not have been
    // called yet and still shows row 0.
    EXPECT_TRUE(list.callbackThreads.empty());
    EXPECT_EQ(list.current, 0);
    ASSERT_TRUE(guitest::pumpUntil([&] { return list.current == 2; }));
    ASSERT_TRUE(guitest::pumpUntil([&] { return list.repaintedSinceLastCallback(); }));
    list.expectMessageThreadOnly();
}

} // namespace
