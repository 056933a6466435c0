// GCC takes the framework's listener list, which unlinks its iterator on the way out, for a
// dangling pointer where the momentum timer notifies; the warning is wrong there.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wdangling-pointer"
#endif

#include "gui/widgets/MyViewport.h"

#include "gui/widgets/ControlElement.h"

#include <utility>

namespace juce
{

namespace
{
bool scrollModifier(const ModifierKeys& mods)
{
    return mods.isCtrlDown() || mods.isAltDown();
}

// A wheel delta as pixels: at least one for any turn.
int wheelDistance(float delta, int singleStep)
{
    if (delta == 0.0f) return 0;
    const float d = delta * 14.0f * static_cast<float>(singleStep);
    return roundToInt(d < 0.0f ? jmin(d, -1.0f) : jmax(d, 1.0f));
}
} // namespace

// Follows every press and drag inside the content; with Ctrl or Alt held a single-button drag of
// more than 8 pixels moves the view, and the view coasts on when the button is released.
class MyViewport::DragToScrollListener
    : public MouseListener,
      private AnimatedPosition<AnimatedPositionBehaviours::ContinuousWithMomentum>::Listener
{
public:
    explicit DragToScrollListener(MyViewport& v) : viewport(v)
    {
        offsetX.addListener(this);
        offsetY.addListener(this);
        viewport.addMouseListener(this, true);
    }
    ~DragToScrollListener() override { viewport.removeMouseListener(this); }

    void mouseDown(const MouseEvent& e) override
    {
        if (inContent(e)) ++buttonsDown;
    }

    void mouseDrag(const MouseEvent& e) override
    {
        if (!inContent(e) || !scrollModifier(e.mods) || buttonsDown != 1) return;
        const auto total = e.getEventRelativeTo(&viewport).getOffsetFromDragStart().toDouble();
        if (!dragging && total.getDistanceFromOrigin() > 8.0)
        {
            dragging = true;
            start = viewport.getViewPosition();
            offsetX.setPosition(0.0);
            offsetX.beginDrag();
            offsetY.setPosition(0.0);
            offsetY.beginDrag();
        }
        if (!dragging) return;
        offsetX.drag(total.x);
        offsetY.drag(total.y);
    }

    void mouseUp(const MouseEvent& e) override
    {
        if (!inContent(e) || buttonsDown == 0) return;
        if (--buttonsDown > 0) return;
        if (!std::exchange(dragging, false)) return;
        offsetX.endDrag();
        offsetY.endDrag();
    }

private:
    void positionChanged(AnimatedPosition<AnimatedPositionBehaviours::ContinuousWithMomentum>&,
                         double) override
    {
        const auto target = start - Point<int>(static_cast<int>(offsetX.getPosition()),
                                               static_cast<int>(offsetY.getPosition()));
        viewport.setViewPosition(target);
        // Coasting that runs into the content's end stops there, on that axis, in the frame that
        // reaches it; running on unseen, it would undo a later move of the view by anyone else.
        if (dragging) return;
        const auto now = viewport.getViewPosition();
        if (now.x != target.x) offsetX.setPosition(offsetX.getPosition());
        if (now.y != target.y) offsetY.setPosition(offsetY.getPosition());
    }

    // The scroll bars are the viewport's children too, but they scroll by themselves.
    bool inContent(const MouseEvent& e) const
    {
        for (auto* c = e.eventComponent; c != nullptr && c != &viewport; c = c->getParentComponent())
            if (c == &viewport.getVerticalScrollBar() || c == &viewport.getHorizontalScrollBar())
                return false;
        return true;
    }

    MyViewport& viewport;
    AnimatedPosition<AnimatedPositionBehaviours::ContinuousWithMomentum> offsetX, offsetY;
    Point<int> start;
    int buttonsDown = 0;
    bool dragging = false;
};

MyViewport::MyViewport()
{
    // The framework's own drag scrolling would take plain drags; this viewport has its own.
    setScrollOnDragMode(ScrollOnDragMode::never);
    setWantsKeyboardFocus(false);
    setInterceptsMouseClicks(false, true);
}

MyViewport::~MyViewport() = default;

void MyViewport::setScrollBarsShown(bool showVertical, bool showHorizontal, bool allowVertical,
                                    bool allowHorizontal)
{
    allowVerticalWithoutBar = allowVertical;
    allowHorizontalWithoutBar = allowHorizontal;
    Viewport::setScrollBarsShown(showVertical, showHorizontal, allowVertical, allowHorizontal);
}

void MyViewport::setSingleStepSizes(int stepX, int stepY)
{
    singleStepX = stepX;
    singleStepY = stepY;
    Viewport::setSingleStepSizes(stepX, stepY);
}

void MyViewport::setScrollOnDragEnabled(bool on)
{
    if (on == isScrollOnDragEnabled()) return;
    dragListener = on ? std::make_unique<DragToScrollListener>(*this) : nullptr;
}

bool MyViewport::canScrollVerticallyByWheel()
{
    return allowVerticalWithoutBar || getVerticalScrollBar().isVisible();
}

bool MyViewport::canScrollHorizontallyByWheel()
{
    return allowHorizontalWithoutBar || getHorizontalScrollBar().isVisible();
}

void MyViewport::mouseWheelMove(const MouseEvent& e, const MouseWheelDetails& wheel)
{
    // With the preference off the wheel does nothing here, and the parent does not see it either.
    if (!gui_modules::prefMouseWheel()) return;
    if (!scrollModifier(e.mods))
    {
        Component::mouseWheelMove(e, wheel);
        return;
    }
    const bool vertical = canScrollVerticallyByWheel();
    const bool horizontal = canScrollHorizontallyByWheel();
    const int dx = wheelDistance(wheel.deltaX, singleStepX);
    const int dy = wheelDistance(wheel.deltaY, singleStepY);
    auto pos = getViewPosition();
    if (dx != 0 && dy != 0 && vertical && horizontal)
    {
        pos.x -= dx;
        pos.y -= dy;
    }
    else if (horizontal && (dx != 0 || e.mods.isShiftDown() || !vertical))
    {
        pos.x -= dx != 0 ? dx : dy;
    }
    else if (vertical && dy != 0)
    {
        pos.y -= dy;
    }
    if (pos != getViewPosition()) setViewPosition(pos);
}

bool MyViewport::keyPressed(const KeyPress&)
{
    return false;
}

} // namespace juce
