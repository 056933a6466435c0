/*
 * Runs the source page: a selector on the left and three panels on the right that take turns by
 * tab, all bound to one edited source. The selection is held twice in the view state, as the pair
 * srcgrp and srcin and as the single id srcidx. A change of srcidx drives sourceChanged(), which
 * rebinds the panels and moves the follow listeners to the new source. A change to a followed
 * parameter then comes back through listener_callback() and is copied to the marked sources of the
 * same group. A change of the selected strip can also move the selection, to that strip's input
 * source.
 */
#include "gui/routing/SourceEdit.h"

#include "core/colors.h"
#include "core/ncl_par.h"
#include "gui/base/Layout.h"
#include "gui/base/ViewState.h"
#include "gui/routing/RoutingParts.h"
#include "gui/routing/SourceControl.h"
#include "gui/routing/TagEditor.h"
#include "gui/widgets/CallbackEvent.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_chinput.h"
#include "model/audio/ae_io.h"
#include "model/audio/ae_iousersignal.h"
#include "model/audio/ae_source.h"
#include "model/audio/ae_tagging.h"
#include "model/control/ce.h"

#include <memory>

namespace
{
constexpr int rightX = 704;
constexpr int panelY = 44;
constexpr uint32_t tabColour = colours::mustard;
// Indexed by tab number, so the order must match settingsTab, iconColorTab and tagsTab, which
// tabChanged() compares with tabidx.
const char* const tabCaptions[3] = {"SETTINGS", "ICON/COLOR", "TAGS"};

// The id of the pair of page parameters.
int pairId()
{
    // srcgrp counts from 0 while the group tables count from 1: srcgrp 0 with srcin 3 gives
    // grpoffset[1] + 3. A group past the table gives id 0.
    const int g = viewState().sourceEdit.srcgrp->getPos() + 1;
    return g < ae::Csource::numGroups ? ae::Csource::grpoffset[g] + viewState().sourceEdit.srcin->getPos()
                                      : 0;
}
} // namespace

// The index k is the link between a listener id (firstFollowId + k) and the same parameter on
// another source, so copyToMarked() can find the counterpart. Out of range gives null.
ncl::Cpar* SourceEdit::followedPar(ae::Csource& s, int k)
{
    ncl::Cpar* const pars[numFollowed] = {s.mode, s.col, s.name, s.icon, s.tags, s.mute,
                                          s.g,    s.vph, s.pol,  s.rmt,  s.rcvc};
    return k >= 0 && k < numFollowed ? pars[k] : nullptr;
}

SourceEdit::SourceEdit()
    : srcidxListener(this, viewState().sourceEdit.srcidx.get(), srcidxId),
      selidxListener(this, CE != nullptr ? CE->selidx : nullptr, selidxId),
      tabidxListener(this, viewState().sourceEdit.tabidx.get(), tabidxId),
      popupListener(this, CE != nullptr ? CE->popup : nullptr, popupId)
{
    setName("SourceEdit");
    addChildComponent(tapPicker);
    addChildComponent(patchPicker);
    control = std::make_unique<SourceControl>(this);
    iconCol = std::make_unique<SourceIconCol>();
    tagEditor = std::make_unique<TagEditor>(true);
    // The panels start hidden; tabChanged() at the end of the constructor shows the one that
    // tabidx asks for.
    for (juce::Component* c :
         {static_cast<juce::Component*>(control.get()), static_cast<juce::Component*>(iconCol.get()),
          static_cast<juce::Component*>(tagEditor.get())})
    {
        addChildComponent(*c);
    }
    for (int k = 0; k < 3; ++k)
    {
        tabs[k] = std::make_unique<gui_modules::TabField>(160, 40, viewState().sourceEdit.tabidx.get(), k,
                                                          tabCaptions[k], juce::Image(), tabColour);
        tabs[k]->fixedPos = true;
        tabs[k]->fixedPosValue = k;
        addAndMakeVisible(*tabs[k]);
    }
    addAndMakeVisible(selector);
    selector.setParams(viewState().sourceEdit.srcgrp.get(), viewState().sourceEdit.srcin.get());
    // Added after the panels so that it lies above them.
    addChildComponent(overlay);
    // Taking the current group as the mark keeps the overlay hidden at the start.
    displayedGroupMark = viewState().sourceEdit.srcgrp->getPos();
    viewState().sourceEdit.srcidx->setPos(pairId());
    // The listeners start without a parameter and must exist before sourceChanged() below, which
    // reassigns each of them.
    for (int k = 0; k < numFollowed; ++k)
        followListeners[k] = std::make_unique<ncl::Clistener>(this, nullptr, firstFollowId + k);
    sourceChanged();
    channelFollow();
    tabChanged();
}

