/*
 * Shows the sources of one group as a scrolling grid of tiles and assigns the clicked one to a
 * pair of parameters, a group and an index, or toggles a mute group's tag on it. The group on view
 * is kept apart from the assigned one, in dev, so browsing changes no assignment. Clicks go from
 * the grid to select(), which writes the parameters; their listeners then bring marks, frames,
 * mode switch, tags and meter up to date. A change of dev rebinds and lays out the tiles. The type
 * given to the constructor decides which header controls exist, so the optional ones are null
 * elsewhere.
 */
#include "gui/routing/SourceSelector.h"

#include "core/colors.h"
#include "core/ncl_par.h"
#include "gui/base/Fonts.h"
#include "gui/base/Layout.h"
#include "gui/base/ViewState.h"
#include "gui/dialogs/ChannelIcons.h"
#include "gui/dialogs/NameEditor.h"
#include "gui/routing/RoutingParts.h"
#include "gui/routing/SourceGroupSelector.h"
#include "gui/routing/TagEditor.h"
#include "gui/widgets/CallbackEvent.h"
#include "gui/widgets/Pictures.h"
#include "model/audio/ae.h"
#include "model/audio/ae_cards.h"
#include "model/audio/ae_config.h"
#include "model/audio/ae_groups.h"
#include "model/audio/ae_io.h"
#include "model/audio/ae_solocfg.h"
#include "model/audio/ae_source.h"
#include "model/audio/ae_stat.h"
#include "model/audio/ae_sysconfig.h"
#include "model/audio/ae_tagging.h"
#include "model/control/ce.h"

#include <framework/FrameworkButtons.h>

namespace
{
using gui_modules::IconButton;
using gui_modules::Pictures;

// The grid has eight columns: tile j lies at x = 8 + 84 * (j % 8) and y = 8 + 76 * (j / 8). The
// two gaps add height for the caption above the user patches and for the AES50 device chain.
constexpr int tilePitchX = 84;
constexpr int tilePitchY = 76;
constexpr int userPatchGap = 32;
constexpr int aesChainGap = 64;
// Index of the first user patch in the user group. It has to stay a multiple of 8, since the
// caption bar needs a row break there.
constexpr int userPatchesAt = 24;
constexpr uint32_t markColour = colours::mustard;

uint32_t panelColour()
{
    return col_greyscale[2];
}
uint32_t backgroundColour()
{
    return col_greyscale[1];
}
uint32_t highlightColour()
{
    return col_fixcol[16];
}

std::unique_ptr<IconButton> headerButton(int w, int h, const char* image, const char* caption)
{
    return std::make_unique<IconButton>(w, h, Pictures::get(image), caption,
                                        IconButton::Style::nameLeftIconRight, colours::lightGrey,
                                        IconButton::noBackground, colours::midGrey);
}

// The header is a little wider beside the scroll bar of the full selectors than in a mute group's.
int headerWidth(const ae::Cgroup* muteGroup)
{
    return muteGroup != nullptr ? 684 : 700;
}

// Upper limit of the selector's own dev parameter. Groups are offered from 1 upwards, so a limited
// type loses the highest ones.
int groupsOffered(SourceSelector::SourceSelectType type)
{
    switch (type)
    {
    case SourceSelector::InputPopup:
    case SourceSelector::InputPage:
        return 16;
    case SourceSelector::ExtFx:
    case SourceSelector::UserPatch:
        return 11;
    default:
        return 18;
    }
}

bool isAes50(int group)
{
    return group >= 3 && group <= 5;
}

void drawFrame(juce::Graphics& g, juce::Rectangle<int> r, int outside, float thickness, float corner,
               uint32_t argb)
{
    g.setColour(juce::Colour(argb));
    g.drawRoundedRectangle(r.expanded(outside).toFloat(), corner, thickness);
}
} // namespace

// ---------------------------------------------------------------------------------------------

SourceBoxes::SourceBoxes(SourceSelector& o, ae::Cgroup* group, bool compact) : owner(o), muteGroup(group)
{
    // All tiles are made once and reused for every group; groupRefresh() binds them to sources and
    // shows as many as the group has. They start hidden.
    for (int j = 0; j < numTiles; ++j)
    {
        tiles[static_cast<size_t>(j)] = std::make_unique<SourceBoxSmall>(j + 1, compact);
        auto& tile = *tiles[static_cast<size_t>(j)];
        // The selector places the tiles of the group it shows again.
        layout::apply({{"tile", tile, {8 + tilePitchX * (j % 8), 8 + tilePitchY * (j / 8)}}});
        // The grid handles the mouse itself, because a drag has to pass from tile to tile, which a
        // tile holding the press would not see.
        tile.setInterceptsMouseClicks(false, false);
        addChildComponent(tile);
    }
    setSize(680, 384);
}

