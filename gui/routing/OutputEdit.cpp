/*
 * Routes sources to outputs: the tiles show one output group, and the selector beside them picks
 * the source for the edited output. Two shared view parameters drive the page, outgroup for the
 * shown group and outidx for the edited output, and the listeners turn their changes into
 * refreshes. The selector works on two local parameters, which followRouting fills from the model
 * and handleMessage writes back to it, provided that routing is unlocked. Since the shown group
 * can differ from the one in which the output was chosen, editGroup remembers the latter and the
 * selector is hidden while they differ.
 */
#include "gui/routing/OutputEdit.h"

#include "core/colors.h"
#include "gui/base/Layout.h"
#include "gui/base/ViewState.h"
#include "gui/dialogs/ChannelIcons.h"
#include "gui/routing/RoutingLock.h"
#include "gui/routing/SourceGroupSelector.h"
#include "gui/widgets/CallbackEvent.h"
#include "gui/widgets/Pictures.h"
#include "model/audio/ae.h"
#include "model/audio/ae_cards.h"
#include "model/audio/ae_io.h"
#include "model/audio/ae_iooutnode.h"
#include "model/audio/ae_source.h"
#include "model/audio/ae_stat.h"
#include "model/audio/ae_sysconfig.h"
#include "model/control/ce.h"
#include "model/control/locals.h"

namespace
{
constexpr int outputTilePitch = 62;
constexpr int moduleOutputs = 8;
constexpr int groupAes50A = 2;
constexpr int groupUsb = 6;
constexpr int rackModel = 1;
constexpr uint32_t headphoneMarkColour = colours::dimGrey;

int rowsOf(int count)
{
    // Rounds up to full rows of eight: 8 outputs need one row, 9 need two and 48 need six.
    return (count + 7) / 8;
}

juce::Image tinted(const juce::Image& image, uint32_t argb)
{
    if (!image.isValid()) return {};
    juce::Image out(juce::Image::ARGB, image.getWidth(), image.getHeight(), true);
    juce::Graphics g(out);
    g.setColour(juce::Colour(argb));
    // The last argument makes the image a mask: its alpha channel is filled with the current
    // colour, and its own colours are ignored.
    g.drawImageAt(image, 0, 0, true);
    return out;
}

void drawHeadphoneMark(juce::Graphics& g, int x)
{
    // Two corner pieces form a bracket 118 wide, exactly a pair of tiles: one pitch of 62 plus a
    // tile width of 56.
    g.setColour(juce::Colour(headphoneMarkColour));
    g.fillRect(x, 136, 2, 20);
    g.fillRect(x, 154, 20, 2);
    g.fillRect(x + 116, 136, 2, 20);
    g.fillRect(x + 96, 154, 20, 2);
    const auto phones = gui_modules::Pictures::get("headphonesX24Y24_png");
    g.drawImage(tinted(phones, headphoneMarkColour), x + 35, 130, 48, 48, 0, 0, phones.getWidth(),
                phones.getHeight());
}
} // namespace

// ---------------------------------------------------------------------------------------------

OutputBoxes::OutputBoxes(OutputEdit& o) : owner(o)
{
    for (int k = 0; k < numTiles; ++k)
    {
        auto& tile = tiles[static_cast<size_t>(k)];
        tile = std::make_unique<OutputBoxSmall>(k + 1);
        // Tiles start hidden; groupRefresh binds and shows as many as the group has outputs.
        addChildComponent(*tile);
    }
    setSize(502, 378);
}

void OutputBoxes::resized()
{
    for (int k = 0; k < numTiles; ++k)
        layout::apply({{"tile",
                        *tiles[static_cast<size_t>(k)],
                        {10 + outputTilePitch * (k % 8), 6 + outputTilePitch * (k / 8)}}});
}

void OutputBoxes::paint(juce::Graphics& g)
{
    const int group = owner.shownGroup();
    const int k = viewState().outputEdit.outidx->getPos() - ae::Cio::outpoffs[group];
    // The edited output may belong to another group than the one shown. Its index then falls
    // outside the range, and no tile is framed.
    if (k < 0 || k >= owner.shownCount()) return;
    g.setColour(juce::Colour(col_fixcol[16]));
    g.drawRoundedRectangle(tiles[static_cast<size_t>(k)]->getBounds().expanded(4).toFloat(), 4.0f, 4.0f);
}

