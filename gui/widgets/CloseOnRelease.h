#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Closes the call-out box that holds `content` after a choice made in it. A choice made on a press
// must not close the box at once: its window would go while the button is still down, the window
// system's release would then reach no window, and the framework would take the user's next press
// in the editor for that release, so that click would be lost. The box closes at once when no
// button is down (a key chose), and otherwise on the release.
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
        if (juce::Desktop::getInstance().getNumDraggingMouseSources() > 0)
            pending = true;
        else
            closeBox();
    }

private:
    void mouseUp(const juce::MouseEvent&) override
    {
        if (pending) closeBox();
    }

    void closeBox()
    {
        pending = false;
        if (auto* box = content.getParentComponent()) box->exitModalState(0);
    }

    juce::Component& content;
    bool pending = false;
};