// Hidden tiles keep their bounds from an earlier group, so visibility is tested as well. Gaps
// between tiles give -1.
int SourceBoxes::tileAt(juce::Point<int> p) const
{
    for (int j = 0; j < numTiles; ++j)
    {
        const auto& tile = *tiles[static_cast<size_t>(j)];
        if (tile.isVisible() && tile.getBounds().contains(p)) return j;
    }
    return -1;
}

void SourceBoxes::mouseDown(const juce::MouseEvent& e)
{
    const int j = tileAt(e.getPosition());
    if (j < 0) return;
    // With Ctrl or the right button a press only changes the mark and leaves the assignment alone.
    // A plain press assigns the source, or toggles its tag for a mute group.
    if (e.mods.isCtrlDown() || e.mods.isRightButtonDown())
    {
        auto& tile = *tiles[static_cast<size_t>(j)];
        tile.mark = !tile.mark;
        repaint();
    }
    else
        owner.select(j);
    dragMarking = true;
}

void SourceBoxes::mouseDrag(const juce::MouseEvent& e)
{
    // A plain drag adds marks to the tiles it crosses and never removes one, so going back over a
    // tile is harmless. Marking by modifier is left to single presses.
    if (!dragMarking || e.mods.isCtrlDown() || e.mods.isRightButtonDown()) return;
    const int j = tileAt(e.getPosition());
    if (j < 0 || tiles[static_cast<size_t>(j)]->mark) return;
    tiles[static_cast<size_t>(j)]->mark = true;
    repaint();
}

void SourceBoxes::mouseUp(const juce::MouseEvent&)
{
    dragMarking = false;
}

// Bounds of the assigned tile, or of both tiles of a pair when the source's mode is not 0. Empty
// for a mute group, which can have many sources, and while the assigned source is not on view.
juce::Rectangle<int> SourceBoxes::assignedFrame() const
{
    const int assigned = owner.assignedIndex();
    if (muteGroup != nullptr || assigned < 0) return {};
    const ae::Csource* s = routingparts::sourceAt(owner.first() + assigned);
    // The comparison relies on the order of the enum: types after ExtFx frame a single tile
    // whatever the mode.
    const bool pair =
        owner.type <= SourceSelector::ExtFx && s != nullptr && s->mode != nullptr && s->mode->getPos() != 0;
    if (!pair) return tiles[static_cast<size_t>(assigned)]->getBounds();
    // Clearing the lowest bit gives the left tile: index 5 and index 4 both frame tiles 4 and 5. A
    // pair never breaks across rows, as a row has eight tiles. With an odd count the last tile is
    // framed alone.
    const int left = assigned & ~1;
    auto r = tiles[static_cast<size_t>(left)]->getBounds();
    if (left + 1 < owner.count()) r = r.getUnion(tiles[static_cast<size_t>(left + 1)]->getBounds());
    return r;
}

void SourceBoxes::paint(juce::Graphics& g)
{
    const int group = owner.shownGroup();
    const int count = owner.count();
    // Rounds up to whole rows: 17 sources take (17 + 7) / 8 = 3 rows.
    const int rows = (count + 7) / 8;
    g.setColour(juce::Colour(panelColour()));
    g.fillRect(0, 0, 680, tilePitchY * rows + 8 + (group == ae::Csource::groupUser ? userPatchGap : 0));
    if (group != ae::Csource::groupUser && count <= 56)
    {
        g.setColour(juce::Colour(backgroundColour()));
        g.fillRect(0, tilePitchY * rows + 12, 680, tilePitchY * (8 - rows));
    }
    if (group == ae::Csource::groupUser)
    {
        g.setColour(juce::Colour(backgroundColour()));
        // Three rows of tiles end at 8 + 3 * 76 = 236, where the bar starts; the patches follow at
        // 236 + 32 = 268, which leaves 8 px below the bar.
        g.fillRect(0, 236, getWidth(), 24);
        g.setColour(juce::Colour(col_greyscale[6]));
        g.setFont(fonts::plain(18.0f));
        g.drawText("USER PATCHES", 0, 236, getWidth(), 24, juce::Justification::centred, false);
    }
    if (muteGroup != nullptr)
    {
        for (auto& tile : tiles)
        {
            const ae::Csource* s = tile->getSource();
            // A source belongs to the mute group when its tags hold the group's hash, so
            // membership is read from the sources and not from the group.
            if (tile->isVisible() && s != nullptr && s->tags != nullptr &&
                s->tags->findhash(muteGroup->tagHash))
                drawFrame(g, tile->getBounds(), 2, 3.0f, 2.0f, highlightColour());
        }
    }
    else if (const auto frame = assignedFrame(); !frame.isEmpty())
        drawFrame(g, frame, 4, 4.0f, 4.0f, highlightColour());
    // Marks are drawn last, on top of the assignment frame. Without multiple selection a tile's
    // mark can still be set, but it isn't shown.
    if (owner.multiSelection)
        for (auto& tile : tiles)
            if (tile->isVisible() && tile->mark) drawFrame(g, tile->getBounds(), 2, 3.0f, 2.0f, markColour);
}

