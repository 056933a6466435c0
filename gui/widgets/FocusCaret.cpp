#include "gui/widgets/FocusCaret.h"

namespace gui_modules
{

namespace
{
constexpr int blinkMs = 380;
}

FocusCaret::FocusCaret(juce::Component* keyFocusOwner)
    : juce::CaretComponent(keyFocusOwner), owner(keyFocusOwner)
{
}

bool FocusCaret::focused() const
{
    return owner == nullptr || owner->hasKeyboardFocus(false);
}

// Focused but behind a modal box, the caret keeps its rhythm unseen, so that it shows again when
// the box goes without waiting for the field to move it.
bool FocusCaret::shown() const
{
    return focused() && (owner == nullptr || !owner->isCurrentlyBlockedByAnotherModalComponent());
}

// The field moves its caret on every focus change too, so this is where blinking starts and ends.
void FocusCaret::setCaretPosition(const juce::Rectangle<int>& characterArea)
{
    if (focused())
        blink.startTimer(blinkMs);
    else
        blink.stopTimer();
    setVisible(shown());
    setBounds(characterArea.withWidth(2));
}

void FocusCaret::toggle()
{
    if (!focused())
    {
        blink.stopTimer();
        setVisible(false);
        return;
    }
    setVisible(shown() && !isVisible());
}

} // namespace gui_modules
