/*
 * Brings notices from whichever thread raises them to userUi() on the message thread. tellOnce
 * filters by key before it hands on to tell, and reportSave drives tellOnce and clear from the
 * outcome of a save. keysLock guards the key set alone; the count is atomic.
 */
#include "core/user_notice.h"

#include "core/thread_check.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <mutex>
#include <set>

namespace notice
{
namespace
{
std::mutex keysLock;
std::set<juce::String> shownKeys;
std::atomic<int> toldCount{0};

void showNow(Kind kind, const juce::String& line1, const juce::String& line2, const juce::String& line3)
{
    userUi().notify(static_cast<UserUi::Box>(kind), {line1, line2, line3});
}
} // namespace

void tell(Kind kind, const juce::String& line1, const juce::String& line2, const juce::String& line3)
{
    ++toldCount;
    if (!threads::onMessageThread())
    {
        // Captures copies, because the caller's strings may be gone when this runs.
        juce::MessageManager::callAsync([kind, line1, line2, line3] { showNow(kind, line1, line2, line3); });
        return;
    }
    showNow(kind, line1, line2, line3);
}

bool tellOnce(const juce::String& key, Kind kind, const juce::String& line1, const juce::String& line2,
              const juce::String& line3)
{
    {
        // Insert and test happen under one lock, so of two threads with the same key one tells.
        // The lock ends before tell, which keeps the user interface from running under it.
        std::lock_guard<std::mutex> lock(keysLock);
        if (!shownKeys.insert(key).second) return false;
    }
    tell(kind, line1, line2, line3);
    return true;
}

void clear(const juce::String& key)
{
    std::lock_guard<std::mutex> lock(keysLock);
    shownKeys.erase(key);
}

void clearAll()
{
    VEXO_MESSAGE_THREAD_ONLY();
    forgetHeldNotices();
    std::lock_guard<std::mutex> lock(keysLock);
    shownKeys.clear();
}

int told()
{
    return toldCount.load();
}

bool reportSave(bool saved, const juce::String& what, const juce::String& folder)
{
    const juce::String key = "save: " + what;
    if (saved)
        clear(key);
    else
        tellOnce(key, Kind::Error, what + " NOT SAVED", folder);
    return saved;
}
} // namespace notice