// ---------------------------------------------------------------------------------------------

SourceTagBox::SourceTagBox() : listener(this, nullptr, 0)
{
    setSize(322, 36);
}

// Fills the box at once after rebinding, so that it doesn't show the former source's tags until
// the next change. Null empties it.
void SourceTagBox::setParam(ae::CparTag* t)
{
    tags = t;
    listener.reassign(tags);
    listener_callback(0, tags);
}

void SourceTagBox::listener_callback(int, ncl::Cnode*)
{
    // Everything is cleared first, so a removed tag leaves no text behind. Colour 0 stands for an
    // empty slot, which paint() skips.
    texts.fill({});
    colours.fill(0);
    if (tags == nullptr || AE == nullptr)
    {
        repaint();
        return;
    }
    for (int j = 0; j < 6; ++j)
    {
        const char* text = tags->gettagstring(j);
        if (text == nullptr || text[0] == '\0') continue;
        const uint32_t hash = tags->gethash(j);
        int mgrp = -1;
        colours[static_cast<size_t>(j)] = TagEditor::getTagColor(hash, true, nullptr, &mgrp);
        juce::String shown = juce::String::fromUTF8(text);
        // A tag that belongs to a mute group shows the group's present name instead of the tag
        // text. An unnamed group gets its number counted from 1, so index 0 reads "MGRP 1".
        if (mgrp >= 0)
        {
            const ae::Cgroup* g = AE->mgrps[mgrp];
            const char* name = g != nullptr && g->namePar != nullptr ? g->namePar->getString(false) : "";
            shown = name[0] != '\0' ? juce::String::fromUTF8(name) : "MGRP " + juce::String(mgrp + 1);
        }
        texts[static_cast<size_t>(j)] = shown;
    }
    repaint();
}

void SourceTagBox::paint(juce::Graphics& g)
{
    const auto arrow = Pictures::get("arrowTagS_png");
    g.setFont(fonts::plain(12.0f));
    for (int j = 0; j < 8; ++j)
    {
        if (colours[static_cast<size_t>(j)] == 0) continue;
        // Slots fill downwards in pairs: slot 3 is the lower one of the second column, at x = 12 +
        // 82 = 94 and y = 20.
        const int x = 12 + 82 * (j / 2);
        const int y = 20 * (j % 2);
        g.setColour(juce::Colour(colours[static_cast<size_t>(j)]));
        g.fillRect(x, y, 62, 16);
        g.drawImage(arrow, 82 * (j / 2), y, 9, 16, 0, 0, arrow.getWidth(), arrow.getHeight());
        g.setColour(juce::Colours::black);
        g.drawText(texts[static_cast<size_t>(j)], x, y, 70, 16, juce::Justification::centredLeft, true);
    }
}

// ---------------------------------------------------------------------------------------------

void SourceSelectorViewport::visibleAreaChanged(const juce::Rectangle<int>&)
{
    // Also reached from within the selector's own resized(), when that changes the viewport's
    // bounds. The controls that resized() uses without a null check must therefore exist before
    // the viewport gets a size.
    owner.resized();
}

// ---------------------------------------------------------------------------------------------

