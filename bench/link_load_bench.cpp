// The link under load and at rest, against the simulated console on loopback (run inside
// scripts/netns): how often the editor's own threads wake while nothing happens, and what a
// console that floods data requests without reading the answers, or a flood of datagrams, costs
// in memory and in the message thread's delay. Run each flood in a process of its own
// (--benchmark_filter): what a flood leaves queued would weigh on the benchmarks after it.
#include "link/UdpConnection.h"
#include "link/vexo_handler.h"
#include "link_fixture.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace
{
using linkbench::dispatchPending;
using linkbench::Link;
using linkbench::rssMiB;

// The editor's own threads, by the names the system keeps: the link's reader ("VEXO RUV
// Connection") has too long a name to be kept, and is the only unnamed thread here.
const std::pair<const char*, const char*> projectThreads[] = {
    {"update", "update"},          {"change", "change"},      {"(unnamed)", "reader"},
    {"VEXO RUV Sender", "sender"}, {"UDP connection", "udp"}, {"(process)", "process"},
};

// Runs the message loop for `ms`, as the editor's message thread does while nothing happens.
void runMessageLoop(int ms)
{
    bool done = false;
    juce::Timer::callAfterDelay(ms, [&done] { done = true; });
    while (!done) framework_messages::dispatchNext(false);
}

// Wakes a second of each of the editor's threads over 2 s, offline (no connection) and online
// (connected, no changes, no meter subscription), and of the whole process: this thread runs the
// message loop meanwhile, and the framework's timer thread counts too.
void BM_LinkIdleWakeups(benchmark::State& state)
{
    const bool online = state.range(0) != 0;
    Link link(online);
    if (!link.connected)
    {
        state.SkipWithError("no simulated console");
        return;
    }
    link.engine->wait_idle();
    juce::Thread::sleep(300);
    dispatchPending();
    std::map<std::string, double> perSecond;
    for (auto _ : state)
    {
        const auto before = linkbench::wakeupsByThread();
        const double t0 = juce::Time::getMillisecondCounterHiRes();
        runMessageLoop(2000);
        const double seconds = (juce::Time::getMillisecondCounterHiRes() - t0) / 1000.0;
        const auto after = linkbench::wakeupsByThread();
        for (const auto& [name, label] : projectThreads)
        {
            const auto a = after.find(name);
            const auto b = before.find(name);
            if (a != after.end() && b != before.end())
                perSecond[label] = static_cast<double>(a->second - b->second) / seconds;
        }
    }
    double total = 0;
    for (const auto& [label, rate] : perSecond)
    {
        state.counters[std::string("wakes_per_s_") + label] = rate;
        if (std::string(label) != "process") total += rate;
    }
    state.counters["wakes_per_s_link_threads"] = total;
}
BENCHMARK(BM_LinkIdleWakeups)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("online")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The message thread's responsiveness: one message in flight at a time, its delay from posting
// to running.
struct Probe
{
    double posted = 0;
    double worstMs = 0;
    bool inFlight = false;

    static void post(const std::shared_ptr<Probe>& p)
    {
        if (p->inFlight) return;
        p->inFlight = true;
        p->posted = juce::Time::getMillisecondCounterHiRes();
        juce::MessageManager::callAsync(
            [p]
            {
                p->worstMs = std::max(p->worstMs, juce::Time::getMillisecondCounterHiRes() - p->posted);
                p->inFlight = false;
            });
    }

    // The worst delay so far, counting the message still waiting.
    double worst() const
    {
        return std::max(worstMs, inFlight ? juce::Time::getMillisecondCounterHiRes() - posted : 0.0);
    }
};

// Runs the pending messages, for at most `ms` when they keep coming.
void dispatchFor(double ms)
{
    const double end = juce::Time::getMillisecondCounterHiRes() + ms;
    while (juce::Time::getMillisecondCounterHiRes() < end && framework_messages::dispatchNext(true))
    {
    }
}

// Runs the message thread for `ms`, probing it every 10 ms; the peak of the resident memory.
double runMessageThread(int ms, const std::shared_ptr<Probe>& probe, const std::function<void()>& each = {})
{
    double peak = rssMiB();
    const double end = juce::Time::getMillisecondCounterHiRes() + ms;
    while (juce::Time::getMillisecondCounterHiRes() < end)
    {
        Probe::post(probe);
        dispatchFor(10);
        peak = std::max(peak, rssMiB());
        if (each) each();
        juce::Thread::sleep(10);
    }
    return peak;
}

// The console sends 2,000 root data requests (each answered with the whole tree) and reads
// nothing more: over 20 s, the growth of the editor's memory, the message thread's worst delay, and
// when the editor gave the connection up (-1: not within the 20 s). The socket buffers on both
// sides of loopback fill first, at the pace of the writes, before a write can stall.
void BM_LinkDataRequestFlood(benchmark::State& state)
{
    Link link;
    if (!link.connected)
    {
        state.SkipWithError("no simulated console");
        return;
    }
    std::vector<unsigned char> requests{0xDF, 0xD1};
    for (int i = 0; i < 2000; i++)
    {
        requests.push_back(0xDA);
        requests.push_back(0xDC);
    }
    const std::string command = "send " + vexosim::toHex(requests);
    for (auto _ : state)
    {
        auto probe = std::make_shared<Probe>();
        runMessageThread(500, probe);
        const double idle = rssMiB();
        link.sim->cmd("pause");
        const double start = juce::Time::getMillisecondCounterHiRes();
        link.sim->cmd(command);
        double lostAfter = -1;
        const double peak = runMessageThread(20000, probe,
                                             [&]
                                             {
                                                 if (lostAfter < 0 && !ruv::svr->handler.isConnected())
                                                     lostAfter =
                                                         juce::Time::getMillisecondCounterHiRes() - start;
                                             });
        link.sim->cmd("resume");
        state.counters["rss_idle_MiB"] = idle;
        state.counters["rss_growth_MiB"] = peak - idle;
        state.counters["msg_thread_worst_delay_ms"] = probe->worst();
        state.counters["lost_after_ms"] = lostAfter;
    }
}
BENCHMARK(BM_LinkDataRequestFlood)->Iterations(1)->Unit(benchmark::kMillisecond);

// Datagrams of meter-packet size sent to the editor's socket as fast as loopback takes them, for
// 5 s or 300,000 datagrams: the growth of the editor's memory, the message thread's worst delay during the
// flood, and how long after it the message thread answers again (capped at 20 s).
void BM_LinkUdpFlood(benchmark::State& state)
{
    Link link(false);
    const int port = ruv::udp != nullptr ? ruv::udp->getPortNumber() : -1;
    if (port <= 0)
    {
        state.SkipWithError("no UDP socket");
        return;
    }
    // A packet for subscription 0 with the values of one strip.
    std::vector<unsigned char> packet(4 + 2 * 11, 0);
    for (auto _ : state)
    {
        auto probe = std::make_shared<Probe>();
        runMessageThread(500, probe);
        const double idle = rssMiB();
        std::atomic<bool> flooding{true};
        std::atomic<long long> sent{0};
        std::thread flood(
            [&]
            {
                juce::DatagramSocket socket(false);
                socket.bindToPort(0, "127.0.0.1");
                while (flooding && sent < 300000)
                    if (socket.write("127.0.0.1", port, packet.data(), static_cast<int>(packet.size())) > 0)
                        sent++;
            });
        const double peak = runMessageThread(5000, probe);
        flooding = false;
        flood.join();
        const double worst = probe->worst();
        // From the end of the flood until a message posted then has run.
        auto after = std::make_shared<Probe>();
        const double end = juce::Time::getMillisecondCounterHiRes();
        Probe::post(after);
        while (after->inFlight && juce::Time::getMillisecondCounterHiRes() - end < 20000.0)
            framework_messages::dispatchNext(true);
        state.counters["datagrams_sent"] = static_cast<double>(sent.load());
        state.counters["rss_idle_MiB"] = idle;
        state.counters["rss_growth_MiB"] = std::max(peak, rssMiB()) - idle;
        state.counters["msg_thread_worst_delay_ms"] = worst;
        state.counters["msg_thread_free_after_flood_ms"] = juce::Time::getMillisecondCounterHiRes() - end;
    }
}
BENCHMARK(BM_LinkUdpFlood)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
