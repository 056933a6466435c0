/*
 * Turns a source or output group number into its picture: each of the two functions keeps a table
 * of picture names indexed by group and leaves the range check to one shared helper.
 */
#include "gui/dialogs/SourceGroupIcons.h"

#include "gui/widgets/Pictures.h"

#include <iterator>

namespace
{
// A group below 0, or at or past count, gives an empty image before the table is read, so with the
// 11 output names group 10 is the last that has a picture.
juce::Image pick(int group, const char* const* names, int count)
{
    return group >= 0 && group < count ? gui_modules::Pictures::get(names[group]) : juce::Image();
}
} // namespace

juce::Image srcgroupInputIcon(int group)
{
    static const char* const names[] = {
        "grp_xlrinX24Y28LA_png",     "grp_auxinX25Y25LA_png",    "grp_ethcon_aX24Y28LA_png",
        "grp_ethcon_bX24Y28LA_png",  "grp_ethcon_cX24Y28LA_png", "grp_lkX24Y28LA_png",
        "grp_usbX25Y24LA_png",       "grp_cardX24Y24LA_png",     "grp_aoipX25Y25LA_png",
        "grp_recorderX25Y25LA_png",  "grp_aesinX24Y28LA_png",    "grp_usersignalX25Y25LA_png",
        "grp_oscillatorX24Y28LA_png"};
    return pick(group, names, static_cast<int>(std::size(names)));
}

juce::Image srcgroupOutputIcon(int group)
{
    static const char* const names[] = {
        "grp_xlroutX24Y28LA_png",   "grp_auxinX25Y25LA_png",    "grp_ethcon_aX24Y28LA_png",
        "grp_ethcon_bX24Y28LA_png", "grp_ethcon_cX24Y28LA_png", "grp_lkX24Y28LA_png",
        "grp_usbX25Y24LA_png",      "grp_cardX24Y24LA_png",     "grp_aoipX25Y25LA_png",
        "grp_recorderX25Y25LA_png", "grp_aesoutX24Y28LA_png"};
    return pick(group, names, static_cast<int>(std::size(names)));
}