SourceSelector::SourceSelector(SourceSelectType t, ae::Cgroup* mg, bool multi)
    : type(t), muteGroup(t == MuteGroup ? mg : nullptr), multiSelection(multi),
      groupOffset(t == SourcePage ? 0 : 1),
      groupCaption(208, 24, 14.0f, col_greyscale[5], "SOURCE GROUP", juce::Justification::centredLeft, false),
      groupName(208, 24, 18.0f, col_greyscale[7], {}, juce::Justification::centredLeft, false),
      grid(*this, muteGroup, t == SourcePage), viewport(*this), groupListener(this, nullptr, groupId),
      indexListener(this, nullptr, indexId), devListener(this, nullptr, devId),
      cardListener(this, AE != nullptr && AE->cards != nullptr ? AE->cards->type : nullptr, devId),
      modelListener(this, CE != nullptr && CE->guiprefs != nullptr ? CE->guiprefs->vexoModel : nullptr,
                    devId),
      statusListener(this, nullptr, statusId),
      soloListener(this, AE != nullptr ? AE->cfg->solo->srcsolo : nullptr, soloId),
      modeListener(this, nullptr, modeId)
{
    // The mute group selector uses a parameter of the view state, so the group on view outlives
    // the selector. The others own theirs and start afresh. dev itself never owns.
    if (type == MuteGroup)
        dev = viewState().sourceSelector.mutegroup.get();
    else
    {
        ownDev = std::make_unique<ncl::CparInt>(nullptr, "dev", nullptr, 0, 1, groupsOffered(type));
        dev = ownDev.get();
    }
    // dev is chosen in the body, so its listener is bound here. The card and console model
    // listeners share its id and so cause the same full refresh.
    devListener.reassign(dev);

    groupButton.addListener(this);
    addAndMakeVisible(groupButton);
    for (auto* l : {&groupCaption, &groupName})
    {
        l->setInterceptsMouseClicks(false, false);
        addAndMakeVisible(*l);
    }
    if (type == SourcePage)
    {
        tagBox = std::make_unique<SourceTagBox>();
        addChildComponent(*tagBox);
        if (AE != nullptr)
        {
            soloButton = std::make_unique<gui_modules::MuteSoloButton>(100, 36, AE->cfg->solo->srcsoloOn,
                                                                       AE->cfg->solo->srcsoloOn, "SRC SOLO");
            addChildComponent(*soloButton);
        }
    }
    // Made without a parameter and hidden; currentSourceRefresh() binds it to the assigned
    // source's mode and decides whether it shows.
    if (type != UserPatch)
    {
        modeSwitch = std::make_unique<gui_modules::MultiSwitch>(
            120, 36, gui_modules::MultiSwitch::Layout::row3, nullptr, ae::Csource::modestrings, false);
        modeSwitch->setColors(colours::steelBlue, colours::olive, colours::ochre, 0, 0);
        addChildComponent(*modeSwitch);
    }
    if (type <= UserPatch || type == OutputPage)
    {
        // This is the header button that clears the assignment. Its place in the header is that of
        // the source page's tag box.
        noneButton = headerButton(100, 36, "clearIconX16Y16_png", "NONE");
        noneButton->addListener(this);
        addAndMakeVisible(*noneButton);
    }
    if (type == SourcePage)
    {
        renameButton = headerButton(120, 36, "editX16Y16_png", "RENAME");
        renameButton->addListener(this);
        addAndMakeVisible(*renameButton);
    }
    if (type == InputPage)
    {
        copyCaption = std::make_unique<gui_modules::TextLabel>(
            160, 16, 12.0f, col_greyscale[6], "COPY CUSTOMIZATION", juce::Justification::centred);
        addAndMakeVisible(*copyCaption);
        for (int k = 0; k < 2; ++k)
        {
            auto& b = copyButtons[static_cast<size_t>(k)];
            b = std::make_unique<gui_modules::TxtButton>(80, 28,
                                                         viewState().inputEdit.custcopy->getEnum(k + 1, true),
                                                         gui_modules::TxtButton::Fill::filled);
            b->addListener(this);
            addAndMakeVisible(*b);
        }
        copyListener = std::make_unique<ncl::Clistener>(this, viewState().inputEdit.custcopy.get(), copyId);
        // Called by hand once, so that the buttons show the present choice before it first
        // changes.
        listener_callback(copyId, viewState().inputEdit.custcopy.get());
    }
    // Made for every type, because resized() places it unconditionally, but shown only where the
    // selector is a pop-up.
    closeButton = headerButton(100, 36, "doneButtonX16Y16_png", "CLOSE");
    closeButton->addListener(this);
    if (type == InputPopup || type == ExtFx || type == UserPatch || type == MuteGroup)
        addAndMakeVisible(*closeButton);
    if (type == OutputPage)
    {
        meter = std::make_unique<gui_modules::Meter>(330, 13, gui_modules::Meter::Type::leds19Wide,
                                                     gui_modules::Meter::Source::source,
                                                     gui_modules::Meter::Orientation::horizontal);
        addAndMakeVisible(*meter);
        scale = std::make_unique<gui_modules::MeterScale>(354, 20, gui_modules::Meter::Type::leds32,
                                                          gui_modules::MeterScale::Captions::row);
        addAndMakeVisible(*scale);
    }
    // False leaves ownership with the selector, since the grid is a member and must not be deleted
    // by the viewport.
    viewport.setViewedComponent(&grid, false);
    viewport.setScrollBarsShown(true, false);
    viewport.setScrollBarThickness(12);
    viewport.setScrollOnDragEnabled(true);
    viewport.setWantsKeyboardFocus(true);
    addAndMakeVisible(viewport);
    if (type == MuteGroup)
    {
        unassignButton = std::make_unique<gui_modules::ActionButton>(
            156, 44, Pictures::get("clearIconX16Y16_png"), "UNASSIGN", false);
        unassignButton->addListener(this);
        addAndMakeVisible(*unassignButton);
        // The question is a hidden child of the selector, and its buttons report to the same
        // buttonClicked() as the rest.
        alert = std::make_unique<AlertWin>(AlertWin::CONFIRM);
        alert->init(AlertWin::CONFIRM, true);
        alert->setText("UNASSIGN MUTE GROUP?", "Remove all selected sources?");
        alert->confirmButton->addListener(this);
        alert->cancelButton->addListener(this);
        addChildComponent(*alert);
    }
    // groupRefresh() uses both parts under this same condition without a null check, so the two
    // tests have to stay alike.
    if (muteGroup == nullptr)
    {
        // Above the viewport, so that the link's controls stay usable below its four tile rows.
        optionBox = std::make_unique<LkOptionbox>(680, type != SourcePage);
        addChildComponent(*optionBox);
        devChain = std::make_unique<AesDevChain>(680);
        grid.addChildComponent(*devChain);
    }
    if (type == InputPage || type == OutputPage)
    {
        unlockListener =
            std::make_unique<ncl::Clistener>(this, CE != nullptr ? CE->rtunlock : nullptr, unlockId);
        // Sets the first visibility of the NONE button and the mode switch, which on the input
        // page depends on the unlock state.
        listener_callback(unlockId, nullptr);
    }
    setSize(headerWidth(muteGroup), 444);
    // Does the first full refresh, after the controls it touches have been made. There is no
    // parent yet, so the owner gets no message from it.
    listener_callback(devId, dev);
}

