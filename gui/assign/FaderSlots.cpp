/*
 * Shows the entries of a fader layer as tiles that can be dragged, together with the small
 * numbered slots and the frame moved over them. A tile listens to its layer entry, turns each
 * change into a SlotContent and shows the one view that fits. Dragging edits nothing here: the
 * tile and the frame report their positions to the page, and a changed entry comes back to the
 * tile through its listener.
 */
#include "gui/assign/FaderSlots.h"

#include "gui/assign/FaderAssign.h"
#include "gui/base/Fonts.h"

#include "core/colors.h"
#include "core/ncl_par.h"
#include "gui/base/Layout.h"
#include "model/audio/ae.h"
#include "model/control/ce.h"
#include "model/fx/ae_fx.h"

namespace
{
void setUpLabel(juce::Label& l, const juce::String& text, float height, uint32_t colour)
{
    l.setText(text, juce::dontSendNotification);
    l.setFont(fonts::plain(height));
    l.setJustificationType(juce::Justification::centred);
    l.setColour(juce::Label::textColourId, juce::Colour(colour));
    l.setInterceptsMouseClicks(false, false);
}
} // namespace

namespace
{
// The id tells listener_callback which listener fired; the literal 0 in setNode is tileEntryId.
enum TileListenerId
{
    tileEntryId = 0,
    tileSelectionId = 1
};

// Uses the same numbering as the effect picker: slot 0 is the mix and slot 5 reads slots[4].
ncl::Cpar* fxParameter(int unit, int slot)
{
    if (AE == nullptr || AE->fx == nullptr || AE->fx->units[unit] == nullptr) return nullptr;
    const ae::Cfxunit* u = AE->fx->units[unit];
    return slot == 0 ? u->fxmix : u->slots[slot - 1];
}
} // namespace

// The views are created once and stay hidden until showContent picks one. Without an engine the
// selection listener starts on null.
FaderSlot::FaderSlot(int w, int h, int slot, FaderAssign* owner)
    : chInfo(w, h, false), dca(w, h, CaudioEngine::dcaAt(0)), send(w, h, -1), fxPar(w, h, nullptr),
      midi(w, h), j(slot), page(owner), selection(this, CE != nullptr ? CE->selidx : nullptr, tileSelectionId)
{
    setSize(w, h);
    setUpLabel(empty, "EMPTY", 11.0f, col_greyscale[5]);
    layout::apply({{"empty", empty, {0, 28, w, 20}}});
    addAndMakeVisible(empty);
    setUpLabel(number, juce::String(j + 1), 18.0f, col_greyscale[5]);
    layout::apply({{"number", number, {0, 4, w, 28}}});
    addAndMakeVisible(number);
    chInfo.alwaysLit = true;
    for (juce::Component* field :
         std::initializer_list<juce::Component*>{&chInfo, &dca, &send, &fxPar, &midi})
    {
        // Clicks must pass through the views to the tile, or a press on one of them would not
        // start a drag.
        field->setInterceptsMouseClicks(false, false);
        addChildComponent(*field);
    }
}

void FaderSlot::setNode(ce::Cfader* node)
{
    // The listener is created at the first node and only moved to another one after that, so a
    // tile can be reused when a different layer is shown.
    if (!listener)
        listener = std::make_unique<ncl::Clistener>(this, node, 0);
    else
        listener->reassign(node);
    // Called by hand so that the tile shows the new entry at once instead of at its next change.
    // It has to follow the assignment above, because the callback reads the entry from the
    // listener and ignores the node passed in.
    listener_callback(0, node);
}

void FaderSlot::setHome(int x, int y)
{
    home = {x, y};
    layout::apply({{"tile", *this, {x, y}}});
}

void FaderSlot::listener_callback(int id, ncl::Cnode*)
{
    if (id == tileSelectionId)
    {
        // A negative channel index stands for the selected channel, so only such a tile has to
        // follow the selection.
        if (what.kind == SlotContent::channel && what.index < 0) showContent();
        return;
    }
    const auto* f = listener ? dynamic_cast<const ce::Cfader*>(listener->get_par()) : nullptr;
    // When the listener holds no Cfader, the tile falls back to a default entry.
    entry = f != nullptr ? ce::CfaderEntry{f->type->getPos(), f->i->getPos(), f->dst->getPos()}
                         : ce::CfaderEntry{};
    what = slotContent(entry);
    showContent();
}

