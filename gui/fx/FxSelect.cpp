/*
 * Lets the user pick a unit's effect model from tabbed tiles. An opening starts with configure,
 * which attaches the listeners and runs the unit callback by hand; that settles the unit, chooses
 * the tab and fills the tiles through `offered`. A press on a tile sets the model's position and
 * asks the picker to close. A change of model repaints the tiles, and a change of category fills
 * them again.
 */
#include "gui/fx/FxSelect.h"

#include "core/colors.h"
#include "core/ncl_par.h"
#include "gui/base/Layout.h"
#include "gui/fx/FxModelBase.h"
#include "gui/fx/FxPageTable.h"
#include "gui/widgets/Pictures.h"
#include "gui/widgets/TabButton.h"
#include "gui/widgets/TextLabel.h"
#include "model/audio/ae.h"
#include "model/control/ce.h"
#include "model/fx/ae_fx.h"

// Helpers of this file only, named so that the batched build keeps them apart from others.
namespace fxselect_parts
{
// Units count from 0 here, so 8 is the ninth unit.
constexpr int firstReducedUnit = 8;
// Reduced-list positions above 1 (past NONE and EXTERNAL) are full-list positions this much lower.
constexpr int reducedShift = 26;

// Per tab and tile, the list position offered: tab 0 in the full list, tabs 1 and 2 in the reduced
// list; -1 an empty tile. Tiles run six to a row.
constexpr int usage[FxSelect::numTabs][FxSelect::numTiles] = {
    {0,  1,  -1, -1, -1, -1, 2,  3,  4,  5,  6,  7,  26, 8,  9,  10, 27, -1, 11, 12, 13,
     14, 15, -1, 16, 17, 18, -1, -1, -1, 19, 20, 21, 22, 23, -1, 24, 25, -1, -1, -1, -1},
    {0,  1,  -1, -1, -1, -1, 2,  3,  32, -1, -1, -1, 33, 29, 6,  -1, -1, -1, 7,  8,  9,
     10, 16, 30, 31, 4,  5,  -1, -1, -1, 11, 12, 13, 14, 15, -1, 22, 17, 18, 19, 20, 21},
    {0,  1,  -1, -1, -1, -1, 23, 24, 25, 26, 27, 28, 34, 35, 36, 37, 38, -1, -1, -1, -1,
     -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
};

// A disabled tab has the same colour lit and unlit, so it never looks chosen.
void colourTab(gui_modules::TabButton& t, bool enabled)
{
    t.setEnabled(enabled);
    t.onColor = col_greyscale[enabled ? 6 : 1];
    t.offColor = col_greyscale[enabled ? 2 : 1];
    t.textColor = col_greyscale[enabled ? 6 : 0];
    t.repaint();
}

int selectedUnit()
{
    return juce::jlimit(0, CaudioEngine::numFxUnits - 1, CE->fxsel->getPos());
}
} // namespace fxselect_parts
using namespace fxselect_parts;

FxFrame::FxFrame(int w, int h, int position, int fx) : unit(fx), pos(position)
{
    name = std::make_unique<gui_modules::TextLabel>(w, 24, 16.0f, col_greyscale[6], "name",
                                                    juce::Justification::centred);
    // Lets a press on the name reach the tile's mouseDown.
    name->setInterceptsMouseClicks(false, false);
    layout::apply({{"name", *name, {0, 60}}});
    addAndMakeVisible(*name);
    setSize(w, h);
}

void FxFrame::set_fxidx(int position)
{
    pos = position;
    ae::Cfxunit* u = FxModelBase::unitAt(unit);
    // Hides the tile for an empty place, a unit that does not exist or a position past the end of
    // the unit's list. The unit is tested before its list is read.
    if (pos < 0 || u == nullptr || pos >= u->mdl->steps())
    {
        setVisible(false);
        return;
    }
    name->setText(juce::String::fromUTF8(u->mdl->getEnum(pos, false)), juce::dontSendNotification);
    setVisible(true);
    repaint();
}

bool FxFrame::inUse() const
{
    const ae::Cfxunit* u = FxModelBase::unitAt(unit);
    return u != nullptr && pos >= 0 && u->mdl->getPos() == pos;
}

void FxFrame::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(col_greyscale[1]));
    g.setColour(juce::Colour(inUse() ? col_fixcol[16] : col_greyscale[0]));
    // The limits at 0 keep the border's size from going negative on a tile under 4 pixels.
    g.drawRect(juce::Rectangle<int>(2, 2, juce::jmax(0, getWidth() - 4), juce::jmax(0, getHeight() - 4)), 4);
    const ae::Cfxunit* u = FxModelBase::unitAt(unit);
    if (u == nullptr || pos < 0) return;
    fxpages::drawPreview(g, u->getModelCode(pos), 8, 8);
}

void FxFrame::mouseDown(const juce::MouseEvent&)
{
    ae::Cfxunit* u = FxModelBase::unitAt(unit);
    if (u == nullptr || pos < 0) return;
    // The model is set before closing, because the tile is deleted along with the picker.
    u->mdl->setPos(pos, false, 0);
    // The call-out box around the picker ends, and deletes the picker with it.
    if (auto* picker = findParentComponentOfClass<FxSelect>()) picker->close();
}