SourceSelector::~SourceSelector() = default;

// Opens a selector in a call-out box beside the component. The box owns it; the returned pointer
// is for access only and dies with the box.
SourceSelector* SourceSelector::openFor(ncl::Cpar* group, ncl::Cpar* index, juce::Component& at)
{
    auto selector = std::make_unique<SourceSelector>(InputPopup, nullptr, false);
    selector->setParams(group, index);
    auto* shown = selector.get();
    juce::CallOutBox::launchAsynchronously(std::move(selector), at.getScreenBounds(), nullptr);
    return shown;
}

int SourceSelector::shownGroup() const
{
    // dev counts from 0 and groups from 1, so group 0, no source, can't be put on view by its
    // position.
    return dev->getPos() + 1;
}

int SourceSelector::count() const
{
    const int g = shownGroup();
    // A group outside the table gives no tiles instead of reading past its end.
    return g >= 0 && g < ae::Csource::numGroups ? ae::Csource::grpcmax[g] : 0;
}

int SourceSelector::first() const
{
    const int g = shownGroup();
    return g >= 0 && g < ae::Csource::numGroups ? ae::Csource::grpoffset[g] : 0;
}

bool SourceSelector::assignedGroupShown() const
{
    // groupOffset is 0 on the source page, whose parameter holds group - 1, and 1 elsewhere, where
    // 0 means none. With group 8 on view dev is 7, matching a parameter at 7 on the source page
    // and at 8 on the others.
    return groupPar != nullptr && groupPar->getPos() == dev->getPos() + groupOffset;
}

// Index of the assigned source among the tiles on view, or -1 if its group isn't shown, no
// parameter is set or the index is beyond the group's count.
int SourceSelector::assignedIndex() const
{
    if (!assignedGroupShown() || indexPar == nullptr) return -1;
    const int index = indexPar->getPos();
    return index < count() && index < SourceBoxes::numTiles ? index : -1;
}

void SourceSelector::setParams(ncl::Cpar* group, ncl::Cpar* index)
{
    // Listeners move only when the parameter really differs, so repeated calls with the same pair
    // are cheap.
    if (group != groupPar) groupListener.assign(group);
    if (index != indexPar) indexListener.assign(index);
    groupPar = group;
    indexPar = index;
    if (!groupFollow) return;
    // The jump to the assigned group happens once per request, so later calls don't pull the user
    // away from a group being browsed. With nothing assigned the position is below groupOffset and
    // the view stays.
    groupFollow = false;
    if (groupPar != nullptr && groupPar->getPos() >= groupOffset)
        dev->setPos(groupPar->getPos() - groupOffset);
}

void SourceSelector::notifyOwner(int value, juce::Component* sender)
{
    // The message is posted, not handled here, so the owner acts after the current callback has
    // finished. A parent that is no message listener, or no parent, is skipped.
    if (auto* owner = dynamic_cast<juce::MessageListener*>(getParentComponent()))
        owner->postMessage(new CallbackEvent(ownerEvent, value, sender));
}

// A negative index assigns nothing and only tells the owner, which is how the NONE button reports
// its change.
void SourceSelector::select(int index)
{
    if (index >= 0)
    {
        if (muteGroup != nullptr)
        {
            ae::Csource* s = routingparts::sourceAt(first() + index);
            if (s != nullptr && s->tags != nullptr) s->tags->toggle(muteGroup, true, true);
            grid.repaint();
        }
        else if (indexPar != nullptr && groupPar != nullptr)
        {
            // The index is written on both sides of the group: a listener acting on the group at
            // once already reads the new index, and the second write restores it should the group
            // change have altered it. Tile 3 of group 5 on an input page gives index 3, group 5,
            // index 3.
            indexPar->setPos(index);
            groupPar->setPos(dev->getPos() + groupOffset);
            indexPar->setPos(index);
            if (type == SourcePage) sourceSoloFollow();
        }
    }
    if (type == InputPage || type == SourcePage || type == OutputPage) notifyOwner(1, this);
}

