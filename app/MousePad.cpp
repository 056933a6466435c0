/*
 * Turns a mouse drag over the pad into a reordering of one layer's fader slots. A press records
 * the source column, dragging updates the target column, and the release checks both and hands
 * them to moveSlot, which writes the model. Both slot numbers go back to -1 after each release,
 * and paint draws from the same two numbers.
 */
#include "app/MousePad.h"

#include "app/FaderSection.h"
#include "core/colors.h"
#include "model/control/ce.h"
#include "model/control/ce_fader.h"
#include "model/control/locals.h"

juce::CriticalSection fdrmovelock;

namespace
{
constexpr uint32_t padFill = colours::moveVeil;

// Slot number under x: the column pitch counted from x 2, truncated toward zero, so that the
// first two pixels and a little past the left edge still name slot 0.
int slotAt(int x)
{
    // For example, x 70 gives 68 / 69 = 0 and x 71 gives 1. On the left, x -66 still gives 0,
    // while x -67 gives -1, which the callers treat as no slot.
    return (x - 2) / MousePad::pitch;
}

void setLayerEdit(int on)
{
    // With no model present this does nothing, so the destructor can call it regardless.
    if (CE != nullptr && CE->layeredit != nullptr) CE->layeredit->setPos(on);
}

void copySlot(const ce::Cfader& from, ce::Cfader& to)
{
    to.type->setPos(from.type->getPos(), false, 0);
    to.i->setPos(from.i->getPos(), false, 0);
    to.dst->setPos(from.dst->getPos(), false, 0);
}
} // namespace

MousePad::MousePad(int layerIndex) : layer(FaderSection::clampLayer(layerIndex))
{
    setName("MousePad");
}

MousePad::~MousePad()
{
    setLayerEdit(0);
}

void MousePad::mouseDown(const juce::MouseEvent& e)
{
    if (!e.mouseWasClicked()) return;
    pressX = e.x;
    sourceSlot = slotAt(pressX);
    repaint();
}

void MousePad::mouseDrag(const juce::MouseEvent& e)
{
    // The target is set only here, so a click without a drag leaves it at -1 and the release moves
    // nothing.
    if (sourceSlot < 0) return;
    targetSlot = slotAt(pressX + e.getDistanceFromDragStartX());
    repaint();
}

void MousePad::mouseUp(const juce::MouseEvent&)
{
    setLayerEdit(1);
    const int s = sourceSlot;
    const int t = targetSlot;
    // The two limits differ: the source may be any slot, but the target must lie within the
    // layer's current count.
    if (s >= 0 && s < FaderSection::numSlots && t >= 0 && t < FaderSection::layerCount(layer) && s != t)
        moveSlot(s, t);
    sourceSlot = -1;
    targetSlot = -1;
    repaint();
}

void MousePad::moveSlot(int s, int t)
{
    ce::Cfader* moved = FaderSection::slot(layer, s);
    ce::Cfader* target = FaderSection::slot(layer, t);
    if (moved == nullptr || target == nullptr) return;
    // Saved first, because the first pass of the loop overwrites slot s.
    const int type = moved->type->getPos();
    const int i = moved->i->getPos();
    const int dst = moved->dst->getPos();

    const int dir = s < t ? 1 : -1;
    // Moving 1 to 3 copies slot 2 into 1 and 3 into 2, then the saved values go into 3.
    for (int j = s; j != t; j += dir)
    {
        const juce::ScopedLock lock(fdrmovelock);
        copySlot(*FaderSection::slot(layer, j + dir), *FaderSection::slot(layer, j));
    }
    target->type->setPos(type, false, 0);
    target->i->setPos(i, false, 0);
    target->dst->setPos(dst, false, 0);

    CE->local->resetLayerCount(layer);
    // The section rebuilds even when the count stays.
    CE->local->count[layer]->notify();
}

void MousePad::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(padFill));
    const int h = getHeight();
    if (sourceSlot >= 0)
    {
        g.setColour(juce::Colour(col_fixcol[17]).withAlpha(0.5f));
        g.fillRect(pitch * sourceSlot + 3, 0, pitch, h);
    }
    if (targetSlot >= 0)
    {
        g.setColour(juce::Colour(col_fixcol[12]));
        // The marker shows the edge where the fader will land: from 0 to 2 it is the right edge, x
        // 210; from 2 to 0 the left, x 3.
        const int x = targetSlot > sourceSlot ? pitch * targetSlot + 72 : pitch * targetSlot + 3;
        g.fillRect(x, 0, 2, h);
    }
}