FxSelect::FxSelect() : previews(gui_modules::Pictures::get("fxpreviewV48RGB_png"))
{
    setName("FxSelect");
    static const char* const icons[numTabs] = {"navFXpremX24Y24_png", "navFXstdX24Y24_png",
                                               "navFXchX24Y24_png"};
    for (int k = 0; k < numTabs; ++k)
    {
        auto t = std::make_unique<gui_modules::TabButton>(48, 48, k, gui_modules::Pictures::get(icons[k]),
                                                          nullptr);
        // A click on the lit tab keeps its category.
        t->fixedPos = true;
        t->fixedPosValue = k;
        colourTab(*t, true);
        addAndMakeVisible(*t);
        tabs[static_cast<size_t>(k)] = std::move(t);
    }
    for (int j = 0; j < numTiles; ++j)
    {
        // Position and unit are placeholders: the tile is added hidden, and showTiles gives it its
        // real place after configure.
        tiles[static_cast<size_t>(j)] = std::make_unique<FxFrame>(172, 92, j, 0);
        addChildComponent(*tiles[static_cast<size_t>(j)]);
    }
    // Comes last because setting the size calls resized, which uses every tab and tile.
    setSize(1148, 712);
}

FxSelect::FxSelect(ncl::Cpar* categoryPar, int fx) : FxSelect()
{
    configure(categoryPar, fx);
}

FxSelect::~FxSelect()
{
    for (ncl::Clistener* l : {&modelListener, &unitListener, &categoryListener}) l->reassign(nullptr);
    for (auto& t : tabs) t->setParam(nullptr);
}

// Must run for every opening: it attaches the listeners again and replaces the unit settled last
// time. With a null category the callback returns at once and the tiles stay as they were.
void FxSelect::configure(ncl::Cpar* categoryPar, int fx)
{
    category = categoryPar;
    unit = fx;
    unitListener.reassign(unit < 0 ? CE->fxsel : nullptr);
    categoryListener.reassign(category);
    for (auto& t : tabs) t->setParam(category);
    listener_callback(unitId, nullptr);
}

void FxSelect::readyPictures()
{
    const juce::Image::BitmapData whole(previews, juce::Image::BitmapData::readOnly);
}

void FxSelect::parentHierarchyChanged()
{
    // Out of its box, a kept picker waits for its next opening without following anything.
    if (getParentComponent() != nullptr) return;
    // The next configure attaches them again.
    for (ncl::Clistener* l : {&modelListener, &unitListener, &categoryListener}) l->reassign(nullptr);
}

bool FxSelect::reducedList() const
{
    return unit >= firstReducedUnit;
}

int FxSelect::tabOf(int code)
{
    // Tested first, since 59 would otherwise fall under the next rule. Codes up to 27 go to tab 0,
    // 28 to 52 to tab 1, and the rest above 52 to tab 2.
    if (code == 59) return 1;
    if (code > 52) return 2;
    return code > 27 ? 1 : 0;
}

int FxSelect::offered(int tab, int tile, int fx)
{
    if (tab < 0 || tab >= numTabs || tile < 0 || tile >= numTiles) return -1;
    const int position = usage[tab][tile];
    // Tab 1, tile 8 holds 32: unit 8 gets 32, while unit 3 gets 32 + 26 = 58. Positions 0 and 1
    // and the empty -1 are never shifted. Tab 0 is not refused for a reduced unit, so the caller
    // must avoid it.
    return fx < firstReducedUnit && tab > 0 && position > 1 ? position + reducedShift : position;
}

void FxSelect::listener_callback(int id, ncl::Cnode*)
{
    if (category == nullptr) return;
    if (id == modelId)
    {
        // Only the border moves to another tile; the tab and its offers stay.
        for (auto& t : tiles) t->repaint();
        return;
    }
    if (id == unitId)
    {
        // A picker opened for the selected unit keeps the unit selected when it opened.
        if (unit < 0) unit = selectedUnit();
        ae::Cfxunit* u = FxModelBase::unitAt(unit);
        modelListener.reassign(u != nullptr ? u->mdl : nullptr);
        // The tiles need the unit before showTiles, which passes it to `offered` and reads the
        // names from it.
        for (auto& t : tiles) t->unit = unit;
        colourTab(*tabs[0], !reducedList());
        // Opens on the tab that holds the unit's model. A reduced unit keeps the remembered tab
        // instead, unless that is tab 0.
        if (!reducedList() && u != nullptr) category->setPos(tabOf(u->getModelCode(-1)));
    }
    // The first tab's positions exist only in the full list.
    if (reducedList() && category->getPos() == 0) category->setPos(1);
    showTiles();
}

void FxSelect::showTiles()
{
    // Keeps a reduced unit off tab 0, whose positions belong to the other list.
    const int tab = reducedList() ? juce::jmax(1, category->getPos()) : category->getPos();
    for (int j = 0; j < numTiles; ++j)
    {
        FxFrame& t = *tiles[static_cast<size_t>(j)];
        t.set_fxidx(offered(tab, j, t.unit));
    }
    repaint();
}

void FxSelect::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(col_greyscale[0]).withAlpha(COL_overlayopacity));
    g.setColour(juce::Colour(col_greyscale[3]));
    g.fillRoundedRectangle(panel.toFloat(), 4.0f);
}

void FxSelect::resized()
{
    for (int k = 0; k < numTabs; ++k)
        layout::apply(
            {{"tab", *tabs[static_cast<size_t>(k)], {panel.getRight() + 4, panel.getY() + 56 * k}}});
    // Tile 7 is in column 1, row 1, at x 2 + 8 + 180 = 190 and y 2 + 8 + 100 = 110. The last
    // column ends at 1082 and the last row at 702, both inside the panel.
    for (int j = 0; j < numTiles; ++j)
        layout::apply({{"effect",
                        *tiles[static_cast<size_t>(j)],
                        {panel.getX() + 8 + 180 * (j % columns), panel.getY() + 8 + 100 * (j / columns)}}});
}
