#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <utility>

// Tells a page when it may have come on or gone off screen, by its own visibility or by that of any
// component it lies in (a window that opens after the page was bound, a host that hides).
class FxScreenWatcher : public juce::ComponentMovementWatcher
{
public:
    FxScreenWatcher(juce::Component& page, std::function<void()> onChange)
        : juce::ComponentMovementWatcher(&page), changed(std::move(onChange))
    {
    }

    void componentMovedOrResized(bool, bool) override {}
    void componentPeerChanged() override { changed(); }
    void componentVisibilityChanged() override { changed(); }

private:
    std::function<void()> changed;
};