void FaderSlot::showContent()
{
    // Visibility is set for all views on each pass, so the view of the previous kind disappears
    // when the entry changes kind.
    number.setVisible(what.kind == SlotContent::number);
    chInfo.setVisible(what.kind == SlotContent::channel);
    dca.setVisible(what.kind == SlotContent::dca);
    send.setVisible(what.kind == SlotContent::send);
    fxPar.setVisible(what.kind == SlotContent::fx);
    midi.setVisible(what.kind == SlotContent::midi);
    switch (what.kind)
    {
    case SlotContent::channel:
        chInfo.setChannel(what.index >= 0 ? what.index : (CE != nullptr ? CE->selidx->getPos() : 0));
        break;
    case SlotContent::dca:
        dca.setDca(CaudioEngine::dcaAt(what.index));
        break;
    case SlotContent::midi:
        midi.setIdx(what.dst, what.index);
        break;
    case SlotContent::send:
        send.setChannel(what.index);
        send.setSend2Bus(what.dst, what.destinationStyle);
        break;
    case SlotContent::fx:
        fxPar.setFxPar(fxParameter(what.dst, what.index), what.dst);
        break;
    default:
        break;
    }
    repaint();
}

void FaderSlot::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(entry.type != ce::Cfader::OFF ? col_greyscale[0] : col_greyscale[2]));
}

void FaderSlot::mouseDown(const juce::MouseEvent&)
{
    // Setting dragAt here gives mouseUp a valid position even when no drag step follows the press.
    home = dragAt = getPosition();
    toFront(false);
}

void FaderSlot::mouseDrag(const juce::MouseEvent& e)
{
    // The offset counts from the press, so it is added to home, not to the last position: home
    // (48, 356) moved by (42, 4) gives (90, 360).
    dragAt = home + e.getOffsetFromDragStart();
    page->checkInsertOrOverwrite(dragAt.x, dragAt.y, true);
    layout::apply({{"tile", *this, {dragAt.x, dragAt.y}}});
}

void FaderSlot::mouseUp(const juce::MouseEvent&)
{
    // A click without movement releases on the tile row itself, where it changes nothing.
    page->moveFader(dragAt.x, dragAt.y, entry.type, entry.i, entry.dst, j);
    // The tile itself returns to its place whatever the drop did, since a move changes the entries
    // and not the order of the tiles. Home is read after moveFader, so a setHome during that call
    // is respected.
    layout::apply({{"tile", *this, {home.x, home.y}}});
    toBack();
}

SmallSlot::SmallSlot(int j)
{
    setSize(18, 14);
    setInterceptsMouseClicks(false, false);
    setUpLabel(number, juce::String(j + 1), 14.0f, col_greyscale[0]);
    // A JUCE label's default border takes 5 px on each side, which would leave only 8 of the 18 px
    // for two digits.
    number.setBorderSize({});
    layout::apply({{"number", number, {0, 0, 18, 14}}});
    addAndMakeVisible(number);
}

void SmallSlot::paint(juce::Graphics& g)
{
    g.setColour(juce::Colour(col_greyscale[5]));
    g.fillRoundedRectangle(getLocalBounds().toFloat(), 1.0f);
}

FrameSlots::FrameSlots(FaderAssign* owner) : page(owner) {}

void FrameSlots::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(col_fixcol[14]).withAlpha(0.5f));
}

void FrameSlots::mouseDown(const juce::MouseEvent&)
{
    startX = getX();
    toFront(false);
}

void FrameSlots::mouseDrag(const juce::MouseEvent& e)
{
    // Only x follows the mouse. The frame moves freely during the drag and the bank is untouched
    // until release.
    layout::apply({{"frame", *this, {startX + e.getDistanceFromDragStartX(), getY()}}});
}

void FrameSlots::mouseUp(const juce::MouseEvent&)
{
    // FaderBank::moveFrame does the rounding to a group: on the lower half x 200 gives (200 + 44)
    // / 88 = 2, whose frame sits at 185 if the layer reaches that far.
    page->setFramePos(getX());
}
