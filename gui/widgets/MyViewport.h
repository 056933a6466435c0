#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace juce
{

// The editor's scrolling container: the framework's viewport, except that the wheel scrolls it
// only with Ctrl or Alt held and the mouse-wheel preference on, dragging scrolls it only with Ctrl
// or Alt held (and coasts after release), and it neither takes the keyboard focus nor reacts to
// keys. Plain wheel turns and drags reach the controls inside.
class MyViewport : public Viewport
{
public:
    class DragToScrollListener;

    MyViewport();
    ~MyViewport() override;

    // As the framework's; the two last flags also let the wheel scroll an axis without its bar.
    void setScrollBarsShown(bool showVertical, bool showHorizontal, bool allowVerticalWithoutBar = false,
                            bool allowHorizontalWithoutBar = false);
    void setSingleStepSizes(int stepX, int stepY);
    // Ctrl- or Alt-drags anywhere in the content scroll the view.
    void setScrollOnDragEnabled(bool on);
    bool isScrollOnDragEnabled() const noexcept { return dragListener != nullptr; }

    void mouseWheelMove(const MouseEvent& e, const MouseWheelDetails& wheel) override;
    bool keyPressed(const KeyPress& key) override;

private:
    bool canScrollVerticallyByWheel();
    bool canScrollHorizontallyByWheel();

    std::unique_ptr<DragToScrollListener> dragListener;
    bool allowVerticalWithoutBar = false;
    bool allowHorizontalWithoutBar = false;
    int singleStepX = 16;
    int singleStepY = 16;
};

} // namespace juce
