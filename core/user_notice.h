#pragma once

#include <juce_core/juce_core.h>

#include "core/user_ui.h"

// Messages the user must see (a save that failed, a file set aside, a lost connection), from any
// layer and thread, shown as notices of the user interface (core/user_ui.h). A notice with a key is
// shown once until that key is cleared, so a failure that repeats on every retry does not pile up
// alerts.
namespace notice
{
// Headings of the alert box: the same codes as its types.
enum class Kind
{
    Alert = UserUi::ALERT,
    Warning = UserUi::WARNING,
    Error = UserUi::ERROR,
    Info = UserUi::INFO
};

// Shows a notice; from another thread it is posted to the message thread. The first line is the
// box's heading line: a few words, so that it shows whole.
void tell(Kind kind, const juce::String& line1, const juce::String& line2, const juce::String& line3 = {});
// Shows a notice unless one with this key was shown and not cleared since. True when shown.
bool tellOnce(const juce::String& key, Kind kind, const juce::String& line1, const juce::String& line2,
              const juce::String& line3 = {});
// The condition behind `key` is over: its next failure is told again.
void clear(const juce::String& key);
// Forgets every key and every notice held for a sink (tests). Message thread only.
void clearAll();
// How many notices have been told so far, shown or posted to the message thread.
int told();

// The outcome of a save that the user relies on: a failure is told once, as `what` not saved in
// `folder`; a success ends the condition, so that a later failure is told again. Returns `saved`.
bool reportSave(bool saved, const juce::String& what, const juce::String& folder);
} // namespace notice
