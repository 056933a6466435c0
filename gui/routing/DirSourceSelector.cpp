/*
 * Lets the user pick the strip that feeds a user signal and writes the choice straight into the
 * parameters bound by setParams. The kind on show lives in the picker's own kindParam, apart from
 * the bound group, so browsing the kinds alters nothing in the signal until a tile is clicked. A
 * change of kindParam runs refresh, which relabels and refills the grid; a change of the bound
 * group or index only repaints, as it affects just the outline. Kinds count from 0, group values
 * from 1 with 0 for off.
 */
#include "gui/routing/DirSourceSelector.h"

#include "core/colors.h"
#include "core/ncl_par.h"
#include "core/thread_check.h"
#include "gui/base/Layout.h"
#include "gui/dialogs/ChannelIcons.h"
#include "gui/routing/DirSourceGroupSelector.h"
#include "gui/routing/RoutingParts.h"
#include "gui/strips/ChInfoField.h"
#include "gui/widgets/Pictures.h"
#include "model/audio/ae_iousersignal.h"
#include "model/control/ce.h"

namespace
{
// Strips of each "grp" value (OFF counts one), and the first strip index of each kind.
constexpr int groupStrips[DirSourceSelector::kinds + 1] = {1, 40, 8, 16, 4, 8};
// Running sums of the counts above without OFF: 40 channels, 8 aux from 40, 16 buses from 48, 4
// mains from 64 and 8 matrices from 68. Change both tables together.
constexpr int kindFirstStrip[DirSourceSelector::kinds] = {0, 40, 48, 64, 68};
const char* const channelTapTexts[2] = {"TAP", "POST"};
constexpr int cellWidth = 76;
constexpr int cellHeight = 64;
constexpr int panelWidth = 680;
// The kind list of a user signal: six short names, then the long ones.
constexpr int longNames = DirSourceSelector::kinds + 1;
} // namespace

DirSourceSelector::DirSourceSelector(int width, int height, DirSourceSelectType type)
    : selectType(type), noneButton(100, 36, gui_modules::Pictures::get("clearIconX16Y16_png"), "NONE",
                                   gui_modules::IconButton::Style::nameLeftIconRight, colours::lightGrey,
                                   gui_modules::IconButton::noBackground, colours::midGrey),
      doneButton(100, 36, gui_modules::Pictures::get("doneButtonX16Y16_png"), "DONE",
                 gui_modules::IconButton::Style::nameLeftIconRight, colours::lightGrey,
                 gui_modules::IconButton::noBackground, colours::midGrey),
      titleLabel(208, 24, 14.0f, col_greyscale[5], "SOURCE GROUP", juce::Justification::centredLeft),
      kindLabel(208, 24, 18.0f, col_greyscale[8], "", juce::Justification::centredLeft),
      tapSwitch(96, 36, gui_modules::MultiSwitch::Layout::row2, nullptr, channelTapTexts, false),
      outSwitch(120, 36, gui_modules::MultiSwitch::Layout::row3, nullptr, ae::Ciousersignal::outpointstrings,
                false),
      kindParam(std::make_unique<ncl::CparInt>(nullptr, "dev", nullptr, 0, 1, kinds))
{
    for (auto* b : {&noneButton, &doneButton})
    {
        b->onColor = col_greyscale[8];
        b->offColor = col_greyscale[8];
        b->litTextColor = col_greyscale[8];
        b->addListener(this);
    }
    kindChooser.addListener(this);
    tapSwitch.setColors(col_fixcol[8], col_fixcol[4], 1, 1, 1);
    outSwitch.setColors(col_fixcol[16], 1, 1, 1, 1);
    addAndMakeVisible(titleLabel);
    addAndMakeVisible(kindLabel);
    addAndMakeVisible(kindChooser);
    addAndMakeVisible(noneButton);
    addChildComponent(tapSwitch);
    addChildComponent(outSwitch);
    addAndMakeVisible(doneButton);
    // Tiles and click areas are made once for the largest kind and reused for the others.
    for (int j = 0; j < maxStrips; ++j)
    {
        tiles[j] = std::make_unique<ChInfoField>(cellWidth, cellHeight, true);
        // The tile only displays; the button laid over it takes the click.
        tiles[j]->setInterceptsMouseClicks(false, false);
        addChildComponent(*tiles[j]);
        cells[j] = std::make_unique<gui_modules::jButton>();
        cells[j]->addListener(this);
        addAndMakeVisible(*cells[j]);
    }
    kindListener.assign(kindParam.get());
    // Needs kindParam and the tiles in place, and fills the grid for the starting kind before
    // anything is bound.
    refresh();
    setSize(width, height);
}

