#pragma once

// The editor's model and link connected to the simulated console, for the link benchmarks (run
// inside scripts/netns). The console is the link test executable in its console mode:
// VEXO_SIM_CONSOLE names it, else it is looked for beside this executable's build folder
// (tests/vexo_link_tests).

#include "core/ncl_par.h"
#include "core/thread_wakeups.h"
#include "link/sim/sim_hex.h"
#include "link/sim/sim_process.h"
#include "link/tree_dump.h"
#include "link/vexo_server.h"
#include "model/audio/ae.h"
#include "model/audio/aedrv_dummy.h"

#include <framework/FrameworkMessages.h>
#include <juce_events/juce_events.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>

namespace linkbench
{

inline juce::String consoleExecutable()
{
    if (const char* env = std::getenv("VEXO_SIM_CONSOLE")) return env;
    return juce::File::getSpecialLocation(juce::File::currentExecutableFile)
        .getParentDirectory()
        .getSiblingFile("tests")
        .getChildFile("vexo_link_tests")
        .getFullPathName();
}

using treedump::pathOf;
using treedump::trimmed;

// Steady-clock nanoseconds, the clock the console stamps its reads with.
inline long long nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Runs the messages pending on this (the message) thread.
inline void dispatchPending()
{
    while (framework_messages::dispatchNext(true))
    {
    }
}

// Resident memory of this process.
inline double rssMiB()
{
    std::ifstream statm("/proc/self/statm");
    long long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * 4096.0 / (1024.0 * 1024.0);
}

// Times each thread of this process went to sleep and was woken (voluntary context switches,
// plus the involuntary ones), by thread name; the main thread is left out. A thread whose name is
// too long for the system keeps the process's name and is counted as "(unnamed)".
// Context switches by thread name, the calling thread left out; "(process)" adds up every thread
// of the process, the calling one and the framework's included.
inline std::map<std::string, long long> wakeupsByThread()
{
    std::map<std::string, long long> counts;
    const juce::File self("/proc/self");
    const juce::String process = self.getChildFile("comm").loadFileAsString().trim();
    const juce::String main(static_cast<int>(::getpid()));
    for (const auto& task : self.getChildFile("task").findChildFiles(juce::File::findDirectories, false))
    {
        const long long switches = ncltest::contextSwitches(task);
        counts["(process)"] += switches;
        if (task.getFileName() == main) continue;
        const juce::String name = task.getChildFile("comm").loadFileAsString().trim();
        counts[name == process ? "(unnamed)" : name.toStdString()] += switches;
    }
    return counts;
}

struct RxStat
{
    long long raw = 0;
    long long at = 0;
    long long chunks = 0;
};

// The editor's model and link, connected to a console process.
struct Link
{
    explicit Link(bool connect = true)
    {
        juce::MessageManager::getInstance();
        if (AEDRV == nullptr) CdummyAudioEngine::initialize();
        CaudioEngine::initialize();
        engine.reset(AE);
        engine->start();
        engine->exec("@");
        engine->wait_idle();
        ruv::startVexoServer();
        sim = std::make_unique<vexotest::SimProcess>(consoleExecutable());
        connected =
            sim->ok() && (!connect || ruv::svr->handler.connectToSocket("127.0.0.1", sim->tcpPort, 500));
    }
    ~Link()
    {
        ruv::stopVexoServer();
        sim.reset();
        engine->wait_idle();
    }

    RxStat rxstat()
    {
        RxStat s;
        std::sscanf(sim->cmd("rxstat").c_str(), "raw=%lld at=%lld chunks=%lld", &s.raw, &s.at, &s.chunks);
        return s;
    }

    // When the console's count of received bytes first reached `raw`; 0 while it has not.
    long long rxat(long long raw)
    {
        long long at = 0;
        std::sscanf(sim->cmd("rxat " + std::to_string(raw)).c_str(), "at=%lld", &at);
        return at;
    }

    // Waits until the console holds the editor's value of node.
    bool consoleHas(ncl::Cnode* node, const std::string& path, int timeoutMs = 60000)
    {
        const std::string want = treedump::hexDump(node);
        const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32>(timeoutMs);
        while (juce::Time::getMillisecondCounter() < end)
        {
            if (trimmed(sim->cmd("bindump " + path)) == want) return true;
            juce::Thread::sleep(1);
        }
        return false;
    }

    // Waits until the console has received nothing more for `quietMs`; its counts then.
    RxStat untilQuiet(int quietMs, int timeoutMs = 60000)
    {
        RxStat last = rxstat();
        auto since = juce::Time::getMillisecondCounter();
        const auto end = since + static_cast<juce::uint32>(timeoutMs);
        while (juce::Time::getMillisecondCounter() < end)
        {
            juce::Thread::sleep(1);
            const RxStat now = rxstat();
            if (now.raw != last.raw)
            {
                last = now;
                since = juce::Time::getMillisecondCounter();
            }
            else if (juce::Time::getMillisecondCounter() - since >= static_cast<juce::uint32>(quietMs))
                return last;
        }
        return last;
    }

    std::unique_ptr<CaudioEngine> engine;
    std::unique_ptr<vexotest::SimProcess> sim;
    bool connected = false;
};

} // namespace linkbench
