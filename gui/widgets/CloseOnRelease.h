#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Closes the pop-up that holds `content` (its parent: a call-out box or another modal holder) after
// a choice made in it. A choice made on a press must not close the pop-up at once: its window would
// go while the button is still down, the window system's release would then reach no window, and
// the framework would take the user's next press in the editor for that release, so that click
// would be lost. The pop-up closes at once when no press is held in the content (a key or a
// programmatic click chose), and otherwise on the release.
class CloseOnRelease : private juce::MouseListener
{
public:
    explicit CloseOnRelease(juce::Component& content) : content(content)
    {
        content.addMouseListener(this, true);
    }
    ~CloseOnRelease() override { content.removeMouseListener(this); }

    CloseOnRelease(const CloseOnRelease&) = delete;
    CloseOnRelease& operator=(const CloseOnRelease&) = delete;

    void close()
    {
        auto* box = content.getParentComponent();
        if (box == nullptr) return;
        if (pressHeldInside())
            pending = box;
        else
            box->exitModalState(0);
    }

private:
    // A press is held on the content or on something in it.
    bool pressHeldInside() const
    {
        auto& desktop = juce::Desktop::getInstance();
        for (int j = 0; j < desktop.getNumDraggingMouseSources(); ++j)
            if (auto* pressed = desktop.getDraggingMouseSource(j)->getComponentUnderMouse())
                if (pressed == &content || content.isParentOf(pressed)) return true;
        return false;
    }

    void mouseUp(const juce::MouseEvent&) override
    {
        // Only the pop-up that was open at the choice: a content kept for later openings may sit
        // in a new one by now.
        auto* box = pending.getComponent();
        pending = nullptr;
        if (box != nullptr && box == content.getParentComponent()) box->exitModalState(0);
    }

    juce::Component& content;
    juce::Component::SafePointer<juce::Component> pending;
};
