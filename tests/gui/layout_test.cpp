#include "gui/base/Layout.h"
#include "gui_test_util.h"

namespace
{

class LayoutTest : public guitest::GuiTest
{
};

// A row with a corner keeps the widget's size, a row with bounds sets them; each widget carries its
// row's name and overlap group, and a later table without a group takes it away again.
TEST_F(LayoutTest, ATablePlacesNamesAndGroupsItsWidgets)
{
    juce::Component sized;
    sized.setSize(40, 30);
    juce::Component bounded;
    juce::Component cover;
    layout::apply({
        {"sized", sized, {5, 6}},
        {"bounded", bounded, {1, 2, 3, 4}, layout::Overlap::group2},
        {"cover", cover, juce::Rectangle<int>(0, 0, 100, 50), layout::Overlap::cover},
    });
    EXPECT_EQ(sized.getBounds(), juce::Rectangle<int>(5, 6, 40, 30));
    EXPECT_EQ(bounded.getBounds(), juce::Rectangle<int>(1, 2, 3, 4));
    EXPECT_EQ(cover.getBounds(), juce::Rectangle<int>(0, 0, 100, 50));
    EXPECT_EQ(layout::nameOf(sized), "sized");
    EXPECT_EQ(layout::nameOf(bounded), "bounded");
    EXPECT_EQ(layout::overlapOf(sized), layout::Overlap::none);
    EXPECT_EQ(layout::overlapOf(bounded), layout::Overlap::group2);
    EXPECT_EQ(layout::overlapOf(cover), layout::Overlap::cover);

    layout::apply({{"bounded", bounded, {7, 8}}});
    EXPECT_EQ(bounded.getBounds(), juce::Rectangle<int>(7, 8, 3, 4));
    EXPECT_EQ(layout::overlapOf(bounded), layout::Overlap::none);

    juce::Component unplaced;
    EXPECT_EQ(layout::nameOf(unplaced), "");
    EXPECT_EQ(layout::overlapOf(unplaced), layout::Overlap::none);
}

} // namespace
