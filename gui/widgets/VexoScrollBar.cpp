/*
 * Draws a vertical scroll bar and turns arrow presses, wheel turns and thumb drags into writes of
 * one row-offset parameter. The parameter holds the position; the thumb keeps only pixels and list
 * sizes. To place the thumb, either setBarPosition overload passes sizeThumb a function that maps
 * the travel to a top, because the travel is worked out only there. Without a parameter nothing is
 * written.
 */
#include "gui/widgets/VexoScrollBar.h"

#include "core/colors.h"
#include "core/ncl_par.h"
#include "gui/widgets/ControlElement.h"
#include "gui/widgets/Pictures.h"

#include <cmath>

namespace
{
constexpr uint32_t thumbColour = colours::midGrey;

// A partly filled last row counts as a whole one: a total of 95 at 10 per row gives 10 rows. A
// unit of 0 gives 0 rows instead of a division by zero.
int rowsOf(int total, int unit)
{
    return unit > 0 ? static_cast<int>(std::ceil(static_cast<double>(total) / unit)) : 0;
}
} // namespace

DragBar::DragBar(int w, int h, ncl::Cpar* par, int t, int u, int v)
    : offset(par), track(h - 10), total(t), unit(u), visible(v)
{
    setSize(w, h);
    recomputeMaxOffset();
}

void DragBar::recomputeMaxOffset()
{
    maxOffset = rowsOf(total, unit) - visible;
}

int DragBar::sizeThumb(const std::function<int(float)>& top)
{
    recomputeMaxOffset();
    const float shown = total != 0 ? static_cast<float>(unit * visible) / static_cast<float>(total) : 1.0f;
    if (total == 0 || shown >= 1.0f)
    {
        thumbTop = 5;
        thumbLength = track;
        // Zero travel also keeps mouseDrag from writing the offset.
        travel = 0.0f;
        repaint();
        return 0;
    }
    // With total 80, unit 10, visible 4 and a track of 200, half the list is shown: the travel is
    // 100 and the thumb is 100 long.
    travel = (1.0f - shown) * static_cast<float>(track);
    thumbLength = static_cast<int>(static_cast<float>(track) * shown);
    // Length and travel are already updated here, but the top follows the mouse until mouseUp;
    // placing it now would pull the thumb from under the pointer.
    if (dragging) return 0;
    thumbTop = top(travel);
    repaint();
    return 1;
}

void DragBar::mouseDown(const juce::MouseEvent&)
{
    dragging = true;
    dragStart = thumbTop;
}

void DragBar::mouseDrag(const juce::MouseEvent& e)
{
    int top = dragStart + e.getDistanceFromDragStartY();
    if (top <= 4) top = 5;
    const int lowest = track - thumbLength + 5;
    if (top > lowest) top = lowest;
    thumbTop = top;
    // The thumb length is cut to whole pixels, so the lowest top can lie slightly beyond the
    // travel; the ratio is capped at 1 to keep the offset within maxOffset.
    if (travel > 0.0f && offset != nullptr)
        offset->set(static_cast<float>(maxOffset) * std::min(1.0f, static_cast<float>(top - 5) / travel),
                    false, 0);
    repaint();
}

void DragBar::mouseUp(const juce::MouseEvent&)
{
    dragging = false;
}

// A list that fits shows no thumb.
void DragBar::paint(juce::Graphics& g)
{
    if (thumbLength >= track && thumbTop >= 5) return;
    g.setColour(juce::Colour(thumbColour));
    g.fillRoundedRectangle(juce::Rectangle<int>(5, thumbTop, getWidth() - 10, thumbLength).toFloat(), 3.0f);
}

// The thumb is declared before the listener, so it is complete by the time a callback can read it.
VexoScrollBar::VexoScrollBar(int w, int h, ncl::Cpar* offset, int total, int unit, int visible)
    : thumb(w, h - 2 * arrowHeight, offset, total, unit, visible), listener(this, offset, 0),
      arrowUp(gui_modules::Pictures::get("barArrowUpX16Y8_png")),
      arrowDown(gui_modules::Pictures::get("barArrowDownX16Y8_png"))
{
    thumb.setTopLeftPosition(0, arrowHeight);
    addAndMakeVisible(thumb);
    setSize(w, h);
}

int VexoScrollBar::offsetIndex() const
{
    return thumb.offset != nullptr ? thumb.offset->getPos() : 0;
}

void VexoScrollBar::setMaxPosition(int total)
{
    // Neither the offset nor the thumb moves here; the new limit takes effect at the next
    // notification or setBarPosition.
    thumb.total = total;
    thumb.recomputeMaxOffset();
}

int VexoScrollBar::getMaxOffset() const
{
    return thumb.maxOffset;
}

void VexoScrollBar::setBarPosition(int total, int remaining)
{
    enabled = remaining > 0 || offsetIndex() > 0;
    repaint();
    thumb.total = total;
    const int i = offsetIndex();
    // The remainder is turned into whole rows: 45 left at 10 per row gives 4. With 2 rows above,
    // the thumb then stands at 2/6 of its travel.
    const int r = thumb.unit > 0 ? remaining / thumb.unit : 0;
    thumb.sizeThumb(
        [i, r](float travel)
        {
            return i + r < 1
                       ? 5
                       : static_cast<int>(static_cast<float>(i) * travel / static_cast<float>(i + r) + 5.0f);
        });
}

void VexoScrollBar::setBarPosition(int offset)
{
    enabled = offset > 0 || offset < thumb.total - thumb.visible;
    repaint();
    const int i = offsetIndex();
    // With unit 1, total 20, 8 visible and offset 3, this gives 3 + 9 = 12, so the thumb stands at
    // 3/12 of its travel.
    const int b = i + (thumb.unit > 0 ? (thumb.total - thumb.visible - offset) / thumb.unit : 0);
    thumb.sizeThumb(
        [i, b](float travel) {
            return b < 1 ? 5
                         : static_cast<int>(static_cast<float>(i) * travel / static_cast<float>(b) + 5.0f);
        });
}

void VexoScrollBar::listener_callback(int, ncl::Cnode*)
{
    if (thumb.offset != nullptr && offsetIndex() > thumb.maxOffset)
        thumb.offset->setPos(thumb.maxOffset, false, 0);
}

void VexoScrollBar::mouseDown(const juce::MouseEvent& e)
{
    if (thumb.offset == nullptr) return;
    if (e.y <= arrowHeight - 1)
        thumb.offset->step(-1);
    else if (e.y >= getHeight() - (arrowHeight - 1) && offsetIndex() < thumb.maxOffset)
        thumb.offset->step(1);
}

void VexoScrollBar::mouseWheelMove(const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    if (!gui_modules::prefMouseWheel() || thumb.offset == nullptr) return;
    // No upper limit is checked here; listener_callback pulls back a step past the end.
    thumb.offset->step(wheel.deltaY < 0.0f ? 1 : -1);
}

void VexoScrollBar::paint(juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();
    g.setColour(juce::Colour(colours::black));
    g.fillRoundedRectangle(juce::Rectangle<int>(0, arrowHeight, w, h - 2 * arrowHeight).toFloat(), 3.0f);
    g.setColour(juce::Colour(enabled ? colours::midGrey : colours::black));
    // The final true uses the image as a mask filled with the current colour, which is how the
    // enabled state shows.
    g.drawImageAt(arrowUp, (w - 32) / 2, 10, true);
    g.drawImageAt(arrowDown, (w - 32) / 2, h - 26, true);
}
