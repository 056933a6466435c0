#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

// Tidies up after every pop-up (a call-out box or a menu: a component on the desktop that is not one
// of the editor's windows): once it closes, whatever way, the windows redraw what it covered, and
// when it had the keyboard focus the focus goes back to where it was. The window system gives the
// focus to none of the editor's windows then, so keys would reach nothing until a text box was
// clicked, and without a repaint the pop-up's last picture stays where no window draws by itself.
//
// Pop-ups are found when they can have appeared: after a mouse press or release anywhere in the
// editor and after a change of focus; their own closing is followed through a component listener.
// Presses are heard on each of the editor's windows and pop-ups rather than on the desktop, whose
// global mouse listeners make the framework poll the mouse ten times a second for as long as the
// editor runs.
class PopupFocus : private juce::FocusChangeListener,
                   private juce::MouseListener,
                   private juce::ComponentListener,
                   private juce::AsyncUpdater
{
public:
    // `fallback` takes the focus when what had it before the pop-up has gone.
    explicit PopupFocus(juce::Component& fallback);
    ~PopupFocus() override;

    // Whether `top`, a top-level component, is a pop-up rather than a window of the editor.
    static bool isPopup(const juce::Component& top);

private:
    void globalFocusChanged(juce::Component* focused) override;
    void mouseDown(const juce::MouseEvent&) override { look(); }
    void mouseUp(const juce::MouseEvent&) override { look(); }
    void componentVisibilityChanged(juce::Component& c) override;
    void componentBeingDeleted(juce::Component& c) override;
    void handleAsyncUpdate() override;

    // Starts following every pop-up on the desktop that is not followed yet, and hearing the presses
    // in every window and pop-up not heard yet.
    void look();
    void hear(juce::Component& top);
    void closed(juce::Component& popup);

    juce::Component& fallback;
    // The last component outside pop-ups that had the focus.
    juce::Component::SafePointer<juce::Component> before;
    // The open pop-ups, and the screen areas of those closed since the last tidy-up.
    std::vector<juce::Component*> open;
    // The windows and pop-ups whose presses are heard.
    std::vector<juce::Component::SafePointer<juce::Component>> heard;
    juce::RectangleList<int> uncovered;
};