OutputEdit::OutputEdit()
    : selector(SourceSelector::OutputPage, nullptr, false),
      title(208, 24, 14.0f, col_greyscale[5], "OUTPUT GROUP", juce::Justification::centredLeft),
      groupName(208, 24, 18.0f, col_greyscale[7], {}, juce::Justification::centredLeft), grid(*this),
      outputListener(this, nullptr, outputId), statusListener(this, nullptr, statusId),
      outidxListener(this, viewState().outputEdit.outidx.get(), outidxId),
      outgroupListener(this, viewState().outputEdit.outgroup.get(), groupId),
      unlockListener(this, CE != nullptr ? CE->rtunlock : nullptr, unlockId),
      cardListener(this, AE != nullptr && AE->cards != nullptr ? AE->cards->type : nullptr, groupId),
      autoListener(this, nullptr, autoId)
{
    setName("OutputEdit");
    addAndMakeVisible(selector);
    // The parameters get their values before the selector is bound to them, so it opens on the
    // source already routed.
    if (const ae::Csource* r = routedSource())
    {
        selectorGroup.setPos(r->grp);
        selectorInput.setPos(r->grpIndex);
    }
    selector.setParams(&selectorGroup, &selectorInput);

    for (auto* l : {&title, &groupName}) addAndMakeVisible(*l);
    groupButton.addListener(this);
    addAndMakeVisible(groupButton);
    viewport.setViewedComponent(&grid, false);
    viewport.setScrollBarsShown(true, false);
    viewport.setScrollBarThickness(12);
    viewport.setScrollOnDragEnabled(true);
    viewport.setWantsKeyboardFocus(true);
    addAndMakeVisible(viewport);
    addRoutingLock(*this, autoIncrement, autoButton, lockSwitch);
    autoListener.reassign(&autoIncrement);
    optionBox = std::make_unique<LkOptionbox>(502, false);
    addChildComponent(*optionBox);
    // Below the tiles inside the grid: the 48 tiles of an AES50 group fill the visible area.
    devChain = std::make_unique<AesDevChain>(502);
    grid.addChildComponent(*devChain);

    const ae::Ciooutnode* o = editedOutput();
    // Opens the page on the group of the edited output. This has to precede the next line, which
    // records the shown group as the edited one.
    viewState().outputEdit.outgroup->setPos(o != nullptr ? o->outGroup : 0);
    editGroup = shownGroup();
    // Run by hand, since the listeners report only later changes: the first call attaches the
    // output listener, the second fills the tiles and sizes the grid.
    listener_callback(outidxId, nullptr);
    listener_callback(groupId, nullptr);
    setSize(528 + selector.getWidth(), 444);
}

OutputEdit::~OutputEdit() = default;

int OutputEdit::shownGroup() const
{
    // Clamped because the result indexes the offset, count and name tables directly.
    return juce::jlimit(0, ae::Cio::numOutputGroups - 1, viewState().outputEdit.outgroup->getPos());
}

int OutputEdit::shownCount() const
{
    return ae::Cio::outpcmax[shownGroup()];
}

ae::Ciooutnode* OutputEdit::editedOutput() const
{
    return AE != nullptr ? AE->io->output(viewState().outputEdit.outidx->getPos()) : nullptr;
}

ae::Csource* OutputEdit::routedSource() const
{
    const ae::Ciooutnode* o = editedOutput();
    // An edited output exists only if there is an engine, so AE needs no check of its own here.
    return o != nullptr && o->sourceId != nullptr ? AE->io->source(o->sourceId->getPos()) : nullptr;
}

bool OutputEdit::unlocked() const
{
    // Without a control engine the page counts as locked.
    return CE != nullptr && CE->rtunlock->getPos() != 0;
}

