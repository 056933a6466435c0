// The EQ model pages: building the container with all seven emulation pages (time, memory, decodes
// per picture), and the message thread's cost of 50 meter packets a second with every EQ page
// built and one on show, and with the dual dynamic-EQ page on show, whose live curve follows the
// packets.

#include "gui/models/DynDeqPages.h"
#include "gui/models/EqModel.h"
#include "gui/widgets/Pictures.h"
#include "gui_bench_util.h"
#include "gui_console_meters.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_equalizer.h"
#include "model/control/ce.h"
#include "model/dynamics_eq/ae_dynamics.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
constexpr int inputStrip = 0, busStrip = 50;

// The strip selected, its EQ running the model with this code.
void selectModel(int strip, int code)
{
    CE->selidx->setPos(strip);
    ae::Cequalizer* eq = AE->strips[strip]->eq;
    for (int i = 0; i < eq->mdl->steps(); ++i)
        if (eq->getModelCode(i) == code)
        {
            eq->mdl->setPos(i);
            break;
        }
    guibench::dispatchPending();
}

// Every emulation model shown once: codes 1..6 on an input channel, 7 on a bus, which stays shown.
void visitAll(EqModel& container)
{
    for (int code = 1; code <= 6; ++code)
    {
        selectModel(inputStrip, code);
        container.setParams();
    }
    selectModel(busStrip, 7);
    container.setParams();
}

int mostDecodes()
{
    int most = 0;
    for (const auto& name : gui_modules::Pictures::decodedNames())
        most = std::max(most, gui_modules::Pictures::decodeCount(name.toRawUTF8()));
    return most;
}

void BM_EqModelBuildAllPages(benchmark::State& state)
{
    gui_modules::Pictures::resetDecodeCounts();
    // The first build decodes the pictures; later ones find them in the cache.
    double firstBuildRss = -1.0, firstBuildMs = -1.0;
    for (auto _ : state)
    {
        state.PauseTiming();
        const double before = guibench::residentMiB();
        const double start = juce::Time::getMillisecondCounterHiRes();
        state.ResumeTiming();
        auto container = std::make_unique<EqModel>(1206, 380);
        visitAll(*container);
        if (container->shownPage() == nullptr) state.SkipWithError("no page shown");
        state.PauseTiming();
        if (firstBuildRss < 0.0)
        {
            firstBuildMs = juce::Time::getMillisecondCounterHiRes() - start;
            firstBuildRss = guibench::residentMiB() - before;
        }
        container.reset();
        state.ResumeTiming();
    }
    if (guibench::figureFile() != nullptr)
    {
        guibench::writeFigures(
            {{"rss_first_build_MiB", firstBuildRss}, {"rss_after_MiB", guibench::residentMiB()}});
        return;
    }
    // The memory of the first build, from a process that ran nothing before it.
    const auto own = guibench::figuresFromOwnProcess("BM_EqModelBuildAllPages");
    state.counters["rss_first_build_MiB"] =
        own.count("rss_first_build_MiB") != 0 ? own.at("rss_first_build_MiB") : -1.0;
    state.counters["first_build_ms"] = firstBuildMs;
    state.counters["max_decodes_per_picture"] = mostDecodes();
    state.counters["pictures"] = gui_modules::Pictures::decodedNames().size();
}
BENCHMARK(BM_EqModelBuildAllPages)->Unit(benchmark::kMillisecond)->Iterations(5);

// The container on screen with every page built and the PIA 560 page on show; beside it the dual
// dynamic-EQ page, shown when `dynamicEq`.
struct ShownPages
{
    explicit ShownPages(bool dynamicEq)
    {
        window.setSize(1206, 800);
        window.addAndMakeVisible(container);
        visitAll(container);
        ae::Cdynamics* d = AE->strips[inputStrip]->dyn;
        for (int i = 0; i < d->mdl->steps(); ++i)
            if (d->getModelCode(i) == 6) d->mdl->setPos(i);
        guibench::dispatchPending();
        deq.setTopLeftPosition(24, 420);
        deq.setParams(d);
        deq.resized();
        window.addChildComponent(deq);
        deq.setVisible(dynamicEq);
        window.show();
    }
    guibench::ScreenWindow window;
    EqModel container{1206, 380};
    DynDeq2 deq;
};

void meterPackets(benchmark::State& state, bool dynamicEq)
{
    ShownPages shown(dynamicEq);
    for (auto _ : state)
    {
        const guibench::Load load = guibench::messageThreadLoad(true, 100);
        state.counters["msg_thread_load_pct"] = load.percent;
        state.counters["cpu_ms_per_packet"] = load.cpuMsPerPacket;
    }
}

// 50 packets a second for 2 s.
void BM_EqModelMeterPackets50Hz(benchmark::State& state)
{
    meterPackets(state, false);
}
BENCHMARK(BM_EqModelMeterPackets50Hz)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_EqModelDynDeqMeterPackets50Hz(benchmark::State& state)
{
    meterPackets(state, true);
}
BENCHMARK(BM_EqModelDynDeqMeterPackets50Hz)->Iterations(1)->Unit(benchmark::kMillisecond);

// The same against the simulated console, 50 packets a second over loopback UDP, for 100 packets.
void BM_EqModelConsoleMeters50Hz(benchmark::State& state)
{
    guibench::ConsoleMeters console(20);
    ShownPages shown(false);
    console.measure(state);
}
BENCHMARK(BM_EqModelConsoleMeters50Hz)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_EqModelDynDeqConsoleMeters50Hz(benchmark::State& state)
{
    guibench::ConsoleMeters console(20);
    ShownPages shown(true);
    console.measure(state);
}
BENCHMARK(BM_EqModelDynDeqConsoleMeters50Hz)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
