/*
 * Follows desktop components that are not top-level windows, and repairs picture and keyboard
 * focus once one of them goes away. look() runs on presses, releases and focus changes; it
 * registers the mouse listener and adds visible pop-ups to `open`. Hiding or deletion leads to
 * closed(), which notes the area in `uncovered` and leaves the rest to handleAsyncUpdate() on a
 * later pass of the message loop.
 */
#include "app/PopupFocus.h"

#include <algorithm>

PopupFocus::PopupFocus(juce::Component& f) : fallback(f)
{
    auto& desktop = juce::Desktop::getInstance();
    desktop.addFocusChangeListener(this);
    hear(fallback);
}

PopupFocus::~PopupFocus()
{
    auto& desktop = juce::Desktop::getInstance();
    desktop.removeFocusChangeListener(this);
    // Entries in `heard` turn null when their component is deleted, so they are tested; `open`
    // holds plain pointers, which componentBeingDeleted() takes out in time.
    for (auto& top : heard)
        if (top != nullptr) top->removeMouseListener(this);
    for (juce::Component* popup : open) popup->removeComponentListener(this);
    cancelPendingUpdate();
}

bool PopupFocus::isPopup(const juce::Component& top)
{
    return top.isOnDesktop() && dynamic_cast<const juce::TopLevelWindow*>(&top) == nullptr;
}

void PopupFocus::look()
{
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
    {
        juce::Component* c = desktop.getComponent(i);
        if (c != nullptr) hear(*c);
        if (c == nullptr || !c->isVisible() || !isPopup(*c) ||
            std::find(open.begin(), open.end(), c) != open.end())
            continue;
        open.push_back(c);
        c->addComponentListener(this);
    }
}

void PopupFocus::hear(juce::Component& top)
{
    // Cleared entries go first, so the list does not grow with pop-ups that have come and gone.
    heard.erase(std::remove(heard.begin(), heard.end(), nullptr), heard.end());
    if (std::find(heard.begin(), heard.end(), &top) != heard.end()) return;
    top.addMouseListener(this, true);
    heard.emplace_back(&top);
}

void PopupFocus::globalFocusChanged(juce::Component* focused)
{
    look();
    // A null focus, or one inside a pop-up, leaves `before` alone, so it still names the place to
    // return to.
    if (focused != nullptr && !isPopup(*focused->getTopLevelComponent())) before = focused;
}

void PopupFocus::componentVisibilityChanged(juce::Component& c)
{
    if (!c.isVisible()) closed(c);
}

void PopupFocus::componentBeingDeleted(juce::Component& c)
{
    closed(c);
}

void PopupFocus::closed(juce::Component& popup)
{
    const auto it = std::find(open.begin(), open.end(), &popup);
    if (it == open.end()) return;
    open.erase(it);
    popup.removeComponentListener(this);
    // Taken now, as the pop-up may be gone by the time the update runs.
    uncovered.add(popup.getScreenBounds());
    // After the event that closed it: the pop-up may hand the focus on, or open another one.
    triggerAsyncUpdate();
}

void PopupFocus::handleAsyncUpdate()
{
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
    {
        juce::Component* window = desktop.getComponent(i);
        if (window == nullptr || !window->isShowing() || isPopup(*window)) continue;
        for (const auto& area : uncovered)
        {
            // For a window at screen position 100, 100, an area of 100 by 40 at 50, 150 becomes
            // -50, 50, and the cut with the window's bounds leaves 50 by 40 at 0, 50.
            const auto covered =
                window->getLocalArea(nullptr, area).getIntersection(window->getLocalBounds());
            if (!covered.isEmpty()) window->repaint(covered);
        }
    }
    uncovered.clear();
    // The focus went elsewhere on purpose (a click into a window), or to another application.
    if (juce::Component::getCurrentlyFocusedComponent() != nullptr || !juce::Process::isForegroundProcess())
        return;
    // A pop-up opened from a pop-up: the one below is still waiting for its answer.
    if (auto* modal = juce::ModalComponentManager::getInstance()->getModalComponent(0))
    {
        if (modal->isShowing()) modal->grabKeyboardFocus();
        return;
    }
    juce::Component* target = before != nullptr && before->isShowing() ? before.getComponent() : &fallback;
    if (target->isShowing()) target->grabKeyboardFocus();
}