std::vector<int> OutputEdit::headphoneMarks() const
{
    const int g = shownGroup();
    if (g == ae::Cio::outputGroupAux) return {382};
    const bool rack =
        CE != nullptr && CE->guiprefs != nullptr && CE->guiprefs->vexoModel->getPos() == rackModel;
    // Four pairs, 124 apart, which is two tile pitches. The last edge, 10 + 6 * 62 = 382, is that
    // of the seventh tile and the same one the aux group uses.
    if (g == 0 && rack) return {10, 134, 258, 382};
    return {};
}

void OutputEdit::followRouting()
{
    const ae::Csource* r = routedSource();
    selectorGroup.setPos(r != nullptr ? r->grp : 0);
    selectorInput.setPos(r != nullptr ? r->grpIndex : 0);
    // The parameters above follow the routing in either state, but only a locked page moves the
    // selector's view. Unlocked, the user may be browsing another source group and must not be
    // pulled away from it.
    if (unlocked()) return;
    selector.groupFollow = true;
    selector.setParams(&selectorGroup, &selectorInput);
}

void OutputEdit::selectorVisibility()
{
    // While another group is being browsed, the edited output is not the one the user sees, so the
    // selector that would route to it is hidden.
    selector.setVisible(shownGroup() == editGroup);
}

void OutputEdit::listener_callback(int id, ncl::Cnode*)
{
    switch (id)
    {
    case outidxId:
        // The listener moves to the new output first, so that later routing changes of that output
        // are the ones reported.
        outputListener.reassign(editedOutput());
        repaint(4, 60, 512, getHeight() - 60);
        grid.repaint();
        // Choosing an output makes the shown group the edited one; this must happen before
        // selectorVisibility compares the two.
        editGroup = shownGroup();
        followRouting();
        selectorVisibility();
        break;
    case outputId:
        followRouting();
        selectorVisibility();
        break;
    // Reached from two listeners, the one on the shown group and the one on the card type.
    case groupId:
        groupRefresh(true);
        selectorVisibility();
        break;
    case unlockId:
        // Locking again drops a choice that was never applied and returns the selector to the
        // routed source.
        if (!unlocked()) followRouting();
        selectorVisibility();
        break;
    // The watched counter changed but the group did not, so the refresh keeps the listener it was
    // called from.
    case statusId:
        groupRefresh(false);
        selectorVisibility();
        break;
    case autoId:
        selectorVisibility();
        // Switching auto increment on also unlocks routing, because a locked page would refuse the
        // assignments that it steps after.
        if (autoIncrement.getPos() != 0 && CE != nullptr) CE->rtunlock->setPos(1);
        break;
    default:
        break;
    }
}

void OutputEdit::groupRefresh(bool rebindStatus)
{
    const int g = shownGroup();
    // The group names used here are in the table's second half, hence the offset by the number of
    // groups.
    const char* name = ae::Cio::outpgrpstrings[ae::Cio::numOutputGroups + g];
    if (g == moduleOutputs && AE != nullptr && AE->syscfg->opt_mod != nullptr)
        name = AE->syscfg->opt_mod->getString(false);
    groupName.setText(juce::String::fromUTF8(name), juce::dontSendNotification);
    if (rebindStatus)
    {
        ncl::Cnode* status = nullptr;
        if (AE != nullptr && g == ae::Cio::outputGroupLink) status = AE->stat->lk_dncnt;
        if (AE != nullptr && g == groupUsb) status = AE->stat->usbcnt;
        // Groups without a counter to watch pass null, which detaches the listener from the
        // previous group's counter.
        statusListener.reassign(status);
    }
    const int count = shownCount();
    for (int k = 0; k < OutputBoxes::numTiles; ++k)
    {
        auto& tile = *grid.tiles[static_cast<size_t>(k)];
        if (k < count) tile.setOutput(ae::Cio::outpoffs[g] + k);
        tile.setVisible(k < count);
    }
    const bool aes50 = g >= groupAes50A && g < groupAes50A + 3;
    // Six rows for 48 outputs give 6 * 62 + 8 = 380, the height of the viewport, so the device
    // chain starts just below the visible area and is reached by scrolling.
    const int tilesHeight = rowsOf(count) * outputTilePitch + 8;
    grid.setSize(508, tilesHeight + (aes50 ? devChain->getHeight() : 0));
    viewport.setViewPosition(0, 0);
    optionBox->setVisible(g == ae::Cio::outputGroupLink);
    if (aes50) devChain->setPort(g - groupAes50A);
    layout::apply({{"device chain", *devChain, {4, tilesHeight}}});
    devChain->setVisible(aes50);
    repaint();
}

