/*
 * Turns channel, group and kind numbers into colours and pictures. A channel icon number is first
 * split by chnIconCell into a sheet and a cell; drawIcon then cuts that cell from the sheet of the
 * wanted size and tints it. The group and kind pictures come straight from name tables, with the
 * range checked before the lookup.
 */
#include "gui/dialogs/ChannelIcons.h"

#include "gui/widgets/Pictures.h"

#include <array>

using gui_modules::Pictures;

uint32_t chColor(int step)
{
    return step >= 0 && step < 18 ? cc_chcolors[step] : cc_chcolors[0];
}

namespace
{
constexpr std::array<int, 7> iconGroupCounts{15, 15, 25, 20, 10, 25, 15};

// The position in this table is the group index that callers pass, so entries can't be reordered;
// the last three kinds of channel picture are shared with kindPictures.
constexpr std::array<const char*, 18> inputGroupPictures{
    "grp_xlrinX24Y28LA_png",      "grp_auxinX25Y25LA_png",      "grp_ethcon_aX24Y28LA_png",
    "grp_ethcon_bX24Y28LA_png",   "grp_ethcon_cX24Y28LA_png",   "grp_lkX24Y28LA_png",
    "grp_usbX25Y24LA_png",        "grp_cardX24Y24LA_png",       "grp_aoipX25Y25LA_png",
    "grp_recorderX25Y25LA_png",   "grp_aesinX24Y28LA_png",      "grp_usersignalX25Y25LA_png",
    "grp_oscillatorX24Y28LA_png", "channel_busX25Y25LA_png",    "channel_mainX25Y25LA_png",
    "channel_matrixX25Y25LA_png", "grp_externalfxX25Y25LA_png", "monitorX25Y25LA_png"};

constexpr std::array<const char*, 5> kindPictures{"channel_normX25Y25LA_png", "channel_auxX25Y25LA_png",
                                                  "channel_busX25Y25LA_png", "channel_mainX25Y25LA_png",
                                                  "channel_matrixX25Y25LA_png"};

// The name carries the size, the group and half the size twice: size 32 and group 2 give
// "_32px_chnicons_white_02LAX16Y16H32_png".
juce::Image sheet(int size, int group)
{
    const int half = size / 2;
    return Pictures::get(
        juce::String::formatted("_%dpx_chnicons_white_0%dLAX%dY%dH%d_png", size, group, half, half, size));
}

void drawIcon(juce::Graphics& g, int x, int y, int size, int icon, unsigned argb)
{
    const auto cell = chnIconCell(icon);
    const auto image = sheet(size, cell.group);
    g.saveState();
    g.setColour(juce::Colour(argb));
    // Cells lie side by side, so cell 3 at size 48 starts at x = 144. The final true fills the
    // image's alpha with the current colour instead of drawing its own pixels.
    g.drawImage(image, x, y, size, size, cell.index * size, 0, size, size, true);
    g.restoreState();
}
} // namespace

int getIconGroupCount(int group)
{
    return group >= 0 && group < 7 ? iconGroupCounts[static_cast<size_t>(group)] : 0;
}

juce::Image getIconGroupIcon(int group)
{
    if (group < 0 || group >= 7) return {};
    return Pictures::get(juce::String::formatted("_48px_group_0%dLAX24Y24_png", group));
}

// Icon 212 gives group 2, index 12; icon 118 gives group 1, whose 15 icons don't reach 18, so
// index 0. The test for a negative index is needed because division truncates towards zero: -5
// lands in group 0 with index -5.
ChnIconCell chnIconCell(int icon)
{
    const int group = icon / 100;
    if (group < 0 || group >= 7) return {};
    const int index = icon - group * 100;
    return {group, index >= 0 && index < getIconGroupCount(group) ? index : 0};
}

void drawChnIconS_W(juce::Graphics& g, int x, int y, int icon, unsigned argb)
{
    drawIcon(g, x, y, 32, icon, argb);
}

void drawChnIconM_W(juce::Graphics& g, int x, int y, int icon, unsigned argb)
{
    drawIcon(g, x, y, 48, icon, argb);
}

void drawChnIconL_W(juce::Graphics& g, int x, int y, int icon, unsigned argb)
{
    drawIcon(g, x, y, 64, icon, argb);
}

juce::Image srcgroupInputIcon(int index)
{
    if (index < 0 || index >= static_cast<int>(inputGroupPictures.size())) return {};
    return Pictures::get(inputGroupPictures[static_cast<size_t>(index)]);
}

juce::Image srcgroupOutputIcon(int index)
{
    if (index == 0) return Pictures::get("grp_xlroutX24Y28LA_png");
    if (index == 10) return Pictures::get("grp_aesoutX24Y28LA_png");
    return srcgroupInputIcon(index);
}

juce::Image dirgroupIcon(int kind)
{
    if (kind < 0 || kind >= static_cast<int>(kindPictures.size())) return {};
    return Pictures::get(kindPictures[static_cast<size_t>(kind)]);
}
