// The console link against the simulated console on loopback (run inside scripts/netns).
// The console is the link test executable in its console mode: VEXO_SIM_CONSOLE names it, else
// it is looked for beside this executable's build folder (tests/vexo_link_tests).
#include "core/binarystream.h"
#include "core/byte_collector.h"
#include "core/capture_stream.h"
#include "core/ncl_par.h"
#include "link/sim/sim_hex.h"
#include "link/sim/sim_process.h"
#include "link/vexo_requests.h"
#include "link/vexo_server.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/aedrv_dummy.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{
juce::String consoleExecutable()
{
    if (const char* env = std::getenv("VEXO_SIM_CONSOLE")) return env;
    return juce::File::getSpecialLocation(juce::File::currentExecutableFile)
        .getParentDirectory()
        .getSiblingFile("tests")
        .getChildFile("vexo_link_tests")
        .getFullPathName();
}

std::string pathOf(ncl::Cnode* node)
{
    CaptureStream t;
    node->getPath(&t, false);
    return t.text;
}

std::string hexOf(ncl::Cnode* node)
{
    ByteCollector c;
    node->dump(&c, true, false);
    return vexosim::toHex(c.bytes);
}

std::string trimmed(std::string s)
{
    while (!s.empty() && s.back() == '\n') s.pop_back();
    return s;
}

long long nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The editor's model and link, connected to a console process.
struct Link
{
    Link()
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
        connected = sim->ok() && ruv::svr->handler.connectToSocket("127.0.0.1", sim->tcpPort, 500);
    }
    ~Link()
    {
        ruv::stopVexoServer();
        sim.reset();
        engine->wait_idle();
    }

    // Waits until the console holds the editor's value of node.
    bool consoleHas(ncl::Cnode* node, const std::string& path)
    {
        const std::string want = hexOf(node);
        for (int i = 0; i < 60000; i++)
        {
            if (trimmed(sim->cmd("bindump " + path)) == want) return true;
            juce::Thread::sleep(1);
        }
        return false;
    }

    long long consoleRawBytes()
    {
        long long raw = 0, at = 0;
        std::sscanf(sim->cmd("rxstat").c_str(), "raw=%lld at=%lld", &raw, &at);
        return raw;
    }

    std::unique_ptr<CaudioEngine> engine;
    std::unique_ptr<vexotest::SimProcess> sim;
    bool connected = false;
};

// The whole tree from the editor to the console; "floor_ms" is the pacing of 2 ms per 1400 bytes.
void BM_LinkFullDump(benchmark::State& state)
{
    Link link;
    if (!link.connected)
    {
        state.SkipWithError("no simulated console");
        return;
    }
    ByteCollector tree;
    link.engine->dump(&tree, true, false);
    // Selector, the data, and a DE after each DF that precedes D0..DE or ends the block.
    size_t wireSize = 2 + tree.bytes.size();
    for (size_t i = 0; i < tree.bytes.size(); i++)
        if (tree.bytes[i] == 0xDF &&
            (i + 1 == tree.bytes.size() || (tree.bytes[i + 1] >= 0xD0 && tree.bytes[i + 1] <= 0xDE)))
            wireSize++;
    ncl::Cpar* marker = link.engine->strips[75]->fdr;
    const std::string markerPath = pathOf(marker);
    float v = -50.0f;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        ruv::dumpAllData();
        marker->set(v, false, 0);
        v = v < -10.0f ? v + 1.0f : -50.0f;
        if (!link.consoleHas(marker, markerPath))
        {
            state.SkipWithError("console did not receive the dump");
            return;
        }
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["bytes"] = static_cast<double>(wireSize);
    state.counters["floor_ms"] = static_cast<double>(wireSize) / 1400.0 * 2.0;
}
BENCHMARK(BM_LinkFullDump)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// One change: from the write on the editor to its last byte arriving at the console.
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
        juce::Thread::sleep(5);
        const long long before = link.consoleRawBytes();
        ByteCollector packet;
        const long long start = nowNs();
        fader->set(v, false, 0);
        packet.putHash(fader->hash);
        fader->get(&packet);
        v = v < -5.0f ? v + 0.5f : -40.0f;
        long long raw = 0, at = 0;
        for (int i = 0; i < 20000; i++)
        {
            std::sscanf(link.sim->cmd("rxstat").c_str(), "raw=%lld at=%lld", &raw, &at);
            if (raw >= before + static_cast<long long>(packet.bytes.size())) break;
        }
        const double us = static_cast<double>(at - start) / 1000.0;
        samples.push_back(us);
        state.SetIterationTime(us / 1e6);
    }
    std::sort(samples.begin(), samples.end());
    if (!samples.empty())
    {
        state.counters["median_us"] = samples[samples.size() / 2];
        state.counters["p99_us"] = samples[std::min(samples.size() - 1, samples.size() * 99 / 100)];
    }
}
BENCHMARK(BM_LinkChangeLatency)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(300);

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
