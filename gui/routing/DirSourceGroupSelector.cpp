/*
 * Offers the five strip kinds as tiles and writes the chosen one into the kind parameter it was
 * given. The pop-up holds no choice of its own: a tile sets the parameter, then asks the enclosing
 * pop-up to close, and the picker hears of it by listening to the same parameter. Tiles count
 * kinds from 1 and the parameter from 0, hence the shifts by one.
 */
#include "gui/routing/DirSourceGroupSelector.h"

#include "core/colors.h"
#include "core/ncl_par.h"
#include "gui/base/Layout.h"
#include "gui/dialogs/ChannelIcons.h"

namespace
{
constexpr int itemSize = 88;

struct Cell
{
    int column, row;
};
// Two kinds in the first row and three in the second.
constexpr Cell cells[DirSourceSelector::kinds] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {2, 1}};
const char* const kindNames[DirSourceSelector::kinds] = {"CHANNEL", "AUX CH", "BUS", "MAIN", "MATRIX"};
} // namespace

DirSourceGroupItem::DirSourceGroupItem(ncl::Cpar* kindPar, int v, const char* text,
                                       DirSourceSelector::DirSourceSelectType)
    : value(v), caption(itemSize, 16, 16.0f, col_greyscale[6], text, juce::Justification::centred),
      kind(kindPar)
{
    setSize(itemSize, itemSize);
    addAndMakeVisible(caption);
    button.addListener(this);
    // Added after the caption, so it lies on top and takes clicks anywhere on the tile.
    addAndMakeVisible(button);
}

DirSourceGroupItem::~DirSourceGroupItem()
{
    button.removeListener(this);
}

void DirSourceGroupItem::resized()
{
    layout::apply({{"caption", caption, {0, 67}}, {"click area", button, getLocalBounds()}});
}

bool DirSourceGroupItem::isOnShow() const
{
    // The tile with value 3 is on show while the parameter holds 2.
    return kind != nullptr && value == kind->getPos() + 1;
}

void DirSourceGroupItem::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(col_greyscale[2]));
    g.setColour(juce::Colour(isOnShow() ? col_fixcol[16] : col_greyscale[0]));
    g.drawRect(0, 0, itemSize, itemSize, 4);
    g.setColour(juce::Colour(col_greyscale[8]));
    g.drawImageAt(dirgroupIcon(value - 1), 20, 8, true);
}

void DirSourceGroupItem::buttonClicked(juce::Button*)
{
    if (kind != nullptr && value > 0) kind->setPos(value - 1, false, 0);
    // Found through the parent chain; outside such a pop-up a tile just sets the kind.
    if (auto* picker = findParentComponentOfClass<DirSourceGroupSelector>()) picker->close();
}

DirSourceGroupSelector::DirSourceGroupSelector(ncl::Cpar* kind, DirSourceSelector::DirSourceSelectType type)
{
    for (int v = 1; v <= DirSourceSelector::kinds; ++v)
    {
        auto& item = items[v - 1];
        item = std::make_unique<DirSourceGroupItem>(kind, v, kindNames[v - 1], type);
        addAndMakeVisible(*item);
    }
    setSize(293, 202);
}

void DirSourceGroupSelector::resized()
{
    for (int v = 1; v <= DirSourceSelector::kinds; ++v)
    {
        const Cell c = cells[v - 1];
        // The pitch of 92 is an 88 pixel tile and a gap of 4, which puts MATRIX at 196, 104.
        layout::apply({{"kind", *items[v - 1], {12 + 92 * c.column, 12 + 92 * c.row}}});
    }
}

void DirSourceGroupSelector::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(col_greyscale[0]));
    g.setColour(juce::Colour(col_greyscale[3]));
    g.fillRect(8, 8, 277, 186);
}