// Brings the marks in line with the assigned source. Normally it becomes the sole mark; with Ctrl
// or the right button held it joins the existing ones. Marks belong to tile positions, so they are
// dropped when the assigned group isn't on view, or they would carry over to another group's
// sources.
void SourceSelector::preselect()
{
    // Read at the time of the callback, not of the click, so the key must still be down when the
    // parameter change arrives.
    const bool keep = multiSelection && (juce::ModifierKeys::currentModifiers.isCtrlDown() ||
                                         juce::ModifierKeys::currentModifiers.isRightButtonDown());
    const int assigned = assignedIndex();
    if (keep)
    {
        if (groupPar == nullptr) return;
        if (!assignedGroupShown())
            deselectAll();
        else if (assigned >= 0)
            grid.tiles[static_cast<size_t>(assigned)]->mark = true;
    }
    else
    {
        deselectAll();
        if (multiSelection && assigned >= 0) grid.tiles[static_cast<size_t>(assigned)]->mark = true;
    }
    grid.repaint();
}

bool SourceSelector::is_tagged(int index) const
{
    if (!multiSelection || index < 0 || index >= SourceBoxes::numTiles) return false;
    const auto& tile = *grid.tiles[static_cast<size_t>(index)];
    // A mark left on a tile that the present group doesn't use doesn't count.
    return tile.isVisible() && tile.mark;
}

void SourceSelector::deselectAll()
{
    for (auto& tile : grid.tiles) tile->mark = false;
}

void SourceSelector::currentSourceRefresh()
{
    const int assigned = assignedIndex();
    ae::Csource* s = assigned >= 0 ? routingparts::sourceAt(first() + assigned) : nullptr;
    if (modeSwitch != nullptr)
    {
        // Other types keep the switch hidden, as do internal sources. On the input page routing
        // must be unlocked too.
        if ((type == InputPopup || type == InputPage || type == ExtFx) && s != nullptr)
        {
            // The mode decides whether one tile or a pair is framed, so the grid has to repaint
            // when it changes.
            modeListener.reassign(s->mode);
            if (s->internal)
                modeSwitch->setVisible(false);
            else
            {
                modeSwitch->setParam(s->mode);
                modeSwitch->setVisible(type != InputPage || (CE != nullptr && CE->rtunlock->getPos() != 0));
            }
        }
        else
            modeSwitch->setVisible(false);
    }
    if (tagBox != nullptr)
    {
        tagBox->setParam(s != nullptr ? s->tags : nullptr);
        tagBox->setVisible(s != nullptr);
    }
}

// Rebinds the tiles to the group in dev and sizes the grid for it. rebindStatus is false when the
// call comes from the status listener itself, which then isn't reassigned during its own callback.
void SourceSelector::groupRefresh(bool rebindStatus)
{
    const int g = shownGroup();
    const char* name = ae::Csource::grpnamestrings[ae::Csource::numGroups + g];
    // Group 9 takes its name from the fitted module, as in the group picker.
    if (g == 9 && AE != nullptr && AE->syscfg->opt_mod != nullptr)
        name = AE->syscfg->opt_mod->getString(false);
    groupName.setText(juce::String::fromUTF8(name), juce::dontSendNotification);
    const int n = count();
    for (int j = 0; j < SourceBoxes::numTiles; ++j)
    {
        auto& tile = *grid.tiles[static_cast<size_t>(j)];
        if (j >= n)
        {
            tile.setVisible(false);
            continue;
        }
        tile.setSource(first() + j, nullptr);
        // User patches move down to clear their caption: tile 24 is at 8 + 76 * 3 + 32 = 268.
        const int d = g == ae::Csource::groupUser && j >= userPatchesAt ? userPatchGap : 0;
        layout::apply({{"tile", tile, {8 + tilePitchX * (j % 8), 8 + tilePitchY * (j / 8) + d}}});
        tile.setVisible(true);
    }
    const int rows = (n + 7) / 8;
    const int extra = g == ae::Csource::groupUser ? userPatchGap : isAes50(g) ? aesChainGap : 0;
    // With 48 tiles an AES50 group gives 76 * 6 + 8 + 64 = 528, which leaves room for the device
    // chain at 468.
    grid.setSize(680, tilePitchY * rows + 8 + extra);
    viewport.setViewPosition(0, 0);
    // The mute group selector grows with larger groups: 48 tiles give 76 * 6 + 76 = 532, so the
    // viewport is 466 high and shows the 464 px grid without scrolling. Up to 40 tiles the height
    // stays 444.
    if (type == MuteGroup) setSize(getWidth(), n <= 40 ? 444 : tilePitchY * rows + 76);
    if (rebindStatus)
    {
        // Stays null for groups without a status counter, which detaches the listener from the
        // previous group's one.
        ncl::Cnode* status = nullptr;
        if (AE != nullptr && g == ae::Csource::groupLink) status = AE->stat->lk_upcnt;
        if (AE != nullptr && g == 7) status = AE->stat->usbcnt;
        statusListener.reassign(status);
    }
    if (muteGroup == nullptr)
    {
        optionBox->setVisible(g == ae::Csource::groupLink);
        if (isAes50(g)) devChain->setPort(g - 3);
        devChain->setVisible(isAes50(g));
    }
    repaint();
}

