/*
 * Shows one group of icons at a time under a row of tabs and marks the one the parameter holds.
 * The shown group is the picker's own state: a tab click changes it without touching the
 * parameter, and a cell click writes the parameter. Painting and hit testing share tabBounds and
 * cellBounds, so they stay in step.
 */
#include "gui/widgets/IconSelector.h"

#include "core/colors.h"
#include "core/ncl_par.h"
#include "gui/dialogs/ChannelIcons.h"

namespace gui_modules
{

IconSelector::IconSelector()
{
    // Seven tabs end at column 454 and eight cells at 448.
    setSize(457, 400);
}

juce::Rectangle<int> IconSelector::tabBounds(int g)
{
    return {g * 65, 0, 64, tabHeight - 4};
}

juce::Rectangle<int> IconSelector::cellBounds(int index)
{
    // Index 10 is column 2 of row 1, so its cell starts at (116, 112).
    return {4 + cell * (index % columns), tabHeight + 4 + cell * (index / columns), cell - 4, cell - 4};
}

void IconSelector::setParam(ncl::Cpar* icon, bool moveGroup)
{
    par = icon;
    listener.reassign(par);
    if (moveGroup && par != nullptr) group = chnIconCell(par->getPos()).group;
    repaint();
}

void IconSelector::listener_callback(int, ncl::Cnode*)
{
    repaint();
}

void IconSelector::mouseDown(const juce::MouseEvent& e)
{
    const auto p = e.getPosition();
    for (int g = 0; g < groups; ++g)
        if (tabBounds(g).contains(p))
        {
            group = g;
            repaint();
            return;
        }
    // Tabs work with no parameter bound; cells need one.
    if (par == nullptr) return;
    for (int i = 0; i < getIconGroupCount(group); ++i)
        if (cellBounds(i).contains(p))
        {
            par->setPos(group * 100 + i);
            return;
        }
}

void IconSelector::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(col_greyscale[1]));
    for (int k = 0; k < groups; ++k)
    {
        const auto r = tabBounds(k);
        g.setColour(juce::Colour(k == group ? col_greyscale[3] : col_greyscale[0]));
        g.fillRect(r);
        g.drawImage(getIconGroupIcon(k), r.withSizeKeepingCentre(40, 40).toFloat(),
                    juce::RectanglePlacement::centred, true);
    }
    // Icon numbers start at 0, so -1 marks no cell.
    const int current = par != nullptr ? par->getPos() : -1;
    for (int i = 0; i < getIconGroupCount(group); ++i)
    {
        const auto r = cellBounds(i);
        const bool selected = group * 100 + i == current;
        g.setColour(juce::Colour(selected ? col_fixcol[16] : col_greyscale[0]));
        g.fillRect(r);
        drawChnIconM_W(g, r.getX() + 2, r.getY() + 2, group * 100 + i,
                       selected ? col_greyscale[0] : col_greyscale[6]);
    }
}

} // namespace gui_modules
