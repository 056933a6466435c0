// The dynamics model pages: building the container with every page, and the message thread's
// cost of 50 meter packets a second with one page on show after visiting every model on one strip,
// with the size of the meter subscription that leaves. The load of the simulated console's packets
// with the dynamics page shown is measured in the whole main window (bench/window), as the user
// sees it.

#include "gui/models/DynModel.h"
#include "gui/widgets/Pictures.h"
#include "gui_bench_util.h"
#include "model/audio/meter_requests.h"
#include "model/dynamics_eq/ae_dynamics.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <set>
#include <utility>

namespace
{
// Every model with a page, gates first.
constexpr int pageCodes[] = {2,  3,  4,  7,  8,  9,  10, 11, 12, 15, 16, 17, 18,
                             19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31};

ae::Cdynamics* stripDynamics()
{
    return AE->strips[0]->dyn;
}

// The gate models on the strip's gate, the others on its dynamics.
ae::Cdynamics* blockFor(int code)
{
    return code <= 4 ? AE->strips[0]->gate : stripDynamics();
}

void useModel(ae::Cdynamics* d, int code)
{
    for (int i = 0; i < d->mdl->steps(); ++i)
        if (d->getModelCode(i) == code)
        {
            d->mdl->setPos(i);
            guibench::dispatchPending();
            return;
        }
}

// Every model with a page shown once on one strip: each page built and bound.
void visitAll(DynModel& container)
{
    for (int code : pageCodes)
    {
        useModel(blockFor(code), code);
        container.setParams(blockFor(code));
    }
}

void BM_DynModelBuildAllPages(benchmark::State& state)
{
    gui_modules::Pictures::resetDecodeCounts();
    // The first build decodes the pictures; later ones find them in the cache.
    double firstBuildRss = -1.0;
    double firstBuildMs = -1.0;
    int built = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        const double before = guibench::residentMiB();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        auto container = std::make_unique<DynModel>(1150, 400);
        visitAll(*container);
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        if (container->shownPage() == nullptr) state.SkipWithError("no page shown");
        state.PauseTiming();
        if (firstBuildRss < 0.0)
        {
            firstBuildRss = guibench::residentMiB() - before;
            firstBuildMs = took.count();
        }
        built = 0;
        for (int code = 0; code < DynModel::numCodes; ++code)
            if (container->page(code) != nullptr) ++built;
        container.reset();
        state.ResumeTiming();
    }
    state.counters["pages"] = built;
    state.counters["first_build_ms"] = firstBuildMs;
    state.counters["rss_first_build_MiB"] = firstBuildRss;
    int most = 0;
    for (const auto& name : gui_modules::Pictures::decodedNames())
        most = std::max(most, gui_modules::Pictures::decodeCount(name.toRawUTF8()));
    state.counters["max_decodes_per_picture"] = most;
    state.counters["pictures"] = gui_modules::Pictures::decodedNames().size();
}
BENCHMARK(BM_DynModelBuildAllPages)->Unit(benchmark::kMillisecond)->Iterations(5);

std::set<std::pair<int, int>>& wanted()
{
    static std::set<std::pair<int, int>> w;
    return w;
}

void record(int group, int index, bool)
{
    wanted().emplace(group, index);
}

// The container on screen with every model of the strip visited, then the BDX 560 page on show.
struct VisitedWindow
{
    VisitedWindow()
    {
        window.setSize(1150, 400);
        window.addAndMakeVisible(container);
        window.show();
        // Every strip's page once, then the one on show.
        for (int strip = 0; strip < 8; ++strip)
        {
            useModel(AE->strips[strip]->dyn, 16);
            container.setParams(AE->strips[strip]->dyn);
        }
        visitAll(container);
        useModel(stripDynamics(), 16);
        container.setParams(stripDynamics());
        guibench::dispatchPending();
    }
    guibench::ScreenWindow window;
    DynModel container{1150, 400};
};

// 50 packets a second for 2 s with the BDX 560 page on show (three ladders) after every model of
// the strip has been shown; the meters one packet asks for.
void BM_DynModelMeterPackets50Hz(benchmark::State& state)
{
    VisitedWindow shown;
    for (auto _ : state)
    {
        const guibench::Load load = guibench::messageThreadLoad(true, 100);
        state.counters["msg_thread_load_pct"] = load.percent;
        state.counters["cpu_ms_per_packet"] = load.cpuMsPerPacket;
    }
    wanted().clear();
    ruv::setMeterRequestHook(&record);
    AE->meterTrigger->notify();
    guibench::dispatchPending();
    ruv::setMeterRequestHook(nullptr);
    state.counters["meters_wanted"] = static_cast<double>(wanted().size());
}
BENCHMARK(BM_DynModelMeterPackets50Hz)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
