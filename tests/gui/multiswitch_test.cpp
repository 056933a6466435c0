/*
 * Tests a switch widget whose cells pick the position of a bound parameter: cell geometry, press
 * mapping, colours, enabling, texts and threading. A press writes the parameter at once, but the
 * widget's `current`, highlight and label colours change later, when the parameter's notification
 * is delivered, so the tests check the parameter first and then pump messages until the display
 * agrees. Binding is different: a switch built on or given a parameter shows its position
 * immediately. The fixture's parameters are therefore set to a known position before a switch is
 * bound to them. Labels 0 to 4 hold the cells' main texts, and label 5 + k holds the second line
 * of cell k.
 */
#include "core/colors.h"
#include "gui/widgets/MultiSwitch.h"
#include "gui_test_util.h"
#include "thread_probe.h"

#include <thread>

using gui_modules::MultiSwitch;

namespace multiswitch_test
{

// Text colours the tests expect. The selected colour wins over the disabled one, so a cell that is
// both shows black.
const juce::Colour selectedText(0xFF000000);
const juce::Colour normalText(0xFFCBCBCB);
const juce::Colour disabledText(0xFF545454);

juce::Colour textOf(const juce::Label& l)
{
    return l.findColour(juce::Label::textColourId);
}

// Holds the parameters and the host. The node comes first because the parameters take its address,
// and members are destroyed in reverse order, so the node outlives them.
class MultiSwitchTest : public guitest::GuiTest
{
protected:
    MultiSwitchTest()
    {
        static const char* const names[] = {"A", "B", "C", "D", "E", "F"};
        // Positions 0 to 5, one more than the five cells of the largest type used here. Position 5
        // thus lies outside the cells of every switch in these tests.
        six.defineEnum("six", nullptr, 0, 6, names, false);
        readOnly.defineInt("ro", nullptr, ncl::F_READONLY, 0, 4);
        // Runs the messages pending after the definitions, so that they do not mix with what a
        // test waits for.
        guitest::pump();
    }

