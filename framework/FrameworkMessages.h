#pragma once

#include <juce_events/juce_events.h>

// The framework's own step of its Linux message loop, which tests and benchmarks run by hand: JUCE 8
// moved it into its detail namespace. This is the one place that knows both.
#if JUCE_MAJOR_VERSION >= 8
namespace juce::detail
#else
namespace juce
#endif
{
bool dispatchNextMessageOnSystemQueue(bool returnIfNoPendingMessages);
}

namespace framework_messages
{

// Runs one pending message; false where none was pending and `returnIfNoPendingMessages` is set.
inline bool dispatchNext(bool returnIfNoPendingMessages)
{
#if JUCE_MAJOR_VERSION >= 8
    return juce::detail::dispatchNextMessageOnSystemQueue(returnIfNoPendingMessages);
#else
    return juce::dispatchNextMessageOnSystemQueue(returnIfNoPendingMessages);
#endif
}

} // namespace framework_messages