void OutputEdit::handleMessage(const juce::Message& m)
{
    const auto* e = dynamic_cast<const CallbackEvent*>(&m);
    if (e == nullptr || e->type != SourceSelector::ownerEvent || e->value != 1) return;
    ae::Ciooutnode* o = editedOutput();
    if (o == nullptr) return;
    // Locked, the pick is undone in the selector's own parameters and the output is left
    // untouched.
    if (!unlocked())
    {
        const ae::Csource* r = routedSource();
        selectorGroup.setPos(r != nullptr ? r->grp : 0);
        selectorInput.setPos(r != nullptr ? r->grpIndex : 0);
        return;
    }
    o->grp->setPos(selectorGroup.getPos());
    o->in->setPos(selectorInput.getPos());
    // Steps only within the output's own group: an output opened from another page while a
    // different group is shown would otherwise step on into the next group.
    const int g = shownGroup();
    // With an offset of 16 and a count of 8 the last output is 23. Stepping stops there, so
    // repeated picks keep going to the group's last output.
    const int last = ae::Cio::outpoffs[g] + ae::Cio::outpcmax[g] - 1;
    if (autoIncrement.getPos() != 0 && g == editGroup && o->outGroup == g &&
        viewState().outputEdit.outidx->getPos() < last)
        viewState().outputEdit.outidx->step(1);
}

void OutputEdit::buttonClicked(juce::Button* b)
{
    if (b != &groupButton) return;
    // The call-out box takes ownership of the selector and closes on its own. A new group comes
    // back through outgroup, whose listener refreshes the page.
    juce::CallOutBox::launchAsynchronously(
        std::make_unique<SourceGroupSelector>(viewState().outputEdit.outgroup.get(),
                                              SourceGroupSelector::outputGroups),
        groupButton.getScreenBounds(), nullptr);
}

void OutputEdit::resized()
{
    layout::apply({
        {"selector", selector, {528, 0}},
        {"group caption", title, {56, 8}},
        {"group name", groupName, {56, 26}},
        {"group", groupButton, {2, 8, 224, 44}},
        {"tiles", viewport, {0, 60, 522, 380}, layout::Overlap::group1},
        {"auto increment", *autoButton, {340, 10}},
        {"routing lock", *lockSwitch, {420, 10}},
        // Over the tiles' last row, which the link group leaves empty.
        {"link options", *optionBox, {4, 320}, layout::Overlap::group1},
    });
}

void OutputEdit::paint(juce::Graphics& g)
{
    const int group = shownGroup();
    g.fillAll(juce::Colour(col_greyscale[0]));
    g.setColour(juce::Colour(col_greyscale[2]));
    g.fillRect(4, 6, 502, 48);
    g.setColour(juce::Colour(col_greyscale[3]));
    // One row gives a height of 68: the tile's 56 with a margin of 6 above and below.
    g.fillRect(4, 60, 502, rowsOf(shownCount()) * outputTilePitch + 6);
    g.setColour(juce::Colour(col_greyscale[4]));
    g.fillRect(182, 8, 24, 44);
    const auto icon = srcgroupOutputIcon(group);
    g.drawImage(tinted(icon, col_greyscale[6]), 12, 10, 40, 40, 0, 0, icon.getWidth(), icon.getHeight());
    // Drawn as the source selector beside it draws its own.
    juce::Path arrow;
    arrow.addTriangle(188.0f, 26.0f, 200.0f, 26.0f, 194.0f, 34.0f);
    g.setColour(juce::Colour(col_greyscale[8]));
    g.fillPath(arrow);
    g.setColour(juce::Colour(col_greyscale[4]));
    g.drawRect(8, 8, 198, 44, 1);
    for (int x : headphoneMarks()) drawHeadphoneMark(g, x);
}
