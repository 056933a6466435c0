#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <unordered_set>

namespace gui_modules
{

// Counts the changes that can alter which part of a watched component shows or how its repaints
// reach its window: it, a parent or one of the frontmost children of a parent moved, resized,
// transformed, shown, hidden, added, removed, reordered, deleted, or a window made or removed. It
// learns them as a listener of those components, on the message thread. A change of opacity tells
// no listener: a component that may already show changes it through setOpaqueShown.
class LayoutWatch : private juce::ComponentListener
{
public:
    static LayoutWatch& instance();

    juce::uint64 generation() const { return changes; }
    // Starts counting the changes that concern `c`; done again after each change, as what concerns
    // it (the frontmost children of its parents) may have changed.
    void watch(const juce::Component& c);

    // A change that no listener hears.
    void changed() { ++changes; }

private:
    void follow(const juce::Component& c);

    void componentMovedOrResized(juce::Component&, bool, bool) override { changed(); }
    void componentVisibilityChanged(juce::Component&) override { changed(); }
    void componentChildrenChanged(juce::Component&) override { changed(); }
    void componentParentHierarchyChanged(juce::Component&) override { changed(); }
    void componentBeingDeleted(juce::Component& c) override;

    juce::uint64 changes = 0;
    std::unordered_set<const juce::Component*> followed;
};

// Makes `c` opaque or see-through where it may already show, so that what shows behind it is looked
// at again.
void setOpaqueShown(juce::Component& c, bool opaque);

// The part of `c` that shows, in its own coordinates: empty while it or a parent is hidden, its
// top-level component is not a window, its parents clip it away entirely (a viewport that scrolled
// it out of view), or an opaque component in front of it covers all of it (a page over the mix
// view's columns). It walks the flags itself: Component::isShowing() also asks the window system
// whether the window is minimised, a round trip to the display. A cover is looked for among the
// few frontmost children of each parent only.
juce::Rectangle<int> onScreenArea(const juce::Component& c);

// A component's on-screen area, looked at again only after the layout changed (LayoutWatch): meters
// ask on every packet, and between two changes of the layout the answers stay the same.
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
    // than its LEDs.
    void repaint(juce::Component& c, juce::Rectangle<int> r);

private:
    void refresh(const juce::Component& c);

    // No generation yet: the count starts at 0 and only grows.
    juce::uint64 generation = ~juce::uint64{0};
    juce::Rectangle<int> area;
};

} // namespace gui_modules