SourceEdit::~SourceEdit() = default;

ae::Csource* SourceEdit::editedSource() const
{
    return routingparts::sourceAt(viewState().sourceEdit.srcidx->getPos());
}

// Marks belong to the group the selector shows, so they count only while that is the edited group.
// shownGroup() counts from 1: shown group 3 matches srcgrp 2.
bool SourceEdit::isMarked(int j) const
{
    return selector.shownGroup() - 1 == viewState().sourceEdit.srcgrp->getPos() && selector.is_tagged(j);
}

void SourceEdit::listener_callback(int id, ncl::Cnode*)
{
    switch (id)
    {
    case srcidxId:
        sourceChanged();
        break;
    case selidxId:
        channelFollow();
        break;
    case tabidxId:
        tabChanged();
        break;
    case popupId:
        userSignalPicker();
        break;
    default:
        if (id >= firstFollowId && id < firstFollowId + numFollowed) copyToMarked(id - firstFollowId);
        break;
    }
}

void SourceEdit::sourceChanged()
{
    ae::Csource* s = editedSource();
    control->setSrc(s);
    iconCol->setSrc(s, false);
    tagEditor->setTag(s != nullptr ? s->tags : nullptr);
    // The overlay covers the panels while the edited group differs from the one last confirmed in
    // displayedGroupMark.
    overlay.setVisible(viewState().sourceEdit.srcgrp->getPos() != displayedGroupMark);
    if (overlay.isVisible()) overlay.toFront(false);
    for (int k = 0; k < numFollowed; ++k)
        followListeners[k]->reassign(s != nullptr ? followedPar(*s, k) : nullptr);
}

// Hidden panels get the source too, so each is current when its tab is chosen. A tabidx that
// matches none of the three constants leaves all panels hidden.
void SourceEdit::tabChanged()
{
    ae::Csource* s = editedSource();
    const int tab = viewState().sourceEdit.tabidx->getPos();
    control->setSrc(s);
    control->setVisible(tab == settingsTab);
    iconCol->setSrc(s, false);
    iconCol->setVisible(tab == iconColorTab);
    tagEditor->setTag(s != nullptr ? s->tags : nullptr);
    tagEditor->setVisible(tab == tagsTab);
    if (overlay.isVisible()) overlay.toFront(false);
}

// Leaves the selection alone when the strip has no source to edit: no input, id 0, or a group
// outside 1 to firstInternalGroup - 1.
void SourceEdit::channelFollow()
{
    if (CE == nullptr) return;
    const int c = CE->selidx->getPos();
    const ae::Cchannel* strip = c < routingparts::sourcedStrips ? CaudioEngine::stripAt(c) : nullptr;
    if (strip == nullptr || strip->in == nullptr || strip->in->altsrc == nullptr) return;
    const ae::Cchinput& in = *strip->in;
    // A strip input holds two source ids; altsrc above 0 selects the second.
    ncl::Cpar* idPar = in.id[in.altsrc->getPos() > 0 ? 1 : 0];
    const int id = idPar != nullptr ? idPar->getPos() : 0;
    const ae::Csource* s = id > 0 ? routingparts::sourceAt(id) : nullptr;
    if (s == nullptr || s->grp < 1 || s->grp >= ae::Csource::firstInternalGroup) return;
    viewState().sourceEdit.srcgrp->setPos(s->grp - 1);
    viewState().sourceEdit.srcin->setPos(s->grpIndex);
    selector.groupFollow = true;
    // Must come before srcidx is set: sourceChanged() compares srcgrp with this mark and would
    // otherwise raise the overlay.
    displayedGroupMark = viewState().sourceEdit.srcgrp->getPos();
    selector.setParams(viewState().sourceEdit.srcgrp.get(), viewState().sourceEdit.srcin.get());
    viewState().sourceEdit.srcidx->setPos(id);
}

