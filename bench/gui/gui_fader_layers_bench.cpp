// The fader-layer editor's Init All against the simulated console over loopback TCP (run inside
// scripts/netns): the parameter changes it makes, the bytes the console receives, the time until
// the console holds all eleven layers as the editor does, and the longest single message-thread
// stall meanwhile (the confirmation's own handling included).
#include "../link_fixture.h"
#include "gui/assign/FaderAssign.h"
#include "gui/vedit_layers_env.h"
#include "gui_bench_util.h"
#include "link/vexo_requests.h"
#include "link/vexo_server.h"
#include "model/control/ce.h"
#include "model/control/ce_faderarea.h"
#include "model/control/locals.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

namespace faderlayersbench
{
using veditlayers::layer;
using veditlayers::scramble;

// Every entry's type, "i" and "dst" of the eleven layers, in order.
std::vector<int> entries()
{
    std::vector<int> out;
    for (int l = 0; l < ce::CfaderAreas::veditLayers; ++l)
        for (int e = 0; e < layer(l)->count; ++e)
        {
            const ce::Cfader* f = layer(l)->fader(e);
            out.insert(out.end(), {f->type->getPos(), f->i->getPos(), f->dst->getPos()});
        }
    return out;
}

class Console
{
public:
    Console()
    {
        ruv::svr = &server;
        if (!sim.ok()) return;
        CcontrolEngine::setOnline(false);
        if (!server.handler.connectToSocket("127.0.0.1", sim.tcpPort, 500)) return;
        CcontrolEngine::setOnline(true);
        connected = true;
    }
    ~Console()
    {
        ruv::disconnectConsole();
        ruv::svr = nullptr;
        CcontrolEngine::setOnline(true);
    }

    long long received()
    {
        long long raw = 0;
        std::sscanf(sim.cmd("rxstat").c_str(), "raw=%lld", &raw);
        return raw;
    }
    bool holdsEditorLayers()
    {
        for (int l = 0; l < ce::CfaderAreas::veditLayers; ++l)
            if (treedump::trimmed(sim.cmd("bindump " + treedump::pathOf(layer(l)))) !=
                treedump::hexDump(layer(l)))
                return false;
        return true;
    }

    vexotest::SimProcess sim{linkbench::consoleExecutable()};
    ruv::VexoServer server;
    bool connected = false;
};

// Runs the message loop until `done` holds or 60 s pass: the longest single dispatch, in ms.
template <typename Done> double dispatchUntil(Done done, bool& reached)
{
    double longest = 0.0;
    const double end = juce::Time::getMillisecondCounterHiRes() + 60000.0;
    reached = false;
    while (juce::Time::getMillisecondCounterHiRes() < end)
    {
        const double t0 = juce::Time::getMillisecondCounterHiRes();
        const bool any = juce::dispatchNextMessageOnSystemQueue(true);
        longest = std::max(longest, juce::Time::getMillisecondCounterHiRes() - t0);
        if (done())
        {
            reached = true;
            break;
        }
        if (!any) juce::Thread::sleep(1);
    }
    return longest;
}

void BM_FaderLayersInitAllOnline(benchmark::State& state)
{
    Console console;
    if (!console.connected)
    {
        state.SkipWithError("no simulated console");
        return;
    }
    CE->local->areaid->setPos(ce::CfaderAreas::veditArea);
    guibench::ScreenWindow window;
    FaderAssign page;
    page.setSize(1240, 440);
    window.setSize(1240, 440);
    window.addAndMakeVisible(page);
    window.show();
    page.init(true);
    for (auto _ : state)
    {
        state.PauseTiming();
        scramble();
        bool reached = false;
        dispatchUntil([&] { return console.holdsEditorLayers(); }, reached);
        if (!reached) state.SkipWithError("the console did not take the scrambled layers");
        const std::vector<int> before = entries();
        const long long bytes0 = console.received();
        state.ResumeTiming();

        const double wall0 = juce::Time::getMillisecondCounterHiRes();
        const double cpu0 = guibench::threadCpuSeconds();
        page.initAllButton().triggerClick();
        guibench::dispatchPending();
        page.initAllAlert().confirmButton->triggerClick();
        const double confirm0 = juce::Time::getMillisecondCounterHiRes();
        guibench::dispatchPending();
        const double confirmMs = juce::Time::getMillisecondCounterHiRes() - confirm0;
        const double cpuMs = 1000.0 * (guibench::threadCpuSeconds() - cpu0);
        const double stall = dispatchUntil([&] { return console.holdsEditorLayers(); }, reached);
        const double flushMs = juce::Time::getMillisecondCounterHiRes() - wall0;
        if (!reached) state.SkipWithError("the console never held the initialised layers");

        state.PauseTiming();
        const std::vector<int> after = entries();
        int changes = 0;
        for (size_t k = 0; k < after.size(); ++k) changes += after[k] != before[k] ? 1 : 0;
        state.counters["changes"] = changes;
        state.counters["bytes_to_console"] = static_cast<double>(console.received() - bytes0);
        state.counters["flush_ms"] = flushMs;
        state.counters["confirm_cpu_ms"] = cpuMs;
        state.counters["longest_stall_ms"] = std::max(stall, confirmMs);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FaderLayersInitAllOnline)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace faderlayersbench
