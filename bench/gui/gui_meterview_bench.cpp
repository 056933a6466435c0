// The meter page on the message thread: building it, one meter packet's updates and repaint with
// the page on screen, and 50 packets a second from the simulated console with the page shown or
// hidden, with the meter subscription each leaves.

#include "gui/routing/MeterView.h"
#include "gui/widgets/Meter.h"
#include "gui_bench_util.h"
#include "gui_console_meters.h"
#include "model/audio/ae_groups.h"

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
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

// One packet with the page on screen: the callbacks that the trigger's change message runs on the
// meters that follow it (reads, LED updates, repaint requests), then the paint of the LEDs that
// changed, as the window's repaint paints that region (the software renderer, without the copy to
// the display).
void BM_MeterViewPacketUpdateAndRepaint(benchmark::State& state)
{
    PageWindow page(true);
    std::vector<gui_modules::Meter*> following;
    for (int b = 0; b < MeterBlock::numBlocks; ++b)
        for (int j = 0; j < page.view.block(b).columnCount(); ++j)
        {
            const MeterBlock::Column& c = page.view.block(b).column(j);
            for (gui_modules::Meter* m : {c.wide.get(), c.left.get(), c.right.get()})
                if (m->listener.get_par() != nullptr) following.push_back(m);
        }
    juce::Image image(juce::Image::ARGB, page.window.getWidth(), page.window.getHeight(), true);
    std::vector<int> before(following.size());
    std::mt19937 rng(5);
    double changedLeds = 0.0;
    double updateSeconds = 0.0;
    double repaintSeconds = 0.0;
    for (auto _ : state)
    {
        state.PauseTiming();
        newPacket(rng);
        for (size_t i = 0; i < following.size(); ++i) before[i] = following[i]->lit;
        state.ResumeTiming();
        const double t0 = guibench::threadCpuSeconds();
        for (gui_modules::Meter* m : following) m->listener_callback(1, AE->meterTrigger);
        const double t1 = guibench::threadCpuSeconds();
        juce::RectangleList<int> dirty;
        for (size_t i = 0; i < following.size(); ++i)
        {
            const gui_modules::Meter& m = *following[i];
            const int lo = std::min(before[i], m.lit);
            const int hi = std::min(std::max(before[i], m.lit), m.ledCount);
            if (hi <= lo) continue;
            changedLeds += hi - lo;
            dirty.add(page.window.getLocalArea(&m, m.ledRect(lo).getUnion(m.ledRect(hi - 1))));
        }
        {
            juce::Graphics g(image);
            g.reduceClipRegion(dirty);
            page.window.paintEntireComponent(g, true);
        }
        updateSeconds += t1 - t0;
        repaintSeconds += guibench::threadCpuSeconds() - t1;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["meters_following"] = static_cast<double>(following.size());
    state.counters["leds_changed_per_packet"] = changedLeds / n;
    state.counters["update_cpu_ms_per_packet"] = 1000.0 * updateSeconds / n;
    state.counters["repaint_cpu_ms_per_packet"] = 1000.0 * repaintSeconds / n;
}
BENCHMARK(BM_MeterViewPacketUpdateAndRepaint)->Unit(benchmark::kMillisecond);

// 100 packets of the simulated console, 50 a second over loopback UDP, with the page shown (1) or
// built and hidden (0); the subscription is the one the editor sends the console then.
void BM_MeterViewConsoleMeters50Hz(benchmark::State& state)
{
    guibench::ConsoleMeters console(20);
    PageWindow page(state.range(0) != 0);
    console.measure(state);
}
BENCHMARK(BM_MeterViewConsoleMeters50Hz)->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