void SourceEdit::userSignalPicker()
{
    if (CE->popup->getPos() < 1)
    {
        tapPicker.setVisible(false);
        patchPicker.setVisible(false);
        return;
    }
    ae::Csource* s = editedSource();
    ae::Ciousersignal* u = s != nullptr ? s->user : nullptr;
    if (u == nullptr) return;
    // Signals below numTaps choose a strip with its tap and side; the later ones need only a group
    // and an input.
    if (s->grpIndex < ae::Ciousersignal::numTaps)
    {
        tapPicker.setParams(u->grp, u->in, u->tap, u->lr);
        tapPicker.setVisible(true);
        tapPicker.toFront(false);
        return;
    }
    patchPicker.setParams(u->grp, u->in);
    patchPicker.setVisible(true);
    patchPicker.toFront(false);
}

// The follow listeners sit on the edited source alone, so writing to the other sources does not
// start a further round of copies.
void SourceEdit::copyToMarked(int k)
{
    const int g = viewState().sourceEdit.srcgrp->getPos() + 1;
    const int edited = viewState().sourceEdit.srcin->getPos();
    ae::Csource* e = routingparts::sourceAt(ae::Csource::grpoffset[g] + edited);
    ncl::Cpar* from = e != nullptr ? followedPar(*e, k) : nullptr;
    if (from == nullptr) return;
    for (int j = 0; j < ae::Csource::grpcmax[g]; ++j)
    {
        // The edited source is skipped because it is where the value comes from, even if it is
        // marked itself.
        if (j == edited || !isMarked(j)) continue;
        ae::Csource* t = routingparts::sourceAt(ae::Csource::grpoffset[g] + j);
        if (ncl::Cpar* to = t != nullptr ? followedPar(*t, k) : nullptr) to->copy(from, false);
    }
}

void SourceEdit::handleMessage(const juce::Message& message)
{
    const auto* event = dynamic_cast<const CallbackEvent*>(&message);
    if (event == nullptr || event->type != SourceSelector::ownerEvent) return;
    if (event->value == 1)
    {
        const int id = pairId();
        // A new id reaches the panels through the srcidx listener. With the id unchanged there is
        // nothing to rebind, so only the icon panel is told, with its second argument true.
        if (id != viewState().sourceEdit.srcidx->getPos())
            viewState().sourceEdit.srcidx->setPos(id);
        else
            iconCol->setSrc(editedSource(), true);
    }
    else if (event->value == 3)
    {
        // Accepts the selector's group as confirmed; sourceChanged() then hides the overlay if it
        // equals srcgrp.
        displayedGroupMark = selector.devParam()->getPos();
        sourceChanged();
    }
}

void SourceEdit::resized()
{
    using layout::Overlap;
    // The pickers cover the whole window's width, as they have always done; the three panels of the
    // tabs take turns in one place, and the overlay that asks for the shown group covers them.
    layout::apply({
        {"tap picker", tapPicker, {0, 0}, Overlap::cover},
        {"patch picker", patchPicker, {0, 0, 1400, 440}, Overlap::cover},
        {"selector", selector, {4, 0}},
        {"settings", *control, {rightX, panelY}, Overlap::group1},
        {"icon and colour", *iconCol, {rightX, panelY}, Overlap::group1},
        {"tags", *tagEditor, {rightX, panelY}, Overlap::group1},
        {"group overlay", overlay, {rightX, 0}, Overlap::group1},
    });
    // The tabs start at x 704, 864 and 1024, so the last ends at 1184, where the strip filled in
    // paint() begins.
    for (int k = 0; k < 3; ++k) layout::apply({{"tab", *tabs[k], {rightX + 160 * k, 6}, Overlap::group1}});
}

// JUCE does not call visibilityChanged() on a child when its parent is shown or hidden, so the tag
// editor is told here.
void SourceEdit::visibilityChanged()
{
    tagEditor->followVisibility();
}

void SourceEdit::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(col_greyscale[0]));
    g.setColour(juce::Colour(col_greyscale[2]));
    g.fillRect(1184, 6, 40, 64);
}
