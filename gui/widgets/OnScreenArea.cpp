#include "gui/widgets/OnScreenArea.h"

namespace gui_modules
{
namespace
{

// What covers a meter (a page, a dialog) is brought to the front; the look stops after a few, so
// that a meter in a row of many columns does not visit every column after its own on every packet.
// A cover further back only leaves the meter metering, as one that is not covered.
constexpr int maxCoversLookedAt = 4;

// Whether a visible opaque child of `parent` in front of `child`, among the frontmost
// `maxCoversLookedAt`, holds all of `area` (in the parent's space).
bool isCovered(const juce::Component& parent, const juce::Component& child, juce::Rectangle<int> area)
{
    const int frontmost = parent.getNumChildComponents() - 1;
    for (int i = frontmost; i >= 0 && i > frontmost - maxCoversLookedAt; --i)
    {
        const juce::Component* front = parent.getChildComponent(i);
        if (front == &child) return false;
        if (front->isVisible() && front->isOpaque() && !front->isTransformed() &&
            front->getBounds().contains(area))
            return true;
    }
    return false;
}

} // namespace

juce::Rectangle<int> onScreenArea(const juce::Component& c)
{
    if (!c.isVisible()) return {};
    juce::Rectangle<int> area = c.getLocalBounds();
    juce::Point<int> offset;
    const juce::Component* child = &c;
    for (const juce::Component* p = c.getParentComponent(); p != nullptr;
         child = p, p = p->getParentComponent())
    {
        if (!p->isVisible()) return {};
        offset += child->getPosition();
        area = (area + child->getPosition()).getIntersection(p->getLocalBounds());
        if (area.isEmpty() || isCovered(*p, *child, area)) return {};
    }
    if (!child->isOnDesktop()) return {};
    return area - offset;
}

namespace
{

// The window that takes `c`'s repaints in its own space at `origin`, or nullptr where the climb is
// needed.
juce::ComponentPeer* directWindow(const juce::Component& c, juce::Point<int>& origin)
{
    origin = {};
    const juce::Component* top = &c;
    for (;; top = top->getParentComponent())
    {
        if (top->getCachedComponentImage() != nullptr || top->isTransformed()) return nullptr;
        if (top->getParentComponent() == nullptr) break;
        origin += top->getPosition();
    }
    juce::ComponentPeer* peer = top->isOnDesktop() ? top->getPeer() : nullptr;
    if (peer == nullptr || peer->getBounds().getWidth() != top->getWidth() ||
        peer->getBounds().getHeight() != top->getHeight())
        return nullptr;
    return peer;
}

} // namespace

LayoutWatch& LayoutWatch::instance()
{
    // Never destroyed: components it follows may outlive any static.
    static auto* watch = new LayoutWatch;
    return *watch;
}

void LayoutWatch::follow(const juce::Component& c)
{
    if (followed.insert(&c).second) const_cast<juce::Component&>(c).addComponentListener(this);
}

void LayoutWatch::watch(const juce::Component& c)
{
    follow(c);
    for (const juce::Component* p = c.getParentComponent(); p != nullptr; p = p->getParentComponent())
    {
        follow(*p);
        // What may cover the way to `c` (see isCovered).
        const int frontmost = p->getNumChildComponents() - 1;
        for (int i = frontmost; i >= 0 && i > frontmost - maxCoversLookedAt; --i)
            follow(*p->getChildComponent(i));
    }
}

void setOpaqueShown(juce::Component& c, bool opaque)
{
    if (c.isOpaque() == opaque) return;
    c.setOpaque(opaque);
    LayoutWatch::instance().changed();
}

void LayoutWatch::componentBeingDeleted(juce::Component& c)
{
    followed.erase(&c);
    changed();
}

void KnownOnScreenArea::refresh(const juce::Component& c)
{
    LayoutWatch& watch = LayoutWatch::instance();
    if (generation == watch.generation()) return;
    watch.watch(c);
    area = onScreenArea(c);
    generation = watch.generation();
}

void KnownOnScreenArea::repaint(juce::Component& c, juce::Rectangle<int> r)
{
    refresh(c);
    // Looked for at each repaint: a cached image given to a parent already shown tells no listener.
    juce::Point<int> origin;
    juce::ComponentPeer* window = directWindow(c, origin);
    if (window == nullptr)
    {
        c.repaint(r);
        return;
    }
    const juce::Rectangle<int> shown = r.getIntersection(area);
    if (!shown.isEmpty()) window->repaint(shown + origin);
}

} // namespace gui_modules