void DirSourceSelector::resized()
{
    const int x0 = originX;
    layout::apply({
        {"kind", kindChooser, {x0 + 6, 8, 224, 44}},
        {"kind caption", titleLabel, {x0 + 60, 8}},
        {"kind name", kindLabel, {x0 + 60, 26}},
        {"none", noneButton, {x0 + 224, 12}},
        {"tap", tapSwitch, {x0 + 336, 12}},
        {"output point", outSwitch, {x0 + 444, 12}},
        {"done", doneButton, {x0 + 580, 12}},
    });
    // Each strip's tile shows under the click area that picks it.
    for (int j = 0; j < maxStrips; ++j)
    {
        // Eight columns with a pitch of 84 and rows with a pitch of 72: strip 10 is in column 2 of
        // row 1, at x0 + 180, 140.
        const juce::Rectangle<int> area(x0 + 12 + 84 * (j % 8), 68 + 72 * (j / 8), cellWidth, cellHeight);
        layout::apply({{"strip", *tiles[j], area}, {"strip area", *cells[j], area}});
    }
}

DirSourceSelector::~DirSourceSelector()
{
    for (auto* b : {static_cast<juce::Button*>(&noneButton), static_cast<juce::Button*>(&doneButton),
                    static_cast<juce::Button*>(&kindChooser)})
        b->removeListener(this);
    for (auto& c : cells) c->removeListener(this);
}

ncl::Cpar* DirSourceSelector::kind() const
{
    return kindParam.get();
}

int DirSourceSelector::stripCount() const
{
    // The added 1 steps over the OFF entry: kind 2, the buses, reads entry 3 and gets 16.
    return groupStrips[kindParam->getPos() + 1];
}

juce::Rectangle<int> DirSourceSelector::gridPanel() const
{
    // Rounds up to full rows: 4 strips need one row and 80 pixels, 40 strips five rows and 368.
    return {originX + 4, 60, panelWidth, 72 * ((stripCount() + 7) / 8) + 8};
}

int DirSourceSelector::outlinedTile() const
{
    if (groupParam == nullptr || indexParam == nullptr) return -1;
    // Group 3 is on show while the kind is 2; group 0, off, matches no kind.
    if (groupParam->getPos() != kindParam->getPos() + 1) return -1;
    const int e = indexParam->getPos();
    return e >= 0 && e < stripCount() ? e : -1;
}

// The pointers are kept but not owned, so the parameters must stay alive until another call
// replaces them or the picker is gone.
void DirSourceSelector::setParams(ncl::Cpar* group, ncl::Cpar* index, ncl::Cpar* tap, ncl::Cpar* out)
{
    VEXO_MESSAGE_THREAD_ONLY();
    groupParam = group;
    indexParam = index;
    tapParam = tap;
    outParam = out;
    tapSwitch.setParam(tap);
    // Without a parameter there is nothing to switch, so the switch is hidden.
    tapSwitch.setVisible(tap != nullptr);
    outSwitch.setParam(out);
    outSwitch.setVisible(out != nullptr);
    groupListener.assign(group);
    indexListener.assign(index);
    if (firstBind)
    {
        // Cleared even when the group is off or null, so a later binding does not move the kind
        // either.
        firstBind = false;
        if (group != nullptr && group->getPos() > 0) kindParam->setPos(group->getPos() - 1, false, 0);
    }
    // Needed even if the kind stays the same, because the tap texts are set only once a tap
    // parameter is bound.
    refresh();
}

