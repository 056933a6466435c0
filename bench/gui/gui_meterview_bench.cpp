// The meter page on the message thread: building it, and one meter packet's updates and repaint with
// the page on screen. The load of the simulated console's packets with the page shown is measured
// in the whole main window (bench/window), as the user sees it.

#include "gui/routing/MeterLadders.h"
#include "gui/routing/MeterView.h"
#include "gui/widgets/Meter.h"
#include "gui_bench_util.h"
#include "model/audio/ae_groups.h"

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <vector>

namespace
{

// The page in a window of its own at the channel section's size.
struct PageWindow
{
    explicit PageWindow(bool shown)
    {
        window.setSize(1230, 440);
        view.setBounds(window.getLocalBounds());
        window.addChildComponent(view);
        view.setVisible(shown);
        window.show();
        guibench::dispatchPending();
    }
    guibench::ScreenWindow window;
    MeterView view;
};

// New levels for every strip (both pairs) and every DCA.
void newPacket(std::mt19937& rng)
{
    std::uniform_int_distribution<int> level(-64 * 256, 0);
    for (ae::Cchannel* s : AE->strips)
        for (bool second : {false, true}) s->setChLevels(level(rng), level(rng), second);
    for (ae::Cgroup* d : AE->dcas)
        for (bool second : {false, true}) d->setDcaLevels(level(rng), level(rng), second);
}

void BM_MeterViewBuild(benchmark::State& state)
{
    for (auto _ : state)
    {
        MeterView view;
        benchmark::DoNotOptimize(&view);
    }
}
BENCHMARK(BM_MeterViewBuild)->Unit(benchmark::kMillisecond);

// One packet with the page on screen: the callback that the trigger's change message runs on each
// block's ladders (reads, LED updates, repaint requests), then the window's paint of the areas they
// asked for, as the editor's window paints them, with the copy to the display. Before each packet
// the display has taken the last paint, so that the window is free to paint at once.
void BM_MeterViewPacketUpdateAndRepaint(benchmark::State& state)
{
    PageWindow page(true);
    std::vector<MeterLadders*> blocks;
    for (int b = 0; b < MeterBlock::numBlocks; ++b) blocks.push_back(&page.view.block(b).ladders());
    double following = 0.0;
    for (MeterLadders* l : blocks)
        for (int i = 0; i < l->ladderCount(); ++i) following += l->ladder(i).shown ? 1.0 : 0.0;
    std::vector<std::vector<int>> before(blocks.size());
    std::mt19937 rng(5);
    double changedLeds = 0.0;
    double updateSeconds = 0.0;
    double repaintSeconds = 0.0;
    for (auto _ : state)
    {
        state.PauseTiming();
        for (int i = 0; i < 3; ++i)
        {
            guibench::dispatchPending();
            page.window.repaintNow();
            juce::Thread::sleep(1);
        }
        newPacket(rng);
        for (size_t b = 0; b < blocks.size(); ++b)
        {
            before[b].clear();
            for (int i = 0; i < blocks[b]->ladderCount(); ++i) before[b].push_back(blocks[b]->ladder(i).lit);
        }
        state.ResumeTiming();
        const double t0 = guibench::threadCpuSeconds();
        for (MeterLadders* l : blocks) l->listener_callback(1, AE->meterTrigger);
        const double t1 = guibench::threadCpuSeconds();
        page.window.repaintNow();
        updateSeconds += t1 - t0;
        repaintSeconds += guibench::threadCpuSeconds() - t1;
        state.PauseTiming();
        for (size_t b = 0; b < blocks.size(); ++b)
            for (int i = 0; i < blocks[b]->ladderCount(); ++i)
            {
                const int was = std::min(before[b][static_cast<size_t>(i)], gui_modules::Meter::maxLeds);
                const int now = std::min(blocks[b]->ladder(i).lit, gui_modules::Meter::maxLeds);
                changedLeds += std::abs(now - was);
            }
        state.ResumeTiming();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["meters_following"] = following;
    state.counters["leds_changed_per_packet"] = changedLeds / n;
    state.counters["update_cpu_ms_per_packet"] = 1000.0 * updateSeconds / n;
    state.counters["repaint_cpu_ms_per_packet"] = 1000.0 * repaintSeconds / n;
}
BENCHMARK(BM_MeterViewPacketUpdateAndRepaint)->Iterations(400)->Unit(benchmark::kMillisecond);

} // namespace
