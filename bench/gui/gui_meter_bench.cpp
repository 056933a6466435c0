// Level-meter cost on the message thread: the repaint of one meter update, the update step of a
// meter packet for 96 meters, and a mix view of 96 strip meters fed 50 meter packets a second
// through a real window.
// Needs a display: run under xvfb-run.

#include "gui/widgets/Meter.h"
#include "gui_bench_util.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/control/ce.h"

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

namespace
{
// A window on the display with `count` type-0 strip meters side by side (the fader section's).
struct MeterWindow
{
    explicit MeterWindow(int count)
    {
        window.setSize(count * 14, 280);
        for (int i = 0; i < count; ++i)
        {
            meters.push_back(std::make_unique<gui_modules::Meter>(12, 260, gui_modules::Meter::Type::leds37,
                                                                  gui_modules::Meter::Source::stripInput,
                                                                  gui_modules::Meter::Orientation::vertical));
            meters.back()->index = i % CaudioEngine::numStrips;
            meters.back()->setTopLeftPosition(i * 14, 10);
            window.addAndMakeVisible(*meters.back());
        }
        window.show();
    }

    guibench::ScreenWindow window;
    std::vector<std::unique_ptr<gui_modules::Meter>> meters;
};

using guibench::paintArea;

// One meter in its window, with a level that alternates between about -6 dB and -30 dB (10 LEDs
// change each time), and an image to paint the window into.
struct AlternatingMeter
{
    MeterWindow w{1};
    gui_modules::Meter& m = *w.meters[0];
    juce::Image image{juce::Image::ARGB, w.window.getWidth(), w.window.getHeight(), true};
    int k = 0;

    void nextLevel()
    {
        static constexpr int levels[2] = {-6 * 256, -30 * 256};
        m.set_ledlvl(levels[k ^= 1], false);
    }
    void paint(juce::Rectangle<int> area) { paintArea(w.window, image, area); }
};

void BM_MeterOneUpdateRepaint(benchmark::State& state)
{
    AlternatingMeter a;
    for (auto _ : state)
    {
        const int old = a.m.lit;
        a.nextLevel();
        const int lo = std::min(old, a.m.lit);
        const int hi = std::max(old, a.m.lit);
        a.paint(a.m.ledRect(lo).getUnion(a.m.ledRect(hi - 1)) + a.m.getPosition());
    }
}
BENCHMARK(BM_MeterOneUpdateRepaint)->Unit(benchmark::kMicrosecond);

// For comparison: the same update with the whole meter repainted.
void BM_MeterOneUpdateFullRepaint(benchmark::State& state)
{
    AlternatingMeter a;
    for (auto _ : state)
    {
        a.nextLevel();
        a.paint(a.m.getBounds());
    }
}
BENCHMARK(BM_MeterOneUpdateFullRepaint)->Unit(benchmark::kMicrosecond);

// The update step of one meter packet for 96 visible meters: the 96 callbacks that the trigger's
// change message runs, with their reads, LED updates and repaint requests (paints not included).
void BM_96MetersOnePacketUpdate(benchmark::State& state)
{
    MeterWindow w(96);
    std::mt19937 rng(7);
    for (auto _ : state)
    {
        state.PauseTiming();
        guibench::newLevels(rng);
        state.ResumeTiming();
        for (auto& m : w.meters) m->listener_callback(1, AE->meterTrigger);
    }
}
BENCHMARK(BM_96MetersOnePacketUpdate)->Unit(benchmark::kMicrosecond);

// 96 meters for 2 s in the framework's message loop, with 50 packets a second or with none.
void BM_96Meters50HzLoad(benchmark::State& state)
{
    MeterWindow w(96);
    for (auto _ : state)
    {
        const guibench::Load load = guibench::messageThreadLoad(state.range(0) != 0, 100);
        state.counters["msg_thread_load_pct"] = load.percent;
        state.counters["cpu_ms_per_packet"] = load.cpuMsPerPacket;
    }
}
BENCHMARK(BM_96Meters50HzLoad)->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return guibench::runWithGui(argc, argv);
}