void DirSourceSelector::refresh()
{
    const int k = kindParam->getPos();
    if (tapParam != nullptr)
    {
        // Channels and aux, kinds 0 and 1, share one pair of tap names; bus, main and matrix take
        // the other.
        tapSwitch.setText(k > 1 ? routingparts::busTapTexts : channelTapTexts);
        tapSwitch.setVisible(true);
    }
    // For kind 0 the index is 6 + 0 + 1 = 7, past the six short names and the long name of group
    // value 0.
    kindLabel.setText(juce::String::fromUTF8(ae::Ciousersignal::grpnamestrings[longNames + k + 1]),
                      juce::dontSendNotification);
    const int n = stripCount();
    for (int j = 0; j < maxStrips; ++j)
    {
        // Only tiles on show are given a strip: with AUX on show, tile 3 gets strip 43.
        if (j < n) tiles[j]->setChannel(kindFirstStrip[k] + j);
        tiles[j]->setVisible(j < n);
    }
    // The grid panel changes height with the kind, so the whole picker is redrawn.
    repaint();
}

void DirSourceSelector::listener_callback(int id, ncl::Cnode*)
{
    // Id 2 is the kind; ids 0 and 1, the bound group and index, move only the outline.
    if (id == 2)
        refresh();
    else
        repaint();
}

void DirSourceSelector::buttonClicked(juce::Button* b)
{
    if (b == &kindChooser)
    {
        // The call returns at once and no result is passed back. The pop-up writes into kindParam,
        // and the choice arrives through kindListener.
        juce::CallOutBox::launchAsynchronously(
            std::make_unique<DirSourceGroupSelector>(kindParam.get(), selectType),
            kindChooser.getScreenBounds(), nullptr);
        return;
    }
    if (b == &noneButton)
    {
        // Group 0 switches the source off; the strip, tap and output side go back to their first
        // value with it.
        for (ncl::Cpar* p : {groupParam, indexParam, tapParam, outParam})
            if (p != nullptr) p->setPos(0, false, 0);
        clearOverlay();
        return;
    }
    if (b == &doneButton)
    {
        clearOverlay();
        return;
    }
    for (int j = 0; j < maxStrips; ++j)
        if (b == cells[j].get()) cellClicked(j);
}

void DirSourceSelector::cellClicked(int j)
{
    // The click areas stay visible for all 40 places, so those without a tile must be ignored.
    // With MAIN on show, the fifth place would otherwise store index 4, past its 4 strips.
    if (!tiles[j]->isVisible()) return;
    // The third tile with AUX on show writes group 2 and index 2. The index is relative to the
    // kind, not the overall strip number.
    if (groupParam != nullptr) groupParam->setPos(kindParam->getPos() + 1, false, 0);
    if (indexParam != nullptr) indexParam->setPos(j, false, 0);
}

void DirSourceSelector::clearOverlay()
{
    if (CE != nullptr) CE->popup->setPos(0, false, 0);
}

void DirSourceSelector::paint(juce::Graphics& g)
{
    const int x0 = originX;
    const int k = kindParam->getPos();
    g.setColour(juce::Colour(col_greyscale[0]).withAlpha(COL_overlayopacity));
    g.fillAll();
    g.setColour(juce::Colour(col_greyscale[2]));
    g.fillRect(x0 + 4, 6, panelWidth, 48);
    g.setColour(juce::Colour(col_greyscale[3]));
    g.fillRect(gridPanel());
    g.setColour(juce::Colour(col_greyscale[4]));
    g.fillRect(x0 + 186, 8, 24, 44);
    g.setColour(juce::Colour(col_greyscale[6]));
    g.drawImage(dirgroupIcon(k), juce::Rectangle<float>(x0 + 12.0f, 10.0f, 40.0f, 40.0f),
                juce::RectanglePlacement::stretchToFit, true);
    g.setColour(juce::Colour(col_greyscale[8]));
    g.drawImageAt(gui_modules::Pictures::get("actionArrowDownX12Y12_png"), x0 + 186, 20, true);
    g.setColour(juce::Colour(col_greyscale[4]));
    g.drawRect(x0 + 12, 8, 198, 44, 1);
    const int e = outlinedTile();
    if (e < 0) return;
    g.setColour(juce::Colour(col_fixcol[16]));
    // Grown by 4 pixels, the line runs in the 8 pixel gap between tiles, where the tiles, drawn
    // later as children, do not cover it.
    g.drawRoundedRectangle(tiles[e]->getBounds().expanded(4).toFloat(), 4.0f, 4.0f);
}
