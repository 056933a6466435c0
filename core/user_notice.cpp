#include "core/user_notice.h"

#include "core/sdlconsole.h"
#include "core/textstream.h"
#include "core/thread_check.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <deque>
#include <mutex>
#include <set>

namespace notice
{
namespace
{
struct Held
{
    Kind kind;
    juce::String line1, line2;
};

// Notices told before the window could show them (a file set aside while the model starts): they
// wait for the first sink. Message thread only.
constexpr size_t heldLimit = 16;
std::deque<Held> held;

Sink* registeredSink = nullptr;
std::mutex keysLock;
std::set<juce::String> shownKeys;
std::atomic<int> toldCount{0};

const char* heading(Kind kind)
{
    switch (kind)
    {
    case Kind::Warning:
        return "WARNING";
    case Kind::Error:
        return "ERROR";
    case Kind::Info:
        return "INFO";
    case Kind::Alert:
        break;
    }
    return "ALERT";
}

void showNow(Kind kind, const juce::String& line1, const juce::String& line2)
{
    if (registeredSink != nullptr)
    {
        registeredSink->show(kind, line1, line2);
        return;
    }
    if (cns != nullptr) cns->fmt("%s: %s %s\n", heading(kind), line1.toRawUTF8(), line2.toRawUTF8());
    if (held.size() < heldLimit) held.push_back({kind, line1, line2});
}

void showHeld()
{
    while (registeredSink != nullptr && !held.empty())
    {
        const Held next = held.front();
        held.pop_front();
        registeredSink->show(next.kind, next.line1, next.line2);
    }
}
} // namespace

void setSink(Sink* sink)
{
    VEXO_MESSAGE_THREAD_ONLY();
    registeredSink = sink;
    // Later, so that a sink registered while its owner is being built is not called from inside it.
    if (sink != nullptr && !held.empty()) juce::MessageManager::callAsync(&showHeld);
}

Sink* getSink()
{
    VEXO_MESSAGE_THREAD_ONLY();
    return registeredSink;
}

void tell(Kind kind, const juce::String& line1, const juce::String& line2)
{
    ++toldCount;
    if (!threads::onMessageThread())
    {
        juce::MessageManager::callAsync([kind, line1, line2] { showNow(kind, line1, line2); });
        return;
    }
    showNow(kind, line1, line2);
}

bool tellOnce(const juce::String& key, Kind kind, const juce::String& line1, const juce::String& line2)
{
    {
        std::lock_guard<std::mutex> lock(keysLock);
        if (!shownKeys.insert(key).second) return false;
    }
    tell(kind, line1, line2);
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
    held.clear();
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
