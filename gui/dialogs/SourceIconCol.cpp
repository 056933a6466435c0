/*
 * Shows the icon picker beside a two-column palette of channel colours for one source. setSrc
 * points the picker and the colour listener at the source's parameters. A press on the palette
 * only writes the colour parameter; the frame follows when the listener reports the change and
 * repaints the palette.
 */
#include "gui/dialogs/SourceIconCol.h"

#include "core/colors.h"
#include "gui/base/Layout.h"
#include "model/audio/ae_source.h"

const int cc_chcol_idx2col[18] = {12, 6, 13, 1, 0, 2, 11, 10, 8, 14, 9, 7, 5, 4, 15, 3, 16, 17};

namespace
{
// Takes in the selection frame too, which reaches 3 px beyond a swatch: in the bottom row down to
// 8 + 42 * 8 + 38 + 3 = 385.
const juce::Rectangle<int> swatchColumn{460, 0, 62, 386};
constexpr int swatchRows = 9;
constexpr int swatchPitch = 42;
} // namespace

SourceIconCol::SourceIconCol()
{
    addAndMakeVisible(icons);
    setSize(552, 448);
}

void SourceIconCol::resized()
{
    layout::apply({{"icons", icons, {0, 0}}});
}

SourceIconCol::~SourceIconCol() = default;

void SourceIconCol::setSrc(ae::Csource* source, bool moveGroup)
{
    src = source;
    icons.setParam(src != nullptr ? src->icon : nullptr, moveGroup || !isVisible());
    colListener.reassign(src != nullptr ? src->col : nullptr);
    repaint(swatchColumn);
}

juce::Rectangle<int> SourceIconCol::swatchBounds(int k)
{
    return {466 + 28 * (k / swatchRows), 8 + swatchPitch * (k % swatchRows), 24, 38};
}

// Gaps between swatches count as hits, as the cells are larger than the swatches drawn. (495, 60)
// gives row (60 - 4) / 42 = 1 and, being right of 491, swatch 1 + 9 = 10.
int SourceIconCol::swatchAt(juce::Point<int> p)
{
    if (p.x < 462 || p.x > 521 || p.y < 4) return -1;
    const int row = (p.y - 4) / swatchPitch;
    if (row >= swatchRows) return -1;
    return p.x <= 491 ? row : row + swatchRows;
}

void SourceIconCol::mouseDown(const juce::MouseEvent& e)
{
    const int k = swatchAt(e.getPosition());
    if (k >= 0 && src != nullptr && src->col != nullptr) src->col->setPos(cc_chcol_idx2col[k]);
}

void SourceIconCol::listener_callback(int id, ncl::Cnode*)
{
    if (id == 0) repaint(swatchColumn);
}

void SourceIconCol::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(col_greyscale[0]));
    g.setColour(juce::Colour(col_greyscale[1]));
    g.fillRect(0, 4, 668, 448);
    g.fillRect(460, 0, 60, 448);
    // -1 matches no colour step, so without a source no swatch is framed.
    const int current = src != nullptr && src->col != nullptr ? src->col->getPos() : -1;
    for (int k = 0; k < swatches; ++k)
    {
        const auto r = swatchBounds(k);
        g.setColour(juce::Colour(cc_chcolors[cc_chcol_idx2col[k]]));
        g.fillRect(r);
        if (cc_chcol_idx2col[k] != current) continue;
        g.setColour(juce::Colour(col_fixcol[16]));
        g.drawRoundedRectangle(r.expanded(2).toFloat(), 2.0f, 2.0f);
        g.setColour(juce::Colour(col_greyscale[0]));
        g.drawRect(r, 2);
    }
}

void SourceEditOvl::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(col_greyscale[0]).withAlpha(COL_overlayopacity));
}
