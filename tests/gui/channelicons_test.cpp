/*
 * Checks that an icon number picks the right cell of the right picture sheet, and that the lookups
 * for groups, sources and channel kinds return the expected pictures. Icons are drawn into an
 * off-screen image and their alpha is compared pixel by pixel with the sheet they should come
 * from. The remaining tests pin the group sizes, the sheet dimensions and the null image or zero
 * count given for an index out of range.
 */
#include "gui/dialogs/ChannelIcons.h"
#include "gui/widgets/Pictures.h"
#include "gui_test_util.h"

#include <cstdlib>

using gui_modules::Pictures;

namespace
{

class ChannelIconsTest : public guitest::GuiTest
{
};

// The alpha of a sheet's cell, and of an icon drawn in white onto a clear image: equal when the
// draw took that cell unscaled.
juce::Image drawn(void (*draw)(juce::Graphics&, int, int, int, unsigned), int size, int icon)
{
    // Leaves two clear pixels on every side; sameCell adds the same offset of 2 when it reads the
    // icon back.
    juce::Image image(juce::Image::ARGB, size + 4, size + 4, true);
    juce::Graphics g(image);
    draw(g, 2, 2, icon, 0xFFFFFFFFu);
    return image;
}

juce::Image sheetOf(int size, int group)
{
    // The resource name carries half the size twice and then the size: size 32 and group 2 give
    // "_32px_chnicons_white_02LAX16Y16H32_png".
    const int half = size / 2;
    return Pictures::get(
        juce::String::formatted("_%dpx_chnicons_white_0%dLAX%dY%dH%d_png", size, group, half, half, size));
}

// The blit rounds partial alpha by one step.
bool sameCell(const juce::Image& image, const juce::Image& sheet, int size, int cell)
{
    // A sheet is a single row of square cells, so cell 15 at size 32 starts at x = 480.
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (std::abs(image.getPixelAt(x + 2, y + 2).getAlpha() -
                         sheet.getPixelAt(cell * size + x, y).getAlpha()) > 1)
                return false;
    return true;
}

TEST_F(ChannelIconsTest, AnIconNumberDrawsItsGroupsCellOrFallsBackToCellZero)
{
    struct Case
    {
        int icon, group, cell;
    };
    // The hundreds give the group and the remainder the cell, so 215 is group 2, cell 15. A
    // remainder past the group's end keeps the group but takes cell 0: 410 does so because group 4
    // has ten cells, while 409 is its last. Negative numbers and groups above 6 fall back to group
    // 0, cell 0.
    const Case cases[] = {{215, 2, 15}, {140, 1, 0}, {-50, 0, 0}, {-150, 0, 0}, {700, 0, 0},
                          {0, 0, 0},    {14, 0, 14}, {409, 4, 9}, {410, 4, 0},  {614, 6, 14}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.icon);
        EXPECT_EQ(chnIconCell(c.icon).group, c.group);
        EXPECT_EQ(chnIconCell(c.icon).index, c.cell);
        EXPECT_TRUE(sameCell(drawn(drawChnIconS_W, 32, c.icon), sheetOf(32, c.group), 32, c.cell));
        EXPECT_TRUE(sameCell(drawn(drawChnIconM_W, 48, c.icon), sheetOf(48, c.group), 48, c.cell));
        EXPECT_TRUE(sameCell(drawn(drawChnIconL_W, 64, c.icon), sheetOf(64, c.group), 64, c.cell));
    }
    // The cells differ, so the comparison tells them apart.
    EXPECT_FALSE(sameCell(drawn(drawChnIconS_W, 32, 215), sheetOf(32, 2), 32, 14));
}

