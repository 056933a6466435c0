#pragma once

#include <juce_core/juce_core.h>

// Messages the user must see (a save that failed, a file set aside, a lost connection), from any
// layer. The GUI registers a sink that shows them in the alert box; without one they go to the
// console stream and are held (the first 16) until a sink is registered, which then shows them. A
// notice with a key is shown once until that key is cleared, so a failure that repeats on every
// retry does not pile up alerts.
namespace notice
{
// Headings of the alert box: the same codes as its types.
enum class Kind
{
    Alert = 0,
    Warning = 4,
    Error = 5,
    Info = 6
};

class Sink
{
public:
    virtual ~Sink() = default;
    // Called on the message thread.
    virtual void show(Kind kind, const juce::String& line1, const juce::String& line2) = 0;
};

// The registered sink, or null. Message thread only.
void setSink(Sink* sink);
Sink* getSink();

// Shows a notice; from another thread it is posted to the message thread.
void tell(Kind kind, const juce::String& line1, const juce::String& line2);
// Shows a notice unless one with this key was shown and not cleared since. True when shown.
bool tellOnce(const juce::String& key, Kind kind, const juce::String& line1, const juce::String& line2);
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
