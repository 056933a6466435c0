#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

// A button's lit (toggle) state, where the framework's releases differ: JUCE 8.0.11 and 8.0.12 ignore
// a toggle state set on a button that is disabled, itself or through a parent, where the releases
// before them set it. A lit state shows a value, enabled or not, so every lit state is set here.
namespace framework_buttons
{

#if JUCE_VERSION >= 0x8000b
namespace detail
{
// Enables the button and each disabled parent for the moment (from the top, so that each one's own
// setting is seen), sets the state and disables them again.
inline void setWhileEnabled(juce::Button& button, bool lit)
{
    std::vector<juce::Component*> chain;
    for (juce::Component* c = &button; c != nullptr; c = c->getParentComponent()) chain.push_back(c);
    std::vector<juce::Component*> enabled;
    for (auto c = chain.rbegin(); c != chain.rend(); ++c)
        if (!(*c)->isEnabled())
        {
            (*c)->setEnabled(true);
            enabled.push_back(*c);
        }
    button.setToggleState(lit, juce::dontSendNotification);
    for (auto c = enabled.rbegin(); c != enabled.rend(); ++c) (*c)->setEnabled(false);
}
} // namespace detail
#endif

inline void setLit(juce::Button& button, bool lit)
{
    button.setToggleState(lit, juce::dontSendNotification);
#if JUCE_VERSION >= 0x8000b
    if (button.getToggleState() != lit) detail::setWhileEnabled(button, lit);
#endif
}

} // namespace framework_buttons