    ncl::Cnode top{nullptr, "top", nullptr, 0};
    ncl::Cpar six{&top};
    ncl::Cpar readOnly{&top};
    guitest::Host host;
};

// Types 0 to 2 stack their cells, types 5 to 8 put them in a row, and the size is divided evenly:
// type 8 at 300 wide gives 60 per cell, so cell 1 starts at x = 60. A request for two lines is
// granted for cells 40 and 48 high and turned down at 36 and 39.
TEST_F(MultiSwitchTest, CellsAndLabelsFollowTypeSizeAndTwoLineRequest)
{
    struct Case
    {
        int type, w, h;
        bool twoLineRequested;
        int count;
        bool twoLine;
        // Bounds of cell 1's main label and of its second line. In the two-line form the main
        // label keeps three quarters of the cell height, 30 of 40 or 36 of 48, and the second line
        // overlaps its lower part.
        juce::Rectangle<int> main1, second1;
        float mainFont, secondFont;
    };
    // The 40 and 42 high rows of type 0 lie on either side of the step from the 14 to the 18 font.
    const Case cases[] = {
        {8, 300, 36, false, 5, false, {60, 0, 60, 36}, {}, 18.0f, 0.0f},
        {0, 60, 40, false, 2, false, {0, 20, 60, 20}, {}, 14.0f, 0.0f},
        {0, 60, 42, false, 2, false, {0, 21, 60, 21}, {}, 18.0f, 0.0f},
        {1, 80, 108, true, 3, false, {0, 36, 80, 36}, {}, 18.0f, 0.0f},
        {1, 80, 120, true, 3, true, {0, 40, 80, 30}, {0, 62, 80, 17}, 18.0f, 14.0f},
        {2, 50, 100, false, 4, false, {0, 25, 50, 25}, {}, 18.0f, 0.0f},
        {5, 100, 48, true, 2, true, {50, 0, 50, 36}, {50, 27, 50, 21}, 18.0f, 14.0f},
        {5, 100, 39, true, 2, false, {50, 0, 50, 39}, {}, 18.0f, 0.0f},
        {6, 90, 24, false, 3, false, {30, 0, 30, 24}, {}, 14.0f, 0.0f},
        {7, 200, 30, false, 4, false, {50, 0, 50, 30}, {}, 18.0f, 0.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " " << c.w << "x" << c.h);
        MultiSwitch s(c.w, c.h, c.type, nullptr, nullptr, c.twoLineRequested);
        EXPECT_EQ(s.count, c.count);
        EXPECT_EQ(s.twoLine, c.twoLine);
        EXPECT_EQ(s.getWidth(), c.w);
        EXPECT_EQ(s.getHeight(), c.h);
        ASSERT_NE(s.labels[1], nullptr);
        EXPECT_EQ(s.labels[1]->getBounds(), c.main1);
        EXPECT_FLOAT_EQ(s.labels[1]->getFont().getHeight(), c.mainFont);
        // With five cells, labels[5] is no spare main label but the slot for cell 0's second line,
        // so the check for an unused slot applies to smaller counts.
        if (c.count < 5)
        {
            EXPECT_EQ(s.labels[c.count], nullptr);
        }
        // Index 6 is 5 + 1, the second line of cell 1.
        if (c.twoLine)
        {
            ASSERT_NE(s.labels[6], nullptr);
            EXPECT_EQ(s.labels[6]->getBounds(), c.second1);
            EXPECT_FLOAT_EQ(s.labels[6]->getFont().getHeight(), c.secondFont);
        }
        else
        {
            EXPECT_EQ(s.labels[6], nullptr);
        }
    }
}

// The first pixel of a cell still belongs to the cell before it. With 60 wide cells x = 60 selects
// cell 0 and x = 61 cell 1; with 40 high cells y = 40 gives 0 and y = 41 gives 1. Coordinate 0 has
// no cell before it and selects cell 0.
TEST_F(MultiSwitchTest, PressSelectsTheCellFromOnePixelInside)
{
    struct Case
    {
        int type, w, h, x, y, expected;
    };
    const Case cases[] = {
        {8, 300, 36, 0, 18, 0},   {8, 300, 36, 1, 18, 0}, {8, 300, 36, 60, 18, 0}, {8, 300, 36, 61, 18, 1},
        {8, 300, 36, 299, 5, 4},  {2, 60, 160, 30, 0, 0}, {2, 60, 160, 30, 40, 0}, {2, 60, 160, 30, 41, 1},
        {2, 60, 160, 30, 159, 3}, {5, 100, 30, 51, 0, 1}, {0, 40, 40, 0, 21, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " press at " << c.x << "," << c.y);
        // Starts outside the cells, so a press on cell 0 also has to change the position to pass.
        six.setPos(5);
        MultiSwitch s(c.w, c.h, c.type, &six, nullptr, false);
        host.add(s);
        s.mouseDown(guitest::mouseEvent(s, c.x, c.y));
        EXPECT_EQ(six.getPos(), c.expected);
        // The display follows only through the parameter's notification.
        EXPECT_EQ(s.current, 5);
        ASSERT_TRUE(guitest::pumpUntil([&] { return s.current == c.expected; }));
        // The release lands in cell 0 whichever cell was pressed. A switch that also acted on
        // release would fail the cases that expect another cell.
        s.mouseUp(guitest::mouseEvent(s, 0, 0));
        EXPECT_EQ(six.getPos(), c.expected);
    }
}

// The highlight is kept as x, y, width and height: position 2 with 60 wide cells gives 120, 0, 60,
// 36.
TEST_F(MultiSwitchTest, HighlightAndLabelColoursFollowThePosition)
{
    six.setPos(2);
    MultiSwitch s(300, 36, 8, &six, nullptr, false);
    // One colour per position. A 1 takes over the colour before it, so position 2 is highlighted
    // in position 1's 0xFF4175C8, as the pixel check below shows.
    s.setColors(0xFF5F5F5F, 0xFF4175C8, 1, 1, 0xFFF25056);
    host.add(s);
    EXPECT_EQ(s.labels[0]->getText(), "A");
    EXPECT_EQ(s.labels[4]->getText(), "E");
    const int expectedHighlight[4] = {120, 0, 60, 36};
    for (int k = 0; k < 4; ++k) EXPECT_EQ(s.highlight[k], expectedHighlight[k]);
    EXPECT_EQ(textOf(*s.labels[2]), selectedText);
    EXPECT_EQ(textOf(*s.labels[0]), normalText);
    // Sampled at y = 4, above the text, in the middle of a cell: x = 150 is in selected cell 2, x
    // = 90 in unselected cell 1.
    EXPECT_EQ(guitest::pixelAt(s, 150, 4), juce::Colour(0xFF4175C8));
    EXPECT_EQ(guitest::pixelAt(s, 90, 4), juce::Colour(0xFF2B2B2B));
    // Cell outlines in black (blended at the shared edge).
    EXPECT_LT(guitest::pixelAt(s, 60, 18).getBrightness(), 0.1f);

    six.setPos(0);
    ASSERT_TRUE(guitest::pumpUntil([&] { return s.current == 0; }));
    EXPECT_EQ(s.highlight[0], 0);
    EXPECT_EQ(guitest::pixelAt(s, 30, 4), juce::Colour(0xFF5F5F5F));
    six.setPos(4);
    ASSERT_TRUE(guitest::pumpUntil([&] { return s.current == 4; }));
    EXPECT_EQ(guitest::pixelAt(s, 270, 4), juce::Colour(0xFFF25056));
    // The ones chain: each copies its predecessor, so the first colour spreads over the whole
    // array.
    s.setColors(0xFF000001, 1, 1, 1, 1);
    for (auto c : s.colors) EXPECT_EQ(c, 0xFF000001u);
}

// The switch keeps the position as it is, here 5, instead of clamping it to the last cell; no
// label or background may look selected.
TEST_F(MultiSwitchTest, PositionBeyondTheCellsHighlightsNothing)
{
    six.setPos(5);
    MultiSwitch s(300, 36, 8, &six, nullptr, false);
    host.add(s);
    EXPECT_EQ(s.current, 5);
    for (int j = 0; j < 5; ++j) EXPECT_EQ(textOf(*s.labels[j]), normalText);
    // The middles of the five 60 wide cells.
    for (int x : {30, 90, 150, 210, 270}) EXPECT_EQ(guitest::pixelAt(s, x, 4), juce::Colour(0xFF2B2B2B));
}

// Disabling stops presses, not the display: a change made elsewhere still moves the highlight,
// even onto a disabled cell.
TEST_F(MultiSwitchTest, DisabledCellsFollowButIgnorePresses)
{
    six.setPos(1);
    MultiSwitch s(200, 30, 7, &six, nullptr, false);
    for (auto& e : s.posEnabled) e = false;
    host.add(s);
    six.setPos(3);
    ASSERT_TRUE(guitest::pumpUntil([&] { return s.current == 3; }));
    EXPECT_EQ(textOf(*s.labels[3]), selectedText);
    EXPECT_EQ(textOf(*s.labels[0]), disabledText);
    // x = 10 is in cell 0 of four 50 wide cells. The same press is repeated after the cell is
    // enabled, so the flag alone makes the difference.
    s.mouseDown(guitest::mouseEvent(s, 10, 10));
    EXPECT_EQ(six.getPos(), 3);
    s.posEnabled[0] = true;
    s.mouseDown(guitest::mouseEvent(s, 10, 10));
    EXPECT_EQ(six.getPos(), 0);
}

TEST_F(MultiSwitchTest, SetEnabledGreysOnePositionAndBlocksItsPresses)
{
    six.setPos(0);
    MultiSwitch s(240, 30, 6, &six, nullptr, false);
    host.add(s);
    // The steps build on each other: `expected` is the parameter after the press, and stays at the
    // previous step's value when the press is blocked.
    struct Step
    {
        int position;
        bool on;
        int pressX;
        int expected;
        juce::Colour middle;
    };
    // Cells are 80 wide, so x = 120 presses cell 1 and x = 200 cell 2. Positions 7 and -1 are out
    // of range and must change nothing: cell 2 stays blocked by the step before them.
    const Step steps[] = {
        {1, false, 120, 0, disabledText}, {1, true, 120, 1, normalText},     {2, false, 200, 1, selectedText},
        {7, false, 200, 1, selectedText}, {-1, false, 200, 1, selectedText}, {2, true, 200, 2, selectedText},
    };
    for (const Step& st : steps)
    {
        SCOPED_TRACE(testing::Message() << "position " << st.position << (st.on ? " on" : " off"));
        s.setEnabled(st.position, st.on);
        // Checked before the press, so cell 1's colour still reflects the position the previous
        // step left.
        EXPECT_EQ(textOf(*s.labels[1]), st.middle);
        s.mouseDown(guitest::mouseEvent(s, st.pressX, 10));
        EXPECT_EQ(six.getPos(), st.expected);
        // Lets the display catch up, because the next step's expected colour depends on the new
        // position.
        guitest::pumpUntil([&] { return s.current == six.getPos(); });
    }
    // The component's own enable switch is still there.
    s.setEnabled(false);
    EXPECT_FALSE(s.isEnabled());
}

// The press at x = 120 hits cell 2, but the parameter is read-only and stays at 0. Settling first
// gives a stray notification the chance to move the display.
TEST_F(MultiSwitchTest, RefusedWriteLeavesTheDisplay)
{
    MultiSwitch s(200, 30, 7, &readOnly, nullptr, false);
    host.add(s);
    s.mouseDown(guitest::mouseEvent(s, 120, 10));
    guitest::settle();
    EXPECT_EQ(readOnly.getPos(), 0);
    EXPECT_EQ(s.current, 0);
}

// Two 48 wide cells with position 0 selected: x = 70 samples the unselected cell, x = 20 the
// highlighted one.
TEST_F(MultiSwitchTest, SmallSwitchIsBlackWithoutOutlines)
{
    six.setPos(0);
    MultiSwitch s(96, 24, 5, &six, nullptr, false);
    host.add(s);
    EXPECT_EQ(guitest::pixelAt(s, 70, 2), juce::Colour(0xFF000000));
    EXPECT_EQ(guitest::pixelAt(s, 20, 2), juce::Colour(0xFF4175C8));
    // Where a large switch draws a cell outline, the highlight runs through.
    EXPECT_EQ(guitest::pixelAt(s, 0, 12), juce::Colour(0xFF4175C8));
}

TEST_F(MultiSwitchTest, TextsComeFromTableParameterOrStay)
{
    static const char* const table[] = {"PRE", "POST", "OFF"};
    MultiSwitch s(90, 36, 6, nullptr, table, true);
    EXPECT_EQ(s.labels[1]->getText(), "POST");
    // Neither table nor parameter: nothing changes.
    s.setText(nullptr);
    EXPECT_EQ(s.labels[1]->getText(), "POST");
    six.setPos(2);
    // Without a table the texts come from the parameter's own entry names, and the position is
    // taken over without pumping.
    s.setParamAndText(&six, nullptr);
    EXPECT_EQ(s.labels[0]->getText(), "A");
    EXPECT_EQ(s.labels[2]->getText(), "C");
    EXPECT_EQ(s.current, 2);
    s.setText(table);
    EXPECT_EQ(s.labels[0]->getText(), "PRE");
    // Detached: the last position stays on display.
    s.setParam(nullptr);
    six.setPos(0);
    guitest::settle();
    EXPECT_EQ(s.current, 2);
}

// A switch refused the two-line form has no second-line labels, so setAuxText must cope with a
// null label.
TEST_F(MultiSwitchTest, SecondLinesOnlyInTheTwoLineForm)
{
    MultiSwitch one(80, 108, 1, nullptr, nullptr, true);
    one.setAuxText(1, "x");
    EXPECT_EQ(one.labels[6], nullptr);

    MultiSwitch two(100, 48, 5, nullptr, nullptr, true);
    two.setAuxText(1, "BUS 1");
    EXPECT_EQ(two.labels[6]->getText(), "BUS 1");
    // Both indexes lie outside the two cells, and neither may reach the second line of cell 0.
    two.setAuxText(2, "ignored");
    two.setAuxText(-1, "ignored");
    EXPECT_EQ(two.labels[5]->getText(), "");
    six.setPos(1);
    two.setParam(&six);
    // A second line takes the colour of its cell: cell 1 is selected, cell 0 is not.
    EXPECT_EQ(textOf(*two.labels[6]), selectedText);
    EXPECT_EQ(textOf(*two.labels[5]), normalText);
}

TEST_F(MultiSwitchTest, ChangesFromAnotherThreadRepaintOnTheMessageThreadOnly)
{
    six.setPos(0);
    guitest::PaintProbe<MultiSwitch> s(200, 36, 7, &six, nullptr, false);
    host.add(s);
    // The first paint has to be over before the write, so that a later repaint can be put down to
    // it.
    ASSERT_TRUE(guitest::pumpUntil([&] { return !s.paintThreads.empty(); }));
    const auto callbacks = s.callbackThreads.size();
    std::thread writer([this] { six.setPos(3, false, 0); });
    // After the join the write is complete, yet nothing has been pumped since. An unchanged
    // callback count therefore shows that the writer thread did not call the widget itself.
    writer.join();
    EXPECT_EQ(s.callbackThreads.size(), callbacks);
    EXPECT_EQ(s.current, 0);
    ASSERT_TRUE(guitest::pumpUntil([&] { return s.current == 3; }));
    ASSERT_TRUE(guitest::pumpUntil([&] { return s.repaintedSinceLastCallback(); }));
    s.expectMessageThreadOnly();
}

} // namespace multiswitch_test
