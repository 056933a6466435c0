/*
 * Backs the message-thread check; it asks for JUCE's message manager without creating one, because
 * creating it would claim the calling thread.
 */
#include "core/thread_check.h"

#include <juce_events/juce_events.h>

#include <cstdio>
#include <cstdlib>

namespace threads
{

bool onMessageThread()
{
    auto* mm = juce::MessageManager::getInstanceWithoutCreating();
    return mm == nullptr || mm->isThisTheMessageThread();
}

void failOffMessageThread(const char* where)
{
    std::fprintf(stderr, "%s called off the message thread\n", where);
    std::fflush(stderr);
    std::abort();
}

} // namespace threads