void SourceSelector::sourceSoloFollow()
{
    // Without a solo button this isn't the source page, and other selectors must not move the solo
    // source.
    if (soloButton == nullptr || AE == nullptr) return;
    ae::Csolocfg* solo = AE->cfg->solo;
    soloButton->setVisible(solo->srcsolo->getPos() != 0);
    // Same order as in select(), index, group, index. The solo source follows even while solo is
    // off, so it is right once solo is switched on.
    if (indexPar != nullptr) solo->srcsin->setPos(indexPar->getPos());
    if (groupPar != nullptr) solo->srcsgrp->setPos(groupPar->getPos());
    if (indexPar != nullptr) solo->srcsin->setPos(indexPar->getPos());
}

void SourceSelector::listener_callback(int id, ncl::Cnode*)
{
    switch (id)
    {
    case groupId:
    case indexId:
        preselect();
        if (meter != nullptr && groupPar != nullptr && indexPar != nullptr)
        {
            const int g = groupPar->getPos();
            // The meter wants the console-wide source id, the group's first id plus the index.
            // Even ids are the first of a pair: id 37 gives side false, id 36 true.
            const int sid =
                (g >= 0 && g < ae::Csource::numGroups ? ae::Csource::grpoffset[g] : 0) + indexPar->getPos();
            meter->index = sid;
            meter->side = (sid & 1) == 0;
        }
        repaint();
        currentSourceRefresh();
        sourceSoloFollow();
        break;
    case devId:
        // dev already has its new position here, so the marks are judged against the new group
        // before its tiles are bound.
        preselect();
        currentSourceRefresh();
        groupRefresh(true);
        if (type == SourcePage) notifyOwner(3, nullptr);
        break;
    case statusId:
        groupRefresh(false);
        break;
    case soloId:
        sourceSoloFollow();
        break;
    case modeId:
        grid.repaint();
        break;
    case unlockId:
        currentSourceRefresh();
        // Only the input and output pages hide the button while routing is locked; without a
        // control model they count as locked.
        if (noneButton != nullptr)
            noneButton->setVisible((CE != nullptr && CE->rtunlock->getPos() != 0) ||
                                   (type != InputPage && type != OutputPage));
        break;
    case copyId:
        for (int k = 0; k < 2; ++k)
            framework_buttons::setLit(*copyButtons[static_cast<size_t>(k)],
                                      viewState().inputEdit.custcopy->getPos() == k + 1);
        break;
    default:
        break;
    }
}

void SourceSelector::unassignAll()
{
    if (muteGroup == nullptr || AE == nullptr) return;
    // Goes through every source of the console, not just the group on view.
    for (int id = 0; id < ae::Csource::numIds; ++id)
    {
        ae::Csource* s = routingparts::sourceAt(id);
        // toggle() would add the tag to a source without it, so the hash is checked first.
        if (s != nullptr && s->tags != nullptr && s->tags->findhash(muteGroup->tagHash))
            s->tags->toggle(muteGroup, true, true);
    }
    grid.repaint();
}

void SourceSelector::buttonClicked(juce::Button* b)
{
    if (b == &groupButton)
    {
        // The picker writes straight to dev, and its listener then refreshes the tiles; nothing
        // comes back through this call.
        juce::CallOutBox::launchAsynchronously(std::make_unique<SourceGroupSelector>(dev, type),
                                               groupButton.getScreenBounds(), nullptr);
        return;
    }
    if (b == closeButton.get())
    {
        // A pop-up opened through the console's popup parameter is closed by resetting it.
        // Otherwise a mute group's selector closes through its closer, and the rest hide their
        // parent.
        if (CE != nullptr && CE->popup->getPos() != 0)
            CE->popup->setPos(0);
        else if (auto* parent = getParentComponent())
        {
            if (muteGroup != nullptr)
                closer.close();
            else
                parent->setVisible(false);
        }
        return;
    }
    if (b == noneButton.get())
    {
        // Position 0 of the group is no source where groupOffset is 1. The index is reset too, so
        // no old one remains for the next group.
        if (groupPar != nullptr) groupPar->setPos(0);
        if (indexPar != nullptr) indexPar->setPos(0);
        select(-1);
        if (type == InputPopup && CE != nullptr && CE->popup->getPos() == 0)
            if (auto* parent = getParentComponent()) parent->setVisible(false);
        return;
    }
    if (b == renameButton.get())
    {
        ae::Csource* s = routingparts::sourceAt(viewState().sourceEdit.srcidx->getPos());
        // Internal sources can't be renamed, and neither can a source whose group isn't on view,
        // as the user wouldn't see what is being edited. The positions compare directly because
        // groupOffset is 0 on this page.
        if (s == nullptr || s->internal || groupPar == nullptr || groupPar->getPos() != dev->getPos()) return;
        auto editor = std::make_unique<NameEditor>(false, 16, false);
        const juce::String title =
            juce::String(ae::Csource::grpnamestrings[ae::Csource::numGroups + s->grp]) + "  " +
            juce::String(s->grpIndex + 1);
        // Static, because the editor is given its address and lives on after this function
        // returns.
        static juce::Image next = Pictures::get("arrowRightX10Y14_png");
        editor->configure(s->name, title.toRawUTF8(), "NEXT", &next, "CLOSE", 520, 112, this,
                          NameEditor::EditSourceName, 0, 0);
        juce::CallOutBox::launchAsynchronously(std::move(editor), renameButton->getScreenBounds(), nullptr);
        return;
    }
    if (b == unassignButton.get())
    {
        // resized() places the question only while it is visible, so it needs its bounds here
        // before it is shown.
        layout::apply({{"unassign question", *alert, getLocalBounds(), layout::Overlap::cover}});
        alert->setVisible(true);
        alert->toFront(false);
        return;
    }
    if (alert != nullptr && b == alert->confirmButton.get())
    {
        unassignAll();
        alert->setVisible(false);
        return;
    }
    if (alert != nullptr && b == alert->cancelButton.get())
    {
        alert->setVisible(false);
        return;
    }
    for (int k = 0; k < 2; ++k)
        if (b == copyButtons[static_cast<size_t>(k)].get())
        {
            ncl::Cpar* copy = viewState().inputEdit.custcopy.get();
            // Pressing the lit button switches copying off, pressing the other one changes over:
            // at 1 the first button gives 0, the second 2. The copy listener updates the lighting.
            copy->setPos(copy->getPos() == k + 1 ? 0 : k + 1);
            return;
        }
}

