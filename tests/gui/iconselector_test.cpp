/*
 * Drives an IconSelector by clicks and checks two parameters: the bound icon number and areapar,
 * the group on show. An icon number is a hundred times the group plus the cell, so cell 9 of group
 * 4 writes 409. Each case sets the parameters first, then acts, then reads them back or samples
 * pixels for the selection frame. The group lives in the view state and not in the picker, so
 * SetUp puts it back to 0.
 */
#include "core/colors.h"
#include "core/ncl_par.h"
#include "gui/base/ViewState.h"
#include "gui/dialogs/IconSelector.h"
#include "gui_test_util.h"

#include <memory>

namespace
{
using gui_modules::IconSelector;

class IconSelectorTest : public guitest::GuiTest
{
protected:
    void SetUp() override
    {
        viewState().iconSelector.areapar->setPos(0);
        host.add(picker);
    }

    // Whether cell k shows the selection frame: its left edge lies on the background otherwise.
    bool framed(int k)
    {
        const auto r = IconSelector::outlineBounds(k);
        return guitest::nearColour(guitest::pixelAt(picker, r.getX(), r.getCentreY()),
                                   juce::Colour(col_fixcol[16]), 40);
    }

    // Declared first: the picker lets go of it before it goes.
    ncl::CparInt icon{nullptr, "icon", nullptr, 0, 0, 999};
    // Members are destroyed in reverse order, so the picker also goes before the host it was added
    // to.
    guitest::Host host;
    IconSelector picker;
};

TEST_F(IconSelectorTest, CellClicksWriteOnlyTheIconsOfTheShownGroup)
{
    struct Case
    {
        int group, cell, written;
    };
    // -1: nothing written. Group 4 has 10 icons, group 0 15, group 2 25.
    const Case cases[] = {{4, 9, 409}, {4, 10, -1}, {4, 17, -1},  {4, 24, -1},
                          {0, 14, 14}, {0, 15, -1}, {2, 24, 224}, {6, 0, 600}};
    picker.setParam(&icon, false);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "group " << c.group << " cell " << c.cell);
        // No case writes 777, so finding it afterwards shows that the click left the icon alone.
        icon.setPos(777);
        viewState().iconSelector.areapar->setPos(c.group);
        guitest::clickAndWait(*picker.cellButtons[static_cast<size_t>(c.cell)]);
        EXPECT_EQ(icon.getPos(), c.written < 0 ? 777 : c.written);
    }

    // Unbound, the grid still shows a group but writes nothing.
    picker.setParam(nullptr, true);
    icon.setPos(5);
    guitest::clickAndWait(*picker.cellButtons[3]);
    EXPECT_EQ(icon.getPos(), 5);
    // Still 6 from the last case: without an icon there is no group to move to, even when asked.
    EXPECT_EQ(viewState().iconSelector.areapar->getPos(), 6);
}

TEST_F(IconSelectorTest, GroupButtonsShowTheirGroupAndLightUp)
{
    // Group 0 is shown at the start, so beginning with 3 makes the first click a real change.
    for (int j : {3, 0, 6})
    {
        guitest::clickAndWait(*picker.groupButtons[static_cast<size_t>(j)]);
        EXPECT_EQ(viewState().iconSelector.areapar->getPos(), j);
        for (int k = 0; k < IconSelector::groups; ++k)
            EXPECT_EQ(picker.groupButtons[static_cast<size_t>(k)]->getToggleState(), k == j) << k;
    }
}

TEST_F(IconSelectorTest, BindingMovesToTheIconsGroupOnlyWhenAsked)
{
    struct Case
    {
        bool bound;
        int iconNumber;
        bool moveGroup;
        int before, after;
    };
    // 305 lies in group 3 and 14 in group 0; unasked or unbound, the group stays as it was.
    const Case cases[] = {
        {true, 305, true, 0, 3}, {true, 305, false, 1, 1}, {false, 305, true, 5, 5}, {true, 14, true, 6, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "icon " << c.iconNumber << " move " << c.moveGroup);
        icon.setPos(c.iconNumber);
        viewState().iconSelector.areapar->setPos(c.before);
        picker.setParam(c.bound ? &icon : nullptr, c.moveGroup);
        EXPECT_EQ(viewState().iconSelector.areapar->getPos(), c.after);
    }
}

TEST_F(IconSelectorTest, TheBoundIconIsFramedInItsGroupOnly)
{
    struct Case
    {
        int iconNumber, group, cell;
    };
    // -1: no cell framed. Icon 120 is past group 1's 15 icons, yet its cell is framed.
    const Case cases[] = {{120, 1, 20}, {120, 0, -1}, {0, 0, 0}, {214, 2, 14}, {214, 1, -1}};
    picker.setParam(&icon, false);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "icon " << c.iconNumber << " group " << c.group);
        icon.setPos(c.iconNumber);
        viewState().iconSelector.areapar->setPos(c.group);
        // The framed cell is the icon minus a hundred times the group: 214 gives 14 in group 2,
        // but 114 in group 1, which matches no cell.
        for (int k = 0; k < IconSelector::cells; ++k) EXPECT_EQ(framed(k), k == c.cell) << "cell " << k;
    }
}
} // namespace