TEST_F(ChannelIconsTest, TheSheetsAlphaIsTheMaskAndTheColourThePaint)
{
    juce::Image red(juce::Image::ARGB, 48, 48, true);
    {
        // The inner scope ends the Graphics object before the pixels are read.
        juce::Graphics g(red);
        drawChnIconM_W(g, 0, 0, 305, 0xFFFF0000u);
    }
    const auto sheet = sheetOf(48, 3);
    int painted = 0;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x)
        {
            // Icon 305 is group 3, cell 5, so its pixels begin at x = 240. Only fully opaque and
            // fully clear pixels are checked; partly covered edges are left out because blending
            // rounds them.
            const auto alpha = sheet.getPixelAt(5 * 48 + x, y).getAlpha();
            if (alpha == 255) ++painted;
            if (alpha == 255)
            {
                EXPECT_EQ(red.getPixelAt(x, y), juce::Colour(0xFFFF0000u));
            }
            if (alpha == 0)
            {
                EXPECT_EQ(red.getPixelAt(x, y).getAlpha(), 0);
            }
        }
    // Without an opaque pixel in the cell, the colour check above would pass without testing
    // anything.
    EXPECT_GT(painted, 0);
}

TEST_F(ChannelIconsTest, GroupCountsPicturesAndSheetSizes)
{
    // These counts also bound the cell part of an icon number, so changing one moves the point
    // where numbers fall back to cell 0.
    const int counts[] = {15, 15, 25, 20, 10, 25, 15};
    for (int group = 0; group < 7; ++group)
    {
        SCOPED_TRACE(group);
        EXPECT_EQ(getIconGroupCount(group), counts[group]);
        for (int size : {32, 48, 64})
        {
            EXPECT_EQ(sheetOf(size, group).getWidth(), counts[group] * size);
            EXPECT_EQ(sheetOf(size, group).getHeight(), size);
        }
        EXPECT_EQ(getIconGroupIcon(group).getWidth(), 48);
    }
    EXPECT_EQ(getIconGroupCount(7), 0);
    EXPECT_EQ(getIconGroupCount(-1), 0);
    EXPECT_TRUE(getIconGroupIcon(7).isNull());
    EXPECT_TRUE(getIconGroupIcon(-1).isNull());
    EXPECT_EQ(sheetOf(32, 0).getBounds(), juce::Rectangle<int>(480, 32));
    EXPECT_EQ(sheetOf(64, 2).getBounds(), juce::Rectangle<int>(1600, 64));
}

TEST_F(ChannelIconsTest, SourceGroupAndChannelKindPictures)
{
    // Comparing two juce::Image objects tests whether they share the same pixel data, not whether
    // they look alike, so these checks need both calls to hand out the same loaded picture.
    EXPECT_EQ(srcgroupOutputIcon(1), Pictures::get("grp_auxinX25Y25LA_png"));
    EXPECT_EQ(srcgroupInputIcon(0), Pictures::get("grp_xlrinX24Y28LA_png"));
    EXPECT_EQ(srcgroupOutputIcon(0), Pictures::get("grp_xlroutX24Y28LA_png"));
    EXPECT_EQ(srcgroupInputIcon(10), Pictures::get("grp_aesinX24Y28LA_png"));
    EXPECT_EQ(srcgroupOutputIcon(10), Pictures::get("grp_aesoutX24Y28LA_png"));
    EXPECT_EQ(srcgroupInputIcon(17), Pictures::get("monitorX25Y25LA_png"));
    // Group 17 uses one picture for both directions, unlike groups 0 and 10.
    EXPECT_EQ(srcgroupOutputIcon(17), srcgroupInputIcon(17));
    // Valid source groups run from 0 to 17; these are the nearest values outside.
    for (int bad : {-1, 18})
    {
        EXPECT_TRUE(srcgroupInputIcon(bad).isNull());
        EXPECT_TRUE(srcgroupOutputIcon(bad).isNull());
    }
    for (int kind = 0; kind < 5; ++kind)
        EXPECT_EQ(dirgroupIcon(kind).getBounds(), juce::Rectangle<int>(50, 50));
    EXPECT_EQ(dirgroupIcon(4), Pictures::get("channel_matrixX25Y25LA_png"));
    EXPECT_TRUE(dirgroupIcon(5).isNull());
    EXPECT_TRUE(dirgroupIcon(-1).isNull());
}

} // namespace
