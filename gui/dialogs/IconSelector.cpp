/*
 * Shows the channel icons of one group at a time and writes the chosen one to a bound parameter.
 * The group on view is not kept here but in a shared view-state parameter, which the group
 * buttons, the painting and the click handling all read. The icons are painted by the component
 * itself, with plain buttons laid over them to catch the clicks. A change of either the group or
 * the bound parameter repaints the whole picker.
 */
#include "gui/dialogs/IconSelector.h"

#include "core/colors.h"
#include "gui/base/Layout.h"
#include "gui/base/ViewState.h"
#include "gui/dialogs/ChannelIcons.h"

namespace gui_modules
{

IconSelector::IconSelector()
{
    for (int j = 0; j < groups; ++j)
    {
        auto b =
            std::make_unique<IconButton>(52, 52, getIconGroupIcon(j), nullptr, IconButton::Style::iconOnly,
                                         colours::lightGrey, IconButton::noBackground, colours::midGrey);
        // Button j carries the value j and is bound to the shared group parameter. The picker does
        // not listen to it, so buttonClicked has only the cells to deal with.
        b->fixedPos = true;
        b->fixedPosValue = j;
        b->radioPos = j;
        b->onColor = colours::lightGrey;
        b->offColor = colours::midGrey;
        b->backColor = col_greyscale[1];
        b->setParam(viewState().iconSelector.areapar.get());
        addAndMakeVisible(*b);
        groupButtons[static_cast<size_t>(j)] = std::move(b);
    }
    for (auto& cell : cellButtons)
    {
        cell = std::make_unique<jButton>();
        cell->addListener(this);
        addAndMakeVisible(*cell);
    }
    setSize(457, 400);
}

IconSelector::~IconSelector()
{
    for (auto& b : groupButtons) b.reset();
    for (auto& cell : cellButtons)
    {
        cell->removeListener(this);
        cell.reset();
    }
}

juce::Rectangle<int> IconSelector::cellBounds(int k)
{
    // Cells run row by row: cell 7 is column 2 of row 1, at x = 70 + 160 = 230 and y = 12 + 80 =
    // 92.
    return {70 + 80 * (k % columns), 12 + 80 * (k / columns), 78, 78};
}

juce::Rectangle<int> IconSelector::outlineBounds(int k)
{
    // Starts 8 pixels left of and above the click area. The frame of cell 0 spans x from 62 to 136
    // and so stops short of the grid line at 138.
    return {62 + 80 * (k % columns), 4 + 80 * (k / columns), 74, 74};
}

void IconSelector::setParam(ncl::Cpar* par, bool moveGroup)
{
    iconListener.reassign(par);
    // The integer division drops the index within the group: icon 312 brings up group 3.
    if (par != nullptr && moveGroup) viewState().iconSelector.areapar->setPos(par->getPos() / 100);
    repaint();
}

void IconSelector::listener_callback(int, ncl::Cnode*)
{
    repaint();
}

void IconSelector::buttonClicked(juce::Button* b)
{
    auto* par = boundParam();
    if (par == nullptr) return;
    const int group = viewState().iconSelector.areapar->getPos();
    // Only cells that hold an icon are searched, so a click past the group's last icon changes
    // nothing. Cell 3 of group 2 writes 203. The group's count must not exceed the number of
    // cells, as k indexes the button array.
    for (int k = 0; k < getIconGroupCount(group); ++k)
        if (b == cellButtons[static_cast<size_t>(k)].get())
        {
            par->setPos(group * 100 + k, false, 0);
            return;
        }
}

void IconSelector::resized()
{
    for (int j = 0; j < groups; ++j)
        layout::apply({{"group", *groupButtons[static_cast<size_t>(j)], {4, 4 + 56 * j}}});
    for (int k = 0; k < cells; ++k)
        layout::apply({{"icon", *cellButtons[static_cast<size_t>(k)], cellBounds(k)}});
}

void IconSelector::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(col_greyscale[0]));
    g.setColour(juce::Colour(col_greyscale[2]));
    for (int x = 138; x <= 378; x += 80) g.fillRect(x, 0, 2, 400);
    for (int y = 80; y <= 320; y += 80) g.fillRect(62, y, 396, 2);

    const int group = viewState().iconSelector.areapar->getPos();
    for (int k = 0; k < getIconGroupCount(group); ++k)
        drawChnIconL_W(g, 67 + 80 * (k % columns), 9 + 80 * (k / columns), group * 100 + k, col_greyscale[8]);

    // The bound icon is framed wherever its index falls, also past the group's last icon.
    const auto* par = boundParam();
    // An unbound picker gives -1 and no frame, as does an icon of a group that is not on view.
    // Icon 312 with group 3 shown frames cell 12.
    const int icon = par != nullptr ? par->getPos() : -1;
    if (icon < 0 || icon / 100 != group) return;
    const auto frame = outlineBounds(icon - 100 * group).toFloat();
    g.setColour(juce::Colour(col_fixcol[16]));
    g.drawRoundedRectangle(frame, 3.0f, 2.0f);
    // Drawn after the icons, so the translucent fill tints the chosen one.
    g.setColour(juce::Colour(col_fixcol[16]).withAlpha(COL_selectopacity));
    g.fillRoundedRectangle(frame, 2.0f);
}

} // namespace gui_modules
