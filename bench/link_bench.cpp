// The console link against the simulated console on loopback (run inside scripts/netns): the full
// dump against the floor its pacing sets, the latency of one change, the lateness of the last of
// a sustained stream of changes, the packets a burst of changes leaves in, and the console's own
// changes reaching the editor.
#include "link/vexo_handler.h"
#include "link_fixture.h"
#include "model/audio/ae_channel.h"
#include "model/stored_params.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <thread>
#include <vector>

namespace
{
using linkbench::Link;
using linkbench::nowNs;
using linkbench::pathOf;
using linkbench::RxStat;

constexpr double writeBytes = 1400.0;
constexpr double writePauseMs = 2.0;

// The fewest writes that carry `bytes`, and the least time between the first and the last of them.
double writesFor(double bytes)
{
    return std::ceil(bytes / writeBytes);
}
double floorMs(double bytes)
{
    return (writesFor(bytes) - 1.0) * writePauseMs;
}

// ruv::dumpAllData from the call until the console has read its last byte. The floor is set by
// the bytes the console received: 1400 per write, one write every 2 ms.
void BM_LinkFullDump(benchmark::State& state)
{
    Link link;
    if (!link.connected)
    {
        state.SkipWithError("no simulated console");
        return;
    }
    double bytes = 0;
    double ratios = 0;
    for (auto _ : state)
    {
        const RxStat before = link.untilQuiet(50);
        const long long start = nowNs();
        ruv::dumpAllData();
        const RxStat after = link.untilQuiet(100);
        bytes = static_cast<double>(after.raw - before.raw);
        const double ms = static_cast<double>(after.at - start) / 1e6;
        if (bytes <= 0)
        {
            state.SkipWithError("console did not receive the dump");
            return;
        }
        ratios += ms / floorMs(bytes);
        state.SetIterationTime(ms / 1000.0);
    }
    state.counters["received_bytes"] = bytes;
    state.counters["writes"] = writesFor(bytes);
    state.counters["floor_ms"] = floorMs(bytes);
    state.counters["time_over_floor"] = ratios / static_cast<double>(state.iterations());
}
BENCHMARK(BM_LinkFullDump)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// One change with the link idle: from the write on the editor to its last byte read by the console.
void BM_LinkChangeLatency(benchmark::State& state)
{
    Link link;
    if (!link.connected)
    {
        state.SkipWithError("no simulated console");
        return;
    }
    ncl::Cpar* fader = link.engine->strips[10]->fdr;
    std::vector<double> samples;
    float v = -40.0f;
    for (auto _ : state)
    {
        link.engine->wait_idle();
        // Past the pacing of the previous write.
        juce::Thread::sleep(5);
        const long long before = link.rxstat().raw;
        ByteCollector packet;
        const long long start = nowNs();
        fader->set(v, false, 0);
        packet.putHash(fader->hash);
        fader->get(&packet);
        v = v < -5.0f ? v + 0.5f : -40.0f;
        // Stamped by the console when the read that completed the change returned. Asked at a
        // gentle pace, so that the asking does not crowd the threads it measures.
        const long long want = before + static_cast<long long>(packet.bytes.size());
        long long at = 0;
        for (int i = 0; i < 10000 && at == 0; i++)
        {
            std::this_thread::sleep_for(std::chrono::microseconds(100));
            at = link.rxat(want);
        }
        if (at == 0)
        {
            state.SkipWithError("console did not receive the change");
            return;
        }
        const double us = static_cast<double>(at - start) / 1000.0;
        samples.push_back(us);
        state.SetIterationTime(us / 1e6);
    }
    std::sort(samples.begin(), samples.end());
    if (!samples.empty())
    {
        state.counters["samples"] = static_cast<double>(samples.size());
        state.counters["median_us"] = samples[samples.size() / 2];
        state.counters["p99_us"] = samples[std::min(samples.size() - 1, samples.size() * 99 / 100)];
    }
}
BENCHMARK(BM_LinkChangeLatency)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(2000);

// A fader written every `period` microseconds for 2 s, as a hand or a surface moves it: how late
// the last change reaches the console after its write.
void BM_LinkSustainedChanges(benchmark::State& state)
{
    Link link;
    if (!link.connected)
    {
        state.SkipWithError("no simulated console");
        return;
    }
    const auto period = std::chrono::microseconds(state.range(0));
    ncl::Cpar* fader = link.engine->strips[10]->fdr;
    const std::string path = pathOf(fader);
    double worstMs = 0;
    long long writes = 0;
    for (auto _ : state)
    {
        link.untilQuiet(50);
        const auto start = std::chrono::steady_clock::now();
        auto next = start;
        int i = 0;
        while (next - start < std::chrono::seconds(2))
        {
            // Every write a change, and none of them the final value.
            fader->setPos(i++ % 1000);
            next += period;
            while (std::chrono::steady_clock::now() < next) std::this_thread::yield();
        }
        fader->setPos(1010);
        const long long lastWrite = nowNs();
        writes = i + 1;
        if (!link.consoleHas(fader, path, 20000))
        {
            state.SkipWithError("console did not receive the last change");
            return;
        }
        const double ms = static_cast<double>(link.rxstat().at - lastWrite) / 1e6;
        worstMs = std::max(worstMs, ms);
        state.SetIterationTime(ms / 1000.0);
    }
    state.counters["writes"] = static_cast<double>(writes);
    state.counters["last_change_late_ms_worst"] = worstMs;
}
BENCHMARK(BM_LinkSustainedChanges)
    ->Arg(500)
    ->Arg(2000)
    ->ArgName("period_us")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// 1,000 different parameters written at once: the packets (the console's reads, one per write of
// the editor on loopback) they leave in, against the fewest that could carry their bytes.
void BM_LinkBurstPackets(benchmark::State& state)
{
    Link link;
    if (!link.connected)
    {
        state.SkipWithError("no simulated console");
        return;
    }
    std::vector<ncl::Cpar*> pars;
    vexotest::forEachStoredPar(link.engine.get(),
                               [&](ncl::Cpar* p)
                               {
                                   if (pars.size() < 1000 && p->getType() != ncl::T_STR && p->steps() >= 2)
                                       pars.push_back(p);
                               });
    double packets = 0;
    double bytes = 0;
    for (auto _ : state)
    {
        const RxStat before = link.untilQuiet(50);
        const long long start = nowNs();
        for (ncl::Cpar* p : pars) p->setPos((p->getPos() + 1) % p->steps());
        const RxStat after = link.untilQuiet(100);
        packets += static_cast<double>(after.chunks - before.chunks);
        bytes += static_cast<double>(after.raw - before.raw);
        state.SetIterationTime(static_cast<double>(after.at - start) / 1e9);
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["writes_per_burst"] = static_cast<double>(pars.size());
    state.counters["packets_per_burst"] = packets / n;
    state.counters["bytes_per_burst"] = bytes / n;
    state.counters["fewest_packets"] = writesFor(bytes / n);
}
BENCHMARK(BM_LinkBurstPackets)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// Changes made on the console (every stored parameter of the strips set at random) until the
// last of them has reached the editor's tree.
void BM_LinkConsoleChangesPerSecond(benchmark::State& state)
{
    Link link;
    if (!link.connected)
    {
        state.SkipWithError("no simulated console");
        return;
    }
    ncl::Cpar* marker = link.engine->strips[75]->fdr;
    const std::string markerPath = pathOf(marker);
    long long changes = 0;
    double seconds = 0;
    int seed = 1;
    for (auto _ : state)
    {
        const float target = -60.0f + static_cast<float>(seed % 40);
        const auto start = std::chrono::steady_clock::now();
        changes += std::atoll(link.sim->cmd("scramble " + std::to_string(seed++) + " ch").c_str());
        link.sim->cmd("exec " + markerPath + "=" + std::to_string(target));
        for (int i = 0; i < 60000 && std::abs(marker->value - target) > 0.01f; i++) juce::Thread::sleep(0);
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        seconds += s;
        state.SetIterationTime(s);
    }
    state.counters["changes_per_s"] = seconds > 0 ? static_cast<double>(changes) / seconds : 0.0;
}
BENCHMARK(BM_LinkConsoleChangesPerSecond)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
