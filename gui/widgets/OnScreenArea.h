#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace juce
{
// Counts the changes that can alter which part of a component shows, how it is drawn into the window
// or how its repaints reach it: a component moved, resized, transformed, shown, hidden, made opaque or
// not, faded, given or relieved of an effect or a cached image, added, removed or reordered, a window
// made or removed. Counted by the framework's component code, on the message thread.
extern uint64 componentLayoutGeneration;

// The component that alone paints `area` (in `top`'s space) of `top`'s window, as the window paints
// it without walking down from the top, or nullptr; `origin` receives its position in `top`.
Component* componentPaintingAlone(Component& top, Rectangle<int> area, Point<int>& origin);

// Repaints `area` of `window`, which `c`, at `origin` in the window, paints alone: the window takes
// it without looking for the component that paints it, while the layout stays as it is.
void repaintPaintedAlone(ComponentPeer& window, Component& c, Rectangle<int> area, Point<int> origin);
} // namespace juce

namespace gui_modules
{

// The part of `c` that shows, in its own coordinates: empty while it or a parent is hidden, its
// top-level component is not a window, its parents clip it away entirely (a viewport that scrolled
// it out of view), or an opaque component in front of it covers all of it (a page over the mix
// view's columns). It walks the flags itself: Component::isShowing() also asks the window system
// whether the window is minimised, a round trip to the display. A cover is looked for among the
// few frontmost children of each parent only.
juce::Rectangle<int> onScreenArea(const juce::Component& c);

// A component's on-screen area and place in its window, looked at again only after the layout
// changed somewhere: meters ask on every packet, and between two changes of the layout the answers
// stay the same.
class KnownOnScreenArea
{
public:
    juce::Rectangle<int> of(const juce::Component& c)
    {
        refresh(c);
        return area;
    }

    // Repaints `r` (in `c`'s space) as c.repaint(r) does. Where nothing on the way up needs the
    // framework's climb through every parent (a cached image, a transform, a window whose content is
    // scaled), the part that shows goes to the window at once: the climb cost a meter packet more
    // than its LEDs. Where the component paints what shows of it alone, the window is told so.
    void repaint(juce::Component& c, juce::Rectangle<int> r);

private:
    void refresh(const juce::Component& c);

    // No generation yet: the counter starts at 0 and only grows.
    juce::uint64 generation = ~juce::uint64{0};
    juce::Rectangle<int> area;
    // Where the component lies in its window, and the window where repaints may go straight to it.
    juce::Point<int> origin;
    juce::ComponentPeer* window = nullptr;
    // Whether the window paints what shows of the component with the component alone.
    bool paintsAlone = false;
};

} // namespace gui_modules
