#pragma once

// How often threads of this process went to sleep and were woken (their context switches), read
// from the system, so tests can check that an idle thread stays asleep.

#include <juce_core/juce_core.h>

#include <string>
#include <sys/syscall.h>
#include <unistd.h>

namespace ncltest
{

inline long long contextSwitches(const juce::File& task)
{
    juce::StringArray lines;
    task.getChildFile("status").readLines(lines);
    long long n = 0;
    for (const auto& line : lines)
        if (line.startsWith("voluntary_ctxt_switches") || line.startsWith("nonvoluntary_ctxt_switches"))
            n += line.fromFirstOccurrenceOf(":", false, false).trim().getLargeIntValue();
    return n;
}

// Of every thread with this name.
inline long long wakeupsOf(const std::string& name)
{
    long long n = 0;
    for (const auto& task : juce::File("/proc/self/task").findChildFiles(juce::File::findDirectories, false))
        if (task.getChildFile("comm").loadFileAsString().trim().toStdString() == name)
            n += contextSwitches(task);
    return n;
}

// Of one thread, by its system id.
inline long long wakeupsOf(long tid)
{
    return contextSwitches(
        juce::File("/proc/self/task").getChildFile(juce::String(static_cast<juce::int64>(tid))));
}

inline long currentTid()
{
    return static_cast<long>(::syscall(SYS_gettid));
}

} // namespace ncltest
