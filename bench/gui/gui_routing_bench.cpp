// The source selector on the message thread: building and first showing a selector with its
// whole grid, and the cost of meter packets with 64 metering tiles on screen.
// Needs a display: run under xvfb-run.

#include "gui/routing/SourceSelector.h"
#include "gui_bench_util.h"
#include "gui_console_meters.h"
#include "model/audio/ae.h"
#include "model/audio/ae_source.h"

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace
{
constexpr int groupCard = 8;

void BM_SourceSelectorFirstShow(benchmark::State& state)
{
    for (auto _ : state)
    {
        guibench::ScreenWindow window;
        window.setSize(700, 444);
        auto selector = std::make_unique<SourceSelector>(SourceSelector::OutputPage, nullptr, false);
        window.addAndMakeVisible(*selector);
        window.show();
        guibench::dispatchPending();
        benchmark::DoNotOptimize(selector.get());
    }
}
BENCHMARK(BM_SourceSelectorFirstShow)->Unit(benchmark::kMillisecond);

// A selector showing the 64 tiles of one group in a window of its own.
struct GridWindow
{
    GridWindow()
    {
        window.setSize(700, 700);
        selector.setSize(700, 700);
        selector.devParam()->setPos(groupCard - 1);
        window.addAndMakeVisible(selector);
        window.show();
        guibench::dispatchPending();
    }
    guibench::ScreenWindow window;
    SourceSelector selector{SourceSelector::OutputPage, nullptr, false};
};

// 64 tiles of one group on screen for 2 s, with 50 meter packets a second or with none.
void BM_SourceSelector64TilesMeterLoad(benchmark::State& state)
{
    GridWindow grid;
    for (auto _ : state)
    {
        const guibench::Load load = guibench::messageThreadLoad(state.range(0) != 0, 100);
        state.counters["msg_thread_load_pct"] = load.percent;
        state.counters["cpu_ms_per_packet"] = load.cpuMsPerPacket;
    }
}
BENCHMARK(BM_SourceSelector64TilesMeterLoad)->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond);

// The same grid for 100 packets of the simulated console, 50 a second over loopback UDP, with
// the subscription the tiles ask for.
void BM_SourceSelector64TilesConsoleMeters(benchmark::State& state)
{
    GridWindow grid;
    guibench::ConsoleMeters console;
    console.measure(state);
}
BENCHMARK(BM_SourceSelector64TilesConsoleMeters)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
