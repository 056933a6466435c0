#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace gui_modules
{

// A text field's caret that blinks only while its field has the keyboard focus. The framework's
// own keeps its blink timer running in every editable field, focused or not, and so wakes an idle
// editor a few times a second for a caret nobody sees. Shown and drawn as the framework's: a bar
// two pixels wide, on for 380 ms and off for 380 ms, restarted on each move.
class FocusCaret : public juce::CaretComponent
{
public:
    explicit FocusCaret(juce::Component* keyFocusOwner);

    void setCaretPosition(const juce::Rectangle<int>& characterArea) override;

    bool isBlinking() const { return blink.isTimerRunning(); }

private:
    bool focused() const;
    bool shown() const;
    void toggle();

    struct Blink : juce::Timer
    {
        explicit Blink(FocusCaret& c) : caret(c) {}
        void timerCallback() override { caret.toggle(); }
        FocusCaret& caret;
    };

    juce::Component* owner;
    Blink blink{*this};
};

} // namespace gui_modules
