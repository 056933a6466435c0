#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// Opens `content` in the framework's call-out box pointing at `anchor`, inside the window that holds
// the anchor: on its own the box takes any room the display has, past the window's edge.
inline juce::CallOutBox& launchInWindow(std::unique_ptr<juce::Component> content, juce::Component& anchor)
{
    const juce::Rectangle<int> area = anchor.getScreenBounds();
    juce::CallOutBox& box = juce::CallOutBox::launchAsynchronously(std::move(content), area, nullptr);
    if (const juce::Component* window = anchor.getTopLevelComponent(); window != &anchor)
        box.updatePosition(area, window->getScreenBounds());
    return box;
}