void SourceSelector::resized()
{
    // Controls near the right edge are placed from the header width, not from getWidth(). Some
    // share a place, such as close and rename, which are not shown together.
    const int w = headerWidth(muteGroup);
    layout::apply({
        {"group", groupButton, {4, 8, 204, 44}},
        {"group caption", groupCaption, {56, 8}},
        {"group name", groupName, {56, 26}},
        {"close", *closeButton, {w - 128, 12}},
        {"tiles", viewport, {0, 60, getWidth() - 4, getHeight() - 66}, layout::Overlap::group1},
    });
    if (tagBox != nullptr) layout::apply({{"source tags", *tagBox, {220, 12}}});
    if (soloButton != nullptr) layout::apply({{"source solo", *soloButton, {424, 12}}});
    if (modeSwitch != nullptr) layout::apply({{"mode", *modeSwitch, {380, 12}}});
    if (noneButton != nullptr) layout::apply({{"none", *noneButton, {220, 12}}});
    if (renameButton != nullptr) layout::apply({{"rename", *renameButton, {w - 140, 12}}});
    if (copyCaption != nullptr)
        layout::apply({
            {"copy caption", *copyCaption, {512, 8}},
            {"copy 1", *copyButtons[0], {512, 24}},
            {"copy 2", *copyButtons[1], {594, 24}},
        });
    if (meter != nullptr) layout::apply({{"meter", *meter, {496, 16}}, {"meter scale", *scale, {480, 34}}});
    if (unassignButton != nullptr) layout::apply({{"unassign", *unassignButton, {w - 308, 8}}});
    // Over the tiles' fifth row, which the link group leaves empty.
    if (optionBox != nullptr)
        layout::apply({{"link options", *optionBox, {0, 378}, layout::Overlap::group1}});
    // In the tiles' coordinates, below the three AES50 rows.
    if (devChain != nullptr) layout::apply({{"device chain", *devChain, {0, 468}}});
    if (alert != nullptr && alert->isVisible())
        layout::apply({{"unassign question", *alert, getLocalBounds(), layout::Overlap::cover}});
}

void SourceSelector::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(backgroundColour()));
    g.setColour(juce::Colour(panelColour()));
    g.fillRect(0, 6, 682, 48);
    // The icon table counts from 0. The icon, frame and arrow painted here are the look of the
    // group button, which covers the same area from x = 4 to 208.
    const auto icon = srcgroupInputIcon(shownGroup() - 1);
    if (icon.isValid()) g.drawImage(icon, 12, 10, 40, 40, 0, 0, icon.getWidth(), icon.getHeight());
    g.setColour(juce::Colour(col_greyscale[4]));
    g.drawRect(8, 8, 198, 44, 1);
    g.fillRect(182, 8, 24, 44);
    g.setColour(juce::Colour(col_greyscale[7]));
    juce::Path arrow;
    arrow.addTriangle(188.0f, 26.0f, 200.0f, 26.0f, 194.0f, 34.0f);
    g.fillPath(arrow);
    if (type == MuteGroup)
    {
        g.setFont(fonts::plain(24.0f));
        g.drawText("SOURCE", 240, 6, 112, 48, juce::Justification::centred, false);
    }
}
